/*
 * Manages a scrolling row of page tabs: it adds them at the left, switches, closes, styles and
 * scrolls them. The list m_tabs and the row layout hold the tabs in the same order, and m_current
 * is an index into that list, so inserting or removing a tab has to correct it. Clicks on tabs and
 * calls from outside meet in activate(), which moves the active state and emits tabSwitch().
 * Closing first asks through tabClose() and goes on only if the answer is true. Width changes end
 * in controlScrollBar(), which decides whether the arrows show.
 */
#include "CustomTabBar.h"

#include "CustomTab.h"
#include "app/CommonMethod.h"
#include "services/FrameResources.h"
#include "settings/skinManagerApi.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace {
const char kRightStyle[]
    = "QPushButton{border: 0px;border-image: "
      "url(:/Resource/NewFrameImg/img/right_navigation.png);;border-radius:2px;}QPushButton:hover{"
      "border: 0px;border-radius: 2px;border-image: "
      "url(:/Resource/NewFrameImg/img/right_navigation_movin .png);}\n\n";
const char kLeftStyle[]
    = "QPushButton{border: 0px;background-image: "
      "url(:/Resource/NewFrameImg/img/left_navigation.png);;border-radius:2px;;}QPushButton:hover{"
      "border: 0px;border-radius: 2px;border-image: "
      "url(:/Resource/NewFrameImg/img/left_navigation_movin .png);}\n\n";
} // namespace

CustomTabBar::CustomTabBar(QWidget *parent)
    : CustomWidget(parent)
{
    FrameResources::ensureLoaded();
    setObjectName(QStringLiteral("CustomTabBar"));
    resize(572, 30);
    setWindowTitle(QStringLiteral("Form"));
    setAttribute(Qt::WA_TranslucentBackground);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("tab_bar_area"));
    m_scrollArea->setGeometry(0, 0, 471, 30);
    m_scrollArea->setFixedHeight(30);
    m_scrollArea->setStyleSheet(QStringLiteral("border:0px;"));
    // The scroll bars are hidden but still hold the scroll position, which scrollBy() and
    // scrollToPosition() set.
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    m_row = new QWidget;
    m_row->setObjectName(QStringLiteral("tab_bar"));
    m_row->setFixedHeight(30);
    m_rowLayout = new QHBoxLayout(m_row);
    m_rowLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_rowLayout->setSpacing(2);
    m_rowLayout->setContentsMargins(1, 0, 1, 0);
    // The scroll area takes ownership of the row here; Qt wants the row's layout in place before
    // this call.
    m_scrollArea->setWidget(m_row);

    // Created after the scroll area, so it lies on top of it. Its background runs from transparent
    // to solid over the first 30 of its 100 pixels, and tabs fade out beneath it.
    m_arrowBox = new QWidget(this);
    m_arrowBox->setObjectName(QStringLiteral("move_tab_widget"));
    m_arrowBox->setGeometry(470, 0, 100, 30);
    m_arrowBox->setAttribute(Qt::WA_StyledBackground);
    m_arrowBox->setStyleSheet(QStringLiteral(
        "QWidget#move_tab_widget{background-color:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
        "rgba(238, 238, 238, 0), stop:0.3 rgba(238, 238, 238, 255));}"));
    m_right = new QPushButton(m_arrowBox);
    m_right->setObjectName(QStringLiteral("right_pb"));
    m_right->setFlat(true);
    m_right->setGeometry(67, 6, 18, 18);
    m_right->setStyleSheet(QString::fromUtf8(kRightStyle));
    m_left = new QPushButton(m_arrowBox);
    m_left->setObjectName(QStringLiteral("left_pb"));
    m_left->setFlat(true);
    m_left->setGeometry(40, 6, 18, 18);
    m_left->setStyleSheet(QString::fromUtf8(kLeftStyle));
    // The filter catches double clicks on the arrows, which scroll further than single ones.
    m_left->installEventFilter(this);
    m_right->installEventFilter(this);
    connect(m_left, &QPushButton::clicked, this, &CustomTabBar::on_left_pb_clicked);
    connect(m_right, &QPushButton::clicked, this, &CustomTabBar::on_right_pb_clicked);
    m_arrowBox->hide();

    // %1 and %2 are the text colour at 70 percent of the width and at the right end; both occur
    // twice, for the normal and the hover state.
    m_normalTemplate = QStringLiteral(
        "QPushButton{border: 0px;border-top-left-radius:4px;outline:none;border-top-right-radius:"
        "4px;text-align: left;font-family: Microsoft YaHei;font-size: 12px;color: "
        "qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0.7 %1, stop: 1 %2);background-color: "
        "qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0,stop: 0 #E3E3E3, stop: 1 #E3E3E3);}"
        "QPushButton:hover{border: 0px;border-top-left-radius:4px;outline:none;border-top-right-"
        "radius:4px;text-align: left;font-family: Microsoft YaHei;font-size: 12px;color: "
        "qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0.7 %1, stop: 1 %2);background-color: "
        "qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0,stop: 0 #F6F6F6, stop: 1 #F6F6F6);}");
    // %1 and %2 are the background's two ends, %3 and %4 the text fade, %5 an extra property such
    // as the font weight.
    m_activeTemplate = QStringLiteral(
        "QPushButton {border: 0px;border-top-left-radius:4px;outline:none;border-top-right-radius:"
        "4px;text-align: left;background-color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0,stop: "
        "0 %1, stop: 1 %2);font-family: Microsoft YaHei;font-size: 12px;color: qlineargradient(x1: "
        "0, y1: 0, x2: 1, y2: 0, stop: 0.7 %3, stop: 1 %4);%5;}");

    m_scrollArea->resize(0, 0);
    m_row->resize(0, 0);
}

// Returns 0, which is also the new tab's position, or -1 when the row already holds MaxTabs tabs.
int CustomTabBar::addPage(const int &pageKind, const QString &title)
{
    if (m_tabs.size() >= MaxTabs)
        return -1;
    // The old tab is turned off here because activate() cannot always do it: with m_current at 0
    // it turns off position 0, and by then that is the new tab.
    if (m_current >= 0 && m_current < m_tabs.size())
        m_tabs.at(m_current)->setActive(false);
    auto *tab = new CustomTab(nullptr, pageKind);
    connect(tab, &CustomTab::leaveTab, this, &CustomTabBar::leaveTab);
    tab->setFlat(true);
    tab->setFixedSize(160, 30);
    tab->setClosable(true);
    // The keys are the states CustomTab::paintEvent() computes: 0 and 1 for an idle tab, 2 and 3
    // for an active one, the odd one with the cursor on the icon.
    const QMap<int, QString> pictures {
        {2, QStringLiteral(":/Resource/NewFrameImg/img/active_tab_normal_close.png")},
        {3, QStringLiteral(":/Resource/NewFrameImg/img/active_tab_movein_close.png")},
        {0, QStringLiteral(":/Resource/NewFrameImg/img/inactive_tab_normal_close.png")},
        {1, QStringLiteral(":/Resource/NewFrameImg/img/inactive_tab_movein_close.png")}};
    // The number is only a first title; styleTab() replaces it below.
    tab->setTextIcon(QString::number(m_tabs.size()), pictures);
    tab->setCustomIconSize(QSize(16, 16), QPoint(-25, 7), 1);
    styleTab(tab, title);
    m_tabs.insert(0, tab);
    connect(tab, &CustomTab::closeTab, this, &CustomTabBar::closeTab);
    // Offset 0, since a click does not move any tab in the list.
    connect(tab, &QPushButton::clicked, this, [this, tab] { activate(tab, 0); });
    connect(tab, &CustomTab::tabOpInfo, this, [this](QPoint pos, CustomTab *self, int) {
        emit tabOpInfo(pos, self);
    });
    connect(this, &CustomTabBar::trigerText, tab, &CustomTab::trigerText);
    // The tab was made without a parent; the layout gives it to the row. Position 0 matches the
    // insertion into m_tabs.
    m_rowLayout->insertWidget(0, tab);
    // The insertion moved the former tabs one place on, so the previously current one is now at
    // m_current + 1.
    activate(tab, 1);
    // Counts m_tabs, so it has to come after the insertion.
    updateRowSize(true);
    m_scrollArea->horizontalScrollBar()->setValue(0);
    emit trigerText();
    return 0;
}

// Makes the tab current and emits tabSwitch(), even if it was current already. The offset tells
// how far the former current tab has moved in the list since m_current was set: 1 after an
// insertion at the front, otherwise 0.
void CustomTabBar::activate(CustomTab *tab, int offset)
{
    // A tab closed by a press on its icon still gets the release, and with it a click.
    if (!m_tabs.contains(tab))
        return;
    if (m_current == 0) {
        if (!m_tabs.isEmpty())
            m_tabs.at(0)->setActive(false);
    } else if (m_current + offset >= 0 && m_current + offset < m_tabs.size()) {
        m_tabs.at(m_current + offset)->setActive(false);
    }
    m_current = m_tabs.indexOf(tab);
    tab->setActive(true);
    emit tabSwitch(m_current);
}

void CustomTabBar::updateIndex()
{
    if (auto *tab = qobject_cast<CustomTab *>(sender()))
        activate(tab, 0);
}

// Takes a position or one of two special values: -1 leaves no tab active, without a tabSwitch(),
// and -2 picks the last one, at the right end. Returns -1 if there is nothing to act on or the
// position is out of range, otherwise 0.
int CustomTabBar::setActiveIndex(const int &index)
{
    if (index == -1) {
        if (m_current < 0 || m_current >= m_tabs.size())
            return -1;
        m_tabs.at(m_current)->setActive(false);
        m_current = -1;
        return 0;
    }
    if (index == -2) {
        if (m_tabs.isEmpty())
            return -1;
        activate(m_tabs.last(), 0);
        return 0;
    }
    if (index < 0 || index >= m_tabs.size())
        return -1;
    activate(m_tabs.at(index), 0);
    // While the arrows are hidden the row fits, and there is nothing to scroll.
    if (m_arrowBox->isVisible())
        scrollToPosition(index);
    return 0;
}

void CustomTabBar::scrollToPosition(int position)
{
    // Centre the tab in the visible part of the row where the range allows.
    QScrollBar *bar = m_scrollArea->horizontalScrollBar();
    const int visible = width() - m_arrowBox->width();
    // With a bar 572 wide and the arrow box 100, visible is 472; position 5 gives 5 * 161 - (472 -
    // 160) / 2 = 649, then limited to the scroll range.
    bar->setValue(qBound(bar->minimum(), position * TabStep - (visible - 160) / 2, bar->maximum()));
}

// Asks, removes, corrects m_current, then activates the tab that takes over. If nothing is
// connected to tabClose() the emit yields false and the tab stays.
void CustomTabBar::closeTab(CustomTab *button)
{
    // Becomes null if the tab is destroyed while tabClose() is being answered. The position is
    // looked up again afterwards because other tabs may have come or gone as well.
    QPointer<CustomTab> guard(button);
    const int asked = m_tabs.indexOf(button);
    // The receiver gets the position counted from 1.
    if (asked < 0 || !emit tabClose(asked + 1))
        return;
    // The page may have asked a question, in an event loop of its own.
    const int position = guard ? m_tabs.indexOf(button) : -1;
    if (position < 0)
        return;
    const bool wasActive = position == m_current;
    m_rowLayout->removeWidget(button);
    m_tabs.removeAt(position);
    updateRowSize(false);
    if (wasActive) {
        // The right neighbour has slid into the closed tab's index, so m_current changes only if
        // there was none: closing position 2 of three leaves size 2 and makes m_current 1. Closing
        // the only tab makes it -1.
        if (m_current == m_tabs.size())
            m_current = m_tabs.isEmpty() ? -1 : m_current - 1;
    } else if (position < m_current) {
        --m_current;
    }
    // Takes the tab out of the row at once but deletes it later, since this slot usually runs
    // inside that tab's own mouse event.
    button->setParent(nullptr);
    button->deleteLater();
    if (m_current >= 0 && m_current < m_tabs.size())
        activate(m_tabs.at(m_current), 0);
    // Also reports -1 when the last tab is gone. With tabs left, activate() has already emitted
    // once, so receivers must cope with a repeat.
    emit tabSwitch(m_current);
}

void CustomTabBar::closeCurrentTab()
{
    if (m_current >= 0 && m_current < m_tabs.size())
        m_tabs.at(m_current)->setCloseTab();
}

void CustomTabBar::closeAllTab()
{
    // Works on a copy, since closeTab() takes entries out of m_tabs. Tabs whose closing is refused
    // stay.
    const QList<CustomTab *> tabs = m_tabs;
    for (CustomTab *tab : tabs)
        closeTab(tab);
}

void CustomTabBar::setTabText(const int &position, const QString &text)
{
    updateTabText(position, text);
}

void CustomTabBar::updateTabText(const int &position, const QString &text)
{
    // An empty text is ignored, so a tab keeps its old title.
    if (position < 0 || position >= m_tabs.size() || text.isEmpty())
        return;
    m_tabs.at(position)->setText(text);
}

void CustomTabBar::menuOp(const HomeFrameDataStr::tabOpFlag &op, CustomTab *cur_tab)
{
    if (op == HomeFrameDataStr::TabRefresh || op == HomeFrameDataStr::TabCopyUrl) {
        const int position = m_tabs.indexOf(cur_tab);
        // A tab that is not in the row is reported as the tab count, one past the last position.
        emit tabOp(op, position < 0 ? m_tabs.size() : position);
    } else if (op == HomeFrameDataStr::TabClose) {
        closeTab(cur_tab);
    }
}

// Sets the title and both style sheets from the current skin. setStyleSheet() applies the normal
// style, so the setActive() call at the end is needed to bring back the active look.
void CustomTabBar::styleTab(CustomTab *tab, const QString &title)
{
    CommonMethod *method = CommonMethod::getInstance();
    const HomeFrameDataStr::skinColorStr skin = skinManagerApi::getInstance()->getSkinData();
    const QString active = m_activeTemplate.arg(skin.colorNumberBegin,
                                                skin.colorNumberEnd,
                                                method->transColorHexToRgba("#FFFFFF", "1"),
                                                method->transColorHexToRgba("#FFFFFF", "0"),
                                                QStringLiteral("font-weight:bold"));
    tab->setText(title.trimmed());
    const QString normal = m_normalTemplate.arg(method->transColorHexToRgba("#333333", "1"),
                                                method->transColorHexToRgba("#333333", "0"));
    tab->setStyleSheet(normal);
    tab->setFocusInStyleSheet(active);
    tab->setActive(tab->isActiveTab());
}

void CustomTabBar::skinSetting()
{
    for (CustomTab *tab : qAsConst(m_tabs))
        styleTab(tab, tab->title());
}

// Shows the arrows once the tabs reach the box: at width 572 the limit is 472, so two tabs (2 *
// 161 - 1 = 321) hide it and three (482) show it.
void CustomTabBar::controlScrollBar()
{
    const int needed = m_tabs.size() * TabStep - 1;
    m_arrowBox->setVisible(needed >= width() - m_arrowBox->width());
}

void CustomTabBar::updateRowSize(bool growing)
{
    if (m_tabs.isEmpty()) {
        m_scrollArea->resize(0, 0);
    } else if (m_tabs.size() * TabStep - 1 < width() - m_arrowBox->width() + 136) {
        // One tab more or less changes the row by its 160 pixels and the spacing of 2. Past the
        // limit tested above the area keeps its width and the row scrolls inside it.
        m_scrollArea->resize(m_row->width() + (growing ? 162 : -162), m_row->height());
    }
    controlScrollBar();
}

void CustomTabBar::resizeEvent(QResizeEvent *event)
{
    CustomWidget::resizeEvent(event);
    const int boxWidth = m_arrowBox->width();
    m_arrowBox->move(width() - boxWidth - 1, 0);
    if (!m_tabs.isEmpty()) {
        // Lets the area reach about 30 pixels under the box, where its background is still partly
        // transparent; if the tabs fit, the next step shrinks the area to them.
        m_scrollArea->resize(width() - boxWidth + 30, 30);
        if (m_tabs.size() * TabStep < width() - boxWidth - 1)
            m_scrollArea->resize(m_tabs.size() * TabStep, 30);
    }
    controlScrollBar();
}

void CustomTabBar::scrollBy(int delta)
{
    QScrollBar *bar = m_scrollArea->horizontalScrollBar();
    bar->setValue(qBound(bar->minimum(), bar->value() + delta, bar->maximum()));
}

void CustomTabBar::on_left_pb_clicked()
{
    scrollBy(-160);
}

void CustomTabBar::on_right_pb_clicked()
{
    scrollBy(160);
}

void CustomTabBar::setScrollValue(int delta)
{
    scrollBy(delta);
}

// Scrolls |n| steps of 30 pixels, 50 ms apart, to the right for positive n: n = 3 moves 90 pixels
// in all, and the call with 0 ends the chain. Passing this to the timer drops a pending step if
// the bar is destroyed.
void CustomTabBar::littleStepScroll(int n)
{
    if (n == 0)
        return;
    scrollBy(n > 0 ? 30 : -30);
    const int next = n > 0 ? n - 1 : n + 1;
    QTimer::singleShot(50, this, [this, next] { littleStepScroll(next); });
}

bool CustomTabBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == m_left || watched == m_right)) {
        // As far as five single clicks, on top of the 160 the first click of the pair has
        // scrolled. Returning true keeps the event from the button.
        scrollBy(watched == m_left ? -800 : 800);
        return true;
    }
    return CustomWidget::eventFilter(watched, event);
}

void CustomTabBar::wheelEvent(QWheelEvent *event)
{
    if (!event->pixelDelta().isNull()) {
        scrollBy(event->pixelDelta().y() > 0 ? 80 : -80);
    } else if (!event->angleDelta().isNull()) {
        // A usual wheel notch is 120, and 120 / 8 / 15 = 1 step. Only the sign counts, so a faster
        // turn in one event still moves 80.
        const int steps = qRound(event->angleDelta().y() / 8.0 / 15.0);
        scrollBy(steps > 0 ? 80 : -80);
    }
    event->accept();
}

void CustomTabBar::setIcnAttr(const QString &normal,
                              const QString &hover,
                              const QSize &size,
                              const QPoint &pos)
{
    m_iconNormal = normal;
    m_iconHover = hover;
    m_iconSize = size;
    m_iconPos = pos;
}

void CustomTabBar::setTabStyleSheet(const QString &style)
{
    m_tabStyle = style;
}

void CustomTabBar::removeTab(const int &position)
{
    if (position >= 0 && position < m_tabs.size())
        m_tabs.removeAt(position);
}
