/*
 * Exercises the CMTipsBasicWindow dialog through a subclass that counts its cancel, preview and
 * apply hooks. Clicks and keys go to the shown dialog, and the counters tell which hook they
 * reached. Dialogs that get closed live on the heap under a QPointer, because closing deletes
 * them; those on the stack have WA_DeleteOnClose switched off.
 */
#include "commodity/kit/CMTipsBasicWindow.h"
#include "tests/support/TestSupport.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {
// Cancel is counted and then passed to the base class, so the dialog really ends. Preview and
// apply are only counted, which keeps the dialog open for the next click. The using line makes
// pauseThen() callable from the tests.
class Frame : public CMTipsBasicWindow
{
public:
    Frame()
        : CMTipsBasicWindow(QStringLiteral("FrameUnderTest"))
    { }
    using CMTipsBasicWindow::pauseThen;
    int cancels = 0;
    int previews = 0;
    int applies = 0;

protected:
    void onCancelApplyWindow() override
    {
        ++cancels;
        CMTipsBasicWindow::onCancelApplyWindow();
    }
    void onPreviewWindow() override { ++previews; }
    void onApplyWindow() override { ++applies; }
};

QString child(QWidget *frame, const char *name)
{
    return frame->findChild<QLabel *>(QLatin1String(name))->text();
}
} // namespace

class BatchFrameTest : public QObject
{
    Q_OBJECT
private slots:
    void progressShowsTruncatedPercent_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("text");
        QTest::newRow("three of four") << 3 << 4 << "75%";
        QTest::newRow("one of three") << 1 << 3 << "33%";
        // A maximum of zero counts as finished instead of being divided by: 0 of 0 gives 100%,
        // while 1 of 3 gives 33%.
        QTest::newRow("nothing to count") << 0 << 0 << "100%";
    }
    void progressShowsTruncatedPercent()
    {
        QFETCH(int, value);
        QFETCH(int, maximum);
        QFETCH(QString, text);
        Frame frame;
        // Without this, closing the dialog would make Qt delete an object that lives on the stack.
        frame.setAttribute(Qt::WA_DeleteOnClose, false);
        // Text and value before any progress is set; setProgressValue() has to replace them.
        QCOMPARE(child(&frame, "msglabel"), QStringLiteral("TextLabel"));
        QCOMPARE(frame.findChild<QProgressBar *>()->value(), 50);
        frame.setProgressValue(value, maximum);
        QCOMPARE(child(&frame, "progresstext"), text);
        QCOMPARE(frame.findChild<QProgressBar *>()->maximum(), maximum);
    }

    void buttonsRouteAndCloseActsAsCancel()
    {
        auto *frame = new Frame;
        QPointer<Frame> guard(frame);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        QTest::mouseClick(frame->getSaveBtnPointer(), Qt::LeftButton);
        QTest::mouseClick(frame->getpreviewBtnPointer(), Qt::LeftButton);
        QCOMPARE(frame->applies, 1);
        QCOMPARE(frame->previews, 1);
        frame->setProgressVisible(false);
        QVERIFY(frame->findChild<QProgressBar *>()->isHidden());
        QVERIFY(frame->findChild<QLabel *>(QStringLiteral("progresstext"))->isHidden());
        QVERIFY(!frame->findChild<QLabel *>(QStringLiteral("msglabel"))->isHidden());
        QTest::mouseClick(frame->findChild<QPushButton *>(QStringLiteral("sysClose")),
                          Qt::LeftButton);
        QTRY_VERIFY(!guard);
    }

    void escapeRunsTheCancelPath()
    {
        auto *frame = new Frame;
        QPointer<Frame> guard(frame);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        int cancels = 0;
        // The counter is copied when finished() is emitted, as the dialog may be gone afterwards.
        // It also shows that the cancel hook ran before the dialog finished.
        connect(frame, &QDialog::finished, this, [&cancels, frame] { cancels = frame->cancels; });
        QTest::keyClick(frame, Qt::Key_Escape);
        QCOMPARE(cancels, 1);
        QTRY_VERIFY(!guard);
    }

    // What follows a pause (the close after a finished save) runs from a timer of the dialog:
    // nothing waits for it, a cancel meanwhile drops it and the dialog may go meanwhile.
    void aPauseGoesOnUnlessTheDialogEnds_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("取消") << "cancelBtn" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("the dialog deleted") << "delete" << false;
    }
    void aPauseGoesOnUnlessTheDialogEnds()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, goesOn);
        auto *frame = new Frame;
        QPointer<Frame> guard(frame);
        // Deletes the dialog if the row left it open. If it has already gone, the QPointer is null
        // and deleting null does nothing.
        const auto cleanup = qScopeGuard([&guard] { delete guard.data(); });
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        int ran = 0;
        frame->pauseThen(200, [&ran] { ++ran; });
        // Nothing has run yet: pauseThen() returns at once and leaves the step to a timer.
        QCOMPARE(ran, 0);
        if (meanwhile == QLatin1String("cancelBtn"))
            QTest::mouseClick(frame->getCancelBtnPointer(), Qt::LeftButton);
        else if (meanwhile == QLatin1String("escape"))
            QTest::keyClick(frame, Qt::Key_Escape);
        else if (meanwhile == QLatin1String("delete"))
            delete frame;
        // Waits past the pause, for the one that runs or for a second one that proves it did not.
        bool later = false;
        // Started after the 200 ms pause and twice as long, so by its end the paused step has
        // either run or been dropped.
        QTimer::singleShot(400, [&later] { later = true; });
        QTRY_VERIFY(later);
        QCOMPARE(ran, goesOn ? 1 : 0);
        // When the dialog has already been deleted there is no counter left to read, so the
        // comparison is made with 1 on both sides.
        if (meanwhile == QLatin1String("cancelBtn") || meanwhile == QLatin1String("escape"))
            QCOMPARE(guard ? guard->cancels : 1, 1);
    }

    void centredOnTheAvailableAreaWithItsOrigin()
    {
        Frame frame;
        frame.setAttribute(Qt::WA_DeleteOnClose, false);
        frame.resize(735, 500);
        frame.updateWindowPosition();
        const QRect area = QGuiApplication::screens().first()->availableGeometry();
        // The area's origin is added to the centring offset. For 1920 x 1040 at (0, 40) the result
        // is x = 1185 / 2 = 592, truncated, and y = 40 + 270 = 310.
        QCOMPARE(frame.pos(),
                 QPoint(area.x() + (area.width() - 735) / 2, area.y() + (area.height() - 500) / 2));
        // Positioning must move the dialog without changing the width set above.
        QCOMPARE(frame.width(), 735);
    }
};

TORAVI_TEST_CLASS(BatchFrameTest)
#include "BatchFrameTest.moc"
