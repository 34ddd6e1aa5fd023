/*
 * Lays out one titled section whose contents depend on m_kind. The addItems overloads store the
 * kind, hand the widgets to the item area, fix the heights and finish with applyNewLayout. That
 * method runs again whenever the width changes: texts are measured and fitted afresh, menus get
 * wider gaps, and apps keep a fixed gap. Texts and apps use the row layout and menus the grid,
 * both created on first use.
 */
#include "HisCategoryWidget.h"

#include "MenuItemFrame.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const char kKeyStyle[] = "QPushButton{font-family:Microsoft YaHei;font-size:12px;color:#333333;"
                         "background-color:#F8F8F8;border:1px;}"
                         "QPushButton:hover{color: #0066FF;background-color:#EBF3FF;}";

} // namespace

HisCategoryWidget::HisCategoryWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HisCategoryWidget"));
    setWindowTitle(tr("Form"));
    resize(900, 74);
    setMinimumWidth(900);
    // Without this attribute a QWidget subclass does not paint the background given in its style
    // sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "QWidget#HisCategoryWidget{background:#FFFFFF;}"
        "QLabel#title_label{font-family:Microsoft YaHei;font-size:12px;font-weight:bold;"
        "color:#333333;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(10);
    layout->setContentsMargins(20, 20, 20, 0);
    m_title = new QLabel(QStringLiteral("标题"), this);
    m_title->setObjectName(QStringLiteral("title_label"));
    // Keeps a title containing markup from being rendered as rich text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFixedHeight(18);
    m_title->setMinimumWidth(860);
    m_items = new QWidget(this);
    m_items->setObjectName(QStringLiteral("item_widget"));
    m_items->setMinimumWidth(860);
    layout->addWidget(m_title);
    layout->addWidget(m_items);
}

void HisCategoryWidget::setTtileInfo(const QString &title)
{
    m_title->setText(title);
}

QSpacerItem *HisCategoryWidget::getFreeHSpacer() const
{
    return new QSpacerItem(120, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QHBoxLayout *HisCategoryWidget::rowOnce()
{
    // A widget can hold only one layout, so a section that has the grid cannot get this row as
    // well.
    if (!m_row) {
        m_row = new QHBoxLayout(m_items);
        m_row->setObjectName(QStringLiteral("h_layout"));
        m_row->setSpacing(10);
        m_row->setContentsMargins(0, 0, 0, 0);
    }
    return m_row;
}

void HisCategoryWidget::addItems(const QStringList &keys,
                                 const QVector<QPushButton *> &buttons,
                                 int kind)
{
    m_keys = keys;
    m_buttons = buttons;
    m_items->setStyleSheet(QLatin1String(kKeyStyle));
    m_kind = kind;
    setHisKeyLayout();
    applyNewLayout(width());
}

void HisCategoryWidget::setHisKeyLayout()
{
    fillKeyRow(calcKeyColNum(width()));
    m_items->setFixedHeight(26);
    // 56 is the top margin of 20, the spacing of 10 and the item area of 26; with the 18 high
    // title that makes 74.
    setFixedHeight(m_title->height() + 56);
}

int HisCategoryWidget::calcKeyColNum(int width)
{
    QHBoxLayout *row = rowOnce();
    // Deletes the layout items, not the buttons. The row is empty afterwards, so fillKeyRow must
    // follow every call.
    while (QLayoutItem *item = row->takeAt(0))
        delete item;
    // The item area spans the section less its margins, laid out or not yet.
    const int textRoom = width - 40 - 30;
    // Starts from the two side margins. At a width of 900, texts 200 wide add 210 each: four reach
    // 880, and a fifth would pass 900. A single text cut to 830 still fits, at 880.
    int running = 40;
    int count = 0;
    for (int i = 0; i < m_buttons.size(); ++i) {
        QPushButton *button = m_buttons.at(i);
        const QFontMetrics metrics(button->font());
        // Cut from the full key each time, not from the button's text, so a wider section shows
        // more of it again.
        const QString shown = metrics.elidedText(m_keys.value(i), Qt::ElideRight, textRoom);
        const int buttonWidth = metrics.boundingRect(shown).width();
        button->setFixedWidth(buttonWidth);
        button->setText(shown);
        if (running + buttonWidth + 10 > width)
            break;
        running += buttonWidth + 10;
        ++count;
    }
    return count;
}

void HisCategoryWidget::fillKeyRow(int count)
{
    QHBoxLayout *row = rowOnce();
    for (int i = 0; i < m_buttons.size(); ++i) {
        QPushButton *button = m_buttons.at(i);
        if (i < count) {
            button->setParent(m_items);
            row->addWidget(button);
            // setParent hides a widget, so it has to be shown again.
            button->show();
        } else {
            button->hide();
        }
    }
    // The expanding spacer takes the spare width and keeps the buttons together at the left.
    row->addSpacerItem(getFreeHSpacer());
}

void HisCategoryWidget::adjustHisKey(int width)
{
    fillKeyRow(calcKeyColNum(width));
}

void HisCategoryWidget::addItems(const QVector<QWidget *> &widgets, int kind)
{
    m_kind = kind;
    if (kind == 1)
        addUsedMenus(widgets);
    else if (kind == 2)
        addUsedApps(widgets);
    applyNewLayout(width());
}

void HisCategoryWidget::addUsedMenus(const QVector<QWidget *> &widgets)
{
    if (!m_grid) {
        m_grid = new QGridLayout(m_items);
        m_grid->setObjectName(QStringLiteral("g_layout"));
        m_grid->setHorizontalSpacing(10);
        m_grid->setVerticalSpacing(20);
        m_grid->setContentsMargins(0, 0, 0, 0);
    }
    int line = 0;
    int column = 0;
    for (QWidget *widget : widgets) {
        // Two lines of five are the limit; further widgets are neither reparented nor shown.
        if (line >= 2)
            break;
        widget->setParent(m_items);
        widget->setStyleSheet(MenuItemFrame::normalStyle());
        m_grid->addWidget(widget, line, column);
        widget->show();
        if (++column == 5) {
            column = 0;
            ++line;
        }
    }
    const bool twoLines = widgets.size() > 5;
    const int formerArea = 30;
    m_items->setFixedHeight(twoLines ? 55 : 30);
    // Counts from the current height, so it expects the section still at its initial 74: one line
    // keeps 74, two lines give 104.
    setFixedHeight(height() - formerArea + (twoLines ? 60 : 30));
    if (line < 2) {
        // Fills the unfinished line so its widgets stay in their columns: with seven menus, cells
        // 2 to 4 of the second line get spacers.
        for (int c = column; c < 5; ++c)
            m_grid->addItem(getFreeHSpacer(), line, c);
    }
}

void HisCategoryWidget::setUsedMenuLayout()
{
    if (m_grid)
        m_grid->setHorizontalSpacing((width() - 735) / 4);
}

void HisCategoryWidget::addUsedApps(const QVector<QWidget *> &widgets)
{
    m_items->setFixedHeight(69);
    // Also relative to the current height: 74 becomes 127.
    setFixedHeight(height() + 53);
    QHBoxLayout *row = rowOnce();
    for (int i = 0; i < widgets.size() && i < 10; ++i) {
        widgets.at(i)->setParent(m_items);
        row->addWidget(widgets.at(i));
        widgets.at(i)->show();
    }
    row->addSpacerItem(getFreeHSpacer());
}

void HisCategoryWidget::setUsedAppLayout()
{
    if (m_row)
        m_row->setSpacing(25);
}

void HisCategoryWidget::applyNewLayout(int width)
{
    switch (m_kind) {
    case 0:
        if (m_row)
            m_row->setSpacing(10);
        adjustHisKey(width);
        break;
    case 1:
        // The width beyond 735 is shared among the four gaps between five columns, so 900 gives
        // 41. The minimum width of 900 keeps this positive.
        if (m_grid)
            m_grid->setHorizontalSpacing((width - 735) / 4);
        break;
    case 2:
        setUsedAppLayout();
        break;
    // Before addItems the kind is -1, so early resizes change nothing.
    default:
        break;
    }
}

void HisCategoryWidget::btnInfo()
{
    // sender() is null when this is called directly rather than through a signal; the name is then
    // empty.
    auto *button = qobject_cast<QPushButton *>(sender());
    emit itemInfo(button ? button->text() : QString(), QString(), 0, -1);
}

void HisCategoryWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Height changes, including those from setFixedHeight above, do not affect how the items fit
    // across.
    if (event->size().width() != event->oldSize().width())
        applyNewLayout(event->size().width());
}
