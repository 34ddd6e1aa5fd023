#include "tests/support/OpenboxDisplay.h"
#include "tests/support/TestSupport.h"

#include "FrameMarket.h"
#include "app/CommonData.h"
#include "mainframe/MacFrame.h"
#include "services/MenuFunction.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {
// Counts the times a window is taken off the screen.
class HideCounter : public QObject
{
public:
    explicit HideCounter(QWidget *window) { window->installEventFilter(this); }
    int hides = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            ++hides;
        return QObject::eventFilter(watched, event);
    }
};

// A small window shown and exposed: the window manager has handled every request made before.
void roundTrip()
{
    QWidget probe;
    probe.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    probe.setGeometry(0, 0, 8, 8);
    probe.show();
    if (!QTest::qWaitForWindowExposed(&probe))
        qWarning("probe window not exposed");
}
} // namespace

class WorkbenchStateTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void zoomedWorkbenchStaysZoomedWhenBroughtForward_data();
    void zoomedWorkbenchStaysZoomedWhenBroughtForward();
};

void WorkbenchStateTest::initTestCase()
{
    frameMarket();
    userinfo_t info;
    info.userName = QStringLiteral("demo");
    info.accountName = QStringLiteral("demo");
    info.shopName = QStringLiteral("示例店铺");
    info.roleType = QStringLiteral("01");
    info.supplierType = QStringLiteral("C");
    CommonData::getInstance()->setUserInfo(info);
}

void WorkbenchStateTest::zoomedWorkbenchStaysZoomedWhenBroughtForward_data()
{
    QTest::addColumn<bool>("openbox");
    QTest::newRow("bare display") << false;
    QTest::newRow("openbox") << true;
}

// 消息中心's red button and the tray bring the workbench forward as it closes: a zoomed
// workbench stays zoomed, every time. It is never taken off the screen on the way, which made a
// window manager (openbox) drop its state now and then.
void WorkbenchStateTest::zoomedWorkbenchStaysZoomedWhenBroughtForward()
{
    QFETCH(bool, openbox);
    OpenboxDisplay manager;
    if (openbox && !manager.start())
        QSKIP(qPrintable(manager.failure()));
    MacFrame frame;
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QTRY_VERIFY(frame.isMaximized());
    const QRect zoomed = frame.screen()->availableGeometry();
    QTRY_COMPARE(frame.geometry(), zoomed);
    HideCounter counter(&frame);
    for (int closing = 0; closing < 10; ++closing) {
        MenuFunction::getInstance()->activeWorkbench();
        roundTrip();
        QVERIFY2(frame.isVisible() && frame.isMaximized(),
                 qPrintable(QStringLiteral("closing %1").arg(closing)));
    }
    QCOMPARE(counter.hides, 0);
    QTRY_COMPARE(frame.geometry(), zoomed);
    QVERIFY(frame.isMaximized());
}

TORAVI_TEST_CLASS(WorkbenchStateTest)
#include "WorkbenchStateTest.moc"
