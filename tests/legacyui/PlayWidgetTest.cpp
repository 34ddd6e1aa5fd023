/*
 * Checks the small window shown while a login runs: its flags and stacking, its buttons, dragging
 * and the waiting animation. The window reports through signals and leaves decisions to its host,
 * so the tests click or drag it, then compare the signals counted by QSignalSpy with its position
 * and visibility. Mouse drags are sent as hand-made events through mouse().
 */
#include "legacyui/login/PlayWidget.h"
#include "tests/support/PictureWatch.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>

class PlayWidgetTest : public QObject
{
    Q_OBJECT
private slots:
    void isAToolWindowWithItsStack();
    void buttonsEmitOncePerClick_data();
    void buttonsEmitOncePerClick();
    void draggingMovesAndReportsEveryStep();
    void waitingAnimationPlaysFromAnyFolder();

private:
    // Mirrors what Qt reports for real input: a move names no button but lists the held one, a
    // release names the button and lists none. sendEvent() delivers at once, so the position can
    // be checked right after. The local point is worked out from where the window stands now,
    // which changes during a drag.
    static void mouse(QWidget &w, QEvent::Type type, const QPoint &global, Qt::MouseButton button)
    {
        QMouseEvent event(type,
                          w.mapFromGlobal(global),
                          global,
                          type == QEvent::MouseMove ? Qt::NoButton : button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                             : Qt::MouseButtons(button),
                          Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    }
};

void PlayWidgetTest::isAToolWindowWithItsStack()
{
    // Created before the widget so that it is already watching while the widget loads its
    // pictures.
    TestSupport::PictureWatch watch;
    PlayWidget widget;
    QCOMPARE(widget.windowFlags(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QCOMPARE(widget.size(), QSize(350, 333));
    QCOMPARE(widget.windowTitle(), QStringLiteral("Toravi助手-正在登陆"));
    QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("label"))->text(),
             QStringLiteral("正在登录，请耐心等待…"));
    // The title stays clickable over the animation, the animation lies over the logo.
    QStringList order;
    for (QObject *child : widget.children())
        if (child->isWidgetType())
            order << child->objectName();
    QCOMPARE(order, QStringList({"pushButton", "label", "head_widget", "water_lbl", "log_title"}));
    widget.show();
    widget.initWaiting();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    expectNoPictureMissing(TestSupport::missingSheetPictures(&widget) + watch.missing());
}

// The signal is stored in SIGNAL() form, which the string constructor of QSignalSpy accepts. An
// empty last column means that no log message is announced.
void PlayWidgetTest::buttonsEmitOncePerClick_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QString>("logged");
    QTest::newRow("cancel") << "pushButton" << QByteArray(SIGNAL(cancelLog())) << "cancelLog";
    QTest::newRow("close") << "log_close" << QByteArray(SIGNAL(closePlay())) << "close play";
    QTest::newRow("minimise") << "log_min" << QByteArray(SIGNAL(minPlay())) << "";
}

void PlayWidgetTest::buttonsEmitOncePerClick()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, signal);
    QFETCH(QString, logged);
    PlayWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy cancel(&widget, &PlayWidget::cancelLog);
    QSignalSpy close(&widget, &PlayWidget::closePlay);
    QSignalSpy minimise(&widget, &PlayWidget::minPlay);
    QSignalSpy clicked(&widget, signal.constData());
    if (!logged.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(logged));
    QTest::mouseClick(widget.findChild<QPushButton *>(button), Qt::LeftButton);
    // The two counts work together: the expected signal came once, and the sum of 1 over all three
    // shows that neither of the others came with it.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(cancel.count() + close.count() + minimise.count(), 1);
    // The window only reports; whoever hosts it decides.
    QVERIFY(widget.isVisible());
}

void PlayWidgetTest::draggingMovesAndReportsEveryStep()
{
    PlayWidget widget;
    widget.move(200, 150);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // Read back after the window is exposed, because the window system may place it elsewhere than
    // 200, 150.
    const QPoint start = widget.pos();
    QSignalSpy moved(&widget, &PlayWidget::updatePos);
    const QPoint grip = widget.mapToGlobal(QPoint(175, 250));
    mouse(widget, QEvent::MouseButtonPress, grip, Qt::RightButton);
    mouse(widget, QEvent::MouseMove, grip + QPoint(10, 0), Qt::RightButton);
    QCOMPARE(widget.pos(), start + QPoint(10, 0));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toPoint(), start + QPoint(10, 0));
    // Each step goes on from the last one, not from the press.
    mouse(widget, QEvent::MouseMove, grip + QPoint(10, 5), Qt::RightButton);
    // The second step adds (0, 5) to the (10, 0) already made. Measured from the press, it would
    // add (10, 5) again and end at (20, 5).
    QCOMPARE(moved.count(), 2);
    QCOMPARE(moved.at(1).at(0).toPoint(), start + QPoint(10, 5));
    mouse(widget, QEvent::MouseButtonRelease, grip + QPoint(10, 5), Qt::RightButton);

    // A move made through newPos() is not reported: the count stays at 2.
    widget.newPos(QPoint(40, 30));
    QCOMPARE(widget.pos(), QPoint(40, 30));
    QCOMPARE(moved.count(), 2);
}

// initWaiting() has to load the animation, scale it and start it.
void PlayWidgetTest::waitingAnimationPlaysFromAnyFolder()
{
    PlayWidget widget;
    widget.initWaiting();
    QMovie *movie = widget.movie();
    QVERIFY(movie);
    auto *water = widget.findChild<QLabel *>(QStringLiteral("water_lbl"));
    QCOMPARE(water->movie(), movie);
    QCOMPARE(water->geometry(), QRect(0, 0, 350, 180));
    QCOMPARE(movie->scaledSize(), QSize(350, 180));
    QVERIFY2(movie->isValid(), qPrintable(movie->fileName()));
    QCOMPARE(movie->state(), QMovie::Running);
    // A still picture would also count as valid; more than one frame shows that it is an
    // animation.
    QVERIFY(movie->frameCount() > 1);
    QCOMPARE(movie->currentPixmap().size(), QSize(350, 180));
}

TORAVI_TEST_CLASS(PlayWidgetTest)
#include "PlayWidgetTest.moc"
