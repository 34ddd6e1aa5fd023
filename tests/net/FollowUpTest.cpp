#include "net/FollowUp.h"
#include "ReplyRoadFixture.h"
#include "net/KeyedAnswer.h"
#include "net/RequestTimeLimit.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <memory>

namespace {
const int kShortLimit = 300;

struct Heard
{
    int count = 0;
    KeyedAnswer::Reply last;
};

KeyedAnswer::Continuation recorder(const std::shared_ptr<Heard> &heard)
{
    return [heard](const KeyedAnswer::Reply &reply) {
        ++heard->count;
        heard->last = reply;
    };
}

QString address(const QString &path)
{
    return ReplyRoadFixture::production(path).toString();
}
} // namespace

// A read that asks after a request the time limit ended gets only what is left of that wait.
class FollowUpTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(road.start()); }
    void init()
    {
        road.reset();
        FollowUp::reset();
        road.market.setAlwaysReply(kSilent, FakeReply::held());
        road.market.setAlwaysReply(kCheck, FakeReply::raw("{\"ret\":\"Y\"}", "application/json"));
        road.market.setAlwaysReply(kOther, FakeReply::raw("other", "text/plain"));
    }
    void cleanup()
    {
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
        road.market.releaseHeld();
        FollowUp::reset();
    }

    void aFollowUpAfterATimeOutIsNotSentUntilTheHostAnswersAgain();
    void aQuickFailureHoldsNoFollowUpBack();

private:
    // Waits for the keyed reply of path; false when none came.
    static bool ask(const QString &path, bool followUp, const std::shared_ptr<Heard> &heard)
    {
        QObject context;
        const QString key = followUp
            ? KeyedAnswer::followUp(address(path), &context, recorder(heard))
            : KeyedAnswer::get(address(path), &context, recorder(heard));
        return !key.isEmpty()
            && TestSupport::waitUntil([&heard] { return heard->count > 0; }, 8000);
    }

    static inline const QString kSilent = QStringLiteral("/t/follow/silent");
    static inline const QString kCheck = QStringLiteral("/t/follow/check");
    static inline const QString kOther = QStringLiteral("/t/follow/other");
    ReplyRoadFixture road;
};

void FollowUpTest::aFollowUpAfterATimeOutIsNotSentUntilTheHostAnswersAgain()
{
    RequestTimeLimit::setInterval(kShortLimit);
    auto silent = std::make_shared<Heard>();
    QVERIFY(ask(kSilent, false, silent));
    QVERIFY(silent->last.timedOut());

    // The check after it ends at once as a time-out of its own, and nothing reaches the server.
    auto check = std::make_shared<Heard>();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(ask(kCheck, true, check));
    QVERIFY2(clock.elapsed() < kShortLimit / 2, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(check->last.timedOut());
    QVERIFY(check->last.unanswered());
    QCOMPARE(check->last.error, RequestTimeLimit::failureText());
    QCOMPARE(road.market.requestCount(kCheck), 0);

    // No offline flag: a request that is no follow-up goes, and its answer lets checks go again.
    auto other = std::make_shared<Heard>();
    QVERIFY(ask(kOther, false, other));
    QVERIFY(other->last.ok);
    auto again = std::make_shared<Heard>();
    QVERIFY(ask(kCheck, true, again));
    QVERIFY(again->last.ok);
    QCOMPARE(road.market.requestCount(kCheck), 1);
}

void FollowUpTest::aQuickFailureHoldsNoFollowUpBack()
{
    // Qt sends a dropped read once more by itself.
    road.market.queueReply(kOther, FakeReply::dropped(), 2);
    auto dropped = std::make_shared<Heard>();
    QVERIFY(ask(kOther, false, dropped));
    QVERIFY(!dropped->last.ok);
    auto check = std::make_shared<Heard>();
    QVERIFY(ask(kCheck, true, check));
    QVERIFY(check->last.ok);
    QCOMPARE(road.market.requestCount(kCheck), 1);
}

TORAVI_TEST_CLASS(FollowUpTest)
#include "FollowUpTest.moc"
