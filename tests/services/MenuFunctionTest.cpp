/*
 * Exercises MenuFunction, the process-wide registry that holds one window per type and decides
 * which is brought forward. The tests register plain widgets, call its commands and watch either
 * the widget itself or signalActiveWorkbenchWindow, since the workbench is asked by signal while
 * the login window and message center are raised directly. Because the instance is shared, a test
 * inherits what earlier ones left, and relies on destroyed widgets dropping out of the registry.
 */
#include "tests/support/TestSupport.h"

#include "services/MenuFunction.h"

#include <QFile>
#include <QSignalSpy>
#include <QWidget>

#include <memory>

class MenuFunctionTest : public QObject
{
    Q_OBJECT
private slots:
    void frontWindowIsChosenInOrder();
    void destroyedWindowLeavesTheRegistry();
    void replacedWindowKeepsTheNewEntry();
    void workbenchComesBackOnlyWhenShown_data();
    void workbenchComesBackOnlyWhenShown();
    void fullScreenFalseMaximises();
    void newClientStartsTheProgram();
};

// Adds windows one at a time, from the lowest rank to the highest: login, workbench, message
// center. Each activeClient call must reach the highest one registered, and the signal count tells
// whether that was the workbench.
void MenuFunctionTest::frontWindowIsChosenInOrder()
{
    MenuFunction *menu = MenuFunction::getInstance();
    QSignalSpy workbench(menu, &MenuFunction::signalActiveWorkbenchWindow);
    auto login = std::make_unique<QWidget>();
    auto mainWindow = std::make_unique<QWidget>();
    auto messages = std::make_unique<QWidget>();
    menu->setActiveWindowObject(MenuFunction::TypeLogin, login.get());
    login->showMinimized();
    menu->activeClient();
    QVERIFY(login->isVisible());
    QVERIFY(!login->isMinimized());
    QVERIFY(workbench.isEmpty());

    // mainWindow is not shown yet; being registered is enough for the signal to be sent and for
    // the login window to lose its turn.
    menu->setActiveWindowObject(MenuFunction::TypeWorkbench, mainWindow.get());
    menu->activeClient();
    QCOMPARE(workbench.size(), 1);

    // The message center wins even behind the main window.
    menu->setActiveWindowObject(MenuFunction::TypeMessageCenter, messages.get());
    mainWindow->show();
    menu->activeClient();
    QCOMPARE(workbench.size(), 1);
    QVERIFY(messages->isVisible());

    // Once it is gone the main window is asked again.
    messages.reset();
    menu->activeClient();
    QCOMPARE(workbench.size(), 2);
}

void MenuFunctionTest::destroyedWindowLeavesTheRegistry()
{
    MenuFunction *menu = MenuFunction::getInstance();
    auto window = std::make_unique<QWidget>();
    menu->setActiveWindowObject(MenuFunction::TypeWorkbench, window.get());
    window->showFullScreen();
    QVERIFY(menu->workbenchFullScreen());
    // Destroyed without being unregistered, so the registry has to notice by itself; a stale
    // pointer would be read by the next call.
    window.reset();
    QVERIFY(!menu->workbenchFullScreen());
    // Commands on a type nobody holds do nothing.
    menu->setWorkbenchFullScreen(true);
    QSignalSpy workbench(menu, &MenuFunction::signalActiveWorkbenchWindow);
    menu->activeWorkbench();
    QVERIFY(workbench.isEmpty());
}

void MenuFunctionTest::replacedWindowKeepsTheNewEntry()
{
    MenuFunction *menu = MenuFunction::getInstance();
    auto first = std::make_unique<QWidget>();
    auto second = std::make_unique<QWidget>();
    menu->setActiveWindowObject(MenuFunction::TypeWorkbench, first.get());
    menu->setActiveWindowObject(MenuFunction::TypeWorkbench, second.get());
    // The first window goes after its entry was taken over. Its destruction must not clear the
    // entry, or the full-screen state of the second would no longer be found.
    first.reset();
    second->showFullScreen();
    QVERIFY(menu->workbenchFullScreen());
}

void MenuFunctionTest::workbenchComesBackOnlyWhenShown_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("asked");
    QTest::newRow("shown") << QStringLiteral("shown") << true;
    QTest::newRow("minimised") << QStringLiteral("minimised") << false;
    QTest::newRow("hidden") << QStringLiteral("hidden") << false;
}

// Unlike activeClient, activeWorkbench asks the workbench only if it is on screen; in the "hidden"
// row the window is registered but never shown.
void MenuFunctionTest::workbenchComesBackOnlyWhenShown()
{
    QFETCH(QString, state);
    QFETCH(bool, asked);
    MenuFunction *menu = MenuFunction::getInstance();
    QWidget window;
    menu->setActiveWindowObject(MenuFunction::TypeWorkbench, &window);
    if (state == QLatin1String("shown"))
        window.show();
    else if (state == QLatin1String("minimised"))
        window.showMinimized();
    // Created after the window is set up, so it counts only what activeWorkbench sends.
    QSignalSpy workbench(menu, &MenuFunction::signalActiveWorkbenchWindow);
    menu->activeWorkbench();
    QCOMPARE(workbench.size(), asked ? 1 : 0);
}

void MenuFunctionTest::fullScreenFalseMaximises()
{
    MenuFunction *menu = MenuFunction::getInstance();
    QWidget window;
    window.resize(300, 200);
    menu->setActiveWindowObject(MenuFunction::TypeWorkbench, &window);
    window.show();
    menu->setWorkbenchFullScreen(true);
    QVERIFY(window.isFullScreen());
    // Leaving full screen ends in the maximised state, not in the 300 by 200 size the window had
    // before.
    menu->setWorkbenchFullScreen(false);
    QVERIFY(window.isMaximized());
    QVERIFY(!menu->workbenchFullScreen());
}

void MenuFunctionTest::newClientStartsTheProgram()
{
    const QString record = TestSupport::home() + QStringLiteral("/new-client.txt");
    const QString program = TestSupport::writeRecordingScript(
        TestSupport::home() + QStringLiteral("/ToraviAssist"), record);
    MenuFunction::setNewClientProgram(program);
    MenuFunction::getInstance()->creatNewClient();
    // The script runs in a process of its own, so its record appears some time after the call
    // returns.
    QTRY_VERIFY(QFile::exists(record));
    // A fresh program for another account, marked so it does not hand over to this one.
    QCOMPARE(TestSupport::readFile(record).trimmed(), QStringLiteral("--new-instance"));
    // A missing program is reported in the log, never fatal.
    MenuFunction::setNewClientProgram(TestSupport::home() + QStringLiteral("/missing"));
    MenuFunction::getInstance()->creatNewClient();
    // The program path is static and would outlive this test, so the script's path and the missing
    // one must not stay in force.
    MenuFunction::setNewClientProgram(QString());
}

TORAVI_TEST_CLASS(MenuFunctionTest)
#include "MenuFunctionTest.moc"
