/*
 * Draws a menu as a frame picture with transparent items on top. A look method sets m_kind
 * together with a style sheet, and paintEvent() reads m_kind to place the frame, so the two must
 * be changed together. The menu does not close itself when the pointer leaves: it emits moveOut(),
 * and mouseIsIn() lets the owner ask where the pointer is.
 */
#include "CommodityManagerMenu.h"

#include "widgets/HoverStacking.h"
#include "widgets/Rt9GridImage.h"
#include "widgets/WidgetResources.h"

#include <QCursor>
#include <QPainter>

CommodityManagerMenu::CommodityManagerMenu()
    : QMenu(nullptr)
    , m_grid(new Rt9GridImage)
{
    WidgetResources::ensureLoaded();
    // Replaces the popup window type of QMenu, so Qt does not close the menu on a click elsewhere;
    // the owner has to hide it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(116);
    // Gives a new menu a complete look, with picture, sheet and final width, before anyone picks
    // another.
    setNormal();
}

CommodityManagerMenu::~CommodityManagerMenu()
{
    // The grid image is created in the constructor and belongs to this menu alone.
    delete m_grid;
}

// The plain look, whose frame fills the whole widget. It sets width, picture and sheet, so it can
// follow any other look.
void CommodityManagerMenu::setNormal()
{
    m_kind = 1;
    setFixedWidth(118);
    m_grid->setImage(QStringLiteral(":/Resource/CommodityManagerWindow/menu_normal.png"),
                     QPoint(10, 10));
    setStyleSheet(QStringLiteral(
        "QMenu{font-family:MicrosoftYaHei;font-size: 12px;margin:5px;background-color:transparent;"
        "border-style:none;}"
        "QMenu::separator {background: #f6f6f6;height: 1px;}"
        "QMenu::item {font-family: MicrosoftYaHei;font-size: 12px;color: #333333; "
        "background-color:transparent;border-style:solid; "
        "border-width:0px;padding-left:14px;width:118px;height:38px;}"
        "QMenu::item:selected {font-family: Microsoft YaHei;font:bold 12px;color:#0066FF;}"
        "QMenu::item:!enabled {background-color:#ffffff;color:#999999;font-family: Microsoft "
        "YaHei;font:bold 12px;}"));
    update();
}

// Kind 4 has no top margin in its sheet, and the frame starts at the top edge of the widget to
// match.
void CommodityManagerMenu::setUpArrow()
{
    m_kind = 4;
    setFixedWidth(126);
    m_grid->setImage(QStringLiteral(":/Resource/CommodityManagerWindow/menu_uparrow.png"),
                     QPoint(20, 20));
    setStyleSheet(QStringLiteral(
        "QMenu{font-family:MicrosoftYaHei;margin:10px;margin-top:0px;background-color:transparent;"
        "border-style:none;}"
        "QMenu::separator {background: #f6f6f6;height: 1px;}"
        "QMenu::item {font-size: 12px;color: #333333; "
        "background-color:transparent;border-style:solid; "
        "border-width:0px;padding-left:14px;width:118px;height:38px;}"
        "QMenu::item:selected {/*background-color:#f6f6f6;*//*background-color:#999999;*/"
        "color:#0066FF;font-weight:bold;}"
        "QMenu::item:!enabled {background-color:#ffffff;color:#999999;}"));
    update();
}

// Shares the picture, width and frame placement of setUpArrow(). The items differ: each has a
// picture at its right edge, exchanged for another one while selected, and the narrower item width
// leaves room for it.
void CommodityManagerMenu::setUpWithChildMenu()
{
    m_kind = 2;
    setFixedWidth(126);
    m_grid->setImage(QStringLiteral(":/Resource/CommodityManagerWindow/menu_uparrow.png"),
                     QPoint(20, 20));
    setStyleSheet(QStringLiteral(
        "QMenu{font-family:MicrosoftYaHei;margin:10px;margin-top:0px;background-color:transparent;"
        "border-style:none;}"
        "QMenu::separator {background: #f6f6f6;height: 1px;}"
        "QMenu::item {font-size:12px;color: #333333; "
        "background : url(:/Resource/CommodityManagerWindow/more_grey.png) "
        "no-repeat;border-style:solid; background-position:right; "
        "border-width:0px;padding-left:10px;padding-top:0px;width:88px;height:38px;}"
        "QMenu::item:selected {background : url(:/Resource/CommodityManagerWindow/more_blue.png) "
        "no-repeat;background-position:right;/*background-color:#999999;*/color:#0066FF;"
        "font-weight:bold;}"
        "QMenu::item:!enabled {background-color:#ffffff;color:#999999;}"));
    update();
}

// Sets no width, so the one from the previous look stays: 118 after construction, 126 after an up
// arrow look. The flag changes only the weight of the selected item.
void CommodityManagerMenu::setDownArrow(bool bold)
{
    m_kind = 3;
    m_grid->setImage(QStringLiteral(":/Resource/CommodityManagerWindow/menu_downarrow.png"),
                     QPoint(20, 20));
    const QString head = QStringLiteral(
        "QMenu{font-family:MicrosoftYaHei;margin:14px;margin-top:11px;background-color:transparent;"
        "border-style:none;}"
        "QMenu::item {font-size:12px;color: #666666;margin-left:11px; "
        "background-color:transparent;border-style:solid; "
        "border-width:0px;padding:8px;height:14px;}"
        "QMenu::item:selected {font-size:12px;color: #666666;margin-left:11px; "
        "background-color:transparent;border-style:solid; ");
    const QString tail
        = QStringLiteral("QMenu::item:!enabled {background-color:#ffffff;color:#999999;}");
    setStyleSheet(head
                  + QStringLiteral("border-width:0px;padding:8px;height:14px;font-weight:bold;}")
                  + tail);
    // A new sheet replaces the previous one as a whole, so without bold this second call decides
    // the look.
    if (!bold)
        setStyleSheet(head + QStringLiteral("border-width:0px;padding:8px;height:14px;}") + tail);
    update();
}

// Changes the sheet and the kind but neither width nor picture. It therefore suits a menu in the
// normal look; after an arrow look the arrow picture would be kept and drawn over the whole
// widget.
void CommodityManagerMenu::setItemLeftPadding(int padding)
{
    m_kind = 1;
    setStyleSheet(
        QStringLiteral(
            "QMenu{font-family:MicrosoftYaHei;font-size: 12px;margin:5px;background-color:"
            "transparent;border-style:none;}"
            "QMenu::separator {background: #eeeeee;height: 1px;}"
            "QMenu::item {font-family: MicrosoftYaHei;font-size: 12px;color: #333333; "
            "background-color:transparent;border-style:solid; "
            "border-width:0px;padding-left:%1px;height:38px;}"
            "QMenu::item:selected {font-family: MicrosoftYaHei;font-size: 12px;color:#0066FF;"
            "font-weight:bold;}"
            "QMenu::item:!enabled {background-color:#FFFFFF;color:#999999;font-family: Microsoft "
            "YaHei;font:12px;}")
            .arg(padding));
    update();
}

// The dot is only remembered here and drawn by the next paintEvent(); draw = false removes it
// whatever the row.
void CommodityManagerMenu::isDrawRedCycle(int row, bool draw)
{
    m_redRow = row;
    m_redCycle = draw;
    update();
}

void CommodityManagerMenu::showEvent(QShowEvent *event)
{
    // Done in the show event, so that every way of showing the menu passes through it, not just
    // showAndRaise().
    HoverStacking::keepAboveItsWindow(this);
    QMenu::showEvent(event);
}

void CommodityManagerMenu::showAndRaise()
{
    show();
    raise();
}

bool CommodityManagerMenu::mouseIsIn() const
{
    // A hidden menu keeps its old geometry, so without this test a pointer resting there would
    // count as inside.
    if (!isVisible())
        return false;
    const QRect area(mapToGlobal(QPoint(0, 0)), size());
    const QPoint cursor = QCursor::pos();
    // Both ends are included, one pixel more than the widget has: a menu at 200 that is 118 wide
    // accepts 200 to 318, though its last pixel is 317.
    return cursor.x() >= area.left() && cursor.x() <= area.left() + area.width()
        && cursor.y() >= area.top() && cursor.y() <= area.top() + area.height();
}

void CommodityManagerMenu::leaveEvent(QEvent *event)
{
    // Sent before the base class handles the event, so a connected slot may already have hidden
    // the menu by then.
    emit moveOut();
    QMenu::leaveEvent(event);
}

// The frame goes first and the items are painted over it; their transparent background lets it
// show through.
void CommodityManagerMenu::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before QMenu::paintEvent() opens its own, as a widget
        // can have only one active painter at a time.
        QPainter painter(this);
        const int w = width();
        const int h = height();
        QRect area;
        // The corner points are inclusive. At 126 by 100, kinds 2 and 4 span x 5 to 129 and y 0 to
        // 94, so the right end is clipped at the widget's edge. At 118 by 100, kind 3 spans 9 to
        // 108 and 5 to 99, and the normal look covers everything.
        if (m_kind == 2 || m_kind == 4)
            area = QRect(QPoint(5, 0), QPoint(w + 3, h - 6));
        else if (m_kind == 3)
            area = QRect(QPoint(9, 5), QPoint(w - 10, h - 1));
        else
            area = QRect(QPoint(0, 0), QPoint(w - 1, h - 1));
        m_grid->draw(&painter, area, 255);
        if (m_redCycle) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(QStringLiteral("#FF5555")));
            // The position is fixed rather than measured from the items: row 0 puts the dot at y
            // 59, any other row at y 177. A change to item height or margins in the sheets does
            // not move it.
            painter.drawEllipse(QRect(97, m_redRow == 0 ? 59 : 177, 6, 6));
        }
    }
    QMenu::paintEvent(event);
}
