/*
 * Checks the two widgets that build a row in the message center: the title line with its unread
 * dot, and the detail block with its text lines and link. Each case makes fresh widgets, feeds
 * them data, and reads the result from child labels found by object name or from their cells in
 * the grid. Reading a row also sends a report through MsgCenterProc to the process-wide fake
 * market, so the message counts are fetched once before the first case. Request counts at the
 * market keep growing and are compared with a value taken beforehand.
 */
#include "MessageFixture.h"
#include "MessageRoutes.h"
#include "message/MsgCenterDetailItem.h"
#include "message/MsgCenterProc.h"
#include "message/MsgCenterTitleItem.h"
#include "tests/support/TestSupport.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

class MessageRowsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowIsMarkedReadOnce();
    void longTitleEndsInEllipsis();
    void groupedLinesAndLinkPlace_data();
    void groupedLinesAndLinkPlace();
    void keyValueLines();
    void onlyLeftButtonActs();

private:
    static int readReports();
};

// Gives the running total of read reports the fake market has received in this process. It does
// not start at 0 for a case, so take it before the action and compare with that value plus the
// expected number.
int MessageRowsTest::readReports()
{
    return messageMarket().requestCount(
        FakeMarket::routerPath(QStringLiteral("vesmor.custom.message.update")));
}

// Waits for the counts' answer because MsgCenterProc learns its categories from it. With an
// unknown category no read report would go out, and rowIsMarkedReadOnce would wait in vain.
void MessageRowsTest::initTestCase()
{
    messageMarket();
    MsgCenterProc *proc = MsgCenterProc::getInstance();
    QSignalSpy counted(proc, &MsgCenterProc::msgNumResult);
    proc->queryMsgNum();
    QVERIFY(counted.wait(5000));
}

void MessageRowsTest::rowIsMarkedReadOnce()
{
    MsgCenterTitleItem row;
    row.setItemTitleData(QStringLiteral("【订单提醒】(T20261000)请及时处理"));
    row.setMsgType(QStringLiteral("交易消息"), QStringLiteral("1001"));
    auto *title = row.findChild<QLabel *>(QStringLiteral("itemTitleLabel"));
    auto *dot = row.findChild<QLabel *>(QStringLiteral("itemPointLabel"));
    // Weights are on Qt 5's scale: 75 is bold (unread), 50 is normal (read).
    QCOMPARE(title->font().weight(), 75);
    QCOMPARE(dot->text(), QStringLiteral("·"));
    const int before = readReports();
    QVERIFY(row.setItemFontBold(true, true)); // bold keeps an unread row unread
    QVERIFY(!row.isRead());
    // No signal tells that a report was not sent, so a short wait gives a wrong one time to arrive
    // before the total is compared.
    QTest::qWait(100);
    QCOMPARE(readReports(), before);
    QVERIFY(row.setItemFontBold(false, true));
    QVERIFY(dot->text().isEmpty());
    QCOMPARE(title->font().weight(), 50);
    QVERIFY(messageMarket().waitForRequests(
        FakeMarket::routerPath(QStringLiteral("vesmor.custom.message.update")), before + 1));
    // The fake's page now holds message 1001 as read.
    QTRY_COMPARE(messageMarket().messages().popMessages("MF01").at(0).toObject().value("state"),
                 QJsonValue(QStringLiteral("1")));
    // Once read, a row refuses both directions: asking for normal again or for bold returns false
    // and leaves the weight at 50. The total is checked again below, so the refused calls must not
    // have sent a second report.
    QVERIFY(!row.setItemFontBold(false, true));
    QVERIFY(!row.setItemFontBold(true, false));
    QCOMPARE(title->font().weight(), 50);
    QTest::qWait(200);
    QCOMPARE(readReports(), before + 1);
}

void MessageRowsTest::longTitleEndsInEllipsis()
{
    // The row is never shown, so the shortening has to work from the width the label has before
    // any show.
    MsgCenterTitleItem row;
    const QString title = QString(80, QChar(0x8BA2)); // "订" eighty times
    row.setItemTitleData(title);
    auto *label = row.findChild<QLabel *>(QStringLiteral("itemTitleLabel"));
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    const int boldLength = label->text().size();
    row.setItemFontBold(false, false);
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    // Normal glyphs take no more room than bold ones, so at least as many characters must fit
    // after the change. A smaller size would mean the text was not shortened anew from the full
    // title.
    QVERIFY(label->text().size() >= boldLength);
    // Markup from the server is shown as it is.
    row.setItemTitleData(QStringLiteral("<b>新</b>"));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("<b>新</b>"));
}

// linkRow is the grid row in which the link is expected, in column 1. The case adds two text
// lines, in rows 0 and 1, so a link beside the first line is in row 0 and one on its own last line
// is in row 2.
void MessageRowsTest::groupedLinesAndLinkPlace_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<int>("linkRow"); // -1: not shown
    QTest::newRow("beside the first line") << QStringLiteral("https://x/1") << true << 0;
    QTest::newRow("own last line") << QStringLiteral("https://x/1") << false << 2;
    QTest::newRow("no link") << QString() << true << -1;
}

void MessageRowsTest::groupedLinesAndLinkPlace()
{
    QFETCH(QString, link);
    QFETCH(bool, beside);
    QFETCH(int, linkRow);
    QWidget row;
    auto *detail = new MsgCenterDetailItem(&row);
    detail->setLinkUrl(link);
    detail->addNewDetailDataInfo({QStringLiteral("单号：T1"), QStringLiteral("状态</br>来源")},
                                 beside);
    // isVisible() is false for a child until its window is shown, so the row must be shown before
    // the link label is checked.
    row.show();
    auto *grid = detail->findChild<QGridLayout *>(QStringLiteral("detailGridLayout"));
    auto *first = detail->findChild<QLabel *>(QStringLiteral("msgTypeLabel"));
    auto *linkLabel = detail->findChild<QLabel *>(QStringLiteral("detailLabel"));
    QCOMPARE(first->text(), QStringLiteral("单号：T1"));
    // The first line uses the label that has an object name; the second is found by its cell, row
    // 1 and column 0. The "</br>" in its text has become a line break.
    QLabel *second = qobject_cast<QLabel *>(grid->itemAtPosition(1, 0)->widget());
    QCOMPARE(second->text(), QStringLiteral("状态\n来源"));
    QCOMPARE(linkLabel->isVisible(), linkRow >= 0);
    if (linkRow >= 0) {
        QCOMPARE(grid->itemAtPosition(linkRow, 1)->widget(), linkLabel);
        QCOMPARE(linkLabel->text(), QStringLiteral("查看详情"));
    }
    // The item takes its content's height shortly after.
    QTRY_VERIFY(detail->height() >= second->y() + second->height());
}

void MessageRowsTest::keyValueLines()
{
    QWidget row;
    auto *detail = new MsgCenterDetailItem(&row);
    // The first object has two keys but fills one row, since the complaint is already in row 1.
    // QJsonObject keeps its keys sorted, so b类型 is the last key, and that is the one shown.
    detail->addDetailDataInfo(
        {QJsonObject {{QStringLiteral("b类型"), QStringLiteral("后")},
                      {QStringLiteral("a类型"), QStringLiteral("先")}},
         QJsonObject {{QStringLiteral("投诉说明"), QStringLiteral("<i>慢</i>")}},
         QJsonObject {{QStringLiteral("金额"), 12}}});
    auto *grid = detail->findChild<QGridLayout *>(QStringLiteral("detailGridLayout"));
    QCOMPARE(detail->findChild<QLabel *>(QStringLiteral("msgTypeLabel"))->text(),
             QStringLiteral("b类型：后"));
    const QString complaint = qobject_cast<QLabel *>(grid->itemAtPosition(1, 0)->widget())->text();
    // The complaint's value is put into red markup, so its own text has to be escaped first: "<i>"
    // becomes "&lt;i&gt;" and appears as typed, while the font tag around it still works.
    QCOMPARE(complaint, QStringLiteral("投诉说明：<font color=red>&lt;i&gt;慢&lt;/i&gt;</font>"));
    // A value that is no text shows as empty.
    QCOMPARE(qobject_cast<QLabel *>(grid->itemAtPosition(2, 0)->widget())->text(),
             QStringLiteral("金额："));
    QVERIFY(!detail->findChild<QLabel *>(QStringLiteral("detailLabel"))->isVisible());
}

void MessageRowsTest::onlyLeftButtonActs()
{
    MsgCenterTitleItem row;
    const QString link = messageMarket().url(QStringLiteral("/fakepage/message/MF01-1.htm"));
    auto *detail = new MsgCenterDetailItem(&row);
    detail->setLinkUrl(link);
    detail->addNewDetailDataInfo({QStringLiteral("单号：T1")}, true);
    row.show();
    // The mouse events below go to a row that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QSignalSpy clicks(&row, &MsgCenterTitleItem::signalTileClicked);
    QSignalSpy pages(MsgCenterProc::getInstance(), &MsgCenterProc::addpage);
    auto *title = row.findChild<QWidget *>(QStringLiteral("titleWidget"));
    auto *linkLabel = detail->findChild<QLabel *>(QStringLiteral("detailLabel"));
    QTest::mouseClick(title, Qt::RightButton);
    QTest::mouseClick(linkLabel, Qt::RightButton);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(pages.count(), 0);
    QTest::mouseClick(title, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().value<QWidget *>(), &row);
    // The link acts on the press, so its page is counted before the release. The title was tested
    // with a whole click.
    QTest::mousePress(linkLabel, Qt::LeftButton);
    QCOMPARE(pages.count(), 1);
    // The second argument of addpage is the address, passed on unchanged.
    QCOMPARE(pages.first().at(1).toString(), link);
    QTest::mouseRelease(linkLabel, Qt::LeftButton);
}

TORAVI_TEST_CLASS(MessageRowsTest)
#include "MessageRowsTest.moc"
