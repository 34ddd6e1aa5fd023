/*
 * Checks the status panel through the two labels and the movie it holds, found by object name,
 * while the tests switch it between loading, failed, no data and stopped. Most checks follow a
 * switch directly, without waiting, so the panel has to change at once. The retry test goes
 * further and sends a real mouse click to the link, with a small widget counting what reaches the
 * owner.
 */
#include "message/MsgCenterLoadStatus.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QMovie>
#include <QTest>

// Stands in for a list page that re-runs its query on the retry link.
class RetryOwner : public QWidget
{
    Q_OBJECT
public:
    // No test connects anything to this widget, so the count can rise only through the panel that
    // was given it as owner.
    int retries = 0;
public slots:
    void onLinkClicked(const QString &) { ++retries; }
};

class LoadStatusTest : public QObject
{
    Q_OBJECT

private slots:
    void noDataShowsTextWithoutPicture_data();
    void noDataShowsTextWithoutPicture();
    void stopBeforeAnyStateDoesNothing();
    void everySwitchSetsItsOwnAnimation();
    void retryLinkReachesOwnerOnlyWhenAsked_data();
    void retryLinkReachesOwnerOnlyWhenAsked();
};

void LoadStatusTest::noDataShowsTextWithoutPicture_data()
{
    // QFETCH finds a column by the name of its variable, so these names must match the ones in the
    // test function.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << QString() << QStringLiteral("暂无消息");
    QTest::newRow("own text") << QStringLiteral("没有订单") << QStringLiteral("没有订单");
}

void LoadStatusTest::noDataShowsTextWithoutPicture()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    RetryOwner owner;
    auto *panel = new MsgCenterLoadStatus(&owner, true);
    owner.resize(630, 400);
    owner.show();
    // Loading runs first and gives the picture an animation, so the hidden picture below is the
    // work of the switch to no data.
    panel->setLoadingStatus();
    panel->setNoDataStatus(text);
    auto *label = panel->findChild<QLabel *>(QStringLiteral("laodLabelText"));
    auto *picture = panel->findChild<QLabel *>(QStringLiteral("loadstatusLabel"));
    QCOMPARE(label->text(), shown);
    QVERIFY(!picture->isVisible());
    QVERIFY(label->height() <= 48);
    // The hidden picture has to keep its full size although the label beside it stays at most 48
    // high.
    QCOMPARE(picture->size(), QSize(170, 230));
}

void LoadStatusTest::stopBeforeAnyStateDoesNothing()
{
    MsgCenterLoadStatus panel;
    // Stopping before any state was set must cope with there being no movie, and must not create
    // one or write a text.
    panel.setLoadStatusStop();
    QVERIFY(!panel.findChild<QMovie *>());
    QVERIFY(panel.findChild<QLabel *>(QStringLiteral("laodLabelText"))->text().isEmpty());
}

void LoadStatusTest::everySwitchSetsItsOwnAnimation()
{
    MsgCenterLoadStatus panel;
    panel.show();
    auto *picture = panel.findChild<QLabel *>(QStringLiteral("loadstatusLabel"));
    auto *label = panel.findChild<QLabel *>(QStringLiteral("laodLabelText"));
    panel.setLoadingStatus();
    QCOMPARE(picture->movie()->fileName(), QStringLiteral(":/res_login/test_net_load.gif"));
    QVERIFY(picture->movie()->isValid());
    QCOMPARE(label->text(), QStringLiteral("请稍等，正在加载中..."));
    panel.setLoadFailedStatus();
    QCOMPARE(picture->movie()->fileName(),
             QStringLiteral(":/Resource/MessageCenter/loadfailed.gif"));
    QVERIFY(picture->movie()->isValid());
    QVERIFY(label->text().startsWith(QStringLiteral("加载失败，请")));
    QVERIFY(label->text().contains(QStringLiteral("<a href='#'>点击刷新</a>")));
    // Going back from failed to loading has to swap the file again and also start the movie, not
    // just assign it.
    panel.setLoadingStatus();
    QCOMPARE(picture->movie()->fileName(), QStringLiteral(":/res_login/test_net_load.gif"));
    QCOMPARE(picture->movie()->state(), QMovie::Running);
    panel.setLoadStatusStop();
    QCOMPARE(picture->movie()->state(), QMovie::NotRunning);
    // Stopping ends the movement only; the picture stays in view.
    QVERIFY(picture->isVisible());
}

void LoadStatusTest::retryLinkReachesOwnerOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("retry");
    QTest::newRow("retry") << true;
    QTest::newRow("no retry") << false;
}

void LoadStatusTest::retryLinkReachesOwnerOnlyWhenAsked()
{
    QFETCH(bool, retry);
    RetryOwner owner;
    auto *panel = new MsgCenterLoadStatus(&owner, retry);
    owner.resize(630, 425);
    panel->resize(630, 425);
    owner.show();
    panel->show();
    panel->setLoadFailedStatus();
    auto *label = panel->findChild<QLabel *>(QStringLiteral("laodLabelText"));
    // The label's width is read below, so the window must be on screen and laid out by then.
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // Click along the text's middle line until the link is hit: its position depends on fonts.
    const QFontMetrics metrics(label->font());
    const int textWidth = metrics.horizontalAdvance(QStringLiteral("加载失败，请点击刷新"));
    const int left = (label->width() - textWidth) / 2;
    const int y = metrics.height() / 2 + 1;
    // The text is taken as centred: in a label 630 wide, a text 200 wide starts at 215. Adding the
    // width of the words before the link gives its left edge, and two more characters put the
    // click in the middle of the four-character link.
    const int linkStart = left + metrics.horizontalAdvance(QStringLiteral("加载失败，请 "));
    QTest::mouseClick(label,
                      Qt::LeftButton,
                      Qt::NoModifier,
                      QPoint(linkStart + metrics.horizontalAdvance(QStringLiteral("点击")), y));
    // Both rows click the same spot, so a count of 0 without retry shows that the link is not
    // passed on, given that the other row hits it.
    QCOMPARE(owner.retries, retry ? 1 : 0);
}

TORAVI_TEST_CLASS(LoadStatusTest)
#include "LoadStatusTest.moc"
