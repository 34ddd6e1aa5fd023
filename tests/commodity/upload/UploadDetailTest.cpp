/*
 * Drives the upload of one commodity and its children against a fake market, checking what is
 * sent, what is reported and what the server holds afterwards. An upload sends the children first
 * in batches, then the main record if it has changes, reports one result and, when the main record
 * was accepted, starts a refresh. Tests script the fake's replies or shorten the time limit to
 * produce refusals, errors, lost answers and silence. Uploader, refresh, time limit and request
 * road are shared by the whole run, so each test must put back what it changed.
 */
#include "UploadFixture.h"

#include "app/RequestRoad.h"
#include "commodity/kit/CMIncrementUpdate.h"
#include "commodity/kit/CMUploadCheck.h"
#include "commodity/kit/CMUploadDetail.h"
#include "net/RequestTimeLimit.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>

namespace {
// The HTTP client as the shared helpers see it, sending nothing while refusing (as before a
// client exists) and passing on everything else. Installed once for the run: a client taken
// away again would leave the helpers none.
class RefusingRoad : public RequestRoad
{
public:
    // The local static wraps the road that is current at the first call. Later calls return the
    // same object, so the wrapper never wraps itself.
    static RefusingRoad *install()
    {
        static RefusingRoad *road = new RefusingRoad(RequestRoad::current());
        return road;
    }
    void prepare(QNetworkRequest &request, const QUrl &url, BodyKind kind) override
    {
        m_real->prepare(request, url, kind);
    }
    QNetworkReply *sendGet(const QNetworkRequest &request) override
    {
        // The null reply tells the caller that nothing was sent. Only sendGet and sendPost look at
        // the flag; the other calls are passed on even while refusing.
        return refusing ? nullptr : m_real->sendGet(request);
    }
    QNetworkReply *sendPost(const QNetworkRequest &request, const QByteArray &body) override
    {
        return refusing ? nullptr : m_real->sendPost(request, body);
    }
    QString replyKey(QNetworkReply *reply) const override { return m_real->replyKey(reply); }
    QByteArray fetch(const QString &url, QByteArray &errorBody) override
    {
        return m_real->fetch(url, errorBody);
    }
    // The object outlives the test that sets this, so the test must set it back to false on every
    // way out.
    bool refusing = false;

private:
    explicit RefusingRoad(RequestRoad *real)
        : m_real(real)
    { }
    // Held without ownership: nothing in this class deletes it.
    RequestRoad *m_real;
};
} // namespace

// The upload of the one commodity open in the editor, against the fake's upload routes.
class UploadDetailTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void recordWithoutChangesReportsAtOnce();
    void editedCommodityWithChildrenGoesUpAndIsRefreshed();
    void childrenGoInBatchesOfTen();
    void childFailuresAreListedByCode_data();
    void childFailuresAreListedByCode();
    void mainRefusalAndNetworkErrors_data();
    void mainRefusalAndNetworkErrors();
    void aMainRecordLeftUnansweredIsNotSentAgain();
    void aChildBatchLeftUnansweredIsAskedBeforeItIsShownFailed_data();
    void aChildBatchLeftUnansweredIsAskedBeforeItIsShownFailed();
    void aChildBatchTheServerCannotTellOfHoldsBackTheRest_data();
    void aChildBatchTheServerCannotTellOfHoldsBackTheRest();
    void aRecordThatCannotLeaveEndsTheUpload();
    void aRefreshWhoseRecordCannotLeaveEnds();
    void acceptedWithoutEntryStillRefreshes();
    void idleInstanceTakesNoForeignAnswer();
    void mainAnswerDuringChildrenIsNotTaken();

private:
    // Holds the three arguments of the uploadResult signal. The outcome is a pair of number and
    // text; failures maps a child's code to its reason, which can be empty.
    struct Result
    {
        QString code;
        CMUploadOutcome outcome;
        QMap<QString, QString> failures;
    };
    // Starts an upload of a fresh instance and waits for its one result.
    bool upload(QJsonObject record, Result *result, int timeoutMs = 20000);
    // Chosen anew in init for each test and data row.
    QString m_code;
};

// Returns true only if exactly one result has come by the time the wait ends; none or a second one
// makes it false. Callers may read the result only after true.
bool UploadDetailTest::upload(QJsonObject record, Result *result, int timeoutMs)
{
    CMUploadDetail *detail = CMUploadDetail::getInstance();
    QList<Result> results;
    // Context object of the connection. It is destroyed before the list above it, which cuts the
    // connection, so the lambda cannot write to a list that is gone.
    QObject guard;
    connect(detail,
            &CMUploadDetail::uploadResult,
            &guard,
            [&results](QString code, CMUploadOutcome outcome, QMap<QString, QString> failures) {
                results.append({code, outcome, failures});
            });
    // Connected beforehand, since a record without changes is reported at once. The call takes the
    // children out of the record it is given; as the record came by value, the test's own data
    // stays whole.
    detail->setUploadData(record);
    if (!TestSupport::waitUntil([&] { return !results.isEmpty(); }, timeoutMs))
        return false;
    *result = results.first();
    return results.size() == 1;
}

void UploadDetailTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
}

void UploadDetailTest::init()
{
    QVERIFY(UploadFixture::reset());
    // The commodity must have children, as several tests read the first entry of its child list
    // without checking.
    m_code = UploadFixture::shopProducts(true, 1).first();
}

void UploadDetailTest::cleanup()
{
    // The uploader goes first, so that it cannot start another refresh while the waits below run.
    CMUploadDetail::deleteInstance();
    // A refresh started by the upload ends by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!CMIncrementUpdate::exists(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!GoodsRoad::api()->getDownloadStatus(), 40000);
}

void UploadDetailTest::recordWithoutChangesReportsAtOnce()
{
    // The guarded pointer turns null when the instance is deleted, which lets the test see the
    // deletion without touching freed memory.
    QPointer<CMUploadDetail> first = CMUploadDetail::getInstance();
    Result result;
    // The code and the type do not count as changes, so nothing is to be sent. The limit of 0
    // leaves no time for an exchange with the server.
    QVERIFY(upload({{"productCode", m_code}, {"cmmdtyType", "01"}}, &result, 0));
    QCOMPARE(result.code, m_code);
    QCOMPARE(result.outcome, CMUploadOutcome(0, QStringLiteral("上传成功")));
    QVERIFY(result.failures.isEmpty());
    QCOMPARE(GoodsRoad::market().requests().size(), 0);
    // The next upload gets a new, empty instance.
    QVERIFY(CMUploadDetail::getInstance() != first.data() || first.isNull());
    // Polled, because the finished instance may be deleted only once the event loop runs again.
    QTRY_VERIFY(first.isNull());
}

void UploadDetailTest::editedCommodityWithChildrenGoesUpAndIsRefreshed()
{
    // The commodity must be stored and marked as modified locally first; otherwise the refresh
    // would have no mark to clear and the check of isModified would prove nothing.
    QVERIFY(UploadFixture::download({m_code}));
    QVERIFY(UploadFixture::edit({m_code}, QStringLiteral("cmTitle"), QStringLiteral("编辑器标题")));
    const QJsonArray children = UploadFixture::serverChildren(m_code);
    QJsonArray inList;
    for (const QJsonValue &child : children) {
        // Names differ by direction: a child is read from the server with subCmCode and subPrice
        // but sent with productCode and price.
        inList.append(
            QJsonObject {{"productCode", child.toObject().value("subCmCode")}, {"price", "66.60"}});
    }
    Result result;
    QVERIFY(upload(
        {{"productCode", m_code}, {"cmTitle", "编辑器标题"}, {"mainPrice", ""}, {"inList", inList}},
        &result));
    QCOMPARE(result.outcome, CMUploadOutcome(0, QStringLiteral("上传成功")));
    QVERIFY(result.failures.isEmpty());

    // The server took the values; the refresh brought the commodity back unmodified.
    QCOMPARE(UploadFixture::serverProduct(m_code).value("cmTitle").toString(),
             QStringLiteral("编辑器标题"));
    for (const QJsonValue &child : UploadFixture::serverChildren(m_code))
        QCOMPARE(child.toObject().value("subPrice").toString(), QStringLiteral("66.60"));
    // The result is reported before the refresh has finished, so the local record is polled.
    QTRY_COMPARE_WITH_TIMEOUT(
        UploadFixture::local(m_code, "isModified"), QStringLiteral("0"), 15000);
    QCOMPARE(UploadFixture::local(m_code, "cmTitle"), QStringLiteral("编辑器标题"));
    QVERIFY(!UploadFixture::hasCopy(m_code));
    const QList<QJsonArray> sentChildren
        = UploadFixture::sentLists(GoodsRoutes::batchModifyChildPath, "inList");
    QCOMPARE(sentChildren.size(), 1);
    // The children arrive in their given order with the same fields, and in one request.
    QCOMPARE(sentChildren.first(), inList);
    const QList<QJsonArray> sentMain
        = UploadFixture::sentLists(GoodsRoutes::batchUpdatePath, "queryInfo");
    QCOMPARE(sentMain.size(), 1);
    // The child list was taken out before the main record was sent, while the empty mainPrice
    // still goes: empty is a value, not a missing field. QJsonObject returns its keys sorted,
    // hence the order here.
    QCOMPARE(sentMain.first().first().toObject().keys(),
             (QStringList {"cmTitle", "mainPrice", "productCode"}));
}

// 23 children are cut into requests of 10, 10 and 3. A refused batch does not stop the next, and
// the failures of all three are gathered in one map.
void UploadDetailTest::childrenGoInBatchesOfTen()
{
    QJsonArray inList;
    for (int i = 0; i < 23; ++i)
        inList.append(QJsonObject {{"productCode", QStringLiteral("X%1").arg(i)}, {"stock", "1"}});
    Result result;
    QVERIFY(upload({{"productCode", m_code}, {"inList", inList}}, &result));
    QList<int> sizes;
    for (const QJsonArray &list :
         UploadFixture::sentLists(GoodsRoutes::batchModifyChildPath, "inList"))
        sizes << list.size();
    QCOMPARE(sizes, (QList<int> {10, 10, 3}));
    // Unknown children are refused; with only its code left the main record is not sent.
    QCOMPARE(result.outcome, CMUploadOutcome(2, QStringLiteral("子商品参数错误")));
    // X0 to X22 are all listed; X22 below is the last one of the last, short batch.
    QCOMPARE(result.failures.size(), 23);
    QCOMPARE(result.failures.value("X22"), QStringLiteral("商品编码异常"));
    QCOMPARE(GoodsRoad::market().requestCount(GoodsRoutes::batchUpdatePath), 0);
}

// A flag of 0 or more is the refusal code the fake gives for the child. 7 has a text of its own,
// while 42 is unknown and leaves the reason empty.
void UploadDetailTest::childFailuresAreListedByCode_data()
{
    QTest::addColumn<int>("flag"); // -1: the batch's reply is not accepted; -2: child left out
    QTest::addColumn<QString>("text");
    QTest::newRow("price format") << 7 << "价格格式异常";
    QTest::newRow("unknown flag") << 42 << "";
    QTest::newRow("batch not accepted") << -1 << "网络异常，请重试";
    QTest::newRow("missing from the reply") << -2 << "网络异常，请重试";
}

void UploadDetailTest::childFailuresAreListedByCode()
{
    QFETCH(int, flag);
    QFETCH(QString, text);
    const QJsonArray children = UploadFixture::serverChildren(m_code);
    // The first child gets the scripted failure and the second serves as the counterexample, so
    // two are needed.
    QVERIFY(children.size() >= 2);
    QJsonArray inList;
    for (int i = 0; i < 12; ++i) {
        // Twelve entries: two batches; the real children first.
        const QString code = i < children.size()
            ? children.at(i).toObject().value("subCmCode").toString()
            : QStringLiteral("%1-%2").arg(m_code).arg(i);
        // Entries 0 to 9 form the first batch, 10 and 11 the second.
        inList.append(QJsonObject {{"productCode", code}, {"price", "10.00"}});
    }
    const QString first = inList.first().toObject().value("productCode").toString();
    UploadRoutes &uploads = GoodsRoad::market().uploads();
    // A flag of 0 or more, or -2, concerns the first child alone; -1 replaces the reply to the
    // whole first batch.
    if (flag >= 0)
        uploads.scriptChild(first, UploadRoutes::Outcome::refusedChild(flag));
    else if (flag == -2)
        uploads.scriptChild(first, UploadRoutes::Outcome::omitted());
    else
        GoodsRoad::market().queueReply(GoodsRoutes::batchModifyChildPath, GoodsRoutes::pageError());
    Result result;
    QVERIFY(upload(
        {{"productCode", m_code}, {"cmTitle", "新标题"}, {"sellPoint", "x"}, {"inList", inList}},
        &result));
    // The second batch and the main record still went.
    QCOMPARE(GoodsRoad::market().requestCount(GoodsRoutes::batchModifyChildPath), 2);
    QCOMPARE(GoodsRoad::market().requestCount(GoodsRoutes::batchUpdatePath), 1);
    // The main record was sent as well, yet the failed child decides the outcome.
    QCOMPARE(result.outcome, CMUploadOutcome(2, QStringLiteral("子商品参数错误")));
    // Needed beside the comparison below: for an unknown flag the expected text is empty, and
    // value() gives an empty text for a missing code too.
    QVERIFY(result.failures.contains(first));
    QCOMPARE(result.failures.value(first), text);
    // Without an accepted reply nothing is known about any child in the batch, so all ten carry
    // the same text. Otherwise the second child must stay out of the list.
    if (flag == -1) {
        for (int i = 0; i < 10; ++i)
            QCOMPARE(result.failures.value(inList.at(i).toObject().value("productCode").toString()),
                     text);
    } else {
        QVERIFY(!result.failures.contains(children.at(1).toObject().value("subCmCode").toString()));
    }
}

// A refusal is final and is sent once. A network error is tried once more: one error gives two
// requests and success, two errors give two requests and outcome 4.
void UploadDetailTest::mainRefusalAndNetworkErrors_data()
{
    QTest::addColumn<int>("errors"); // failed replies before the real answer
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("refused with a reason") << 0 << "标题含违禁词" << 1 << 2 << "标题含违禁词";
    QTest::newRow("one error, then accepted") << 1 << "" << 2 << 0 << "上传成功";
    QTest::newRow("two errors") << 2 << "" << 2 << 4 << "网络异常，请重试";
}

void UploadDetailTest::mainRefusalAndNetworkErrors()
{
    QFETCH(int, errors);
    QFETCH(QString, refusal);
    QFETCH(int, sent);
    QFETCH(int, code);
    QFETCH(QString, text);
    FakeMarket &fake = GoodsRoad::market();
    // The queued error replies are used up first; after them the fake answers as usual.
    if (errors > 0)
        fake.queueReply(GoodsRoutes::batchUpdatePath, FakeReply::httpStatus(500), errors);
    if (!refusal.isEmpty())
        fake.uploads().scriptProduct(m_code, UploadRoutes::Outcome::refused(refusal));
    Result result;
    QVERIFY(upload({{"productCode", m_code}, {"cmmdtyType", "01"}, {"cmTitle", "新"}}, &result));
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), sent);
    QCOMPARE(result.outcome, CMUploadOutcome(code, text));
    // Only a success hands the commodity to the refresh.
    QTRY_COMPARE_WITH_TIMEOUT(
        fake.requestsTo(GoodsRoutes::listPath).size(), code == 0 ? 1 : 0, 15000);
}

void UploadDetailTest::aMainRecordLeftUnansweredIsNotSentAgain()
{
    FakeMarket &fake = GoodsRoad::market();
    // The limit is shared by the whole run. This makes sure no earlier test left a short one
    // behind.
    QCOMPARE(RequestTimeLimit::interval(), 30000);
    const int limitMs = 500;
    // The server applies the record after 8 * 500 = 4000 ms, long after the client has given up at
    // 500 ms.
    fake.queueReply(GoodsRoutes::batchUpdatePath, FakeReply::appliedAfter(8 * limitMs));
    RequestTimeLimit::setInterval(limitMs);
    Result result;
    // Kept in a variable because QVERIFY returns from the function on failure, which would skip
    // the line that restores the limit.
    const bool reported
        = upload({{"productCode", m_code}, {"cmmdtyType", "01"}, {"cmTitle", "新"}}, &result);
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    QVERIFY(reported);
    QCOMPARE(result.outcome,
             CMUploadOutcome(CMUploadDetail::Unanswered, CMUploadDetail::networkText()));
    // Unlike an HTTP error, silence brings no second try: the server may still apply the first
    // request.
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 1);
    // Whether it was applied is for the requester to ask; no refresh is started for it.
    QCOMPARE(fake.requestsTo(GoodsRoutes::listPath).size(), 0);
}

void UploadDetailTest::aChildBatchLeftUnansweredIsAskedBeforeItIsShownFailed_data()
{
    // These shared columns must come first, since each row fills the columns in the order they
    // were added: how, detailFails, applied and asked, then the two below.
    UploadFixture::lostAnswerColumns();
    QTest::addColumn<QString>("reason"); // of each child; empty: none failed
    QTest::addColumn<int>("outcome");
    const QString unknown = QStringLiteral("上传结果未知，请刷新商品后确认");
    const int childrenUnknown = CMUploadDetail::ChildrenUnknown;
    // The answer is lost but the server has the values. One look at the detail finds them, so no
    // child is shown as failed and the outcome is 0.
    QTest::newRow("taken, connection dropped")
        << "taken, dropped" << false << true << 1 << QString() << 0;
    // Not held yet is not refused: the batch may still be applied.
    QTest::newRow("dropped before it was taken")
        << "dropped" << false << false << 1 << unknown << childrenUnknown;
    // The batch was applied here too, but the detail request fails, so the result stays unknown.
    QTest::newRow("cannot tell") << "taken, dropped" << true << true << 1 << unknown
                                 << childrenUnknown;
    // A server silent past the limit is waited on once: it is not asked again.
    QTest::newRow("silent, taken at once")
        << "late" << false << true << 0 << unknown << childrenUnknown;
    QTest::newRow("silent, taken later")
        << "applied late" << false << true << 0 << unknown << childrenUnknown;
}

void UploadDetailTest::aChildBatchLeftUnansweredIsAskedBeforeItIsShownFailed()
{
    QFETCH(QString, how);
    QFETCH(bool, detailFails);
    QFETCH(bool, applied);
    QFETCH(int, asked);
    QFETCH(QString, reason);
    QFETCH(int, outcome);
    FakeMarket &fake = GoodsRoad::market();
    // A price of its own in each row: what an earlier row left on the server never matches.
    const QString price = QString::number(77.7 + qHash(QByteArray(QTest::currentDataTag())) % 1000);
    // One child list serves both the upload and the expected failures, so each real child is
    // covered.
    QJsonArray inList;
    QStringList codes;
    for (const QJsonValue &child : UploadFixture::serverChildren(m_code)) {
        codes << child.toObject().value("subCmCode").toString();
        inList.append(QJsonObject {{"productCode", codes.last()}, {"price", price}});
    }
    // With no children nothing would be sent, and the comparisons below would hold for the wrong
    // reason.
    QVERIFY(!codes.isEmpty());
    QCOMPARE(RequestTimeLimit::interval(), 30000);
    const int limitMs = 500;
    UploadFixture::loseAnswer(GoodsRoutes::batchModifyChildPath, m_code, how, detailFails, limitMs);
    Result result;
    // Declared outside the block so that the result is judged after the short limit has ended.
    bool reported = false;
    {
        // The check after the silence has the usual limit.
        UploadFixture::ShortLimitFor limit(GoodsRoutes::batchModifyChildPath, limitMs);
        reported
            = upload({{"productCode", m_code}, {"cmmdtyType", "01"}, {"inList", inList}}, &result);
    }
    QVERIFY(reported);
    // Either every child of the batch has the same reason or, with an empty reason, the map must
    // be empty.
    QMap<QString, QString> failures;
    for (const QString &code : qAsConst(codes)) {
        if (!reason.isEmpty())
            failures.insert(code, reason);
    }
    QCOMPARE(result.failures, failures);
    QCOMPARE(result.outcome.first, outcome);
    // Asked at most once after the answer was lost, and not sent again.
    QCOMPARE(fake.requestCount(GoodsRoutes::batchModifyChildPath), 1);
    // The detail is asked for under the parent's code, so one request covers all the children.
    // After a silence it is 0 requests.
    QCOMPARE(fake.requestCount(GoodsRoutes::detailPrefix + m_code), asked);
    fake.clearScriptedReplies(GoodsRoutes::detailPrefix + m_code);
    // When the batch was dropped before it was taken, no new price will ever appear on the server
    // to wait for.
    if (!applied)
        return;
    // The server applies it (late); nothing is sent again meanwhile.
    QTRY_COMPARE_WITH_TIMEOUT(
        UploadFixture::serverChildren(m_code).first().toObject().value("subPrice").toString(),
        price,
        16 * limitMs);
    QCOMPARE(fake.requestCount(GoodsRoutes::batchModifyChildPath), 1);
}

// The rest of the upload depends on whether the server can answer the check, not on whether the
// lost batch was applied.
void UploadDetailTest::aChildBatchTheServerCannotTellOfHoldsBackTheRest_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("detailFails");
    QTest::addColumn<bool>("stops");
    // Silent past the limit: the check is not sent to it, and nothing new either.
    QTest::newRow("silent") << "late" << false << true;
    QTest::newRow("dropped, the detail fails") << "dropped" << true << true;
    // The server answers the check: it answers again, and the rest goes.
    QTest::newRow("dropped, the detail tells") << "dropped" << false << false;
}

void UploadDetailTest::aChildBatchTheServerCannotTellOfHoldsBackTheRest()
{
    QFETCH(QString, how);
    QFETCH(bool, detailFails);
    QFETCH(bool, stops);
    QJsonArray inList;
    QStringList codes;
    for (const QJsonValue &child : UploadFixture::serverChildren(m_code))
        codes << child.toObject().value("subCmCode").toString();
    // Filled up to twelve so that there is a second batch: entries 0 to 9 go out, while 10 and 11
    // are the ones that may be held back.
    for (int i = codes.size(); i < 12; ++i)
        codes << QStringLiteral("%1-%2").arg(m_code).arg(i);
    for (const QString &code : qAsConst(codes))
        inList.append(QJsonObject {{"productCode", code}, {"stock", "3"}});
    FakeMarket &fake = GoodsRoad::market();
    const int limitMs = 500;
    UploadFixture::loseAnswer(GoodsRoutes::batchModifyChildPath, m_code, how, detailFails, limitMs);
    Result result;
    bool reported = false;
    {
        UploadFixture::ShortLimitFor limit(GoodsRoutes::batchModifyChildPath, limitMs);
        // The sellPoint gives the main record a change of its own; without it no main request
        // would be due in any row, and its absence would prove nothing.
        reported = upload({{"productCode", m_code},
                           {"cmmdtyType", "01"},
                           {"sellPoint", "停下"},
                           {"inList", inList}},
                          &result);
    }
    // Done before the first check, so that a failing test leaves no scripted detail reply behind.
    fake.clearScriptedReplies(GoodsRoutes::detailPrefix + m_code);
    QVERIFY(reported);
    // Stopping leaves one batch sent and no main record; going on gives both batches and the main
    // record.
    QCOMPARE(fake.requestCount(GoodsRoutes::batchModifyChildPath), stops ? 1 : 2);
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), stops ? 0 : 1);
    if (!stops) {
        QVERIFY(result.outcome.first != CMUploadDetail::StoppedUnknown);
        return;
    }
    QCOMPARE(result.outcome,
             CMUploadOutcome(CMUploadDetail::StoppedUnknown, CMUploadCheck::unknownText()));
    // The batch sent is of unknown result; the children held back failed like the network.
    for (int i = 0; i < codes.size(); ++i)
        QCOMPARE(result.failures.value(codes.at(i)),
                 i < CMUploadDetail::ChildrenPerRequest ? CMUploadCheck::unknownText()
                                                        : CMUploadDetail::networkText());
}

// A request that cannot leave is answered as failed: no road waits for an answer that never
// comes, now that the request layer alone ends requests.
void UploadDetailTest::aRecordThatCannotLeaveEndsTheUpload()
{
    RefusingRoad *road = RefusingRoad::install();
    road->refusing = true;
    // Runs on every way out, including the early return of a failed QVERIFY, so later tests are
    // not left with a road that refuses.
    const auto restore = qScopeGuard([road] { road->refusing = false; });
    Result result;
    // The wait of 10 s is shorter than the usual limit of 30 s, so the result has to come from the
    // refusal itself and not from a timeout.
    QVERIFY(upload(
        {{"productCode", m_code}, {"cmmdtyType", "01"}, {"cmTitle", "发不出去"}}, &result, 10000));
    // The same outcome as after two network errors, though nothing reached the server.
    QCOMPARE(result.outcome, CMUploadOutcome(4, CMUploadDetail::networkText()));
    QCOMPARE(GoodsRoad::market().requestCount(GoodsRoutes::batchUpdatePath), 0);
}

// The refresh after an upload asks the server's record through the goods list: a record that
// cannot leave ends the refresh as a failure.
void UploadDetailTest::aRefreshWhoseRecordCannotLeaveEnds()
{
    RefusingRoad *road = RefusingRoad::install();
    // Starts from a new instance, so that no state of an earlier refresh plays a part.
    CMIncrementUpdate::deleteInstance();
    CMIncrementUpdate *refresh = CMIncrementUpdate::getInstance();
    QSignalSpy over(refresh, &CMIncrementUpdate::incrementUpdateOver);
    road->refusing = true;
    // The road is opened again first, then the refresh is removed, because cleanup waits until no
    // instance exists.
    const auto restore = qScopeGuard([road] {
        road->refusing = false;
        CMIncrementUpdate::deleteInstance();
    });
    // Called directly, without an upload before it, so that the refusal hits the refresh alone.
    refresh->setUpdateData({m_code}, {{{"productCode", m_code}, {"sellPoint", "发不出去"}}});
    QVERIFY(over.wait(10000));
    QCOMPARE(GoodsRoad::market().requestCount(GoodsRoutes::listPath), 0);
}

// The reply as a whole is accepted but has no entry for the commodity. That counts as success with
// an empty text, and the list request shows that the refresh has begun.
void UploadDetailTest::acceptedWithoutEntryStillRefreshes()
{
    GoodsRoad::market().uploads().scriptProduct(m_code, UploadRoutes::Outcome::omitted());
    Result result;
    QVERIFY(
        upload({{"productCode", m_code}, {"cmmdtyType", "01"}, {"sellPoint", "卖点"}}, &result));
    QCOMPARE(result.outcome, CMUploadOutcome(0, QString()));
    QVERIFY(GoodsRoad::market().waitForRequests(GoodsRoutes::listPath, 1, 15000));
}

void UploadDetailTest::idleInstanceTakesNoForeignAnswer()
{
    // Created but given no record, so it has no upload for which it could take an answer.
    CMUploadDetail *detail = CMUploadDetail::getInstance();
    QSignalSpy results(detail, &CMUploadDetail::uploadResult);
    // The batch upload's requests and their answers pass by an instance that was not started.
    GoodsRoad::api()->testApi(
        QStringLiteral("batchUpdateMainProduct"),
        QList<QMap<QString, QVariant>> {{{"productCode", m_code}, {"cmTitle", "批量"}}});
    GoodsRoad::api()->testApi(QStringLiteral("batchModifyChildCm"),
                              QList<QMap<QString, QVariant>> {{{"productCode", "C1"}}});
    FakeMarket &fake = GoodsRoad::market();
    QVERIFY(fake.waitForRequests(GoodsRoutes::batchModifyChildPath, 1, 10000));
    QVERIFY(!results.wait(1500));
    // The same instance still stands: a finished upload would have replaced it.
    QCOMPARE(CMUploadDetail::getInstance(), detail);
    QVERIFY(!CMIncrementUpdate::exists());
}

void UploadDetailTest::mainAnswerDuringChildrenIsNotTaken()
{
    const QString child
        = UploadFixture::serverChildren(m_code).first().toObject().value("subCmCode").toString();
    FakeMarket &fake = GoodsRoad::market();
    // The child's answer is held back for 2000 ms, which leaves time for the other main answer to
    // arrive in between.
    fake.uploads().scriptChild(child, UploadRoutes::Outcome::slow(2000), 1);
    const QString other = UploadFixture::shopProducts(false, 1).first();
    // The other commodity is refused with a text of its own. If the uploader took that answer as
    // its own, the outcome would be a refusal instead of the success expected below.
    fake.uploads().scriptProduct(other, UploadRoutes::Outcome::refused("别人的"));
    CMUploadDetail *detail = CMUploadDetail::getInstance();
    QSignalSpy results(detail, &CMUploadDetail::uploadResult);
    QJsonObject record {
        {"productCode", m_code},
        {"cmTitle", "主"},
        {"sellPoint", "卖"},
        {"inList", QJsonArray {QJsonObject {{"productCode", child}, {"price", "1.00"}}}}};
    // Needs a named record instead of a temporary one, because the call changes it.
    detail->setUploadData(record);
    QVERIFY(!record.contains("inList")); // the caller's record gives up its children
    QVERIFY(fake.waitForRequests(GoodsRoutes::batchModifyChildPath, 1, 10000));
    // Someone else's main update is answered while the children are under way.
    GoodsRoad::api()->testApi(QStringLiteral("batchUpdateMainProduct"),
                              QList<QMap<QString, QVariant>> {{{"productCode", other}}});
    QVERIFY(results.wait(20000));
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().at(1).value<CMUploadOutcome>(),
             CMUploadOutcome(0, QStringLiteral("上传成功")));
    // One request belongs to the other commodity and one to this upload, so its own main record
    // was still sent after the children.
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 2);
}

TORAVI_TEST_CLASS(UploadDetailTest)
#include "UploadDetailTest.moc"
