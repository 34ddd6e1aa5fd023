/*
 * Drives the CommonMethod singleton and checks its results, the signals it emits, the files it
 * writes and the requests that reach a fake HTTP server. initTestCase() sets the production base
 * path first and only then points TORAVI_SERVER_OVERRIDE at the fake, so tests use platform
 * addresses while their requests arrive at m_market. init() empties the server's record before
 * each test, which lets the tests count requests from zero. Sending is asynchronous, so tests wait
 * for the expected number of requests before they look at them. The stored user in CommonData is
 * shared, and tests that depend on it set it themselves.
 */
#include "app/CommonMethod.h"
#include "FakeMarket.h"
#include "RsaKeyPair.h"
#include "app/CommonData.h"
#include "app/RequestRoad.h"
#include "net/NetWorkProc.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QUrlQuery>

#include <algorithm>

namespace {

// The HTTP tests share this one path, so their request counts hold only because init() clears the
// record between them.
const QString kEchoPath = QStringLiteral("/zorpweb/contract/pc/echo.action");

// A notice link as the platform signs it.
QString noticeLink(const QString &noticeId,
                   const QString &inner,
                   const QString &status,
                   QString signature = QString())
{
    // Null and empty differ here: the default argument is null and gets a computed signature,
    // while a caller passing "" gets an empty but non-null string that goes into the link as it
    // is.
    if (signature.isNull()) {
        // The plain values are signed, before any percent-encoding: they are joined without
        // separators, turned into UTF-8, then Base64, and the MD5 of that text is written as
        // lower-case hex. For notice 7 with status 1 the text is "7", the inner address and "1" in
        // a row.
        const QByteArray text = (noticeId + inner + status).toUtf8().toBase64();
        signature
            = QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
    }
    QUrl url(QStringLiteral("https://mer.toravi.example/zorpweb/showNotice.htm"));
    QUrlQuery query;
    // Values are percent-encoded before they enter the query. The inner address has its own
    // "?id=7&x=1", and a bare "&" there would end the url item early and make x an item of the
    // outer link.
    query.addQueryItem(QStringLiteral("noticeId"),
                       QString::fromLatin1(QUrl::toPercentEncoding(noticeId)));
    query.addQueryItem(QStringLiteral("url"), QString::fromLatin1(QUrl::toPercentEncoding(inner)));
    query.addQueryItem(QStringLiteral("status"), status);
    query.addQueryItem(QStringLiteral("signature"), signature);
    url.setQuery(query);
    // The fully encoded form keeps those escapes; a decoded form could bring the separators back.
    return url.toString(QUrl::FullyEncoded);
}

// Prepares the launcher file for one case. With withKey false the nowDir key is absent altogether,
// which is a different case from a key with an empty value.
void writeLauncher(const QString &value, bool withKey)
{
    const QString file = CommonMethod::mireloLauncherFile();
    // Starting without a file keeps keys of an earlier row out of this one.
    QFile::remove(file);
    // QSettings writes its changes out when it is destroyed at the end of the function, so the
    // file is complete when the caller goes on.
    QSettings settings(file, QSettings::IniFormat);
    // A neighbour key that the correction has no business changing; launcherFolderIsCorrected()
    // looks for it afterwards.
    settings.setValue(QStringLiteral("config/other"), QStringLiteral("keep"));
    if (withKey)
        settings.setValue(QStringLiteral("config/nowDir"), value);
}

// Opens the settings anew for each read. A missing key and an empty value both come back as an
// empty string.
QString readLauncher(const QString &key)
{
    QSettings settings(CommonMethod::mireloLauncherFile(), QSettings::IniFormat);
    return settings.value(key).toString();
}

} // namespace

class CommonMethodTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tabRequestsCarryKindAndText();
    void workerThreadsAreCreatedOnceAndRun();
    void customPathCreatesEveryLevelOnce();
    void colourTextBecomesRgba_data();
    void colourTextBecomesRgba();
    void launcherFolderIsCorrected_data();
    void launcherFolderIsCorrected();
    void launcherFolderFallsBackToOldDefault();
    void noticeLinks_data();
    void noticeLinks();
    void shopDisplayFollowsSupplierType_data();
    void shopDisplayFollowsSupplierType();
    void unsupportedTypeHasItsHint();
    void keysealEncryptsForThePublicKey();
    void keyedRequestsGetTheirOwnKeys();
    void routedPostFromLogicThreadIsSentOnce();
    void routedGetKeepsEncodedQuery();
    void fileIsPostedOnlyWhenReadable();
    void uploadProgressIsRelayedUntilTheReplyEnds();

private:
    // One server for the whole class: started in initTestCase(), stopped in cleanupTestCase().
    FakeMarket m_market;
    // Removed with its contents when the test object is destroyed, so files made below it need no
    // clean-up of their own.
    QTemporaryDir m_dir;
};

void CommonMethodTest::initTestCase()
{
    CommonData::getInstance();
    // The shared helpers send through the HTTP client once it exists, as at start-up.
    QCOMPARE(RequestRoad::current(), static_cast<RequestRoad *>(NetWorkProc::getInstance()));
    // QSignalSpy can record the QNetworkRequest argument of HttpPost, and a queued connection can
    // carry it, only when the type is known to the meta-type system.
    qRegisterMetaType<QNetworkRequest>();
    QVERIFY(m_dir.isValid());
    QVERIFY(m_market.start());
    // Requests are built on the production https base and then pointed at the fake; an earlier
    // test may have left the base of another server behind.
    qunsetenv("TORAVI_SERVER_OVERRIDE");
    CommonData::getInstance()->setBasePath();
    QVERIFY(CommonData::getInstance()->getBasepath(true).startsWith(QLatin1String("https://")));
    qputenv("TORAVI_SERVER_OVERRIDE", m_market.baseUrl().toUtf8());
    m_market.setHandler(
        "*", kEchoPath, [](const FakeRequest &) { return FakeReply::contractOk(); });
    // If the singleton does not exist yet, it is created here and so belongs to this thread.
    // routedPostFromLogicThreadIsSentOnce() expects its signal on the application's thread.
    CommonMethod::getInstance();
}

// Qt Test calls this before each test function and also before each data row.
void CommonMethodTest::init()
{
    m_market.clearRequests();
    m_market.clearScriptedReplies();
}

// The override is removed along with the server, so test classes that run later in this process do
// not send to an address where nothing listens.
void CommonMethodTest::cleanupTestCase()
{
    m_market.stop();
    qunsetenv("TORAVI_SERVER_OVERRIDE");
}

void CommonMethodTest::tabRequestsCarryKindAndText()
{
    CommonMethod *method = CommonMethod::getInstance();
    QSignalSpy spy(method, &CommonMethod::addTabPage);
    // This overload takes a title and an address. The signal carries PageWeb and the address,
    // whatever the title says.
    method->addNewTabPage(QStringLiteral("任意标题"),
                          QStringLiteral("https://mer.toravi.example/x"));
    method->addNewTabPage(PageTrade, QStringLiteral("filter"));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<pageType>(), PageWeb);
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("https://mer.toravi.example/x"));
    QCOMPARE(spy.at(1).at(0).value<pageType>(), PageTrade);
    QCOMPARE(spy.at(1).at(1).toString(), QStringLiteral("filter"));
    // Pins the numeric values: a page type inserted ahead of these two would shift them and fail
    // here.
    QCOMPARE(int(PageWeb), 6);
    QCOMPARE(int(PageDownload), 8);
}

void CommonMethodTest::workerThreadsAreCreatedOnceAndRun()
{
    QThread *logic = CommonMethod::getLogicThread();
    QCOMPARE(CommonMethod::getLogicThread(), logic);
    // QTRY_VERIFY keeps polling while events are processed, so the result does not hang on how
    // quickly the thread starts.
    QTRY_VERIFY(logic->isRunning());
    QThread *database = CommonMethod::getDatabaseThread();
    QCOMPARE(CommonMethod::getDatabaseThread(), database);
    QVERIFY(database != logic);
    QTRY_VERIFY(database->isRunning());
}

void CommonMethodTest::customPathCreatesEveryLevelOnce()
{
    const QString base = m_dir.path() + QStringLiteral("/base");
    // The base folder is made by the test; createCustomPath() is then asked only for the levels
    // below it.
    QVERIFY(QDir().mkpath(base));
    CommonMethod *method = CommonMethod::getInstance();
    const QString path
        = method->createCustomPath({QStringLiteral("one"), QStringLiteral("二")}, base);
    QCOMPARE(path, base + QStringLiteral("/one/二"));
    QVERIFY(QFileInfo(base + QStringLiteral("/one")).isDir());
    QVERIFY(QFileInfo(path).isDir());
    // The marker tells an untouched folder from one that was deleted and made again: the second
    // call must return the same path with the file still inside.
    QFile marker(path + QStringLiteral("/marker"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    QCOMPARE(method->createCustomPath({QStringLiteral("one"), QStringLiteral("二")}, base), path);
    QVERIFY(QFile::exists(path + QStringLiteral("/marker")));
}

void CommonMethodTest::colourTextBecomesRgba_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("alpha");
    QTest::addColumn<QString>("rgba");
    QTest::newRow("white") << "#ffffff"
                           << "0"
                           << "rgba(255, 255, 255, 0)";
    QTest::newRow("upper case") << "#FFFFFF"
                                << "0"
                                << "rgba(255, 255, 255, 0)";
    // Each pair of hex digits becomes one decimal number: 1a is 26, 2B is 43 and 3c is 60. The
    // alpha text is passed on unchanged, so "0.5" stays "0.5".
    QTest::newRow("mixed") << "#1a2B3c"
                           << "0.5"
                           << "rgba(26, 43, 60, 0.5)";
    QTest::newRow("black") << "#000000"
                           << "1"
                           << "rgba(0, 0, 0, 1)";
}

void CommonMethodTest::colourTextBecomesRgba()
{
    QFETCH(QString, colour);
    QFETCH(QString, alpha);
    QFETCH(QString, rgba);
    QCOMPARE(CommonMethod::getInstance()->transColorHexToRgba(colour, alpha), rgba);
    // Empty text counts as zero and is not an error.
    QCOMPARE(CommonMethod::getInstance()->hexToInt(QString()), 0);
}

void CommonMethodTest::launcherFolderIsCorrected_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("old default") << true << true << "vmmq_4020"
                                 << "vmmq_5040";
    // The value need not equal the old default: a name with vmmq_ in the middle and another number
    // is replaced too.
    QTest::newRow("other old folder") << true << true << "x_vmmq_4999"
                                      << "vmmq_5040";
    QTest::newRow("current folder stays") << true << true << "vmmq_5040"
                                          << "vmmq_5040";
    QTest::newRow("own folder stays") << true << true << "my_client"
                                      << "my_client";
    // The match is case-sensitive, so the capitals make this count as the user's own folder, which
    // stays.
    QTest::newRow("case counts") << true << true << "VMMQ_4020"
                                 << "VMMQ_4020";
    QTest::newRow("empty value") << true << true << ""
                                 << "vmmq_5040";
    QTest::newRow("key missing") << true << false << ""
                                 << "vmmq_5040";
    // Without a file the withKey column has no effect. setMireloDir() has to create the file,
    // since the value is read back from it afterwards.
    QTest::newRow("file missing") << false << false << ""
                                  << "vmmq_5040";
}

void CommonMethodTest::launcherFolderIsCorrected()
{
    QFETCH(bool, withFile);
    QFETCH(bool, withKey);
    QFETCH(QString, before);
    QFETCH(QString, after);

    const QString file = CommonMethod::mireloLauncherFile();
    QCOMPARE(file, TestSupport::home() + QStringLiteral("/mirelo-pc-client/config/launcher.ini"));
    if (withFile) {
        writeLauncher(before, withKey);
    } else {
        QFile::remove(file);
        QVERIFY(!QFile::exists(file));
    }

    // setMireloDir() corrects the stored value and mireloDir() reports it, so both the file and
    // the getter are compared with the same expectation.
    CommonMethod::getInstance()->setMireloDir();
    QCOMPARE(readLauncher(QStringLiteral("config/nowDir")), after);
    QCOMPARE(CommonMethod::getInstance()->mireloDir(), after);
    // Only writeLauncher() puts this key in the file, so there is nothing to look for in the row
    // without one.
    if (withFile)
        QCOMPARE(readLauncher(QStringLiteral("config/other")), QStringLiteral("keep"));
    // The client's own file: still plain INI with its [config] group.
    QVERIFY(TestSupport::readFile(file).contains(QStringLiteral("[config]")));
}

// Here setMireloDir() is not called. Reading alone falls back to vmmq_4020 for an empty value and
// for a missing file, whereas the correction above writes vmmq_5040 in the same two cases.
void CommonMethodTest::launcherFolderFallsBackToOldDefault()
{
    writeLauncher(QString(), true);
    QCOMPARE(CommonMethod::getInstance()->mireloDir(), QStringLiteral("vmmq_4020"));
    QFile::remove(CommonMethod::mireloLauncherFile());
    QCOMPARE(CommonMethod::getInstance()->mireloDir(), QStringLiteral("vmmq_4020"));
}

void CommonMethodTest::noticeLinks_data()
{
    QTest::addColumn<QString>("link");
    // The two results are independent: signedOk is about the signature alone, while opened is the
    // address that may be shown, or empty. A correctly signed link can therefore still open
    // nothing.
    QTest::addColumn<bool>("signedOk");
    QTest::addColumn<QString>("opened");

    const QString inner = QStringLiteral("https://mer.toravi.example/notice/detail.htm?id=7&x=1");
    // The Chinese notice id makes the UTF-8 step of the signature matter, which a plain number
    // would not.
    QTest::newRow("signed platform page")
        << noticeLink(QStringLiteral("公告7"), inner, QStringLiteral("1")) << true << inner;
    // The signature still covers status 1, so the digest computed for status 2 no longer matches.
    QString changed = noticeLink(QStringLiteral("7"), inner, QStringLiteral("1"));
    changed.replace(QStringLiteral("status=1"), QStringLiteral("status=2"));
    QTest::newRow("status changed after signing") << changed << false << QString();
    // The right digest with its letters in capitals; the comparison is case-sensitive, so it does
    // not count as signed.
    const QString upper = QString::fromLatin1(
        QCryptographicHash::hash(
            (QStringLiteral("7") + inner + QStringLiteral("1")).toUtf8().toBase64(),
            QCryptographicHash::Md5)
            .toHex()
            .toUpper());
    QTest::newRow("digest in capitals")
        << noticeLink(QStringLiteral("7"), inner, QStringLiteral("1"), upper) << false << QString();
    QTest::newRow("unsigned") << noticeLink(QStringLiteral("7"), inner, QStringLiteral("1"), "")
                              << false << QString();
    QTest::newRow("signed foreign page")
        << noticeLink(QStringLiteral("7"), QStringLiteral("https://elsewhere.example/p"), "1")
        << true << QString();
    // This host begins with the platform's domain but belongs to evil.test, so the check has to
    // look at how the host ends and not merely for the domain somewhere in it.
    QTest::newRow("signed look-alike host") << noticeLink(
        QStringLiteral("7"), QStringLiteral("https://toravi.example.evil.test/p"), "1")
                                            << true << QString();
    // The host is the platform's, so the http scheme alone is what rules this page out.
    QTest::newRow("signed plain http page")
        << noticeLink(QStringLiteral("7"), QStringLiteral("http://mer.toravi.example/p"), "1")
        << true << QString();
    QTest::newRow("signed script")
        << noticeLink(QStringLiteral("7"), QStringLiteral("javascript:alert(1)"), "1") << true
        << QString();
    // The path is not part of the signed text, so the link stays validly signed after the rename.
    // It opens nothing because it no longer names the notice page.
    QString noNotice = noticeLink(QStringLiteral("7"), inner, QStringLiteral("1"));
    noNotice.replace(QStringLiteral("showNotice"), QStringLiteral("showOther"));
    QTest::newRow("not a notice link") << noNotice << true << QString();
}

void CommonMethodTest::noticeLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, signedOk);
    QFETCH(QString, opened);
    CommonMethod *method = CommonMethod::getInstance();
    QCOMPARE(method->checkUrlValidty(QUrl(link)), signedOk);
    QCOMPARE(method->getAnounceUrl(link), opened);
}

void CommonMethodTest::shopDisplayFollowsSupplierType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("shopShown");
    QTest::addColumn<int>("userType");
    QTest::newRow("C") << "C" << true << 1;
    // Shop display and supplier type follow two separate sets: G is only in the second, SS only in
    // the first, C and LP are in both.
    QTest::newRow("G is known but no shop") << "G" << false << 1;
    QTest::newRow("SS shows the shop but is no supplier type") << "SS" << true << -1;
    QTest::newRow("LP") << "LP" << true << 1;
    QTest::newRow("unknown") << "Q" << false << -1;
    QTest::newRow("empty") << "" << false << -1;
}

void CommonMethodTest::shopDisplayFollowsSupplierType()
{
    QFETCH(QString, type);
    QFETCH(bool, shopShown);
    QFETCH(int, userType);
    // Starts from the stored user, so the fields not set below keep their values.
    userinfo_t info = CommonData::getInstance()->getUserInfo();
    // setUserInfo() also makes the account's folder, so the user needs a name that can serve as
    // one.
    info.userName = QStringLiteral("method_test");
    info.supplierType = type;
    CommonData::getInstance()->setUserInfo(info);
    CommonMethod *method = CommonMethod::getInstance();
    QCOMPARE(method->isShopShow(), shopShown);
    // isShopShow() takes the type from the stored user, while getUserType() is given it as an
    // argument.
    QCOMPARE(method->getUserType(type), userType);
}

void CommonMethodTest::unsupportedTypeHasItsHint()
{
    userinfo_t info = CommonData::getInstance()->getUserInfo();
    info.userName = QStringLiteral("method_test");
    info.supplierType = QStringLiteral("Q");
    CommonData::getInstance()->setUserInfo(info);
    // A starting text that is neither the hint nor empty, so the comparison shows that the call
    // replaced it.
    QString text = QStringLiteral("before");
    QCOMPARE(CommonMethod::getInstance()->getMainpageOp(text), 0);
    QCOMPARE(text, QStringLiteral("不支持的用户类型"));

    info.supplierType = QStringLiteral("LP");
    CommonData::getInstance()->setUserInfo(info);
    // The text still holds the hint from the first call; a supported type must return 1 and also
    // clear it.
    QCOMPARE(CommonMethod::getInstance()->mainpageOpProc(text), 1);
    QCOMPARE(text, QString());
}

void CommonMethodTest::keysealEncryptsForThePublicKey()
{
    RsaKeyPair keys(1024);
    QVERIFY(keys.isValid());
    CommonMethod *method = CommonMethod::getInstance();
    // The Chinese characters, the space and the plus sign show whether the text survives encoding
    // on the way in and out.
    const QString secret = method->keysealStr(keys.publicKeyBody(), QStringLiteral("密码 pass+1"));
    QVERIFY(!secret.isEmpty());
    // The result is checked by decrypting with the private key, so the test does not depend on
    // what the encrypted text looks like.
    QCOMPARE(keys.decrypt(secret), QStringLiteral("密码 pass+1"));
    // A key that cannot be read gives an empty string, which callers can test for.
    QCOMPARE(method->keysealStr(QStringLiteral("not a key"), QStringLiteral("x")), QString());
}

void CommonMethodTest::keyedRequestsGetTheirOwnKeys()
{
    CommonMethod *method = CommonMethod::getInstance();
    const QString url = QStringLiteral("https://mer.toravi.example") + kEchoPath;
    const QString first = method->sendReq(url);
    const QString second = method->sendReq(url);
    QVERIFY(!first.isEmpty());
    // Two requests to the same address get different keys, so the key and not the address tells
    // them apart.
    QVERIFY(first != second);
    bool isNumber = false;
    first.toLongLong(&isNumber);
    QVERIFY(isNumber);
    const QString posted = method->postReq(url, QByteArrayLiteral("{\"a\":1}"));
    QVERIFY(!posted.isEmpty());
    // Two GETs and one POST are on their way, and all three must have arrived before their headers
    // are compared.
    QVERIFY(m_market.waitForRequests(kEchoPath, 3));
    const QList<FakeRequest> requests = m_market.requestsTo(kEchoPath);
    // Requests may arrive in another order than they were sent, so they are told apart by method
    // and counted instead of being picked by position.
    int gets = 0;
    for (const FakeRequest &request : requests) {
        QCOMPARE(request.header("appName"), QByteArray("zorp"));
        if (request.method == "GET") {
            ++gets;
            QCOMPARE(request.header("Content-Type"),
                     QByteArray("application/x-www-form-urlencoded"));
        } else {
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(request.body, QByteArray("{\"a\":1}"));
        }
    }
    QCOMPARE(gets, 2);
}

void CommonMethodTest::routedPostFromLogicThreadIsSentOnce()
{
    CommonMethod *method = CommonMethod::getInstance();
    QThread *logic = CommonMethod::getLogicThread();

    // An API object of the logic thread asks through its own signal, as the routed road does.
    class Requester : public QObject
    {
    public:
        void ask(const QString &url, const QByteArray &body)
        {
            // Queues the call to the singleton's own thread, so postData() does not run on the
            // logic thread that asked for it.
            QMetaObject::invokeMethod(
                CommonMethod::getInstance(),
                [url, body] { CommonMethod::getInstance()->postData(url, body); },
                Qt::QueuedConnection);
        }
    };
    Requester requester;
    requester.moveToThread(logic);

    QList<QThread *> sentOn;
    connect(
        method,
        &CommonMethod::HttpPost,
        this,
        [&sentOn](const QNetworkRequest &, const QByteArray &, bool) {
            // The direct connection runs this lambda on whichever thread emits the signal, so it
            // records the emitting thread. A default connection would move the call to the test's
            // own thread and hide the difference.
            sentOn.append(QThread::currentThread());
        },
        Qt::DirectConnection);

    const QString url = QStringLiteral("https://mer.toravi.example") + kEchoPath;
    // Queued to the requester, which now lives on the logic thread, so ask() really starts there.
    QMetaObject::invokeMethod(
        &requester,
        [&requester, url] { requester.ask(url, QByteArrayLiteral("{\"b\":2}")); },
        Qt::QueuedConnection);
    QVERIFY(m_market.waitForRequests(kEchoPath, 1));
    QCOMPARE(sentOn.size(), 1);
    QCOMPARE(sentOn.first(), qApp->thread());
    QCOMPARE(m_market.requestCount(kEchoPath), 1);
    QCOMPARE(m_market.lastRequest(kEchoPath).method, QByteArray("POST"));
    QCOMPARE(m_market.lastRequest(kEchoPath).body, QByteArray("{\"b\":2}"));
    // The lambda holds a reference to the local list, while the singleton and the test object live
    // on, so the connection has to end before this function returns.
    disconnect(method, &CommonMethod::HttpPost, this, nullptr);
    // An object can be moved away only from the thread it lives in, so the move runs on the logic
    // thread. The blocking call makes sure it has happened before the requester on this stack is
    // destroyed.
    QMetaObject::invokeMethod(
        &requester,
        [&requester] { requester.moveToThread(qApp->thread()); },
        Qt::BlockingQueuedConnection);
}

void CommonMethodTest::routedGetKeepsEncodedQuery()
{
    // Characters that carry meaning in a query, plus a space and a Chinese one. Encoded twice they
    // would arrive changed; decoded too early they would split the value.
    const QString value = QStringLiteral("a+b&c=d 中");
    CommonMethod::getInstance()->sendData(QStringLiteral("https://mer.toravi.example") + kEchoPath
                                          + QStringLiteral("?v=")
                                          + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    QVERIFY(m_market.waitForRequests(kEchoPath, 1));
    const FakeRequest request = m_market.lastRequest(kEchoPath);
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.queryValue(QStringLiteral("v")), value);
    // Exactly one item shows that neither the "&" nor the "=" inside the value was taken as a
    // separator.
    QCOMPARE(request.queryItems.size(), 1);
}

void CommonMethodTest::fileIsPostedOnlyWhenReadable()
{
    CommonMethod *method = CommonMethod::getInstance();
    const QString url = QStringLiteral("https://mer.toravi.example") + kEchoPath;
    QSignalSpy posts(method, &CommonMethod::HttpPost);
    method->postFile(url, m_dir.path() + QStringLiteral("/missing.bin"));
    // A file that cannot be opened stops the post before the signal, so nothing is sent.
    QCOMPARE(posts.count(), 0);

    const QString file = m_dir.path() + QStringLiteral("/upload.bin");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    const QByteArray bytes("\x00\x01binary\xff", 10);
    out.write(bytes);
    // Closing flushes the data, so postFile() finds the whole content on disk.
    out.close();
    method->postFile(url, file);
    QCOMPARE(posts.count(), 1);
    // The third argument of HttpPost is true for a file post.
    QCOMPARE(posts.first().at(2).toBool(), true);
    QVERIFY(m_market.waitForRequests(kEchoPath, 1));
    const FakeRequest request = m_market.lastRequest(kEchoPath);
    // The body has to equal the file's content, with no part headers or boundary lines around it.
    QCOMPARE(request.body, bytes);
    QVERIFY(request.header("Content-Type").startsWith("multipart/form-data"));
}

void CommonMethodTest::uploadProgressIsRelayedUntilTheReplyEnds()
{
    CommonMethod *method = CommonMethod::getInstance();
    QSignalSpy progress(method, &CommonMethod::uploadProgress);
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(m_market.url(kEchoPath)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // The delayed answer keeps the reply open for a while after the upload, so the relay is tested
    // on a reply that is still running.
    m_market.queueReply(kEchoPath, FakeReply::contractOk().withDelay(200));
    const QByteArray body(64 * 1024, 'x');
    // QPointer turns null when the reply is deleted, which lets the last check notice the deletion
    // without touching a dead object.
    QPointer<QNetworkReply> reply = manager.post(request, body);
    QSignalSpy finished(reply.data(), &QNetworkReply::finished);
    method->netUploadReply(reply);
    // The reply must survive the relay until it is done.
    QVERIFY(finished.wait(5000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    // Progress comes in steps, so one report among them must show the full 65536 bytes both as
    // sent and as total; its position does not matter.
    const bool complete
        = std::any_of(progress.cbegin(), progress.cend(), [&](const QList<QVariant> &p) {
              return p.at(0).toLongLong() == body.size() && p.at(1).toLongLong() == body.size();
          });
    QVERIFY(complete);
    // Nothing here deletes the reply: after netUploadReply() that is left to the relay. The
    // deletion may come a little after finished, hence the polling.
    QTRY_VERIFY(reply.isNull());
}

TORAVI_TEST_CLASS(CommonMethodTest)
#include "CommonMethodTest.moc"
