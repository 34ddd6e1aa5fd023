/*
 * Drives small controls with synthetic mouse and hover events, then checks emitted signals,
 * getters and pixels grabbed from the rendered widget. Each slot builds its own widgets, so no
 * test depends on another; a slot with a _data partner runs once per row of that partner. Slides
 * either run on real time and are polled with the QTRY macros, or run on a hand-stepped clock that
 * one test installs. The define stands before the includes because QtTest's inline mouse helpers
 * read it while they are compiled; they then send mouse input through the native window, so a
 * widget must be shown first.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/support/TestSupport.h"

#include "widgets/controls/CircleProgressLabel.h"
#include "widgets/controls/MsgCenterAnimationBtn.h"
#include "widgets/controls/NewTipButton.h"
#include "widgets/controls/QueryLabelTip.h"
#include "widgets/controls/TradeManagerFuncButton.h"
#include "widgets/tables/DownArrorwTip.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QLabel>
#include <QMovie>
#include <QSignalSpy>

namespace {
// Drives every animation by hand: time moves only when the test steps it.
class SteppedAnimationClock : public QAnimationDriver
{
public:
    // Installing makes this object the time source for the thread's animations. The destructor
    // uninstalls it, which hands animations back to Qt's default driver, so later tests run on
    // real time again.
    SteppedAnimationClock() { install(); }
    ~SteppedAnimationClock() override { uninstall(); }
    // Time is moved before advance(), because advance() makes Qt read elapsed() and place the
    // running animations by it. In the other order each step would show the previous time.
    void step(qint64 ms)
    {
        m_now += ms;
        advance();
    }
    qint64 elapsed() const override { return m_now; }

private:
    qint64 m_now = 0;
};

// One flat colour per picture, so a single sampled pixel tells which picture was painted.
QPixmap filled(QColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return pixmap;
}
} // namespace

class SmallButtonsTest : public QObject
{
    Q_OBJECT
private slots:
    void funcButtonClicksOnALeftReleaseInsideOnly_data();
    void funcButtonClicksOnALeftReleaseInsideOnly();
    void funcButtonStatesPickIconAndArrow();
    void redDotSitsAtItsPosition_data();
    void redDotSitsAtItsPosition();
    void switchSlidesAndFlipsWhenTheSlideEnds();
    void switchShowsItsStateAfterTwoQuickPresses();
    void switchSetWithoutAnimation();
    void questionMarkTipOpensAboveOrBelow();
    void progressLabelStartsStopped();
};

void SmallButtonsTest::funcButtonClicksOnALeftReleaseInsideOnly_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left inside") << int(Qt::LeftButton) << QPoint(40, 20) << 1;
    QTest::newRow("right inside") << int(Qt::RightButton) << QPoint(40, 20) << 0;
    // The button is 90 px wide, so x 200 lies outside it. The press itself lands inside at (40,
    // 20), which leaves the release position as the only reason for the missing click.
    QTest::newRow("left dragged outside") << int(Qt::LeftButton) << QPoint(200, 20) << 0;
}

void SmallButtonsTest::funcButtonClicksOnALeftReleaseInsideOnly()
{
    QFETCH(int, button);
    QFETCH(QPoint, releaseAt);
    QFETCH(int, clicks);
    TradeManagerFuncButton func;
    func.setFixedSize(90, 46);
    func.show();
    QVERIFY(QTest::qWaitForWindowExposed(&func));
    QSignalSpy spy(&func, &TradeManagerFuncButton::clicked);
    // The button travels through the data table as a plain int and becomes the enum again here.
    const auto mouse = Qt::MouseButton(button);
    QTest::mousePress(&func, mouse, {}, QPoint(40, 20));
    // The release is built by hand and sent straight to the widget, so a point outside its
    // rectangle still reaches it in local coordinates. The held-buttons argument is NoButton
    // because nothing is down any more after the release.
    QMouseEvent release(QEvent::MouseButtonRelease, releaseAt, mouse, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&func, &release);
    QCOMPARE(spy.count(), clicks);
}

void SmallButtonsTest::funcButtonStatesPickIconAndArrow()
{
    TradeManagerFuncButton func;
    func.setFixedSize(105, 46);
    const QString dir = QDir::temp().filePath("funcbtn");
    QDir().mkpath(dir);
    // The first three keys go to setPixmap() and the last three to setPixmapArrow(), in that
    // order. No colour occurs twice, so no mix-up between two states can pass the checks below.
    const QList<QPair<QString, QColor>> pictures {{"n", Qt::red},
                                                  {"h", Qt::green},
                                                  {"d", Qt::gray},
                                                  {"an", Qt::blue},
                                                  {"ah", Qt::cyan},
                                                  {"ao", Qt::magenta}};
    for (const auto &p : pictures)
        filled(p.second).save(dir + "/" + p.first + ".png");
    func.setPixmap(dir + "/n.png", dir + "/h.png", dir + "/d.png");
    func.setPixmapArrow(dir + "/an.png", dir + "/ah.png", dir + "/ao.png");
    func.setText("批量发货");
    // grab() renders the widget anew on each call, so the helper sees the state at that moment.
    // Row 23 is the vertical middle of the 46 px button.
    auto iconAt = [&func] {
        return QColor(func.grab().toImage().pixel(18, 23));
    };
    // x 93 lies 12 px from the right edge of the 105 px button, where the arrow is drawn.
    auto arrowAt = [&func] {
        return QColor(func.grab().toImage().pixel(93, 23));
    };

    QCOMPARE(iconAt(), QColor(Qt::red));
    QVERIFY(arrowAt() != QColor(Qt::blue)); // no arrow without the flag
    func.subMenuIn(true);
    QCOMPARE(arrowAt(), QColor(Qt::magenta)); // the open arrow shows whatever the flag says
    // The open arrow would hide the effect of the flag, so the submenu is closed before the flag
    // is tested.
    func.subMenuIn(false);
    func.setDrawRightIcon(true);
    QCOMPARE(arrowAt(), QColor(Qt::blue));
    // Disabling swaps the icon for the third picture and takes the normal arrow away even though
    // the right-icon flag is still set.
    func.setEnabled(false);
    QCOMPARE(iconAt(), QColor(Qt::gray));
    QVERIFY(arrowAt() != QColor(Qt::blue));
}

void SmallButtonsTest::redDotSitsAtItsPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QRect>("dot");
    // The button is 80 by 30. Here the dot covers x 74 to 79 and so ends on the right edge; in the
    // left row y is (30 - 6) / 2 = 12, the vertical middle.
    QTest::newRow("top right") << int(NewTipButton::TopRightTip) << QRect(74, 2, 6, 6);
    QTest::newRow("left") << int(NewTipButton::LeftTip) << QRect(4, 12, 6, 6);
}

void SmallButtonsTest::redDotSitsAtItsPosition()
{
    QFETCH(int, position);
    QFETCH(QRect, dot);
    NewTipButton button;
    button.setFlat(true);
    // A plain white, borderless look keeps style decoration away from the sampled pixels.
    button.setStyleSheet("QPushButton{background:white;border:none;}");
    button.resize(80, 30);
    const QImage before = button.grab().toImage();
    button.setTipVisible(true, NewTipButton::TipPosition_e(position));
    const QImage after = button.grab().toImage();
    QCOMPARE(QColor(after.pixel(dot.center())), QColor(Qt::red));
    // Eight pixels below the centre is outside the 6 px dot: for the top right row the centre is
    // (76, 4), the dot ends at y 7 and the sample is at y 12. That pixel must be as it was before
    // the dot.
    QCOMPARE(QColor(after.pixel(dot.center() + QPoint(0, 8))),
             QColor(before.pixel(dot.center() + QPoint(0, 8))));
    // Hiding the dot has to bring back the whole earlier picture, not just the dot's centre.
    button.setTipVisible(false, NewTipButton::TipPosition_e(position));
    QCOMPARE(button.grab().toImage(), before);
}

void SmallButtonsTest::switchSlidesAndFlipsWhenTheSlideEnds()
{
    QWidget host;
    auto *toggle = new MsgCenterAnimationBtn(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(toggle->getBtnStatus(), 1);
    // A right press must not start a slide: the knob stays at 20, its resting place for state 1.
    QTest::mousePress(toggle, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(toggle->knobX(), 20);
    QTest::mousePress(toggle, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(toggle->getBtnStatus(), 1); // still the old state during the slide
    // The state flips only when the slide is over, so it is polled while the event loop runs the
    // animation. Once it reads 0, the knob must already rest at 2.
    QTRY_COMPARE(toggle->getBtnStatus(), 0);
    QCOMPARE(toggle->knobX(), 2);
    // The release ends the first click, so the next press is a new one and starts the way back
    // from 2 to 20.
    QTest::mouseRelease(toggle, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mousePress(toggle, Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_COMPARE(toggle->getBtnStatus(), 1);
    QCOMPARE(toggle->knobX(), 20);
}

// Both clicks start from state 1, so the finished slides give 1, 0, 1. The test fails if the
// second press is lost, or if knob and state end up disagreeing.
void SmallButtonsTest::switchShowsItsStateAfterTwoQuickPresses()
{
    QWidget host;
    auto *toggle = new MsgCenterAnimationBtn(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The slides' clock is the test's: the second press comes while the first slide runs.
    SteppedAnimationClock clock;
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(10, 10));
    clock.step(20);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(10, 10));
    clock.step(20);
    // 40 ms have passed: the knob has left 20 while the state still reads 1, which proves the
    // second click came during movement.
    QVERIFY(toggle->knobX() < 20);
    QCOMPARE(toggle->getBtnStatus(), 1);
    // Five more steps bring the total to 140 ms, by which time both slides must have ended.
    for (int i = 0; i < 5; ++i)
        clock.step(20);
    // Two slides, two flips: on again, and drawn so.
    QCOMPARE(toggle->getBtnStatus(), 1);
    QCOMPARE(toggle->knobX(), 20);
    const QImage image = toggle->grab().toImage();
    // Both samples are at x 29, the middle of a knob covering x 20 to 38: y 1 hits the fill above
    // the knob, y 11 the knob itself.
    QCOMPARE(QColor(image.pixel(29, 1)), QColor("#0068FF"));
    QCOMPARE(QColor(image.pixel(29, 11)), QColor("#FFFFFF"));
}

void SmallButtonsTest::switchSetWithoutAnimation()
{
    MsgCenterAnimationBtn toggle;
    // The toggle is never shown and no event loop runs here, so the setter has to place the knob
    // at once.
    toggle.setBtnStatus(0);
    QCOMPARE(toggle.knobX(), 2);
    QImage image = toggle.grab().toImage();
    // With the knob at 2, x 30 shows the bare track in its off colour. In the on state x 10 is
    // sampled instead, because the knob has moved to the right.
    QCOMPARE(QColor(image.pixel(30, 11)), QColor("#CCCCCC"));
    toggle.setBtnStatus(1);
    image = toggle.grab().toImage();
    QCOMPARE(QColor(image.pixel(10, 11)), QColor("#0068FF"));
    // the knob covers x 20 to 38: the fill shows beside it
    QCOMPARE(QColor(image.pixel(29, 1)), QColor("#0068FF"));
    // A value other than 0 and 1 is kept as given and drawn as on.
    toggle.setBtnStatus(5);
    QCOMPARE(toggle.getBtnStatus(), 5);
    QCOMPARE(toggle.knobX(), 20);
}

void SmallButtonsTest::questionMarkTipOpensAboveOrBelow()
{
    QWidget host;
    host.resize(300, 300);
    auto *tip = new QueryLabelTip(&host);
    tip->setGeometry(140, 140, 16, 16);
    tip->setTip("第一段说明");
    // The first text wins: a second setTip() leaves the label as it was.
    tip->setTip("第二段说明");
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    DownArrorwTip *menu = tip->tipMenu();
    QVERIFY(menu);
    auto *label = menu->findChild<QLabel *>();
    QVERIFY(label->text().contains("第一段说明"));
    QVERIFY(!label->text().contains("第二段说明"));

    const QPoint global = tip->mapToGlobal(QPoint(0, 0));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(tip, &enter);
    QTRY_VERIFY(menu->isVisible());
    // Upwards, the menu's lower edge touches the tip's top. Sideways it is centred on the tip,
    // whose half width is 8.
    QCOMPARE(menu->pos().y() + menu->height(), global.y());
    QCOMPARE(menu->pos().x(), global.x() + 8 - menu->width() / 2);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tip, &leave);
    // Hiding is checked without polling: the menu must be gone when the leave event returns.
    QVERIFY(!menu->isVisible());

    tip->setDirection(QueryLabelTip::Down);
    // sendEvent() does not take ownership, so the same event objects on the stack can be sent
    // again.
    QApplication::sendEvent(tip, &enter);
    QTRY_VERIFY(menu->isVisible());
    // Downwards, the menu starts right under the 16 px tip.
    QCOMPARE(menu->pos().y(), global.y() + 16);
    QSignalSpy outs(menu, &DownArrorwTip::moveOut);
    // This time the leave goes to the menu, not the tip. The menu must report it once through
    // moveOut and be hidden.
    QApplication::sendEvent(menu, &leave);
    QCOMPARE(outs.count(), 1);
    QVERIFY(!menu->isVisible());
}

void SmallButtonsTest::progressLabelStartsStopped()
{
    CircleProgressLabel label;
    // An invalid movie would make the state checks below meaningless, so loading is checked first.
    QVERIFY(label.movie()->isValid());
    QCOMPARE(label.movie()->state(), QMovie::NotRunning);
    label.startProgress();
    QCOMPARE(label.movie()->state(), QMovie::Running);
    label.stopProgress();
    QCOMPARE(label.movie()->state(), QMovie::NotRunning);
}

TORAVI_TEST_CLASS(SmallButtonsTest)
#include "SmallButtonsTest.moc"
