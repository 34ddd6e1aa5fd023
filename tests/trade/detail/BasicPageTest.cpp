/*
 * Drives the basic information tab against the fixture's fake market server and judges a save from
 * three sides: the request the server received, the message shown and the page left behind. init()
 * prepares two orders and a fresh pane; a test then opens an order, edits, scripts replies with
 * queueReply() where the usual answer will not do, and clicks the save button. Answers arrive
 * asynchronously, so results are polled with the QTRY macros. A successful save reloads the order
 * and replaces the page, so the helpers look widgets up on each call, while a failed save must
 * leave the same page and its edits.
 */
#include "DetailFixture.h"

#include "services/PluginOpener.h"
#include "tests/support/LogFileWatch.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/detail/QCusToolTipTwo.h"
#include "trade/detail/QTDropDownButton.h"
#include "trade/detail/TradeBasicWidget.h"
#include "trade/detail/TradeInfoWidget.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace {
// Asks the pane for its current page on each call. A pointer kept across a successful save would
// dangle, because the reload destroys the old page.
TradeBasicWidget *basic()
{
    return DetailFixture::get().pane()->basicPage();
}

QTextEdit *remarkEdit()
{
    return basic()->findChild<QTextEdit *>(QStringLiteral("remarkEdit"));
}

QLineEdit *freightEdit()
{
    return basic()->findChild<QLineEdit *>(QStringLiteral("freightEdit"));
}

// Triggers the menu entry by its position, counted from 0, while the flag values count from 1:
// item 1 makes currentFlag() "2". The position must exist in the menu, since at() does not
// tolerate an index out of range.
void pickFlag(int item)
{
    basic()->flagButton()->dropMenu()->actions().at(item)->trigger();
}

// Joins the two rows of the tip with '|', so one comparison covers both texts and their order.
// Without a visible tip it gives an empty text instead of failing, which lets QTRY_COMPARE call it
// repeatedly until the tip appears.
QString twoRowText()
{
    QCusToolTipTwo *tip = QCusToolTipTwo::current();
    if (!tip || !tip->isVisible())
        return QString();
    return tip->findChild<QLabel *>(QStringLiteral("msgLabel"))->text() + QLatin1Char('|')
        + tip->findChild<QLabel *>(QStringLiteral("msgLabel_2"))->text();
}

// Enters a freight as a user would: focus, type, leave. A failed QTRY_VERIFY in here marks the
// test as failed but returns only from this helper, so the calling test still runs on.
void typeFreight(const QString &value)
{
    QLineEdit *edit = freightEdit();
    // No window manager under the test display: make the host the active window first.
    QApplication::setActiveWindow(DetailFixture::get().host());
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // Selecting the old text first makes the typed value replace it. Otherwise "8" would be added
    // to "0.00 元".
    edit->selectAll();
    QTest::keyClicks(edit, value);
    // Moving the focus away ends the edit. After it the field reads "8.00 元" for a typed "8", and
    // the callers rely on that finished value being the one saved.
    DetailFixture::get().saveButton()->setFocus();
    QTRY_VERIFY(!edit->hasFocus());
}

// Addresses the page asked to have opened, in order. The function installed in initTestCase()
// fills it and init() empties it, so a test may count from zero.
QStringList opened;
} // namespace

// The basic information tab saves the remark, flag and freight to the server, reports each
// answer it asked for, and shows the order's values as the server keeps them.
class BasicPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void remarkAndFlagSaveAndSurviveAReload();
    void freightAndRemarkReportTogether();
    void refusedRemarkKeepsTheEdit();
    void failedRemarkSaveSaysSoAndKeepsTheEdit_data();
    void failedRemarkSaveSaysSoAndKeepsTheEdit();
    void remarkStaysOutOfTheLog_data();
    void remarkStaysOutOfTheLog();
    void failedHalfOfAPairIsReportedWithTheOther_data();
    void failedHalfOfAPairIsReportedWithTheOther();
    void answersNotAskedForAreIgnored();
    void afterSaleLinkOpensOnlyPlatformPages();
    void remarkLimitCutsOnlyWhatWasJustTyped();
    void amountReadsAlikeInHeaderAndTotals();
    void closedOrderKeepsTheFreightReadOnly();
};

// Installed once for the whole class: from here on, opening a link only records its address and no
// browser starts during the tests.
void BasicPageTest::initTestCase()
{
    PluginOpener::install(
        [](const QString &, const QString &url) { opened << url; }, nullptr, nullptr);
}

// Runs before each test and each data row, so changes saved by one do not reach the next. P10 has
// a remark and one line with after-sale flags; U5, in status 5, is the order whose freight can be
// edited.
void BasicPageTest::init()
{
    DetailFixture &f = DetailFixture::get();
    f.reset();
    opened.clear();
    f.addOrder(QStringLiteral("P10"),
               QStringLiteral("10"),
               {{QStringLiteral("orderremark"), QStringLiteral("旧备注")}},
               {QJsonObject {{QStringLiteral("returnFlag"), QStringLiteral("2")},
                             {QStringLiteral("complainFlag"), QStringLiteral("1")}}});
    f.addOrder(QStringLiteral("U5"), QStringLiteral("5"));
    f.newPane();
}

// init() cleans up only before a test, so the last test's orders and queued replies would
// otherwise stay in the shared fixture for whatever uses it next.
void BasicPageTest::cleanupTestCase()
{
    DetailFixture::get().reset();
}

// Follows a remark and a flag all the way: edit, request, the server's copy, and the reloaded page
// that must show the same values and count as unmodified.
void BasicPageTest::remarkAndFlagSaveAndSurviveAReload()
{
    DetailFixture &f = DetailFixture::get();
    QVERIFY(f.open(QStringLiteral("P10")));
    QCOMPARE(remarkEdit()->toPlainText(), QStringLiteral("旧备注"));
    // Red is the order's flag already: picking it changes nothing.
    pickFlag(0);
    QVERIFY(!basic()->isModified());
    pickFlag(1);
    QCOMPARE(basic()->currentFlag(), QStringLiteral("2"));
    QVERIFY(basic()->isModified());
    remarkEdit()->setPlainText(QStringLiteral("加急 & <b>发顺丰</b>"));
    // The QPointer turns null when the page is destroyed, which is how the test notices that the
    // reload has replaced it.
    QPointer<TradeBasicWidget> before = basic();
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTRY_COMPARE(DetailFixture::toastText(), QStringLiteral("修改卖家备注成功"));
    const FakeRequest sent = f.market.lastRequest(OrderRoutes::remarkPath);
    QCOMPARE(sent.queryValue(QStringLiteral("flag")), QStringLiteral("2"));
    // The '&' and the tags must arrive unchanged. An unescaped '&' would end the value inside the
    // query and lose the rest of the remark.
    QCOMPARE(sent.queryValue(QStringLiteral("content")), QStringLiteral("加急 & <b>发顺丰</b>"));
    QCOMPARE(sent.queryValue(QStringLiteral("orderCode")), QStringLiteral("P10"));
    // No freight change: no freight request.
    QCOMPARE(f.market.requestCount(OrderRoutes::received(OrderRoutes::freightPath)), 0);
    // The success reloads the order: a new page shows what the server kept.
    QTRY_VERIFY(before.isNull());
    QVERIFY(f.waitShown(QStringLiteral("P10")));
    QCOMPARE(remarkEdit()->toPlainText(), QStringLiteral("加急 & <b>发顺丰</b>"));
    QCOMPARE(basic()->currentFlag(), QStringLiteral("2"));
    QVERIFY(!basic()->isModified());
}

// With both values changed, the page sends two requests and must hold the first answer back until
// the second is in, then show both results in one two-row tip with the freight on top.
void BasicPageTest::freightAndRemarkReportTogether()
{
    DetailFixture &f = DetailFixture::get();
    QVERIFY(f.open(QStringLiteral("U5")));
    QVERIFY(freightEdit()->isEnabled());
    QCOMPARE(freightEdit()->text(), QStringLiteral("0.00 元"));
    typeFreight(QStringLiteral("8"));
    QCOMPARE(freightEdit()->text(), QStringLiteral("8.00 元"));
    remarkEdit()->setPlainText(QStringLiteral("改运费"));
    // The freight answer comes first and waits for the remark's.
    FakeReply slow = FakeReply::asUsual();
    // The 300 ms on the remark alone fix the order of the answers. Without the delay either could
    // come first and the waiting would not be exercised.
    slow.delayMs = 300;
    f.market.queueReply(OrderRoutes::remarkPath, slow);
    QSignalSpy changed(TransactioApi::getInstance(), &TransactioApi::diliverData);
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    const QString freightPath = OrderRoutes::received(OrderRoutes::freightPath);
    QVERIFY(f.market.waitForRequests(freightPath));
    // The field shows "8.00 元", but the request carries the bare number "8.00" without the unit.
    QCOMPARE(f.market.lastRequest(freightPath).queryValue(QStringLiteral("transportFee")),
             QStringLiteral("8.00"));
    QTRY_COMPARE(twoRowText(), QStringLiteral("修改运费成功|修改卖家备注成功"));
    // A pair is reported in the two-row tip alone; the ordinary toast must stay away.
    QCOMPARE(DetailFixture::toastText(), QString());
    // Two saves, one announcement: the order is named once for the pair, not once per answer.
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toStringList(), QStringList {QStringLiteral("U5")});
    QTRY_VERIFY(f.waitShown(QStringLiteral("U5")) && freightEdit()->text().startsWith("8.00"));
    QCOMPARE(freightEdit()->text(), QStringLiteral("8.00 元"));
}

// A refusal by the server keeps the page, its modified state and the typed text, so the user can
// correct the remark and save again. The server's message follows the failure text unaltered, tags
// included.
void BasicPageTest::refusedRemarkKeepsTheEdit()
{
    DetailFixture &f = DetailFixture::get();
    QVERIFY(f.open(QStringLiteral("P10")));
    remarkEdit()->setPlainText(QStringLiteral("新备注"));
    f.market.queueReply(
        OrderRoutes::remarkPath,
        FakeReply::contractError(QStringLiteral("biz.x"), QStringLiteral("<i>备注过长</i>")));
    TradeBasicWidget *page = basic();
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTRY_COMPARE(DetailFixture::toastText(), QStringLiteral("修改卖家备注失败,<i>备注过长</i>"));
    // The same pointer means that no reload took place; a reload would have thrown the edit away.
    QCOMPARE(basic(), page);
    QVERIFY(page->isModified());
    QCOMPARE(remarkEdit()->toPlainText(), QStringLiteral("新备注"));
    // A second try is reported alone.
    DetailFixture::closeToasts();
    // The scripted refusal was used up by the first request, so this one gets the fake's usual
    // answer.
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTRY_COMPARE(DetailFixture::toastText(), QStringLiteral("修改卖家备注成功"));
}

// Three ways to get no usable answer: an error status, a page that is not JSON, and a body with
// nothing in it. Each has its own wording after the common 保存失败.
void BasicPageTest::failedRemarkSaveSaysSoAndKeepsTheEdit_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("toast");
    QTest::newRow("http 500") << FakeReply::httpStatus(500, "<html>error</html>")
                              << "保存失败,网络异常或服务器错误，请稍后重试";
    QTest::newRow("html 200") << FakeReply::raw("<html><body>维护中</body></html>", "text/html")
                              << "保存失败,服务器返回的数据无法识别，请稍后重试";
    QTest::newRow("empty 200") << FakeReply::raw(QByteArray(), FakeReply::jsonType)
                               << "保存失败,服务器没有返回数据，请稍后重试";
}

// Unlike a refusal, these replies carry no reason from the server, so the toast starts with 保存失败
// and explains the failure itself. The edit must survive, and no change may be announced, hence
// the count of 0 on diliverData.
void BasicPageTest::failedRemarkSaveSaysSoAndKeepsTheEdit()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, toast);
    DetailFixture &f = DetailFixture::get();
    QVERIFY(f.open(QStringLiteral("P10")));
    remarkEdit()->setPlainText(QStringLiteral("新备注"));
    f.market.queueReply(OrderRoutes::remarkPath, reply);
    TradeBasicWidget *page = basic();
    QSignalSpy changed(TransactioApi::getInstance(), &TransactioApi::diliverData);
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DetailFixture::toastText(), toast, 10000);
    QCOMPARE(basic(), page);
    QVERIFY(page->isModified());
    QCOMPARE(remarkEdit()->toPlainText(), QStringLiteral("新备注"));
    QCOMPARE(changed.count(), 0);
    // Saved again, the same text goes out.
    DetailFixture::closeToasts();
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTRY_COMPARE(DetailFixture::toastText(), QStringLiteral("修改卖家备注成功"));
}

// Both outcomes are needed, because a failed save writes the request's address to the log while
// the remark is part of that address.
void BasicPageTest::remarkStaysOutOfTheLog_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("toast");
    QTest::newRow("saved") << FakeReply::asUsual() << "修改卖家备注成功";
    QTest::newRow("http 500") << FakeReply::httpStatus(500, "<html>error</html>")
                              << "保存失败,网络异常或服务器错误，请稍后重试";
}

// A remark of several words, lines and tabs: no word of it reaches the log.
void BasicPageTest::remarkStaysOutOfTheLog()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, toast);
    DetailFixture &f = DetailFixture::get();
    QVERIFY(f.open(QStringLiteral("P10")));
    // Tab, space, '&' and line break separate the words on purpose: masking that stopped at one of
    // these characters would leave the words behind it readable. That is why the loop below looks
    // for each word on its own.
    remarkEdit()->setPlainText(QStringLiteral("第一行备注\t制表 空格&号\n第二行"));
    f.market.queueReply(OrderRoutes::remarkPath, reply);
    // The watch must exist before the click, so that what the save writes falls within it.
    const LogFileWatch log;
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DetailFixture::toastText(), toast, 10000);
    QCOMPARE(f.market.lastRequest(OrderRoutes::remarkPath).queryValue(QStringLiteral("content")),
             QStringLiteral("第一行备注\t制表 空格&号\n第二行"));
    const QString written = log.written();
    // A failure logs the request's address, where the values travel.
    if (toast.startsWith(QLatin1String("保存失败")))
        QVERIFY2(written.contains(QLatin1String("modifyTradeMemo")), qPrintable(written));
    for (const char *word : {"第一行", "制表", "空格", "号", "第二行"})
        QVERIFY2(!written.contains(QString::fromUtf8(word)), qPrintable(written));
}

// Expected texts are in the form of twoRowText(), freight before '|' and remark after it. In a
// pair a network failure reads 修改卖家备注失败, whereas the same failure of a remark saved alone reads
// 保存失败.
void BasicPageTest::failedHalfOfAPairIsReportedWithTheOther_data()
{
    QTest::addColumn<bool>("freightFails");
    QTest::addColumn<QString>("toast");
    // Each line names its save, also when both fail alike.
    QTest::newRow("remark fails")
        << false << "修改运费成功|修改卖家备注失败,网络异常或服务器错误，请稍后重试";
    QTest::newRow("both fail") << true
                               << "修改运费失败,网络异常或服务器错误，请稍后重试|"
                                  "修改卖家备注失败,网络异常或服务器错误，请稍后重试";
}

void BasicPageTest::failedHalfOfAPairIsReportedWithTheOther()
{
    QFETCH(bool, freightFails);
    QFETCH(QString, toast);
    DetailFixture &f = DetailFixture::get();
    QVERIFY(f.open(QStringLiteral("U5")));
    typeFreight(QStringLiteral("8"));
    remarkEdit()->setPlainText(QStringLiteral("改运费"));
    // The remark's request fails in both rows. The freight gets a scripted failure only when the
    // row asks for it and otherwise succeeds as usual.
    f.market.queueReply(OrderRoutes::remarkPath, FakeReply::httpStatus(500));
    if (freightFails)
        f.market.queueReply(OrderRoutes::received(OrderRoutes::freightPath),
                            FakeReply::httpStatus(500));
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(twoRowText(), toast, 10000);
}

// TransactioApi broadcasts its answers, so a page has to tell its own from those meant for others.
// Three foreign answers are sent ahead of the page's own save, and the counts at the end must show
// that save alone.
void BasicPageTest::answersNotAskedForAreIgnored()
{
    DetailFixture &f = DetailFixture::get();
    QVERIFY(f.open(QStringLiteral("P10")));
    TradeBasicWidget *page = basic();
    QSignalSpy reload(page, &TRBasicWidget::signalRefreshCurPage);
    QSignalSpy changed(TransactioApi::getInstance(), &TransactioApi::diliverData);
    // Another window's remark, freight and after-sale answers reach every page; this page
    // asked for none of them.
    TransactioApi *api = TransactioApi::getInstance();
    const QJsonObject yes {{QStringLiteral("returnFlag"), QStringLiteral("Y")}};
    // The function runs in the api object's thread: at once if that is this thread, queued
    // otherwise. Either way it is handed over before the click below starts the page's own
    // request.
    QMetaObject::invokeMethod(api, [api, yes] {
        emit api->dataReady(modify_trade_mem, 0, yes, 1);
        emit api->dataReady(modify_unpaid_freight, 0, yes, 1);
        // The link points to the market's own address, which the page would open had it asked. An
        // empty list at the end therefore shows that the answer was ignored, not that the address
        // was turned down.
        emit api->dataReady(
            single_refund,
            0,
            QJsonObject {{QStringLiteral("QuerySingleRefund"),
                          QJsonObject {{QStringLiteral("returnUrl"),
                                        DetailFixture::get().market.url(QStringLiteral("/x"))}}}},
            1);
    });
    // A remark saved now is still answered and reported once.
    remarkEdit()->setPlainText(QStringLiteral("自己的备注"));
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTRY_COMPARE(DetailFixture::toastText(), QStringLiteral("修改卖家备注成功"));
    // The spy keeps its count even though the reload deletes the page it watches. A foreign answer
    // taken as the page's own would have added a second refresh.
    QTRY_COMPARE(reload.count(), 1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(opened.isEmpty());
}

// The button texts come from the flags init() gave P10's line: returnFlag "2" reads 退款成功 and
// complainFlag "1" reads 买家已投诉. A click asks the server for a link, which is opened only if it
// passes the page's check.
void BasicPageTest::afterSaleLinkOpensOnlyPlatformPages()
{
    DetailFixture &f = DetailFixture::get();
    QVERIFY(f.open(QStringLiteral("P10")));
    auto *refund = basic()->findChild<QPushButton *>(QStringLiteral("refundButton"));
    auto *complaint = basic()->findChild<QPushButton *>(QStringLiteral("complaintButton"));
    QCOMPARE(refund->text(), QStringLiteral("退款成功"));
    QCOMPARE(complaint->text(), QStringLiteral("买家已投诉"));
    QTest::mouseClick(complaint, Qt::LeftButton);
    QTRY_COMPARE(opened.size(), 1);
    QVERIFY(opened.first().startsWith(f.market.baseUrl() + QStringLiteral("/aftersale/")));
    const QJsonObject asked
        = QJsonDocument::fromJson(f.market.lastRequest(OrderRoutes::refundPath)
                                      .queryValue(QStringLiteral("QuerySingleRefund"))
                                      .toUtf8())
              .object();
    QCOMPARE(asked.value(QStringLiteral("type")).toString(), QStringLiteral("2"));
    // The item number is the order code followed by the three-digit line number: "P10" and "001"
    // give "P10001".
    QCOMPARE(asked.value(QStringLiteral("omsItemNo")).toString(), QStringLiteral("P10001"));

    // A link off the platform, or not http(s), is never opened.
    for (const char *url : {"https://elsewhere.example/a", "file:///etc/passwd"}) {
        f.market.queueReply(
            OrderRoutes::refundPath,
            FakeReply::contractOk(
                QJsonObject {{QStringLiteral("QuerySingleRefund"),
                              QJsonObject {{QStringLiteral("returnUrl"), QLatin1String(url)}}}}));
        // The complaint click already used this path, so the wait has to be for one request more
        // than before.
        const int before = f.market.requestCount(OrderRoutes::refundPath);
        QTest::mouseClick(refund, Qt::LeftButton);
        QVERIFY(f.market.waitForRequests(OrderRoutes::refundPath, before + 1));
        // A dropped link gives no signal to wait for, so the answer gets a fixed 200 ms to be
        // handled. The list then still holds just the complaint's link.
        QTest::qWait(200);
        QCOMPARE(opened.size(), 1);
    }
}

// The numbers place the limit at 500 characters: 495 plus a paste of 10 makes 505, and 500 remain.
void BasicPageTest::remarkLimitCutsOnlyWhatWasJustTyped()
{
    DetailFixture &f = DetailFixture::get();
    const QString kept = QString(510, QLatin1Char('a'));
    f.addOrder(
        QStringLiteral("LONG1"), QStringLiteral("10"), {{QStringLiteral("orderremark"), kept}});
    QVERIFY(f.open(QStringLiteral("LONG1")));
    QTextEdit *edit = remarkEdit();
    QCOMPARE(edit->toPlainText(), kept);
    // A remark the server already keeps beyond the limit loses nothing when one more
    // character is typed: only that character goes.
    QTextCursor cursor = edit->textCursor();
    // The cursor stands inside the text, so cutting at the end of the remark would be noticed: it
    // would drop an 'a' and keep the Z. textCursor() returns a copy, so moving it has no effect
    // until setTextCursor().
    cursor.setPosition(5);
    edit->setTextCursor(cursor);
    QTest::keyClicks(edit, QStringLiteral("Z"));
    QCOMPARE(edit->toPlainText(), kept);
    // Within the limit, a paste is cut back to it from its own end.
    edit->setPlainText(QString(495, QLatin1Char('b')));
    cursor = edit->textCursor();
    cursor.setPosition(10);
    edit->setTextCursor(cursor);
    // Five characters too many, so the paste loses its last five, "67890". What remains is 10 b,
    // "12345" and 485 b, with the cursor behind the 5 at position 15.
    edit->insertPlainText(QStringLiteral("1234567890"));
    QCOMPARE(edit->toPlainText(),
             QString(10, QLatin1Char('b')) + QStringLiteral("12345")
                 + QString(485, QLatin1Char('b')));
    QCOMPARE(edit->textCursor().position(), 15);
}

// One amount, 12.5, stands in two places on the page, and both must show two decimals. The first
// label is found by its whole text among all labels, the other by its object name.
void BasicPageTest::amountReadsAlikeInHeaderAndTotals()
{
    DetailFixture &f = DetailFixture::get();
    f.addOrder(
        QStringLiteral("NUM1"), QStringLiteral("10"), {{QStringLiteral("totalPayment"), 12.5}});
    QVERIFY(f.open(QStringLiteral("NUM1")));
    QStringList texts;
    for (QLabel *label : basic()->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("实收款(¥)：12.50元")));
    QCOMPARE(basic()->findChild<QLabel *>(QStringLiteral("totalAmountLabel"))->text(),
             QStringLiteral("12.50元"));
}

// Status 40 is a closed order. Comparing the whole list of column 8 checks the state text and also
// that the table has exactly one row.
void BasicPageTest::closedOrderKeepsTheFreightReadOnly()
{
    DetailFixture &f = DetailFixture::get();
    f.addOrder(QStringLiteral("C40"), QStringLiteral("40"));
    QVERIFY(f.open(QStringLiteral("C40")));
    QVERIFY(!freightEdit()->isEnabled());
    QStringList states;
    auto *table = basic()->findChild<QTableWidget *>(QStringLiteral("orderLinesTable"));
    for (int row = 0; row < table->rowCount(); ++row)
        states << table->item(row, 8)->text();
    QCOMPARE(states, QStringList {QStringLiteral("交易关闭")});
}

TORAVI_TEST_CLASS(BasicPageTest)
#include "BasicPageTest.moc"
