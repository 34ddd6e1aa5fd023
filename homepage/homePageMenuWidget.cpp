/*
 * Forms the workbench's top bar: a title, a scrollable row of menu buttons and a shortcut
 * drop-down, on a background painted from the current skin. Menu data arrive by signal;
 * onInitMenuData copies them into m_menu and setMenuContent rebuilds the row, giving each button
 * its index in m_menu as its group id. A selected button either opens its page in a tab or asks,
 * by signal, for the second-level menu to be shown at a given position. Scrolling goes through the
 * two arrow buttons, and updateArrows must run after the layout has settled because it works from
 * actual widths.
 */
#include "homePageMenuWidget.h"

#include "MenuButton.h"
#include "QueryNativePlugin.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "homepageMenuData.h"
#include "net/APIHepler.h"
#include "services/PluginOpener.h"
#include "services/WorkbenchResources.h"
#include "settings/ImgDownload.h"
#include "settings/skinManagerApi.h"
#include "widgets/CommonTipMenu.h"
#include "widgets/PopupCloser.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QTimer>
#include <QVariant>

namespace {

// Decides which source feeds the menu: homepageMenuData for these types, CommonMenuData for the
// others. The connections, refreshMenu and onInitMenuData all have to follow the same choice.
bool isCustomType(const QString &type)
{
    return type == QLatin1String("C") || type == QLatin1String("Z") || type == QLatin1String("P")
        || type == QLatin1String("LP");
}

// The scroll bars are given no size, yet the horizontal one still holds the row's offset, which
// the arrow buttons read and set.
const char kMenuRowStyle[]
    = "QScrollArea#scrollArea,QWidget#btnWidget{background:transparent;border:none;}"
      "QWidget{outline:none;}"
      "QScrollBar:horizontal{height:0px;}QScrollBar:vertical{width:0px;}"
      "QPushButton#btn_previous,QPushButton#btn_latter{min-width:26px;max-width:26px;"
      "min-height:26px;max-height:26px;padding:0px;border:none;border-radius:4px;"
      "background-repeat:no-repeat;background-position:center;}"
      "QPushButton#btn_previous{background-image:url(:/Resource/homepage/left.png);}"
      "QPushButton#btn_previous:hover{background-image:url(:/Resource/homepage/left-hover.png);}"
      "QPushButton#btn_previous:disabled{background-image:url(:/Resource/homepage/"
      "left-disabled.png);}"
      "QPushButton#btn_latter{background-image:url(:/Resource/homepage/right.png);}"
      "QPushButton#btn_latter:hover{background-image:url(:/Resource/homepage/right-hover.png);}"
      "QPushButton#btn_latter:disabled{background-image:url(:/Resource/homepage/"
      "right-disabled.png);}";

// The left padding keeps the text clear of the icon drawn there. Checked looks the same as hover,
// so the button stays lit while its menu is open.
const char kShortcutStyle[]
    = "QPushButton#btn_shortcut{font-family:Microsoft YaHei;font-size:12px;color:#FFFFFF;"
      "padding-left:23px;padding-right:0px;border:none;border-radius:4px;"
      "background-image:url(:/Resource/homepage/shortcut_menu.png);background-repeat:no-repeat;"
      "background-position:left center;background-color:rgba(255,255,255,0.15);}"
      "QPushButton#btn_shortcut:hover,QPushButton#btn_shortcut:checked{"
      "background-color:rgba(255,255,255,0.25);}";

const char kShortcutMenuStyle[]
    = "QMenu{padding:2px 10px;border-width:12px;"
      "border-image:url(:/Resource/CommodityManagerWindow/menu_normal.png) 12 12 12 12 stretch;}"
      "QMenu::separator{background:#eeeeee;height:1px;}"
      "QMenu::item{font-family:Microsoft YaHei;font-size:12px;color:#333333;height:24px;"
      "padding:0px;}"
      "QMenu::item:selected{background:transparent;color:#0066FF;}"
      "QMenu::item:disabled{color:#999999;}";

QStringList clickReportFor(const QString &id)
{
    return {QStringLiteral("CYWZ"), QStringLiteral("DBCD"), id, QStringLiteral("常用网址")};
}

} // namespace

homePageMenuWidget::homePageMenuWidget(QWidget *parent)
    : QWidget(parent)
{
    WorkbenchResources::ensureLoaded();
    buildForm();
    setAttribute(Qt::WA_StyledBackground);
    // Read once, so a supplier type that changes later does not switch the menu source of an
    // existing widget.
    m_customType = isCustomType(CommonData::getInstance()->getUserInfo().supplierType);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_group = new QButtonGroup(this);
    // The group serves to map buttons to ids. An exclusive group would insist on keeping one
    // button checked, while here all may be unchecked.
    m_group->setExclusive(false);
    // Made without a parent, so the destructor has to delete it. The Tool flag replaces the menu's
    // usual popup behaviour, so a click elsewhere does not close it by itself; the closer below
    // and the focus-out handling in eventFilter do that.
    m_shortcutMenu = new CommonTipMenu(nullptr);
    m_shortcutMenu->setObjectName(QStringLiteral("shortcut_menu"));
    m_shortcutMenu->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_shortcutMenu->setFixedWidth(122);
    m_shortcutMenu->setStyleSheet(QLatin1String(kShortcutMenuStyle));
    m_shortcutMenu->hide();
    // The button's focus-out closes the menu only where a window manager moves the focus.
    auto *closer = new PopupCloser(m_shortcutMenu, {m_shortcut});
    connect(closer, &PopupCloser::closeRequested, this, [this] {
        // Unchecking goes with hiding, since onRefreashShortMenuData takes the checked state to
        // mean that the menu is open.
        m_shortcut->setChecked(false);
        m_shortcutMenu->hide();
    });

    homepageMenuData *menuData = homepageMenuData::getInstance();
    CommonMenuData *common = CommonMenuData::getInstance();
    connect(menuData,
            &homepageMenuData::signalWorkbenchName,
            this,
            &homePageMenuWidget::onWorkbenchName);
    connect(common,
            &CommonMenuData::refreashShortMenuData,
            this,
            &homePageMenuWidget::onRefreashShortMenuData);
    if (m_customType)
        connect(menuData,
                &homepageMenuData::signalRefreshMenuData,
                this,
                &homePageMenuWidget::onInitMenuData);
    else
        connect(
            common, &CommonMenuData::refreashMenuData, this, &homePageMenuWidget::onInitMenuData);
    connect(skinManagerApi::getInstance(),
            &skinManagerApi::skinSetting,
            this,
            &homePageMenuWidget::onSkinSetting);

    m_shortcut->installEventFilter(this);
    m_btnWidget->installEventFilter(this);
    m_btnLayout->setAlignment(Qt::AlignLeft);
    m_scrollArea->horizontalScrollBar()->hide();
    m_scrollArea->horizontalScrollBar()->setFixedHeight(0);
    m_scrollArea->verticalScrollBar()->hide();
    // Asked only after the signal is connected, so a name reported at once is not missed.
    menuData->queryWorkbenchName();
    // Applies the skin already in force; otherwise the colours would keep their initial values
    // until the next skinSetting signal.
    onSkinSetting(skinManagerApi::getInstance()->getSkinData());
}

homePageMenuWidget::~homePageMenuWidget()
{
    delete m_shortcutMenu;
}

void homePageMenuWidget::buildForm()
{
    setObjectName(QStringLiteral("homePageMenuWidget"));
    resize(784, 70);
    setMinimumHeight(70);
    setMaximumHeight(70);
    QFont font(QStringLiteral("微软雅黑"), 15);
    font.setWeight(75);
    setFont(font);
    setStyleSheet(QStringLiteral(
        "QLabel#label_name{font-family:Microsoft YaHei;font-size:18px;color:#FFFFFF;}"));
    setWindowTitle(QStringLiteral("Form"));

    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(20);
    outer->setContentsMargins(15, 0, 15, 0);
    auto *title = new QHBoxLayout;
    title->setObjectName(QStringLiteral("horizontalLayout"));
    title->setSpacing(10);
    title->setContentsMargins(0, 0, 0, 0);
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("label_appName"));
    logo->setFixedSize(124, 22);
    logo->setLayoutDirection(Qt::LeftToRight);
    logo->setPixmap(QPixmap(QStringLiteral(":/Resource/homepage/homepage-title.png")));
    logo->setScaledContents(true);
    logo->setAlignment(Qt::AlignCenter);
    title->addWidget(logo);
    m_name = new QLabel(QStringLiteral("工作台"), this);
    m_name->setObjectName(QStringLiteral("label_name"));
    // The name set later by onWorkbenchName is shown literally, even if it contains markup.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    title->addWidget(m_name);
    outer->addLayout(title);

    m_menuWidget = new QWidget(this);
    m_menuWidget->setObjectName(QStringLiteral("widget_menu"));
    m_menuWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The style sheet selects by object name, so the names given below to the scroll area, the
    // button widget and the arrows must match those in kMenuRowStyle.
    m_menuWidget->setStyleSheet(QLatin1String(kMenuRowStyle));
    auto *row = new QHBoxLayout(m_menuWidget);
    row->setObjectName(QStringLiteral("layout_hor"));
    row->setSpacing(5);
    row->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(m_menuWidget);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_scrollArea->setMinimumSize(0, 0);
    // Lets the button widget fill the area but not shrink below what its buttons need, so a widget
    // wider than the area means that the row overflows.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_btnWidget = new QWidget;
    m_btnWidget->setObjectName(QStringLiteral("btnWidget"));
    m_btnWidget->setGeometry(0, 0, 237, 69);
    m_btnWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_btnLayout = new QHBoxLayout(m_btnWidget);
    m_btnLayout->setObjectName(QStringLiteral("layout_btn"));
    // The arrow handlers add up button widths to find positions in the row, which holds only while
    // spacing and margins are zero.
    m_btnLayout->setSpacing(0);
    m_btnLayout->setContentsMargins(0, 0, 0, 0);
    m_scrollArea->setWidget(m_btnWidget);
    row->addWidget(m_scrollArea);
    m_previous = new QPushButton(m_menuWidget);
    m_previous->setObjectName(QStringLiteral("btn_previous"));
    m_previous->setFixedWidth(26);
    row->addWidget(m_previous);
    m_latter = new QPushButton(m_menuWidget);
    m_latter->setObjectName(QStringLiteral("btn_latter"));
    m_latter->setFixedWidth(26);
    row->addWidget(m_latter);
    outer->addWidget(m_menuWidget);

    m_shortcut = new QPushButton(QStringLiteral("我的快捷菜单"), this);
    m_shortcut->setObjectName(QStringLiteral("btn_shortcut"));
    m_shortcut->setFixedSize(114, 26);
    m_shortcut->setCheckable(true);
    m_shortcut->setChecked(false);
    m_shortcut->setStyleSheet(QLatin1String(kShortcutStyle));
    outer->addWidget(m_shortcut);

    connect(m_shortcut, &QPushButton::clicked, this, &homePageMenuWidget::on_btn_shortcut_clicked);
    connect(m_previous, &QPushButton::clicked, this, &homePageMenuWidget::on_btn_previous_clicked);
    connect(m_latter, &QPushButton::clicked, this, &homePageMenuWidget::on_btn_latter_clicked);
}

// The cast relies on setMenuContent being the place where buttons join the group, and it adds only
// MenuButton objects.
QList<MenuButton *> homePageMenuWidget::buttons() const
{
    QList<MenuButton *> list;
    for (QAbstractButton *button : m_group->buttons())
        list.append(static_cast<MenuButton *>(button));
    return list;
}

// Only requests new data; the row changes when the signal connected in the constructor runs
// onInitMenuData. For the custom types the plugins are refreshed first and the menu 30 ms later.
void homePageMenuWidget::refreshMenu()
{
    if (m_customType) {
        QueryNativePlugin::getInstance()->refreshNativePlugin();
        QTimer::singleShot(30, this, [] { homepageMenuData::getInstance()->refreshMenuDate(); });
    } else {
        APIHepler::getCommonMenu();
    }
}

void homePageMenuWidget::onSecondMenuHide()
{
    emit signalUncheckBtn();
}

void homePageMenuWidget::onInitMenuData()
{
    // Starts from an empty menu, so nothing of the previous one survives in fields the getter
    // leaves alone.
    m_menu = MenuInfo_t();
    if (m_customType)
        homepageMenuData::getInstance()->getMenuData(m_menu);
    else
        CommonMenuData::getInstance()->getCommonShortData(m_menu);
    QList<bool> hasChildren;
    // value() returns an empty entry for an index with no children listed, so such an item becomes
    // a plain button.
    for (int i = 0; i < m_menu.names.size(); ++i)
        hasChildren.append(!m_menu.childNames.value(i).isEmpty());
    setMenuContent(m_menu.names, hasChildren);
    // The new buttons have not been laid out yet; widths measured right now could still be those
    // of the old row.
    QTimer::singleShot(50, this, &homePageMenuWidget::updateArrows);
}

void homePageMenuWidget::setMenuContent(const QStringList &names, const QList<bool> &hasChildren)
{
    for (QAbstractButton *button : m_group->buttons())
        m_group->removeButton(button);
    // takeAt hands over the layout item, and deleting the item does not delete its widget, so both
    // are deleted here.
    while (QLayoutItem *item = m_btnLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->setParent(nullptr);
            delete widget;
        }
        delete item;
    }
    for (int i = 0; i < names.size(); ++i) {
        auto *button = new MenuButton(names.at(i), hasChildren.value(i), this);
        CommonUtils::usesWidgetRectLayout({button});
        // The id must equal the index in names, because onButtonSelected uses it to look up
        // childNames and urls.
        m_group->addButton(button, i);
        m_btnLayout->addWidget(button);
        connect(button, &MenuButton::signalBtnSelected, this, [this, button](bool selected) {
            onButtonSelected(button, selected);
        });
        connect(button,
                &MenuButton::signalSecondmenuMouseIn,
                this,
                &homePageMenuWidget::signalSecondmenuMouseIn);
        connect(this, &homePageMenuWidget::signalUncheckBtn, button, &MenuButton::onUncheckBtn);
    }
}

void homePageMenuWidget::onButtonSelected(MenuButton *button, bool selected)
{
    const int id = m_group->id(button);
    // The group returns -1 for a button it does not hold, which has no entry in m_menu.
    if (id < 0)
        return;
    if (!selected) {
        emit signalSecondMenuHide();
        return;
    }
    // An item without children opens its page directly, and the buttons are unchecked at once as
    // no second menu stays open for them.
    if (m_menu.childNames.value(id).isEmpty()) {
        CommonMethod::getInstance()->addNewTabPage(PageWeb, m_menu.urls.value(id));
        emit signalUncheckBtn();
    } else {
        // Gives the button's centre in this widget's coordinates, corrected for scrolling. A
        // button at 100 with width 80 has its centre at (100 + 179) / 2 = 139; with the menu
        // widget at x 200 and the row scrolled by 50, pos is 289.
        const QRect rect = button->geometry();
        const int right = rect.left() + rect.width() - 1;
        const int pos = (rect.left() + right) / 2 + m_menuWidget->x()
            - m_scrollArea->horizontalScrollBar()->value();
        emit signalSecondMenuShow(id, pos);
    }
    if (m_shortcutMenu->isVisible()) {
        m_shortcutMenu->hide();
        m_shortcut->setChecked(false);
    }
}

// Shows the arrows only when the row overflows, and enables each one while something is hidden on
// its side. With a row of 900 and an area of 600, offset 0 disables the left arrow and leaves the
// right one enabled; at offset 300, 300 + 600 is no longer below 900 and the right one is
// disabled.
void homePageMenuWidget::updateArrows()
{
    const int total = m_btnWidget->width();
    const int window = m_scrollArea->width();
    const bool needed = total > window;
    m_previous->setVisible(needed);
    m_latter->setVisible(needed);
    if (needed) {
        const int value = m_scrollArea->horizontalScrollBar()->value();
        m_previous->setEnabled(value > 0);
        m_latter->setEnabled(value + window < total);
    }
    setBtnGradualChange();
}

void homePageMenuWidget::resizeEvent(QResizeEvent *event)
{
    // Hidden before measuring, because the arrows take 62 pixels from the scroll area (two of 26
    // plus two gaps of 5). A row that just fits without them would otherwise seem to overflow.
    m_previous->hide();
    m_latter->hide();
    QTimer::singleShot(50, this, &homePageMenuWidget::updateArrows);
    QWidget::resizeEvent(event);
}

// Scrolls back by up to one area width, stopping at a button edge. With buttons of 100, an area of
// 250 and offset 350, the sum stops at 400, the right edge of the button cut off on the left; the
// offset becomes 150 and that button ends flush with the area's right edge.
void homePageMenuWidget::on_btn_previous_clicked()
{
    QScrollBar *bar = m_scrollArea->horizontalScrollBar();
    const int v = bar->value();
    const int a = m_scrollArea->width();
    // No more than one area width is hidden on the left, so the row goes straight to its start.
    if (a >= v) {
        bar->setValue(0);
        m_previous->setEnabled(false);
    } else {
        int sum = 0;
        for (QAbstractButton *button : m_group->buttons()) {
            sum += button->width();
            if (sum > v)
                break;
        }
        bar->setValue(sum - a);
    }
    m_latter->setEnabled(true);
    setBtnGradualChange();
}

// Scrolls on so that the first button not fully visible on the right becomes the leftmost. With
// ten buttons of 100, an area of 250 and offset 0, the third button would end at 300, past 250, so
// its left edge, 200, becomes the new offset.
void homePageMenuWidget::on_btn_latter_clicked()
{
    QScrollBar *bar = m_scrollArea->horizontalScrollBar();
    const int v = bar->value();
    const int a = m_scrollArea->width();
    const int w = m_btnWidget->width();
    // w - v - a is the width still hidden on the right. When it exceeds a, the new offset stays
    // short of the maximum, so the right arrow can remain enabled.
    if (w - v - a <= a) {
        bar->setValue(bar->maximum());
        m_latter->setEnabled(false);
    } else {
        int sum = 0;
        int target = -1;
        for (QAbstractButton *button : m_group->buttons()) {
            if (sum + button->width() > v + a) {
                target = sum;
                break;
            }
            sum += button->width();
        }
        bar->setValue(target >= 0 ? target : sum);
    }
    m_previous->setEnabled(true);
    setBtnGradualChange();
}

// Disables buttons that are not wholly inside the visible area, so a cut-off one cannot be
// clicked, and records the cut side in two properties. It reads positions as they are now, so it
// has to follow every change of the scroll offset. A button ending exactly at the area's edge does
// not count as cut.
void homePageMenuWidget::setBtnGradualChange()
{
    const int areaLeft = m_scrollArea->mapToGlobal(QPoint(0, 0)).x();
    const int areaRight = m_scrollArea->mapToGlobal(QPoint(m_scrollArea->width(), 0)).x();
    for (QAbstractButton *button : m_group->buttons()) {
        const bool cutLeft = button->mapToGlobal(QPoint(0, 0)).x() < areaLeft;
        const bool cutRight = areaRight < button->mapToGlobal(QPoint(button->width(), 0)).x();
        button->setEnabled(!cutLeft && !cutRight);
        button->setProperty("firsthide", cutLeft);
        button->setProperty("lasthide", cutRight);
        // Setting a dynamic property does not repaint a widget, so the repaint is requested here.
        button->update();
    }
}

void homePageMenuWidget::on_btn_shortcut_clicked()
{
    if (m_shortcutMenu->isHidden())
        setShotcutMenu();
    else
        m_shortcutMenu->hide();
    // The button needs the focus for eventFilter to receive the focus-out that closes the menu.
    m_shortcut->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the entries from the current shortcut data each time, then places and shows the menu.
void homePageMenuWidget::setShotcutMenu()
{
    const QPair<QStringList, QStringList> data = CommonMenuData::getInstance()->getShortCutData();
    const QList<QAction *> old = m_shortcutMenu->actions();
    m_shortcutMenu->clear();
    qDeleteAll(old);
    for (int i = 0; i < data.first.size(); ++i) {
        auto *action = new QAction(data.first.at(i), m_shortcutMenu);
        // Captured by value, so the entry keeps its id after the local data are gone. A name
        // without a matching id gets an empty one.
        const QString id = data.second.value(i);
        connect(action, &QAction::triggered, this, [id] {
            PluginOpener::execPlugin(id, 0, clickReportFor(id));
        });
        m_shortcutMenu->addAction(action);
    }
    // The menu is a window of its own, so it needs global coordinates. Its top lies 24 pixels
    // below the top of the 26-pixel button, overlapping it by 2.
    m_shortcutMenu->move(mapToGlobal(QPoint(m_shortcut->x() - 4, m_shortcut->y() + 24)));
    m_shortcutMenu->show();
}

void homePageMenuWidget::onRefreashShortMenuData()
{
    // A closed menu needs no update, since opening it reads the data afresh.
    if (m_shortcut->isChecked())
        setShotcutMenu();
}

void homePageMenuWidget::onWorkbenchName(QString system, QString workbench)
{
    Q_UNUSED(system)
    m_name->setText(workbench);
}

bool homePageMenuWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_shortcut && event->type() == QEvent::FocusOut) {
        // The focus also leaves the button when the menu itself is clicked; the delay keeps the
        // menu up long enough for the chosen entry to trigger.
        QTimer::singleShot(150, this, [this] {
            m_shortcut->setChecked(false);
            m_shortcutMenu->hide();
        });
    } else if (watched == m_btnWidget) {
        if (event->type() == QEvent::Enter)
            emit signalInFirstMenuArea(true);
        else if (event->type() == QEvent::Leave)
            emit signalInFirstMenuArea(false);
    }
    // Watched events are only observed: the base result is returned, so the button and the row
    // still handle them.
    return QWidget::eventFilter(watched, event);
}

void homePageMenuWidget::onSkinSetting(HomeFrameDataStr::skinColorStr data)
{
    m_beginColor = data.colorNumberBegin;
    m_endColor = data.colorNumberEnd;
    m_imageSkin = data.skinType == QLatin1String("02") || data.skinType == QLatin1String("03");
    if (!m_imageSkin) {
        update();
        return;
    }
    // Created on the first skin that needs a picture and then reused, so imgData is connected only
    // once.
    if (!m_images) {
        m_images = new ImgDownload(this);
        connect(m_images, &ImgDownload::imgData, this, &homePageMenuWidget::onImageData);
    }
    // The picture arrives later through onImageData, which repaints again; the update below
    // already shows the new colours.
    m_images->getPicture(data.menuImg);
    update();
}

void homePageMenuWidget::onImageData(QByteArray imgData)
{
    QPixmap picture;
    picture.loadFromData(imgData);
    // Fits the picture into 370 x 70 without distortion: 1110 x 210 becomes 370 x 70, but 740 x 70
    // becomes 370 x 35. Data that cannot be decoded leave a null pixmap, and paintEvent then draws
    // the gradient alone.
    m_skinPicture = picture.isNull()
        ? QPixmap()
        : picture.scaled(370, 70, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    update();
}

void homePageMenuWidget::paintEvent(QPaintEvent *event)
{
    const int w = width();
    const int h = height();
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::transparent);
        const QColor begin(m_beginColor);
        const QColor end(m_endColor);
        if (m_imageSkin) {
            // The centre lies at 36% of the width and 39% of the height, and the radius reaches
            // the right edge. For 1000 x 70 that gives centre (360, 27) and radius 640, so the
            // square drawn runs from -280 to 1000 and covers the whole bar.
            const int cx = (w * 36) / 100;
            const int cy = (h * 39) / 100;
            const int r = w - cx;
            QRadialGradient gradient(cx, cy, r, cx, cy);
            gradient.setColorAt(0, begin);
            gradient.setColorAt(1, end);
            painter.setBrush(gradient);
            painter.drawRect(QRect(cx - r, cy - r, 2 * r, 2 * r));
            if (!m_skinPicture.isNull())
                painter.drawPixmap(w - m_skinPicture.width(), 0, m_skinPicture);
        } else {
            // Without an image skin, the colours run diagonally from the top left to the bottom
            // right corner, and any picture kept from an earlier skin is not drawn.
            QLinearGradient gradient(0, 0, w, h);
            gradient.setColorAt(0, begin);
            gradient.setColorAt(1, end);
            painter.setBrush(gradient);
            painter.drawRect(rect());
        }
    }
    QWidget::paintEvent(event);
}
