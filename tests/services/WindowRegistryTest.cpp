/*
 * Exercises WindowManager, which finds windows by a registered name and mirrors some of them as
 * checkable entries in the Dock menu. The tests register widgets, change their title, parent,
 * modality or visibility, and compare the menu's texts and action states through the helpers
 * entries and entry. The registry is one instance shared by the tests, and several of them compare
 * the whole menu, so a test has to unregister its names before it ends. The last tests cover the
 * action that starts another client and two openers that work on windows already registered.
 */
#include "tests/support/TestSupport.h"

#include "services/MenuFunction.h"
#include "services/WindowManager.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace {
// The Dock menu as texts, "-" for the separator.
QStringList entries()
{
    QStringList texts;
    for (QAction *action : WindowManager::getInstance()->dockMenu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Finds the first action with exactly this text, enabled or not, and returns null if there is
// none. Callers that use the result at once therefore also rely on the entry being listed.
QAction *entry(const QString &text)
{
    for (QAction *action : WindowManager::getInstance()->dockMenu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Makes an unshown top-level widget that the caller owns. The registry holds it without owning it,
// so it can be destroyed while still registered.
std::unique_ptr<QWidget> window(const QString &title, bool minimisable = true)
{
    auto widget = std::make_unique<QWidget>();
    widget->setWindowTitle(title);
    widget->resize(200, 100);
    // The registry takes this property as the sign of a minimise button; a window without it
    // starts with a disabled entry.
    if (minimisable)
        widget->setProperty("minBtn_visable", true);
    return widget;
}
} // namespace

class WindowRegistryTest : public QObject
{
    Q_OBJECT
private slots:
    void dockMenuListsNewestFirst();
    void firstRegistrationWins();
    void childWindowIsOnlyFindable();
    void entryIsEnabledByTheMinimiseButton();
    void modalWindowDisablesTheOthers();
    void entryMinimisesAndRaisesItsWindow();
    void entryFollowsTheTitle();
    void onlyTopLevelWindowsWithChineseTitlesAreListed();
    void windowDestroyedWhileRegisteredLeavesNoEntry();
    void newInstanceEntryStartsTheProgram();
    void openerRaisesTheRegisteredWindow();
    void suspensionNoticeReplacesThePreviousOne();
};

// Walks the menu through adding three windows, removing the middle one and then the rest. The
// separator is there only while a window is listed.
void WindowRegistryTest::dockMenuListsNewestFirst()
{
    WindowManager *registry = WindowManager::getInstance();
    // Holds only if the tests run earlier have removed their windows.
    QCOMPARE(entries(), QStringList({QStringLiteral("新建Toravi助手")}));
    auto a = window(QStringLiteral("甲"));
    auto b = window(QStringLiteral("乙"));
    auto c = window(QStringLiteral("丙"));
    registry->addWindowName(QStringLiteral("A"), a.get());
    registry->addWindowName(QStringLiteral("B"), b.get());
    registry->addWindowName(QStringLiteral("C"), c.get());
    QCOMPARE(entries(),
             QStringList({QStringLiteral("丙"),
                          QStringLiteral("乙"),
                          QStringLiteral("甲"),
                          QStringLiteral("-"),
                          QStringLiteral("新建Toravi助手")}));
    registry->deleteWindowName(QStringLiteral("B"));
    QCOMPARE(entries(),
             QStringList({QStringLiteral("丙"),
                          QStringLiteral("甲"),
                          QStringLiteral("-"),
                          QStringLiteral("新建Toravi助手")}));
    registry->deleteWindowName(QStringLiteral("A"));
    registry->deleteWindowName(QStringLiteral("C"));
    // Removing an unknown name must leave the menu as it is.
    registry->deleteWindowName(QStringLiteral("never registered"));
    QCOMPARE(entries(), QStringList({QStringLiteral("新建Toravi助手")}));
    QVERIFY(!registry->findWindowName(QStringLiteral("A")));
}

// Registering a name twice keeps the first window both in the lookup and in the menu; the second
// is ignored rather than replacing it.
void WindowRegistryTest::firstRegistrationWins()
{
    WindowManager *registry = WindowManager::getInstance();
    auto first = window(QStringLiteral("第一"));
    auto second = window(QStringLiteral("第二"));
    registry->addWindowName(QStringLiteral("Same"), first.get());
    registry->addWindowName(QStringLiteral("Same"), second.get());
    QCOMPARE(registry->findWindowName(QStringLiteral("Same")), first.get());
    QVERIFY(entry(QStringLiteral("第一")));
    QVERIFY(!entry(QStringLiteral("第二")));
    registry->deleteWindowName(QStringLiteral("Same"));
}

void WindowRegistryTest::childWindowIsOnlyFindable()
{
    WindowManager *registry = WindowManager::getInstance();
    QWidget parent;
    // Owned by parent, which outlives the registration: the name is removed before parent goes out
    // of scope.
    auto *child = new QWidget(&parent);
    child->setWindowTitle(QStringLiteral("子窗口"));
    registry->addWindowName(QStringLiteral("ChildWindow"), child);
    QCOMPARE(registry->findWindowName(QStringLiteral("ChildWindow")), child);
    // The title is Chinese, so it is the parent alone that keeps the widget off the list.
    QCOMPARE(entries(), QStringList({QStringLiteral("新建Toravi助手")}));
    registry->deleteWindowName(QStringLiteral("ChildWindow"));
}

void WindowRegistryTest::entryIsEnabledByTheMinimiseButton()
{
    WindowManager *registry = WindowManager::getInstance();
    // Made without the minimise property, unlike the other window.
    auto plain = window(QStringLiteral("无按钮"), false);
    auto other = window(QStringLiteral("其他"));
    registry->addWindowName(QStringLiteral("Plain"), plain.get());
    registry->addWindowName(QStringLiteral("Other"), other.get());
    QVERIFY(!entry(QStringLiteral("无按钮"))->isEnabled());
    QVERIFY(entry(QStringLiteral("其他"))->isEnabled());
    // The next activation of a non-modal window enables every entry.
    registry->setActiveWindow(other.get());
    QVERIFY(entry(QStringLiteral("无按钮"))->isEnabled());
    QVERIFY(entry(QStringLiteral("其他"))->isChecked());
    QVERIFY(!entry(QStringLiteral("无按钮"))->isChecked());
    registry->deleteWindowName(QStringLiteral("Plain"));
    registry->deleteWindowName(QStringLiteral("Other"));
}

// While an application-modal window is active, the entries of other windows are disabled, so they
// cannot be chosen past it. They become usable again when a non-modal window is reported active.
void WindowRegistryTest::modalWindowDisablesTheOthers()
{
    WindowManager *registry = WindowManager::getInstance();
    auto normal = window(QStringLiteral("普通"));
    auto modal = window(QStringLiteral("模态"));
    modal->setWindowModality(Qt::ApplicationModal);
    registry->addWindowName(QStringLiteral("Normal"), normal.get());
    registry->addWindowName(QStringLiteral("Modal"), modal.get());
    modal->show();
    modal->activateWindow();
    // Activation arrives through the event loop, so the check and the disabling are awaited; the
    // hide further down is expected to uncheck the entry at once.
    QTRY_VERIFY(entry(QStringLiteral("模态"))->isChecked());
    QTRY_VERIFY(!entry(QStringLiteral("普通"))->isEnabled());
    QVERIFY(entry(QStringLiteral("模态"))->isEnabled());
    modal->hide();
    QVERIFY(!entry(QStringLiteral("模态"))->isChecked());
    // Hiding the modal window only unchecks its own entry here; this report of a non-modal window
    // is what the enabled checks build on.
    registry->setActiveWindow(normal.get());
    QVERIFY(entry(QStringLiteral("普通"))->isEnabled());
    QVERIFY(entry(QStringLiteral("模态"))->isEnabled());
    registry->deleteWindowName(QStringLiteral("Normal"));
    registry->deleteWindowName(QStringLiteral("Modal"));
}

void WindowRegistryTest::entryMinimisesAndRaisesItsWindow()
{
    WindowManager *registry = WindowManager::getInstance();
    auto shown = window(QStringLiteral("显示"));
    registry->addWindowName(QStringLiteral("Shown"), shown.get());
    shown->show();
    // The same action is used for the whole test, so the registry must keep it, and not build a
    // new one, while the window is minimised and restored.
    QAction *action = entry(QStringLiteral("显示"));
    QVERIFY(action->isChecked());
    // Choosing the checked entry unchecks it and puts the window away.
    action->trigger();
    QVERIFY(!action->isChecked());
    // Accepts a hidden window as well as a minimised one, and waits because the change may reach
    // the widget later.
    QTRY_VERIFY(shown->isMinimized() || !shown->isVisible());
    // Choosing it again brings the window back in normal state.
    action->trigger();
    QVERIFY(action->isChecked());
    QVERIFY(shown->isVisible());
    QVERIFY(!shown->isMinimized());
    registry->deleteWindowName(QStringLiteral("Shown"));
}

void WindowRegistryTest::entryFollowsTheTitle()
{
    WindowManager *registry = WindowManager::getInstance();
    auto titled = window(QStringLiteral("之前"));
    registry->addWindowName(QStringLiteral("Titled"), titled.get());
    // The entry has to follow the change without a new registration, and it shows the title
    // without the blanks around it: "  消息中心  " is found as "消息中心".
    titled->setWindowTitle(QStringLiteral("  消息中心  "));
    QVERIFY(entry(QStringLiteral("消息中心")));
    registry->deleteWindowName(QStringLiteral("Titled"));
    // A window destroyed after it unregistered leaves nothing behind.
    titled.reset();
    QCOMPARE(entries(), QStringList({QStringLiteral("新建Toravi助手")}));
}

// A page registered before its tab takes it in, or named by an object name, is no window of the
// list: choosing its entry would minimise the page out of its tab.
void WindowRegistryTest::onlyTopLevelWindowsWithChineseTitlesAreListed()
{
    WindowManager *registry = WindowManager::getInstance();
    // Made first, so that it goes last and never deletes the page it holds.
    QWidget tab;
    // Registered first but absent from the list below, because its title has no Chinese
    // characters.
    auto named = window(QStringLiteral("TradeManagerWindow"));
    auto page = window(QStringLiteral("订单管理"));
    auto plain = window(QStringLiteral("工作台"));
    registry->addWindowName(QStringLiteral("Named"), named.get());
    registry->addWindowName(QStringLiteral("Page"), page.get());
    registry->addWindowName(QStringLiteral("Plain"), plain.get());
    QCOMPARE(entries(),
             QStringList({QStringLiteral("工作台"),
                          QStringLiteral("订单管理"),
                          QStringLiteral("-"),
                          QStringLiteral("新建Toravi助手")}));
    // Embedded in a tab: off the list, and its old entry can no longer put the page away.
    QAction *pageEntry = entry(QStringLiteral("订单管理"));
    // Reparenting hides a widget, and showing the new parent shows it again, so the page is
    // visible before its old entry is tried.
    page->setParent(&tab);
    tab.show();
    QVERIFY(page->isVisible());
    QCOMPARE(
        entries(),
        QStringList(
            {QStringLiteral("工作台"), QStringLiteral("-"), QStringLiteral("新建Toravi助手")}));
    // Triggered twice because a checkable action flips each time: one call takes the minimising
    // way and the other the raising way, and neither may touch the page or its tab.
    pageEntry->trigger();
    pageEntry->trigger();
    QVERIFY(page->isVisible());
    QVERIFY(!tab.isMinimized());
    // A window whose title turns Chinese is listed from then on, in its registration's place.
    named->setWindowTitle(QStringLiteral("订单详情"));
    QCOMPARE(entries(),
             QStringList({QStringLiteral("工作台"),
                          QStringLiteral("订单详情"),
                          QStringLiteral("-"),
                          QStringLiteral("新建Toravi助手")}));
    // Taken out of its tab again, the page is a window of the list once more.
    page->setParent(nullptr);
    // The order comes from registration and not from when a window became listable: Named, Page,
    // Plain were added in this order, so newest first gives 工作台, 订单管理, 订单详情.
    QCOMPARE(entries(),
             QStringList({QStringLiteral("工作台"),
                          QStringLiteral("订单管理"),
                          QStringLiteral("订单详情"),
                          QStringLiteral("-"),
                          QStringLiteral("新建Toravi助手")}));
    for (const char *name : {"Named", "Page", "Plain"})
        registry->deleteWindowName(QLatin1String(name));
    QCOMPARE(entries(), QStringList({QStringLiteral("新建Toravi助手")}));
}

void WindowRegistryTest::windowDestroyedWhileRegisteredLeavesNoEntry()
{
    WindowManager *registry = WindowManager::getInstance();
    auto gone = window(QStringLiteral("已关闭"));
    registry->addWindowName(QStringLiteral("Gone"), gone.get());
    QVERIFY(entry(QStringLiteral("已关闭")));
    // Goes away with its name still registered; the menu must drop the entry by itself, as the
    // action would otherwise refer to a dead window.
    gone.reset();
    QCOMPARE(entries(), QStringList({QStringLiteral("新建Toravi助手")}));
    // The next window is listed as usual.
    auto next = window(QStringLiteral("下一个"));
    registry->addWindowName(QStringLiteral("Next"), next.get());
    QCOMPARE(
        entries(),
        QStringList(
            {QStringLiteral("下一个"), QStringLiteral("-"), QStringLiteral("新建Toravi助手")}));
    registry->deleteWindowName(QStringLiteral("Next"));
    // The name of the destroyed window is removed last, which must work although no widget stands
    // behind it any more.
    registry->deleteWindowName(QStringLiteral("Gone"));
}

// Triggers the Dock menu's own action and checks that it reaches the program set in MenuFunction,
// here a script that leaves a record.
void WindowRegistryTest::newInstanceEntryStartsTheProgram()
{
    const QString record = TestSupport::home() + QStringLiteral("/dock-new-client.txt");
    MenuFunction::setNewClientProgram(TestSupport::writeRecordingScript(
        TestSupport::home() + QStringLiteral("/dock/ToraviAssist"), record));
    WindowManager::getInstance()->newClientAction()->trigger();
    // The script runs as a separate process, so its file has to be waited for.
    QTRY_VERIFY(QFile::exists(record));
    // The path is static in MenuFunction, so the script must not stay set for tests that follow.
    MenuFunction::setNewClientProgram(QString());
}

void WindowRegistryTest::openerRaisesTheRegisteredWindow()
{
    WindowManager *registry = WindowManager::getInstance();
    auto settings = window(QStringLiteral("设置"));
    // The opener looks for this exact name; with a window registered under it, that window is
    // restored and shown.
    registry->addWindowName(QStringLiteral("SystemSetWindow"), settings.get());
    settings->showMinimized();
    registry->openSystemSetWindow();
    QVERIFY(settings->isVisible());
    QVERIFY(!settings->isMinimized());
    registry->deleteWindowName(QStringLiteral("SystemSetWindow"));
}

void WindowRegistryTest::suspensionNoticeReplacesThePreviousOne()
{
    WindowManager *registry = WindowManager::getInstance();
    // The title has no Chinese characters, so this window stays off the Dock menu and is reachable
    // by name only.
    auto first = window(QStringLiteral("notice"));
    first->show();
    registry->addWindowName(QStringLiteral("SuspensionWindow1"), first.get());
    // The order matters: the registered notice stays on screen through the first call and is put
    // away by the second, so both calls are needed to see the replacement.
    registry->openCommoditySuspensionWindow(true, 0, QString());
    QVERIFY(first->isVisible());
    registry->openCommoditySuspensionWindow(true, 0, QString());
    QVERIFY(!first->isVisible());
    registry->deleteWindowName(QStringLiteral("SuspensionWindow1"));
}

TORAVI_TEST_CLASS(WindowRegistryTest)
#include "WindowRegistryTest.moc"
