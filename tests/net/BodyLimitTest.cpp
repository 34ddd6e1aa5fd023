#include "net/BodyLimit.h"
#include "FakeMarket.h"
#include "net/LimitedAccessManager.h"
#include "net/RequestTimeLimit.h"
#include "tests/support/TestSupport.h"

#include <QNetworkReply>
#include <QScopeGuard>
#include <QSignalSpy>

#include <memory>

namespace {

const qint64 kCap = 256 * 1024;
// The most a body without a cap of its own may have here.
const qint64 kCeiling = 1024 * 1024;

// Bytes that differ along the body, so that a piece lost or repeated shows.
QByteArray pattern(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char('a' + i % 23 + (i / 4093) % 3);
    return bytes;
}

// What a road took of one reply: the bytes it read, and the most Qt said had arrived.
struct Intake
{
    QByteArray body;
    qint64 arrived = 0;
};

} // namespace

class BodyLimitTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void bodyPastItsCapStopsWithinAChunkOfIt_data();
    void bodyPastItsCapStopsWithinAChunkOfIt();
    void wholeBodiesArriveWhole_data();
    void wholeBodiesArriveWhole();

private:
    // Sent through the program's manager as an ordinary road sends it; the road reads at every
    // readyRead when asItArrives, else once at finished().
    QNetworkReply *
    send(const QString &path, qint64 cap, bool post, bool asItArrives, bool redirected, Intake &in);

    FakeMarket m_market;
    LimitedAccessManager m_manager;
};

void BodyLimitTest::initTestCase()
{
    QVERIFY(m_market.start());
}

void BodyLimitTest::cleanup()
{
    BodyLimit::setCeiling(-1);
    m_market.clearScriptedReplies();
}

QNetworkReply *BodyLimitTest::send(
    const QString &path, qint64 cap, bool post, bool asItArrives, bool redirected, Intake &in)
{
    QNetworkRequest request(QUrl(m_market.url(path)));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         redirected ? QNetworkRequest::NoLessSafeRedirectPolicy
                                    : QNetworkRequest::ManualRedirectPolicy);
    if (cap != -1)
        BodyLimit::setCap(request, cap);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain"));
    QNetworkReply *reply
        = post ? m_manager.post(request, QByteArrayLiteral("a=1")) : m_manager.get(request);
    if (asItArrives) {
        BodyLimit::readInChunks(reply);
        connect(reply, &QNetworkReply::readyRead, reply, [reply, &in] {
            if (reply->isOpen())
                in.body += reply->readAll();
        });
    }
    connect(reply, &QNetworkReply::downloadProgress, reply, [&in](qint64 received, qint64) {
        in.arrived = qMax(in.arrived, received);
    });
    connect(reply, &QNetworkReply::finished, reply, [reply, &in] {
        if (reply->isOpen())
            in.body += reply->readAll();
    });
    return reply;
}

void BodyLimitTest::bodyPastItsCapStopsWithinAChunkOfIt_data()
{
    QTest::addColumn<bool>("post");
    QTest::addColumn<bool>("asItArrives");
    QTest::addColumn<bool>("redirected"); // by Qt's own redirect policy
    QTest::addColumn<qint64>("cap"); // -1: none given
    QTest::addColumn<qint64>("limit");
    QTest::newRow("GET read at its end") << false << false << false << kCap << kCap;
    QTest::newRow("GET read as it arrives") << false << true << false << kCap << kCap;
    QTest::newRow("POST read at its end") << true << false << false << kCap << kCap;
    QTest::newRow("GET redirected by Qt") << false << false << true << kCap << kCap;
    // The default cap, held to the ceiling here.
    QTest::newRow("GET with no cap of its own")
        << false << false << false << qint64(-1) << kCeiling;
    // The whole default cap, as an endless goods page meets it: ended there, not by the
    // low-speed rule once Qt stopped reading.
    QTest::newRow("GET at the default cap itself")
        << false << false << false << qint64(-1) << BodyLimit::DefaultCap;
}

void BodyLimitTest::bodyPastItsCapStopsWithinAChunkOfIt()
{
    QFETCH(bool, post);
    QFETCH(bool, asItArrives);
    QFETCH(bool, redirected);
    QFETCH(qint64, cap);
    QFETCH(qint64, limit);
    if (limit != BodyLimit::DefaultCap)
        BodyLimit::setCeiling(kCeiling);
    const QString endless = QStringLiteral("/t/body-endless");
    m_market.setAlwaysReply(endless,
                            FakeReply::endlessBody(QByteArray(16 * 1024, 'x'), "text/plain"));
    const QString path = redirected ? QStringLiteral("/t/body-redirect") : endless;
    if (redirected)
        m_market.setAlwaysReply(path, FakeReply::redirect(m_market.url(endless)));
    Intake in;
    QNetworkReply *reply = send(path, cap, post, asItArrives, redirected, in);
    const auto done = qScopeGuard([reply] { delete reply; });
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // Well within the low-speed rule's interval.
    QVERIFY(finished.wait(10000));
    QVERIFY(!RequestTimeLimit::timedOut(reply));
    QCOMPARE(reply->error(), QNetworkReply::UnknownContentError);
    QCOMPARE(reply->errorString(), BodyLimit::failureText());
    QCOMPARE(BodyLimit::verdict(reply), BodyLimit::Verdict::TooLarge);
    // What arrived stays within one chunk past the limit: as the limit counted it, as Qt told
    // of it and as the road read it.
    const qint64 most = limit + BodyLimit::ChunkBytes;
    const QByteArray counts = QByteArray::number(BodyLimit::received(reply)) + " counted, "
        + QByteArray::number(in.arrived) + " told, " + QByteArray::number(in.body.size()) + " read";
    QVERIFY2(BodyLimit::received(reply) > limit, counts);
    QVERIFY2(BodyLimit::received(reply) <= most, counts);
    QVERIFY2(in.arrived <= most, counts);
    QVERIFY2(in.body.size() <= most, counts);
    if (asItArrives)
        QVERIFY2(in.body.size() > limit - BodyLimit::ChunkBytes, counts);
}

void BodyLimitTest::wholeBodiesArriveWhole_data()
{
    QTest::addColumn<bool>("post");
    QTest::addColumn<bool>("asItArrives");
    QTest::addColumn<qint64>("cap"); // -1: none given
    QTest::addColumn<FakeReply>("reply");
    const QByteArray large = pattern(3 * 1024 * 1024);
    FakeReply atTheCap = FakeReply::raw(pattern(kCap), "text/plain");
    atTheCap.chunked = true;
    atTheCap.chunkBytes = 16 * 1024;
    const FakeReply withLength = FakeReply::raw(large, "text/plain");
    FakeReply inPieces = withLength;
    inPieces.chunkBytes = 64 * 1024;
    inPieces.chunked = true;
    QTest::newRow("GET read at its end, the cap exactly, no length")
        << false << false << kCap << atTheCap;
    QTest::newRow("GET read at its end, 3 MiB under the default cap")
        << false << false << qint64(-1) << withLength;
    QTest::newRow("GET read at its end, 3 MiB in pieces")
        << false << false << qint64(-1) << inPieces;
    QTest::newRow("GET read as it arrives, 3 MiB in pieces")
        << false << true << qint64(-1) << inPieces;
    QTest::newRow("POST read at its end, 3 MiB") << true << false << qint64(-1) << withLength;
}

void BodyLimitTest::wholeBodiesArriveWhole()
{
    QFETCH(bool, post);
    QFETCH(bool, asItArrives);
    QFETCH(qint64, cap);
    QFETCH(FakeReply, reply);
    const QString path = QStringLiteral("/t/body-whole");
    m_market.setAlwaysReply(path, reply);
    Intake in;
    QNetworkReply *sent = send(path, cap, post, asItArrives, false, in);
    const auto done = qScopeGuard([sent] { delete sent; });
    QSignalSpy finished(sent, &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    QCOMPARE(sent->error(), QNetworkReply::NoError);
    QCOMPARE(BodyLimit::verdict(sent), BodyLimit::Verdict::Whole);
    QCOMPARE(in.body.size(), reply.body.size());
    QVERIFY(in.body == reply.body);
}

TORAVI_TEST_CLASS(BodyLimitTest)
#include "BodyLimitTest.moc"
