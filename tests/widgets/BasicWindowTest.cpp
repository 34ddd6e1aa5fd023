/*
 * Drives real windows and checks what they report back: the registry entry under the window's
 * name, the style sheet text, the position after a drag, and the visible and minimised states.
 * Most tests use BasicWindow, while the last two hand plain QWidgets to the shared Mac_NSMiniature
 * object. The macro has to stand above the includes, since the QtTest headers read it and then
 * send mouse actions through the platform window, which must therefore exist before the first
 * press.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/support/TestSupport.h"

#include "services/WindowManager.h"
#include "widgets/BasicWindow.h"
#include "widgets/Mac_NSMiniature.h"

#include <QFile>
#include <QPointer>
#include <QSystemTrayIcon>

namespace {
// A resource that can't be opened gives an empty string, not a failure, so a caller has to rule
// out emptiness before using the result as an expectation.
QString resourceText(const QString &name)
{
    QFile file(QStringLiteral(":/Resource/QSS/") + name + QStringLiteral(".css"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

const QString kFontRule = QStringLiteral("*{font-family: Microsoft YaHei;}");
} // namespace

// QtTest runs the private slots in declaration order; one ending in _data fills the table for the
// test of the same name and is not run as a test itself.
class BasicWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void windowIsRegisteredUntilDestroyed();
    void closingDeletesTheWindow();
    void styleSheetsAppendInCallOrder();
    void missingStyleSheetChangesNothing();
    void draggingMovesTheWindow_data();
    void draggingMovesTheWindow();
    void slotsShowHideAndMinimise();
    void unpreparedWindowCanAlwaysComeBack();
    void preparedWindowIsMinimised();
};

void BasicWindowTest::windowIsRegisteredUntilDestroyed()
{
    WindowManager *registry = WindowManager::getInstance();
    auto *first = new BasicWindow(QStringLiteral("RegistryProbe"));
    QCOMPARE(registry->findWindowName(QStringLiteral("RegistryProbe")), first);
    // The entry has to go with the object, or the lookup would hand out a dangling pointer.
    delete first;
    QCOMPARE(registry->findWindowName(QStringLiteral("RegistryProbe")),
             static_cast<QWidget *>(nullptr));

    BasicWindow second(QStringLiteral("RegistryProbe"));
    QCOMPARE(registry->findWindowName(QStringLiteral("RegistryProbe")), &second);
}

void BasicWindowTest::closingDeletesTheWindow()
{
    // QPointer turns null when its object is destroyed, so the deletion can be observed without
    // touching freed memory.
    QPointer<BasicWindow> window = new BasicWindow(QStringLiteral("CloseProbe"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->onShowClose();
    QTRY_VERIFY(window.isNull());
    QCOMPARE(WindowManager::getInstance()->findWindowName(QStringLiteral("CloseProbe")),
             static_cast<QWidget *>(nullptr));
}

void BasicWindowTest::styleSheetsAppendInCallOrder()
{
    BasicWindow window(QStringLiteral("StyleProbe"));
    QCOMPARE(window.styleSheet(), kFontRule);
    window.loadStyleSheet(QStringLiteral("Common"));
    window.loadStyleSheet(QStringLiteral("CommodityTipsWindow"));
    const QString common = resourceText(QStringLiteral("Common"));
    const QString tips = resourceText(QStringLiteral("CommodityTipsWindow"));
    // Without this check two missing resources would reduce the next comparison to the font rule
    // alone.
    QVERIFY(!common.isEmpty() && !tips.isEmpty());
    QCOMPARE(window.styleSheet(), kFontRule + common + tips);
}

void BasicWindowTest::missingStyleSheetChangesNothing()
{
    BasicWindow window(QStringLiteral("StyleProbe"));
    window.loadStyleSheet(QStringLiteral("NoSuchSheet"));
    QCOMPARE(window.styleSheet(), kFontRule);
}

void BasicWindowTest::draggingMovesTheWindow_data()
{
    QTest::addColumn<int>("buttonValue");
    QTest::addColumn<bool>("supportMove");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left button") << int(Qt::LeftButton) << true << true;
    // Turning move support off does not stop the drag: in these rows the button alone decides.
    QTest::newRow("left button, move support off") << int(Qt::LeftButton) << false << true;
    QTest::newRow("right button") << int(Qt::RightButton) << true << false;
}

void BasicWindowTest::draggingMovesTheWindow()
{
    QFETCH(int, buttonValue);
    const auto button = Qt::MouseButton(buttonValue);
    QFETCH(bool, supportMove);
    QFETCH(bool, moves);

    BasicWindow window(QStringLiteral("DragProbe"));
    // pos() counts a window frame and the geometry does not; without a frame both name the same
    // point.
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setSupportMoveWindow(supportMove);
    window.setGeometry(100, 100, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window system may place the window late, and the expected end point is reckoned from
    // this start.
    QTRY_COMPARE(window.pos(), QPoint(100, 100));

    const QPoint start(50, 50);
    QTest::mousePress(&window, button, Qt::NoModifier, start);
    QTest::mouseMove(&window, start + QPoint(30, 17));
    // The pointer stays where it is; in the moved window that is the start point again.
    QTest::mouseRelease(&window, button, Qt::NoModifier, moves ? start : start + QPoint(30, 17));
    // The pointer travels by (30, 17), so a window at (100, 100) ends at (130, 117).
    const QPoint expected = moves ? QPoint(130, 117) : QPoint(100, 100);
    QTRY_COMPARE(window.pos(), expected);
}

void BasicWindowTest::slotsShowHideAndMinimise()
{
    BasicWindow window(QStringLiteral("SlotProbe"));
    window.onShowNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.onShowMin();
    QTRY_VERIFY(window.isMinimized());
    window.onShowHide();
    QVERIFY(!window.isVisible());
}

void BasicWindowTest::unpreparedWindowCanAlwaysComeBack()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Mac_NSMiniature::getInstance()->onShowmin(&window);
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        // The tray's window list brings it back.
        QVERIFY(!window.isVisible());
    } else {
        // A minimised window still counts as visible in Qt, so both conditions hold together.
        QVERIFY(window.isVisible());
        QTRY_VERIFY(window.isMinimized());
    }
}

void BasicWindowTest::preparedWindowIsMinimised()
{
    QWidget window;
    // This preparation makes the difference to the test before: onShowmin then minimises the
    // window whether or not there is a tray.
    Mac_NSMiniature::getInstance()->initFramelessWindow(&window);
    QCOMPARE(window.property("NSWindowMiniaturizeButton").toBool(), true);
    QCOMPARE(window.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Mac_NSMiniature::getInstance()->onShowmin(&window);
    QVERIFY(window.isVisible());
    QTRY_VERIFY(window.isMinimized());
    window.showNormal();
    QTRY_VERIFY(!window.isMinimized());
}

TORAVI_TEST_CLASS(BasicWindowTest)
#include "BasicWindowTest.moc"
