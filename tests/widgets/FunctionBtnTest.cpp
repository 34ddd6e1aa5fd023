/*
 * Exercises the mac_FunctionBtn strip on a real window: its pictures, its signals, the properties
 * it sets on the window and its links to MenuFunction, plus how CustomButton treats mouse moves.
 * Most tests build a Strip, act on it by mouse, by direct call or through MenuFunction, then read
 * signal spies, widget state or icon images. The define must come before the test headers, because
 * it makes the QTest mouse calls go through the platform window; a window therefore has to be
 * shown before it is clicked.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/support/TestSupport.h"

#include "services/MenuFunction.h"
#include "widgets/BasicWindow.h"
#include "widgets/CustomButton.h"
#include "widgets/mac_FunctionBtn.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>

namespace {
// Builds the expected image by loading the resource and scaling it to 12 by 12 with smooth
// filtering. The comparison with shown() is exact, so a change of size or filter in the strip has
// to be repeated here.
QImage picture(const QString &name)
{
    return QPixmap(QStringLiteral(":/Resource/Common/") + name + QStringLiteral(".png"))
        .scaled(12, 12, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .toImage();
}

// Reads the icon set on the button rather than the painted screen, so the result does not depend
// on a repaint having happened.
QImage shown(QPushButton *button)
{
    return button->icon().pixmap(12, 12).toImage();
}

// Holds the window by value, while the strip is its child and goes with it; the button pointers
// are borrowed. A button whose object name changed is left null here, and stripMarksItsWindow is
// the test that checks for that.
struct Strip
{
    QWidget window;
    mac_FunctionBtn *strip = nullptr;
    QPushButton *close = nullptr;
    QPushButton *min = nullptr;
    QPushButton *zoom = nullptr;
    QPushButton *full = nullptr;

    Strip()
    {
        window.resize(200, 100);
        strip = new mac_FunctionBtn(&window);
        // Keeps the strip near the top left corner, so that the point (150, 80) used by the hover
        // test lies outside it.
        strip->move(10, 10);
        close = strip->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_close"));
        min = strip->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_min"));
        zoom = strip->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_zoom"));
        full = strip->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_full"));
    }
};

// Delivers Enter or Leave straight to the widget, without moving the pointer. sendEvent returns
// after the handler has run, so the caller can compare pictures at once.
void hover(QWidget *widget, bool inside)
{
    QEvent event(inside ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}
} // namespace

class FunctionBtnTest : public QObject
{
    Q_OBJECT
private slots:
    void stripMarksItsWindow();
    void hidingButtonsShrinksTheStrip_data();
    void hidingButtonsShrinksTheStrip();
    void hoverShowsEverySymbolAtOnce();
    void zoomTogglesAndPicksTheFullHoverPicture();
    void closeAndMinimiseReachTheirSignals();
    void fullScreenButtonTakesTheZoomPlace();
    void menuCommandsReachTheStrip();
    void disabledButtonsKeepTheirPicture();
    void onlyCustomButtonKeepsMovesFromTheWindow_data();
    void onlyCustomButtonKeepsMovesFromTheWindow();
};

void FunctionBtnTest::stripMarksItsWindow()
{
    Strip s;
    QVERIFY(s.close && s.min && s.zoom && s.full);
    // An unset property also reads as false, so this proves that the strip has written all three
    // names to its window. The spelling is part of the contract.
    for (const char *name : {"closeBtn_visable", "minBtn_visable", "maxBtn_visable"})
        QCOMPARE(s.window.property(name).toBool(), true);
    QVERIFY(s.full->isHidden());
    QCOMPARE(s.close->size(), QSize(12, 12));
    QCOMPARE(shown(s.close), picture(QStringLiteral("mac_close")));
}

void FunctionBtnTest::hidingButtonsShrinksTheStrip_data()
{
    // The masks are bit sets: 1 hides zoom, 2 hides minimise and 3 hides both. Buttons are 12 wide
    // and start 20 apart, so two of them take 20 + 12 = 32 and one takes 12.
    QTest::addColumn<QList<int>>("masks");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("hiddenProperties");
    QTest::newRow("minimise then zoom")
        << QList<int> {2, 1} << 12 << QStringList {"minBtn_visable", "maxBtn_visable"};
    QTest::newRow("both at once") << QList<int> {3} << 12
                                  << QStringList {"minBtn_visable", "maxBtn_visable"};
    QTest::newRow("zoom only") << QList<int> {1} << 32 << QStringList {"maxBtn_visable"};
}

void FunctionBtnTest::hidingButtonsShrinksTheStrip()
{
    QFETCH(QList<int>, masks);
    QFETCH(int, width);
    QFETCH(QStringList, hiddenProperties);
    Strip s;
    // Calls add up: hiding 2 and then 1 must end in the same state as a single call with 3.
    for (int mask : masks)
        s.strip->hideBtn(mask);
    QCOMPARE(s.strip->size(), QSize(width, 12));
    for (const char *name : {"closeBtn_visable", "minBtn_visable", "maxBtn_visable"}) {
        // No row lists closeBtn_visable, so the close button must stay marked as visible
        // throughout.
        const bool hidden = hiddenProperties.contains(QLatin1String(name));
        QCOMPARE(s.window.property(name).toBool(), !hidden);
    }
    // The window is not shown in this test, so isVisible() would be false for all the buttons;
    // isHidden() tells which were hidden explicitly.
    QCOMPARE(s.min->isHidden(), hiddenProperties.contains(QStringLiteral("minBtn_visable")));
}

void FunctionBtnTest::hoverShowsEverySymbolAtOnce()
{
    Strip s;
    s.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    // Parks the pointer outside the strip first, so that the next move is a real entry.
    QTest::mouseMove(&s.window, QPoint(150, 80));
    QTest::mouseMove(s.strip, s.min->geometry().center());
    // The enter event arrives through the event loop, hence the retry. Once the first picture has
    // changed the others must have changed too, so they are compared without waiting.
    QTRY_COMPARE(shown(s.close), picture(QStringLiteral("mac_close_hover")));
    QCOMPARE(shown(s.min), picture(QStringLiteral("mac_min_hover")));
    QCOMPARE(shown(s.zoom), picture(QStringLiteral("mac_max_hover")));

    QTest::mouseMove(&s.window, QPoint(150, 80));
    QTRY_COMPARE(shown(s.close), picture(QStringLiteral("mac_close")));
    QCOMPARE(shown(s.min), picture(QStringLiteral("mac_min")));
    QCOMPARE(shown(s.zoom), picture(QStringLiteral("mac_max")));
}

void FunctionBtnTest::zoomTogglesAndPicksTheFullHoverPicture()
{
    Strip s;
    QSignalSpy maxSpy(s.strip, &mac_FunctionBtn::sig_max);
    s.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    QTest::mouseClick(s.zoom, Qt::LeftButton);
    QCOMPARE(maxSpy.count(), 1);
    // The signal carries the new state: true after the first toggle, false after the second.
    QCOMPARE(maxSpy.at(0).at(0).toBool(), true);

    // Leaving and entering again makes the strip choose its hover pictures anew, now that it is in
    // the zoomed state.
    hover(s.strip, false);
    hover(s.strip, true);
    QCOMPARE(shown(s.zoom), picture(QStringLiteral("mac_max_hover_full")));

    // Toggles just as a click on the zoom button does, including the signal.
    s.strip->setMaxSize();
    QCOMPARE(maxSpy.count(), 2);
    QCOMPARE(maxSpy.at(1).at(0).toBool(), false);
    hover(s.strip, true);
    QCOMPARE(shown(s.zoom), picture(QStringLiteral("mac_max_hover")));
}

void FunctionBtnTest::closeAndMinimiseReachTheirSignals()
{
    Strip s;
    QSignalSpy closeSpy(s.strip, &mac_FunctionBtn::sig_close);
    QSignalSpy minSpy(s.strip, &mac_FunctionBtn::sig_min);
    s.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    // Close is clicked first because the minimise click takes the window off the screen.
    QTest::mouseClick(s.close, Qt::LeftButton);
    QCOMPARE(closeSpy.count(), 1);

    // The window was never prepared: with a tray it is hidden, without one it is minimised
    // so that the task bar can bring it back.
    QTest::mouseClick(s.min, Qt::LeftButton);
    QCOMPARE(minSpy.count(), 1);
    // Which branch runs depends on the desktop the test is run on; sig_min must have been emitted
    // once in either case.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        QVERIFY(!s.window.isVisible());
    } else {
        QVERIFY(s.window.isVisible());
        QTRY_VERIFY(s.window.isMinimized());
    }
}

void FunctionBtnTest::fullScreenButtonTakesTheZoomPlace()
{
    QWidget mainWindow;
    // The full-screen command acts on this registered widget, not on the window that carries the
    // strip.
    MenuFunction::getInstance()->setActiveWindowObject(1, &mainWindow);
    Strip s;
    MenuFunction::connectWorkbenchStrip(s.strip);
    s.strip->replacSizeZoomBtn();
    s.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    QVERIFY(s.zoom->isHidden());
    QVERIFY(!s.full->isHidden());
    // Third place in the strip: two steps of 20 to the right, the spot the hidden zoom button had.
    QCOMPARE(s.full->geometry(), QRect(40, 0, 12, 12));

    QTest::mouseClick(s.full, Qt::LeftButton);
    QVERIFY(mainWindow.isFullScreen());
    // Leaving full screen goes to the maximised state, not back to the normal size.
    MenuFunction::getInstance()->setWorkbenchFullScreen(false);
    QVERIFY(mainWindow.isMaximized());
}

void FunctionBtnTest::menuCommandsReachTheStrip()
{
    // Two strips are connected in different roles, so a command that reached the wrong one would
    // show up in a spy.
    Strip login;
    Strip frame;
    MenuFunction::connectLoginStrip(login.strip);
    MenuFunction::connectWorkbenchStrip(frame.strip);
    QSignalSpy loginClose(login.strip, &mac_FunctionBtn::sig_close);
    QSignalSpy frameMax(frame.strip, &mac_FunctionBtn::sig_max);
    QSignalSpy frameMin(frame.strip, &mac_FunctionBtn::sig_min);
    QSignalSpy loginMax(login.strip, &mac_FunctionBtn::sig_max);

    emit MenuFunction::getInstance()->signalCloseLoginWindow();
    emit MenuFunction::getInstance()->signalWorkbenchZoom();
    emit MenuFunction::getInstance()->signalWorkbrnchMin();
    // The counts are read right after the emits with no event loop in between, so the connections
    // must deliver directly.
    QCOMPARE(loginClose.count(), 1);
    QCOMPARE(frameMax.count(), 1);
    QCOMPARE(frameMax.at(0).at(0).toBool(), true);
    QCOMPARE(frameMin.count(), 1);
    // The workbench zoom command must not toggle the login strip.
    QCOMPARE(loginMax.count(), 0);
}

void FunctionBtnTest::disabledButtonsKeepTheirPicture()
{
    Strip s;
    s.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    // The flags are combined with a bitwise or, and the buttons not named stay enabled.
    s.strip->setBtnDisable(mac_FunctionBtn::Close_Btn | mac_FunctionBtn::Min_Btn);
    QTRY_VERIFY(!s.close->isEnabled());
    QVERIFY(!s.min->isEnabled());
    QVERIFY(s.zoom->isEnabled());
    // Hovering must not replace the disabled picture, while the zoom button, still enabled,
    // changes as usual.
    hover(s.strip, true);
    QCOMPARE(shown(s.close), picture(QStringLiteral("mac_btn_disable")));
    QCOMPARE(shown(s.zoom), picture(QStringLiteral("mac_max_hover")));
}

void FunctionBtnTest::onlyCustomButtonKeepsMovesFromTheWindow_data()
{
    QTest::addColumn<bool>("custom");
    QTest::newRow("plain push button") << false;
    QTest::newRow("CustomButton") << true;
}

void FunctionBtnTest::onlyCustomButtonKeepsMovesFromTheWindow()
{
    QFETCH(bool, custom);
    BasicWindow window(QStringLiteral("CustomButtonProbe"));
    // Without a frame pos() is also the origin of the window's contents, so the exact positions
    // below hold.
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 300, 200);
    QPushButton *button = custom ? new CustomButton(&window) : new QPushButton(&window);
    button->setGeometry(200, 20, 60, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.pos(), QPoint(100, 100));

    // Pressing beside the button and moving drags the window.
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // The pointer moves by (10, 5) from the press, so the window goes from (100, 100) to (110,
    // 105).
    QTest::mouseMove(&window, QPoint(60, 55));
    QTRY_COMPARE(window.pos(), QPoint(110, 105));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));

    // A move that reaches the button while the window holds a press: a plain button passes it
    // on to the window, which then jumps.
    const QPoint pressAt = window.mapToGlobal(QPoint(50, 50));
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // Built by hand to give the button a move while the window has the press. Its global position
    // lies 40 to the right of the press point, with the left button held.
    QMouseEvent move(QEvent::MouseMove,
                     QPointF(5, 5),
                     QPointF(pressAt + QPoint(40, 0)),
                     Qt::NoButton,
                     Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    // Qt passes a mouse event the button ignores on to its parent. The window then shifts by 40,
    // from 110 to 150; CustomButton keeps the event, so nothing moves.
    QCOMPARE(window.pos(), custom ? QPoint(110, 105) : QPoint(150, 105));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
}

TORAVI_TEST_CLASS(FunctionBtnTest)
#include "FunctionBtnTest.moc"
