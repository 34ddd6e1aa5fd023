#include "commodity/kit/CMTipsBasicWindow.h"
#include "tests/support/TestSupport.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {
class Frame : public CMTipsBasicWindow
{
public:
    Frame()
        : CMTipsBasicWindow(QStringLiteral("FrameUnderTest"))
    { }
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
        QTest::newRow("nothing to count") << 0 << 0 << "100%";
    }
    void progressShowsTruncatedPercent()
    {
        QFETCH(int, value);
        QFETCH(int, maximum);
        QFETCH(QString, text);
        Frame frame;
        frame.setAttribute(Qt::WA_DeleteOnClose, false);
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
        connect(frame, &QDialog::finished, this, [&cancels, frame] { cancels = frame->cancels; });
        QTest::keyClick(frame, Qt::Key_Escape);
        QCOMPARE(cancels, 1);
        QTRY_VERIFY(!guard);
    }

    void centredOnTheAvailableAreaWithItsOrigin()
    {
        Frame frame;
        frame.setAttribute(Qt::WA_DeleteOnClose, false);
        frame.resize(735, 500);
        frame.updateWindowPosition();
        const QRect area = QGuiApplication::screens().first()->availableGeometry();
        QCOMPARE(frame.pos(),
                 QPoint(area.x() + (area.width() - 735) / 2, area.y() + (area.height() - 500) / 2));
        QCOMPARE(frame.width(), 735);
    }
};

TORAVI_TEST_CLASS(BatchFrameTest)
#include "BatchFrameTest.moc"
