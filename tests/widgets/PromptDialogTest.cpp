/*
 * Drives the hint box, the hint dialog and the delayed wait dialog with simulated mouse input and
 * checks when they open, close, move and report an answer. Modal dialogs block in exec(), so the
 * tests queue their actions first and these run inside the dialog's own event loop; results are
 * kept in local flags and checked after exec() returns. The macro must be defined before the test
 * header is included: it sends QTest mouse events through the native window, so that they pass the
 * application's normal dispatch, including the blocking of windows by modal dialogs.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/support/TestSupport.h"

#include "widgets/ToraviHintBox.h"
#include "widgets/ToraviHintDialog.h"
#include "widgets/WaitDialog.h"

#include <QFrame>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

namespace {
// Counts how often a widget is shown.
class ShowCounter : public QObject
{
public:
    // The counter is a child of the widget it watches and is destroyed with it. Shows that
    // happened before it was created are not counted.
    explicit ShowCounter(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    int shows = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        // The base class returns false, so the event still reaches the widget and counting does
        // not change its behaviour.
        return QObject::eventFilter(watched, event);
    }
};

// Runs the box modally and acts on it once it is on screen.
template<typename Dialog, typename Act> int execWith(Dialog *dialog, Act act)
{
    // The call is queued before exec() starts and therefore runs inside its event loop. The action
    // has to end the dialog itself, or exec() does not return. With the dialog as context object,
    // the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, dialog, [dialog, act] {
        if (QTest::qWaitForWindowExposed(dialog))
            act();
    });
    return dialog->exec();
}
} // namespace

class PromptDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void hintBoxEndsOnClickNotOnPress_data();
    void hintBoxEndsOnClickNotOnPress();
    void pressDraggedOffTheButtonDoesNotEndTheBox();
    void noticeHasOnlyTheCloseButton();
    void hintBoxDragsOnlyWithTheLeftButton();
    void hintBoxFrameIsPainted();
    void waitDialogAppearsOnlyAfterItsDelay();
    void quickWorkShowsNoWaitDialog();
    void parentTakesNoInputWhileTheDialogWaitsUnseen();
    void waitTextCanChangeWhileTheAnimationPlays();
    void hintDialogLinksToTheTradeCentre();
};

void PromptDialogTest::hintBoxEndsOnClickNotOnPress_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("flag");
    // Only the confirming button gives 1; cancelling and closing both give 0. The first column
    // holds object names, which the test passes to findChild.
    QTest::newRow("确定") << "pushButton_enter" << 1;
    QTest::newRow("取消") << "pushButton_cancel" << 0;
    QTest::newRow("close") << "pushButton_close" << 0;
}

void PromptDialogTest::hintBoxEndsOnClickNotOnPress()
{
    QFETCH(QString, button);
    QFETCH(int, flag);
    ToraviHintBox box;
    box.setHeaderTitle(QStringLiteral("退出"));
    box.initBox(1, QStringLiteral("确定退出程序？"));
    auto *target = box.findChild<QPushButton *>(button);
    QVERIFY(target);
    // Recorded here and checked later, because a failing QVERIFY inside the lambda would only
    // leave the lambda and keep the box open.
    bool openAfterPress = false;
    execWith(&box, [&] {
        QTest::mousePress(target, Qt::LeftButton);
        // Events are processed between press and release so that a close queued by the press would
        // already show in isVisible().
        QCoreApplication::processEvents();
        openAfterPress = box.isVisible();
        QTest::mouseRelease(target, Qt::LeftButton);
    });
    QVERIFY(openAfterPress);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.getOpFlag(), flag);
}

void PromptDialogTest::pressDraggedOffTheButtonDoesNotEndTheBox()
{
    ToraviHintBox box;
    box.initBox(1, QStringLiteral("确定退出程序？"));
    auto *enter = box.findChild<QPushButton *>(QStringLiteral("pushButton_enter"));
    bool stillOpen = false;
    execWith(&box, [&] {
        QTest::mousePress(enter, Qt::LeftButton);
        QTest::mouseMove(&box, QPoint(100, 100));
        // A button clicks only if the release falls inside it, and this one falls elsewhere on the
        // box.
        QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        QCoreApplication::processEvents();
        stillOpen = box.isVisible();
        // The box is still open at this point, so a real click on another button has to end
        // exec(). It leaves the flag at 0, whereas the confirming button would have set 1.
        QTest::mouseClick(box.findChild<QPushButton *>(QStringLiteral("pushButton_cancel")),
                          Qt::LeftButton);
    });
    QVERIFY(stillOpen);
    QCOMPARE(box.getOpFlag(), 0);
}

void PromptDialogTest::noticeHasOnlyTheCloseButton()
{
    ToraviHintBox box;
    // Type 0 is the plain notice without a choice; the other tests pass 1 to get the two answer
    // buttons.
    box.initBox(0, QStringLiteral("当前网络不可用"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(!box.findChild<QPushButton *>(QStringLiteral("pushButton_enter"))->isVisible());
    QVERIFY(!box.findChild<QPushButton *>(QStringLiteral("pushButton_cancel"))->isVisible());
    QVERIFY(!box.findChild<QFrame *>(QStringLiteral("line"))->isVisible());
    auto *close = box.findChild<QPushButton *>(QStringLiteral("pushButton_close"));
    QVERIFY(close->isVisible());
    QCOMPARE(close->geometry(), QRect(362, 14, 20, 20));
    auto *message = box.findChild<QLabel *>(QStringLiteral("label_content_hint"));
    QCOMPARE(message->text(), QStringLiteral("当前网络不可用"));
    // Wrapping has to be on, so that a message longer than one line is not cut off.
    QVERIFY(message->wordWrap());
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.getOpFlag(), 0);
}

void PromptDialogTest::hintBoxDragsOnlyWithTheLeftButton()
{
    ToraviHintBox box;
    box.move(100, 100);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The window system may place the window with a delay, so the start position is awaited before
    // a drag is measured against it.
    QTRY_COMPARE(box.pos(), QPoint(100, 100));

    // The same path is first dragged with the right button and must leave the box where it is.
    QTest::mousePress(&box, Qt::RightButton, Qt::NoModifier, QPoint(100, 30));
    QTest::mouseMove(&box, QPoint(140, 60));
    QTest::mouseRelease(&box, Qt::RightButton, Qt::NoModifier, QPoint(140, 60));
    QCOMPARE(box.pos(), QPoint(100, 100));

    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(100, 30));
    QTest::mouseMove(&box, QPoint(140, 60));
    // The pointer moves by (40, 30) from the press point, so the box goes from (100, 100) to (140,
    // 130).
    QTRY_COMPARE(box.pos(), QPoint(140, 130));
    // The box has followed the pointer, so the pointer is back over the pressed point: (240, 160)
    // on the screen less the new position (140, 130) is (100, 30).
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(100, 30));
}

void PromptDialogTest::hintBoxFrameIsPainted()
{
    ToraviHintBox box;
    box.initBox(1, QStringLiteral("确定退出程序？"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The pixel positions below depend on this size; (399, 236) is its last pixel.
    QCOMPARE(box.size(), QSize(400, 237));
    const QImage image = box.grab().toImage();
    // Shadow corners fade out; inside the frame the box is white.
    QVERIFY(qAlpha(image.pixel(0, 0)) < 40);
    QVERIFY(qAlpha(image.pixel(399, 236)) < 40);
    QCOMPARE(QColor(image.pixel(30, 120)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(200, 180)), QColor(QStringLiteral("#eeeeee")));
}

void PromptDialogTest::waitDialogAppearsOnlyAfterItsDelay()
{
    QWidget parent;
    parent.resize(500, 400);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    WaitDialog dialog(&parent);
    bool hiddenWhileWaiting = false;
    bool timerArmed = false;
    bool modalWhenShown = false;
    QTimer::singleShot(0, &dialog, [&] {
        // This runs once exec() has entered its loop, so the dialog is already waiting but must
        // not be visible yet.
        hiddenWhileWaiting = !dialog.isVisible();
        // The interval is read before start(0) below, which replaces it.
        timerArmed = dialog.showTimer()->isActive() && dialog.showTimer()->isSingleShot()
            && dialog.showTimer()->interval() == 2000;
        // Let the delay pass at once.
        dialog.showTimer()->start(0);
    });
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, &dialog, [&] {
        if (!dialog.isVisible())
            return;
        // The watcher stops only after it has seen the dialog visible, so the later check that it
        // is inactive proves that the dialog did appear. Closing the dialog then lets exec()
        // return.
        watcher.stop();
        modalWhenShown = QApplication::activeModalWidget() == &dialog;
        dialog.close();
    });
    watcher.start();
    dialog.exec();
    QVERIFY(hiddenWhileWaiting);
    QVERIFY(timerArmed);
    QVERIFY(!watcher.isActive());
    QVERIFY(modalWhenShown);
    QVERIFY(!dialog.isVisible());
}

void PromptDialogTest::quickWorkShowsNoWaitDialog()
{
    QWidget parent;
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    WaitDialog dialog(&parent);
    // Created before exec() so that even a brief appearance would be counted.
    auto *shows = new ShowCounter(&dialog);
    QThread *worker = QThread::create([] {});
    // The signal comes from the worker's thread, so the close is queued for the dialog's thread.
    // It takes effect only once exec() runs its loop, even if the worker has finished before that.
    connect(worker, &QThread::finished, &dialog, &WaitDialog::close);
    worker->start();
    dialog.exec();
    // A QThread must not be destroyed while it is still running, so the end is awaited before the
    // delete.
    worker->wait();
    delete worker;
    // Closing must also stop the pending delay, or the dialog could appear after the work is done.
    QVERIFY(!dialog.showTimer()->isActive());
    // A late timer finds the dialog closed and shows nothing.
    dialog.canShow();
    QCoreApplication::processEvents();
    QCOMPARE(shows->shows, 0);
    QVERIFY(!dialog.isVisible());
}

void PromptDialogTest::parentTakesNoInputWhileTheDialogWaitsUnseen()
{
    QWidget parent;
    parent.resize(300, 200);
    auto *button = new QPushButton(QStringLiteral("查询"), &parent);
    button->setGeometry(10, 10, 100, 30);
    QWidget elsewhere;
    auto *otherButton = new QPushButton(QStringLiteral("其他"), &elsewhere);
    otherButton->setGeometry(10, 10, 100, 30);
    parent.show();
    elsewhere.move(400, 0);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    QSignalSpy clicks(button, &QPushButton::clicked);
    QSignalSpy otherClicks(otherButton, &QPushButton::clicked);

    WaitDialog dialog(&parent);
    QTimer::singleShot(0, &dialog, [&] {
        // Both buttons are clicked while the dialog is waiting and has not appeared. The click on
        // its parent must be swallowed, the one in the unrelated window must arrive.
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(otherButton, Qt::LeftButton);
        dialog.close();
    });
    dialog.exec();
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(otherClicks.count(), 1);

    // Once the wait is over the parent works again.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

void PromptDialogTest::waitTextCanChangeWhileTheAnimationPlays()
{
    WaitDialog dialog;
    QCOMPARE(dialog.size(), QSize(300, 100));
    QCOMPARE(dialog.text(), QStringLiteral("请耐心等候……"));
    auto *movie = dialog.findChild<QMovie *>();
    QVERIFY(movie);
    QVERIFY(movie->isValid());
    // The animation has to run from construction on, as the dialog is never shown here.
    QCOMPARE(movie->state(), QMovie::Running);
    dialog.setText(QStringLiteral("正在下载订单……"));
    QCOMPARE(dialog.text(), QStringLiteral("正在下载订单……"));
    // Setting text on a QLabel that shows a movie would drop the movie, so a state that is still
    // Running means the new text did not replace the animation.
    QCOMPARE(movie->state(), QMovie::Running);
}

void PromptDialogTest::hintDialogLinksToTheTradeCentre()
{
    auto *dialog = new ToraviHintDialog;
    // Closing now deletes the dialog, which is why it is created with new. After the click the
    // test reads only the spy, which keeps its recorded arguments.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy pages(dialog, &ToraviHintDialog::addPage);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButton_link")),
                      Qt::LeftButton);
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.at(0).at(0).toString(), QStringLiteral("VesmorToravi"));
    const QUrl url(pages.at(0).at(1).toString());
    QCOMPARE(url.path(), QStringLiteral("/sel/tradeCenter/showMainTradeCenter.action"));
    // Without https the address is accepted only if it points to the local machine.
    QVERIFY(url.scheme() == QLatin1String("https") || url.host() == QLatin1String("127.0.0.1"));
}

TORAVI_TEST_CLASS(PromptDialogTest)
#include "PromptDialogTest.moc"
