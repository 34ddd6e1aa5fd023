/*
 * Checks one category page of the message centre: row titles, read state, unread count, paging,
 * loading and retry. A test makes a page with makePage and mostly loads it with loadPage, which
 * queues a scripted reply, starts the query and waits until the stack turns from the loading text
 * (index 0) to the list (index 1). Without a queued reply the fake market gives its usual answer,
 * a page of ten messages. The market, MsgCenterProc and the parent window are shared by the slots,
 * so replies are cleared before each run and requests are counted from a known start.
 */
#include "MessageFixture.h"
#include "MessageRoutes.h"
#include "message/MsgCenterBodyWidget.h"
#include "message/MsgCenterDetailItem.h"
#include "message/MsgCenterProc.h"
#include "message/MsgCenterTitleItem.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {
const QString kTrade = QStringLiteral("交易消息");
// The gap between name and count on the category button; with a count of zero it is left out along
// with the count.
const QString kSix = QStringLiteral("      ");

// Builds a message of category MF01, the one makePage asks for. The fields of the first group
// become the row's title. The state is a QJsonValue because its JSON type matters: the string "1"
// means read, the number 1 does not.
QJsonObject grouped(int id,
                    const QString &templateCode,
                    const QJsonArray &titleFields,
                    const QJsonValue &state = QStringLiteral("0"),
                    bool secondGroup = true)
{
    QJsonArray groups {QJsonObject {{"fields", titleFields}}};
    if (secondGroup)
        groups.append(QJsonObject {{"fields", QJsonArray {"单号：T1", "状态：待处理"}}});
    return QJsonObject {{"typeId", "MF01"},
                        {"id", id},
                        {"templateCode", templateCode},
                        {"groups", groups},
                        {"sendTime", "2026-12-01 09:00:00"},
                        {"state", state}};
}

// Wraps a list as one page of ten. A negative total stands for the size of the list; a larger one
// lets a single message pass for a longer result, so total 30 makes three pages.
FakeReply page(const QJsonArray &list, int pageNo = 1, int total = -1)
{
    return FakeReply::json(
        QJsonObject {{"result",
                      QJsonObject {{"page", pageNo},
                                   {"pageSize", 10},
                                   {"totalRecords", total < 0 ? list.size() : total},
                                   {"list", list}}}});
}
} // namespace

class CategoryPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void groupedTitles_data();
    void groupedTitles();
    void readState_data();
    void readState();
    void pageRaisesButtonCount_data();
    void pageRaisesButtonCount();
    void rowClicksOpenOneAndCountOnce();
    void pageButtons_data();
    void pageButtons();
    void buttonText_data();
    void buttonText();
    void slowPageShowsThatItLoadsUntilItComes();
    void failedPageOffersRetry_data();
    void failedPageOffersRetry();
    void untitledMessageIsSkipped();

private:
    MsgCenterBodyWidget *makePage(qint64 unread = 0);
    bool loadPage(MsgCenterBodyWidget *body, const FakeReply &reply);
    static QList<MsgCenterTitleItem *> rows(MsgCenterBodyWidget *body);

    // Parent of the pages, so one that a failed check leaves undeleted still goes with it. It
    // stays hidden except in the test that clicks rows.
    QWidget m_window;
};

void CategoryPageTest::initTestCase()
{
    // The fake market has to be up before the first request goes out.
    messageMarket();
    MsgCenterProc *proc = MsgCenterProc::getInstance();
    QSignalSpy counted(proc, &MsgCenterProc::msgNumResult);
    proc->queryMsgNum();
    // Waits for the counts here, so that their answer cannot arrive in the middle of a later slot.
    QVERIFY(counted.wait(5000));
    m_window.resize(630, 425);
}

void CategoryPageTest::init()
{
    // Runs before each slot and each data row. A reply left in the queue by a failed run would
    // otherwise answer the next page.
    messageMarket().clearScriptedReplies(MessageRoutes::popMessagePath);
}

MsgCenterBodyWidget *CategoryPageTest::makePage(qint64 unread)
{
    // The caller deletes the page at its end. The unread number only sets the count on the button;
    // no message is fetched yet.
    auto *body = new MsgCenterBodyWidget(&m_window);
    body->setLeftBtnData(
        QJsonObject {{"categoryCode", "MF01"}, {"categoryName", kTrade}, {"unReadNum", unread}});
    body->resize(630, 425);
    return body;
}

bool CategoryPageTest::loadPage(MsgCenterBodyWidget *body, const FakeReply &reply)
{
    // Queued before the query, or the fake would send its usual page instead.
    messageMarket().queueReply(MessageRoutes::popMessagePath, reply);
    auto *stack = body->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    body->queryMessageInfoData();
    // Gives false if the list has not appeared after five seconds, so callers wrap the call in
    // QVERIFY.
    return QTest::qWaitFor([stack] { return stack->currentIndex() == 1; }, 5000);
}

QList<MsgCenterTitleItem *> CategoryPageTest::rows(MsgCenterBodyWidget *body)
{
    // Searched anew on each call, as a new page brings new rows. The tests rely on the rows coming
    // in the order of the message list.
    return body->findChildren<MsgCenterTitleItem *>();
}

void CategoryPageTest::groupedTitles_data()
{
    QTest::addColumn<QString>("templateCode");
    QTest::addColumn<QJsonArray>("fields");
    QTest::addColumn<QString>("title");
    // The first field is put in 【】 for both templates, the second in round brackets for the first
    // template only. Later fields are added as they are, so a fourth one, "D", is not lost.
    QTest::newRow("first template")
        << "PCmessageCentre01" << QJsonArray {"A", "B", "C"} << QStringLiteral("【A】(B)C");
    QTest::newRow("other template")
        << "PCmessageCentre02" << QJsonArray {"A", "B", "C"} << QStringLiteral("【A】BC");
    QTest::newRow("more fields than patterns")
        << "PCmessageCentre01" << QJsonArray {"A", "B", "C", "D"} << QStringLiteral("【A】(B)CD");
}

void CategoryPageTest::groupedTitles()
{
    QFETCH(QString, templateCode);
    QFETCH(QJsonArray, fields);
    QFETCH(QString, title);
    MsgCenterBodyWidget *body = makePage();
    QVERIFY(loadPage(body, page({grouped(7001, templateCode, fields)})));
    QCOMPARE(rows(body).size(), 1);
    QCOMPARE(rows(body).first()->findChild<QLabel *>("itemTitleLabel")->text(), title);
    delete body;
}

void CategoryPageTest::readState_data()
{
    QTest::addColumn<QJsonObject>("members");
    QTest::addColumn<bool>("read");
    // A state that is present decides alone, even against status; status counts only when state is
    // missing.
    QTest::newRow("state 0 beats status 1")
        << QJsonObject {{"state", "0"}, {"status", "1"}} << false;
    QTest::newRow("status 1 alone") << QJsonObject {{"status", "1"}} << true;
    // A numeric 1 is not taken for the string "1", so the message stays unread.
    QTest::newRow("numeric state 1") << QJsonObject {{"state", 1}} << false;
    QTest::newRow("state 1") << QJsonObject {{"state", "1"}} << true;
}

void CategoryPageTest::readState()
{
    QFETCH(QJsonObject, members);
    QFETCH(bool, read);
    QJsonObject message = grouped(7002, "PCmessageCentre01", {"A"});
    // grouped() always writes a state, which has to go or the "status 1 alone" row would test the
    // wrong thing.
    message.remove("state");
    for (auto it = members.constBegin(); it != members.constEnd(); ++it)
        message.insert(it.key(), it.value());
    MsgCenterBodyWidget *body = makePage();
    QVERIFY(loadPage(body, page({message})));
    QCOMPARE(rows(body).first()->isRead(), read);
    delete body;
}

void CategoryPageTest::pageRaisesButtonCount_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // The page below holds three unread messages and one read. A count of 1 is too low and rises
    // to 3; a count of 5 stays, as further unread messages may be on other pages.
    QTest::newRow("raised to the page") << 1 << 3;
    QTest::newRow("kept when higher") << 5 << 5;
}

void CategoryPageTest::pageRaisesButtonCount()
{
    QFETCH(int, before);
    QFETCH(int, after);
    MsgCenterBodyWidget *body = makePage(before);
    // Attached after makePage, so setting the first count is not recorded.
    QSignalSpy changed(body, &MsgCenterBodyWidget::signalUpdateUnreadCount);
    QVERIFY(loadPage(body,
                     page({grouped(1, "PCmessageCentre01", {"A"}),
                           grouped(2, "PCmessageCentre01", {"B"}),
                           grouped(3, "PCmessageCentre01", {"C"}),
                           grouped(4, "PCmessageCentre01", {"D"}, "1")})));
    QCOMPARE(body->getUnreadMsgCount(), qint64(after));
    QCOMPARE(body->getLeftButton()->text(), kTrade + kSix + QStringLiteral("（%1）").arg(after));
    // The signal marks a real change: one when the count rises, none when it stays.
    QCOMPARE(changed.count(), before < after ? 1 : 0);
    delete body;
}

void CategoryPageTest::rowClicksOpenOneAndCountOnce()
{
    // The count matches the two unread rows, so loading leaves it alone and each opened row takes
    // one off.
    MsgCenterBodyWidget *body = makePage(2);
    m_window.show();
    body->show();
    QVERIFY(loadPage(
        body,
        page({grouped(1, "PCmessageCentre01", {"A"}), grouped(2, "PCmessageCentre01", {"B"})})));
    const QList<MsgCenterTitleItem *> list = rows(body);
    // The market may have seen reports before, so the test looks for one more than this number.
    const int reports = messageMarket().requestCount(
        FakeMarket::routerPath(QStringLiteral("vesmor.custom.message.update")));
    // The detail gets its height only when it has been laid out; read too early, openHeight would
    // be too small.
    QTRY_VERIFY(list.first()->findChild<MsgCenterDetailItem *>()->height() > 40);
    // An open row is the title's 36 plus the detail: a detail of 100 gives 136. A closed one is
    // 36.
    const int openHeight = 36 + list.first()->findChild<MsgCenterDetailItem *>()->height();

    QTest::mouseClick(list.first()->findChild<QWidget *>("titleWidget"), Qt::LeftButton);
    // Polled, because the row may need some time to reach its full height.
    QTRY_COMPARE(list.first()->height(), openHeight);
    QCOMPARE(body->getUnreadMsgCount(), qint64(1));
    QVERIFY(list.first()->isRead());
    // Reading is also reported to the server, not just counted on the button.
    QVERIFY(messageMarket().waitForRequests(
        FakeMarket::routerPath(QStringLiteral("vesmor.custom.message.update")), reports + 1));

    // Opening the second closes the first.
    QTest::mouseClick(list.last()->findChild<QWidget *>("titleWidget"), Qt::LeftButton);
    QTRY_VERIFY(list.last()->height() > 36);
    QTRY_COMPARE(list.first()->height(), 36);
    QCOMPARE(body->getUnreadMsgCount(), qint64(0));
    // Closing it again does not count it twice.
    QTest::mouseClick(list.last()->findChild<QWidget *>("titleWidget"), Qt::LeftButton);
    QTRY_COMPARE(list.last()->height(), 36);
    QCOMPARE(body->getUnreadMsgCount(), qint64(0));
    // At zero the button goes back to the bare name.
    QCOMPARE(body->getLeftButton()->text(), kTrade);
    delete body;
    // The window is shared, so it is hidden again for the slots that follow.
    m_window.hide();
}

void CategoryPageTest::pageButtons_data()
{
    QTest::addColumn<int>("pageNo");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QString>("label");
    // The page count is the total divided by ten and rounded up: 4 messages make 1 page, 30 make
    // 3.
    QTest::newRow("only page") << 1 << 4 << false << false << "1/1";
    QTest::newRow("first of three") << 1 << 30 << false << true << "1/3";
    QTest::newRow("middle") << 2 << 30 << true << true << "2/3";
    QTest::newRow("last of three") << 3 << 30 << true << false << "3/3";
}

void CategoryPageTest::pageButtons()
{
    QFETCH(int, pageNo);
    QFETCH(int, total);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    QFETCH(QString, label);
    MsgCenterBodyWidget *body = makePage();
    // The test always starts on page 1 and gets to pageNo with the button, as a user would.
    QVERIFY(loadPage(body, page({grouped(1, "PCmessageCentre01", {"A"})}, 1, total)));
    auto *previousButton = body->findChild<QPushButton *>("previousPage");
    auto *nextButton = body->findChild<QPushButton *>("nextPage");
    auto *pageNum = body->findChild<QLabel *>("pageNum");
    auto *stack = body->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    // For pageNo 3 this clicks twice, for pages 2 and 3; for pageNo 1 not at all. The loop's own
    // next hides the fetched flag of that name, which is back in force after the loop.
    for (int next = 2; next <= pageNo; ++next) {
        // The reply has to be in the queue before the click that asks for it, and it repeats the
        // total so that the page count stays the same.
        messageMarket().queueReply(MessageRoutes::popMessagePath,
                                   page({grouped(next, "PCmessageCentre01", {"A"})}, next, total));
        QTest::mouseClick(nextButton, Qt::LeftButton);
        QTRY_COMPARE(stack->currentIndex(), 1);
        // The fixed 3 holds because the rows that enter the loop have a total of 30.
        QCOMPARE(pageNum->text(), QStringLiteral("%1/3").arg(next));
    }
    QCOMPARE(previousButton->isEnabled(), previous);
    QCOMPARE(nextButton->isEnabled(), next);
    QCOMPARE(body->findChild<QLabel *>("pageNum")->text(), label);
    if (previous) {
        // Forgets the requests made on the way here, so the wait below can be met only by the one
        // the previous button sends.
        messageMarket().clearRequests();
        QTest::mouseClick(previousButton, Qt::LeftButton);
        QVERIFY(messageMarket().waitForRequests(MessageRoutes::popMessagePath));
        QCOMPARE(messageMarket().lastRequest(MessageRoutes::popMessagePath).queryValue("pageNo"),
                 QString::number(pageNo - 1));
    }
    delete body;
}

void CategoryPageTest::buttonText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << kTrade;
    // 99 is still written out; 150 is shown as 99+.
    QTest::newRow("some") << 99 << kTrade + kSix + QStringLiteral("（99）");
    QTest::newRow("many") << 150 << kTrade + kSix + QStringLiteral("（99+）");
}

void CategoryPageTest::buttonText()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    // Starts from another count, so the "none" row also shows that an old number is removed from
    // the text.
    MsgCenterBodyWidget *body = makePage(7);
    body->setLeftButtonText(static_cast<unsigned long long>(count));
    QCOMPARE(body->getLeftButton()->text(), text);
    // The cap concerns the text alone: for 150 the stored count stays 150.
    QCOMPARE(body->getUnreadMsgCount(), qint64(count));
    QVERIFY(body->getLeftButton()->isCheckable());
    QCOMPARE(body->getLeftButton()->property("leftBtn").toBool(), true);
    delete body;
}

void CategoryPageTest::slowPageShowsThatItLoadsUntilItComes()
{
    MsgCenterBodyWidget *body = makePage();
    auto *stack = body->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    auto *text = body->findChild<QLabel *>("laodLabelText");
    // Slower than the three seconds the page once waited before it called the page failed.
    messageMarket().queueReply(MessageRoutes::popMessagePath, FakeReply::asUsual().withDelay(3300));
    // Starts the request count at zero for the check at the end.
    messageMarket().clearRequests();
    body->queryMessageInfoData();
    // The first request must have reached the market before the page is asked again; only then is
    // the answer really on its way.
    QVERIFY(messageMarket().waitForRequests(MessageRoutes::popMessagePath));
    // Asked again while the answer is on its way (the category's button, 点击刷新): nothing
    // new is sent, and the page goes on loading.
    body->queryMessageInfoData();
    body->onLinkClicked(QStringLiteral("#"));
    QStringList shown;
    // Collects each different text shown while the list is not there. A failure text that appeared
    // even for one poll would be added and spoil the comparison below.
    QVERIFY(QTest::qWaitFor(
        [&] {
            if (stack->currentIndex() == 0 && !shown.contains(text->text()))
                shown << text->text();
            return stack->currentIndex() == 1;
        },
        10000));
    QCOMPARE(shown, QStringList {QStringLiteral("请稍等，正在加载中...")});
    QCOMPARE(rows(body).size(), 10);
    // One request for three calls: the two repeats were dropped while the first was running.
    QCOMPARE(messageMarket().requestCount(MessageRoutes::popMessagePath), 1);
    delete body;
}

void CategoryPageTest::failedPageOffersRetry_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("silent"); // held until the request layer's time limit ends it
    QTest::newRow("server error") << FakeReply::httpStatus(500) << false;
    // Valid JSON without the "result" object counts as a failure, not as an empty page.
    QTest::newRow("wrong shape") << FakeReply::json({{"list", QJsonArray {}}}) << false;
    // A page whose messages belong to 商品消息 is not the 交易消息 page asked for.
    QJsonObject other = grouped(9001, "PCmessageCentre01", {"A"});
    // insert() replaces the MF01 that grouped() wrote.
    other.insert("typeId", "MF02");
    QTest::newRow("page of another category") << page({other}, 1, 1) << false;
    QTest::newRow("silent server") << FakeReply::held() << true;
}

void CategoryPageTest::failedPageOffersRetry()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, silent);
    FakeMarket &market = messageMarket();
    MsgCenterBodyWidget *body = makePage();
    auto *stack = body->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    auto *text = body->findChild<QLabel *>("laodLabelText");
    // Created for the silent row alone, but declared out here so that it lives until the slot
    // ends.
    std::unique_ptr<ShortLimitFor> limit;
    if (silent)
        limit = std::make_unique<ShortLimitFor>(market, MessageRoutes::popMessagePath, 1000);
    // Releases the held request even if a check below returns early. Declared after the limit, it
    // runs before the limit is destroyed.
    const auto release = qScopeGuard([&market] { market.releaseHeld(); });
    market.queueReply(MessageRoutes::popMessagePath, reply);
    // Attached before the query, so a failure that comes at once is counted too.
    QSignalSpy ended(MsgCenterProc::getInstance(), &MsgCenterProc::msgsCenListFailed);
    body->queryMessageInfoData();
    // The stack stays at index 0 on failure, so the change of the text is what tells that loading
    // has ended.
    QVERIFY(
        QTest::qWaitFor([&] { return !text->text().startsWith(QStringLiteral("请稍等")); }, 10000));
    // Told once the request itself has ended, and only then.
    QCOMPARE(ended.count(), 1);
    QVERIFY(text->text().startsWith(QStringLiteral("加载失败，请")));
    QCOMPARE(stack->currentIndex(), 0);

    // The retry link fetches the same page again.
    market.releaseHeld();
    market.clearRequests();
    // Does what a click on the link in the label would do.
    emit text->linkActivated(QStringLiteral("#"));
    // The list must not come up before the new answer is in.
    QCOMPARE(stack->currentIndex(), 0);
    QVERIFY(market.waitForRequests(MessageRoutes::popMessagePath));
    QCOMPARE(market.lastRequest(MessageRoutes::popMessagePath).queryValue("pageNo"),
             QStringLiteral("1"));
    // The scripted reply is used up, so the retry gets the fake's usual page with its ten
    // messages.
    QTRY_COMPARE(stack->currentIndex(), 1);
    QCOMPARE(rows(body).size(), 10);
    delete body;
}

void CategoryPageTest::untitledMessageIsSkipped()
{
    MsgCenterBodyWidget *body = makePage(4);
    QSignalSpy changed(body, &MsgCenterBodyWidget::signalUpdateUnreadCount);
    QVERIFY(loadPage(
        body,
        page({grouped(1, "PCmessageCentre01", {}), grouped(2, "PCmessageCentre01", {"B"}, "1")})));
    // Message 1 has no title fields and gets no row; message 2 is the one left.
    QCOMPARE(rows(body).size(), 1);
    // The skipped message was unread and nobody could open it to read it, so it is taken off the
    // count: 4 - 1 = 3. Message 2 is already read and changes nothing.
    QCOMPARE(body->getUnreadMsgCount(), qint64(3));
    QCOMPARE(changed.count(), 1);
    delete body;
}

// The class is declared with Q_OBJECT in a source file, so its moc output has to be included after
// it.
TORAVI_TEST_CLASS(CategoryPageTest)
#include "CategoryPageTest.moc"
