/*
 * Joins a home tab and a row of page tabs into one strip. In tabSwitch and tabOp home is 0 and row
 * position p is p + 1. The constructor builds both parts before init wires their signals. Row
 * switches enter through onRowSwitch, while menu commands and shortcuts meet in processShortKey.
 * Home and the row hold their active states separately, so a move between them has to update both.
 * The context menu is made at first use and acts on the tab it was last opened for.
 */
#include "TabWidget.h"

#include "CustomTab.h"
#include "CustomTabBar.h"
#include "app/CommonData.h"
#include "services/MenuFunction.h"
#include "settings/skinManagerApi.h"
#include "tabMenu.h"

#include <QAction>
#include <QDebug>
#include <QHBoxLayout>

TabWidget::TabWidget(QWidget *parent)
    : CustomWidget(parent)
{
    setObjectName(QStringLiteral("TabWidget"));
    // The width is the sum of the parts: 65 for home, 1 of spacing and 850 for the row give 916.
    // The top margin of 6 and tabs of 30 give the height of 36.
    resize(916, 36);
    setMinimumSize(907, 30);
    setMaximumSize(16777215, 36);
    setStyleSheet(QStringLiteral("QWidget#TabWidget{background-color: rgb(238, 238, 238);}"));
    setWindowTitle(QStringLiteral("Form"));
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(1);
    m_layout->setContentsMargins(0, 6, 0, 0);
    m_mainPage = new CustomTab(this, 6);
    m_mainPage->setObjectName(QStringLiteral("mainPage"));
    m_mainPage->setMinimumSize(65, 30);
    m_mainPage->setStyleSheet(QStringLiteral("QPushButton{border-color: rgb(255, 0, 0);}"));
    m_mainPage->setFlat(true);
    m_layout->addWidget(m_mainPage);
    m_tabBar = new CustomTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("tab_bar"));
    m_tabBar->setMinimumSize(850, 30);
    m_tabBar->setMaximumSize(16777215, 30);
    m_tabBar->setStyleSheet(QStringLiteral("border-color: rgb(255, 0, 0);"));
    m_layout->addWidget(m_tabBar);
    init();
}

void TabWidget::init()
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The row removes a tab only on the main window's true answer, so the answer is relayed.
    connect(m_tabBar, &CustomTabBar::tabClose, this, [this](int index) {
        return emit tabClose(index);
    });
    connect(m_tabBar, &CustomTabBar::tabSwitch, this, &TabWidget::onRowSwitch);
    connect(m_tabBar, &CustomTabBar::tabOpInfo, this, &TabWidget::tabOpInfo);
    connect(m_tabBar, &CustomTabBar::leaveTab, this, &TabWidget::leaveTab);
    connect(m_tabBar,
            &CustomTabBar::tabOp,
            this,
            [this](HomeFrameDataStr::tabOpFlag op, int position) { emit tabOp(op, position + 1); });
    connect(m_mainPage, &CustomTab::tabOpInfo, this, [this](QPoint pos, CustomTab *tab, int) {
        tabOpInfo(pos, tab);
    });
    // setNewStyle fills both templates. Here %1 is the text colour and %2 an extra style; in the
    // active one %1 and %2 are the gradient's ends and %3 is the extra style.
    m_normalTemplate = QStringLiteral(
        "QPushButton {border: 0px;border-top-left-radius:4px;outline:none;border-top-right-radius:"
        "4px;text-align: left;background: #E3E3E3;font-family: Microsoft YaHei;font-size: "
        "12px;color: %1;%2;}");
    m_activeTemplate = QStringLiteral(
        "QPushButton {border: 0px;border-top-left-radius:4px;outline:none;border-top-right-radius:"
        "4px;text-align: left;background-color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0,stop: "
        "0 %1, stop: 1 %2);font-family: Microsoft YaHei;font-size: 12px;color: #ffffff;%3;}");
    connect(
        skinManagerApi::getInstance(), &skinManagerApi::skinSetting, this, &TabWidget::skinSetting);
    MenuFunction *menu = MenuFunction::getInstance();
    connect(menu, &MenuFunction::signalNextTab, this, [this] { processShortKey(5); });
    connect(menu, &MenuFunction::signalLastTab, this, [this] { processShortKey(6); });
    connect(menu, &MenuFunction::signalCloseTab, this, [this] { processShortKey(3); });
    setFocusPolicy(Qt::ClickFocus);
}

// A current index of -1 means that no row tab is active; home then takes over, whatever position
// was passed. Otherwise position 2 goes out as tab index 3.
void TabWidget::onRowSwitch(int position)
{
    if (m_tabBar->currentIndex() == -1) {
        m_mainPage->setActive(true);
        emit tabSwitch(0);
        return;
    }
    m_mainPage->setActive(false);
    emit tabSwitch(position + 1);
}

// Home is not added but set up again, and the answer is 0. Other types first deactivate home and
// return what addPage gives, with no shift.
int TabWidget::addTab(pageType page_type, QString title)
{
    if (page_type == PageHome) {
        setMainPage(page_type, title);
        return 0;
    }
    m_mainPage->setActive(false);
    if (page_type == PageWeb)
        CommonData::getInstance()->setCurrentModuleId(objectName());
    return m_tabBar->addPage(page_type, title);
}

void TabWidget::showHome()
{
    // Home is marked active before the row drops its tab, so getActtiveIndex answers 0 from here
    // on.
    m_mainPage->setActive(true);
    m_tabBar->setActiveIndex(-1);
    emit tabSwitch(0);
}

void TabWidget::setMainPage(const pageType &kind, const QString &title)
{
    m_mainPage->setPageType(kind);
    // Made once: a repeated home request must not stack further click handlers.
    m_mainPage->disconnect(this);
    connect(m_mainPage, &QPushButton::clicked, this, &TabWidget::showHome);
    connect(m_mainPage, &CustomTab::leaveTab, this, &TabWidget::leaveTab);
    connect(m_mainPage, &CustomTab::tabOpInfo, this, [this](QPoint pos, CustomTab *tab, int) {
        tabOpInfo(pos, tab);
    });
    m_mainPage->setFlat(true);
    m_mainPage->setFixedSize(65, 30);
    m_mainPage->setClosable(false);
    const QString text = QStringLiteral("      ") + title;
    m_mainPage->setTextIcon(text,
                            QStringLiteral(":/Resource/NewFrameImg/img/home_normal.png"),
                            QStringLiteral(":/Resource/NewFrameImg/img/home_hover.png"));
    m_mainPage->setCustomIconSize(QSize(16, 16), QPoint(10, 7), 0);
    setNewStyle(m_mainPage, text);
    m_mainPage->setActive(true);
}

QString TabWidget::setNewColor()
{
    const HomeFrameDataStr::skinColorStr skin = skinManagerApi::getInstance()->getSkinData();
    // Fills only %1 and %2. The %3 mark stays in the result for the next arg call, which
    // setNewStyle makes.
    return m_activeTemplate.arg(skin.colorNumberBegin, skin.colorNumberEnd);
}

void TabWidget::setNewStyle(CustomTab *tab, const QString &text)
{
    const QString active = setNewColor().arg(QStringLiteral("font-weight:bold;"));
    // Trimming first keeps the indent at six spaces when the text arrives already indented, as it
    // does from setMainPage.
    tab->setText(QStringLiteral("      ") + text.trimmed());
    const QString normal
        = m_normalTemplate.arg(QStringLiteral("#0066FF"), QStringLiteral("font-weight:bold;"));
    tab->setStyleSheet(normal);
    tab->setFocusInStyleSheet(active);
    tab->setActive(tab->isActiveTab());
    tab->update();
}

void TabWidget::skinSetting(HomeFrameDataStr::skinColorStr data)
{
    // The colours come from skinManagerApi, which setNewColor asks again, not from the argument.
    Q_UNUSED(data)
    setNewStyle(m_mainPage, m_mainPage->title());
    m_tabBar->skinSetting();
}

void TabWidget::udpateTabTxt(int new_index, QString new_text)
{
    m_tabBar->setTabText(new_index, new_text);
}

// The index reaches the row unshifted, so 0 means the row's first tab here, not home. A negative
// index leaves the home tab's state alone.
void TabWidget::setCurrentIndex(int index)
{
    if (index >= 0)
        m_mainPage->setActive(false);
    m_tabBar->setActiveIndex(index);
}

void TabWidget::loadFinished()
{
    m_tabBar->setActiveIndex(-2);
}

// Home is asked first. With row position 0 active the answer is 1; with no tab active at all, -1 +
// 1 gives 0 as well.
int TabWidget::getActtiveIndex() const
{
    if (m_mainPage->isActiveTab())
        return 0;
    return m_tabBar->currentIndex() + 1;
}

// Key 3 closes the current row tab, 4 goes home, 5 steps forward and 6 steps back; other keys are
// only logged. Stepping past either end of the row leads home, and an empty row leaves home
// active.
void TabWidget::processShortKey(int key)
{
    const int current = m_tabBar->currentIndex();
    qDebug().noquote() << "processShortKey: " << key << ", " << current;
    const bool homeActive = m_mainPage->isActiveTab();
    switch (key) {
    case 3:
        if (!homeActive)
            m_tabBar->closeCurrentTab();
        break;
    case 4:
        showHome();
        break;
    case 5:
        if (homeActive || current == -1) {
            if (m_tabBar->count() > 0) {
                m_mainPage->setActive(false);
                m_tabBar->setActiveIndex(0);
            }
        } else if (m_tabBar->setActiveIndex(current + 1) == -1) {
            // The row answered -1 for the next position: with three tabs and position 2 active,
            // asking for 3 ends at home.
            showHome();
        }
        break;
    case 6:
        if (homeActive || current == -1) {
            if (m_tabBar->count() > 0) {
                m_mainPage->setActive(false);
                m_tabBar->setActiveIndex(-2);
            }
        } else if (current > 0) {
            m_tabBar->setActiveIndex(current - 1);
        } else {
            showHome();
        }
        break;
    default:
        break;
    }
}

void TabWidget::tabOpInfo(QPoint pos, CustomTab *cur_tab)
{
    // Stored before the menu shows, because the menu's choice is sent to this tab.
    m_menuTab = cur_tab;
    if (!m_menu)
        initMenu();
    m_menu->show();
    m_menu->setFocus();
    m_menu->move(pos);
    m_menu->disableBtn(cur_tab->pageType(), true);
}

void TabWidget::initMenu()
{
    // Made without a parent, so the connection to destroyed below is what gets rid of it.
    // tabOpInfo calls this method only while m_menu is null.
    m_menu = new tabMenu;
    connect(m_menu, &tabMenu::menuOp, this, [this](HomeFrameDataStr::tabOpFlag op) {
        m_menu->hide();
        if (m_menuTab == m_mainPage)
            emit tabOp(op, 0);
        else if (m_menuTab)
            m_tabBar->menuOp(op, m_menuTab);
    });
    connect(this, &QObject::destroyed, m_menu, &QObject::deleteLater);
}

void TabWidget::leaveTab()
{
    if (m_menu && m_menu->isVisible()) {
        qDebug().noquote() << "TabWidget::leaveTab()";
        m_menu->setFocus();
    }
}

void TabWidget::closeAll()
{
    m_tabBar->closeAllTab();
}

// Each shortcut becomes a processShortKey number: Ctrl+W gives 3 and so closes a tab just as
// signalCloseTab does.
void TabWidget::initActions()
{
    const struct
    {
        QKeySequence keys;
        int key;
        const char *line;
    } actions[] = {{QKeySequence(Qt::CTRL + Qt::Key_Tab), 5, "HomeFrame::initActions():1"},
                   {QKeySequence(Qt::CTRL + Qt::Key_PageUp), 6, "HomeFrame::initActions():2"},
                   {QKeySequence(Qt::CTRL + Qt::Key_1), 4, "HomeFrame::initActions():"},
                   {QKeySequence(Qt::CTRL + Qt::Key_W), 3, "HomeFrame::initActions():"}};
    for (const auto &entry : actions) {
        auto *action = new QAction(this);
        action->setShortcut(entry.keys);
        // Copied because the lambda runs after the loop and its array are gone. The text pointer
        // stays valid, since string literals live as long as the program.
        const int key = entry.key;
        const char *line = entry.line;
        connect(action, &QAction::triggered, this, [this, key, line] {
            qDebug().noquote() << line;
            processShortKey(key);
        });
        // A shortcut fires only once its action has been added to a widget.
        addAction(action);
    }
}
