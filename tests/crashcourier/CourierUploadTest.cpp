/*
 * Sends uploads through HttpUploadManager to the fake server and checks both ends: the signal that
 * closes an upload and the request as the server received it. The form fields are set with
 * setRawBody() first; then uploadCrashInfo() posts the information form or crashCourier() a zip.
 * Where an outcome matters, the fake is told beforehand how to answer, and the signal spies are
 * attached before the upload starts so that no signal is missed.
 */
#include "CourierFixture.h"
#include "crashcourier/FileOperation.h"
#include "crashcourier/HttpUploadManager.h"
#include "tests/support/ShortLimitFor.h"

#include <QScopeGuard>
#include <QSignalSpy>

using courier::HttpUploadManager;

class CourierUploadTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { Courier::freshStart(); }
    void answersDecideTheSignal_data();
    void answersDecideTheSignal();
    void refusalReasonReachesTheLog();
    void slowAnswerIsWaitedFor();
    void silenceEndsOnceByTheRequestLayer();
    void crashInfoFormCarriesFieldsInNameOrderThenTheInfoPart();
    void fileFormCarriesTheZipLastWithHeadersAndCookies();
    void crashInfoAfterAFileUploadNamesThatFile();
};

namespace {

// Listed with b first, but QMap sorts by key, so a must lead in the form. The Chinese value checks
// the UTF-8 encoding.
QMap<QString, QString> twoFields()
{
    return {{QStringLiteral("b"), QStringLiteral("second")},
            {QStringLiteral("a"), QStringLiteral("第一")}};
}

} // namespace

void CourierUploadTest::answersDecideTheSignal_data()
{
    // The answer travels as an int, which QtTest can hold in a column without the enum being
    // registered as a metatype.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Y") << int(CrashRoutes::Yes) << true;
    QTest::newRow("N") << int(CrashRoutes::No) << false;
    QTest::newRow("garbage page") << int(CrashRoutes::Garbage) << false;
    // The status counts as well as the text: a body that says Y does not save an answer with
    // status 500.
    QTest::newRow("500 saying Y") << int(CrashRoutes::ServerError) << false;
    QTest::newRow("dropped") << int(CrashRoutes::Dropped) << false;
}

void CourierUploadTest::answersDecideTheSignal()
{
    QFETCH(int, answer);
    QFETCH(bool, accepted);
    Courier::crash().setAnswer(CrashRoutes::reportPath, CrashRoutes::Answer(answer));
    HttpUploadManager uploader(nullptr, QStringLiteral("file"));
    QSignalSpy finished(&uploader, &HttpUploadManager::uploadFinished);
    QSignalSpy failed(&uploader, &HttpUploadManager::uploadError);
    uploader.setRawBody({{QStringLiteral("typeCode"), QStringLiteral("upload_crash")}});
    uploader.uploadCrashInfo(Courier::record(QStringLiteral("1")));
    // Waits for one signal of either kind, so a wrong outcome shows up in the next check at once
    // and not as a timeout.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size() + failed.size(), 1, 10000);
    QCOMPARE(finished.size(), accepted ? 1 : 0);
    // The second argument of the signal is the body of the answer.
    if (accepted)
        QVERIFY(finished.at(0).at(1).toByteArray().contains("\"returnFlag\":\"Y\""));
}

void CourierUploadTest::refusalReasonReachesTheLog()
{
    QStringList messages;
    // The message handler must be a plain function pointer, so its lambda can capture nothing and
    // reaches the list through this static pointer.
    static QStringList *sink = nullptr;
    sink = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { sink->append(text); });
    Courier::crash().setAnswer(CrashRoutes::reportPath, CrashRoutes::No);
    HttpUploadManager uploader(nullptr, QStringLiteral("file"));
    QSignalSpy failed(&uploader, &HttpUploadManager::uploadError);
    uploader.setRawBody({{QStringLiteral("typeCode"), QStringLiteral("upload_crash")}});
    uploader.uploadCrashInfo(Courier::record(QStringLiteral("1")));
    const bool ended = failed.wait(10000);
    // Comes before the checks, because a failing check returns from the function. The handler
    // would then stay installed and write to a list that no longer exists.
    qInstallMessageHandler(previous);
    QVERIFY(ended);
    // The refusal arrives as a proper answer, so its reason is logged on the path of a finished
    // request although the signal is uploadError.
    QVERIFY(messages.join('\n').contains(
        QStringLiteral("HttpUploadManager::onUploadFinished errormsg= \"上报过于频繁\"")));
}

// A slow answer is waited for until the request ends, and used: no timer of the courier's own
// gives the upload up first. (The courier's own timer was a member, out of reach of a test: the
// answer comes after the 5 s it allowed.)
void CourierUploadTest::slowAnswerIsWaitedFor()
{
    FakeMarket &fake = Courier::market();
    fake.queueReply(CrashRoutes::reportPath, FakeReply::held());
    // Releases the held answer even when a check fails and returns early, so that it does not hang
    // over into the next test.
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    HttpUploadManager uploader(nullptr, QStringLiteral("file"));
    QSignalSpy finished(&uploader, &HttpUploadManager::uploadFinished);
    QSignalSpy failed(&uploader, &HttpUploadManager::uploadError);
    uploader.setRawBody({{QStringLiteral("typeCode"), QStringLiteral("upload_crash")}});
    uploader.uploadCrashInfo(Courier::record(QStringLiteral("1")));
    // The six seconds below start to count only once the server really has the request.
    QTRY_VERIFY(fake.heldCount() > 0);
    // Keeps the event loop running for six seconds and passes only if no failure arrives. A timer
    // of five seconds would have fired by then.
    QVERIFY(!failed.wait(6000));
    fake.releaseHeld();
    QVERIFY(finished.wait(10000));
    QCOMPARE(failed.size(), 0);
    QVERIFY(finished.at(0).at(1).toByteArray().contains("\"returnFlag\":\"Y\""));
}

// A silent server: the request layer ends the upload, which ends once, as failed.
void CourierUploadTest::silenceEndsOnceByTheRequestLayer()
{
    FakeMarket &fake = Courier::market();
    fake.queueReply(CrashRoutes::reportPath, FakeReply::held());
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    // The object lives to the end of the test, so the short limit covers the whole upload. The
    // answer stays held throughout, which leaves that limit as the only thing that can end the
    // request.
    const ShortLimitFor limit(fake, CrashRoutes::reportPath, 500);
    HttpUploadManager uploader(nullptr, QStringLiteral("file"));
    QSignalSpy finished(&uploader, &HttpUploadManager::uploadFinished);
    QSignalSpy failed(&uploader, &HttpUploadManager::uploadError);
    uploader.setRawBody({{QStringLiteral("typeCode"), QStringLiteral("upload_crash")}});
    uploader.uploadCrashInfo(Courier::record(QStringLiteral("1")));
    QVERIFY(failed.wait(10000));
    // This object has uploaded no file, so there is no file name to report.
    QCOMPARE(failed.at(0).at(0).toString(), QString());
    // The ended request reports nothing more.
    QCoreApplication::processEvents();
    // The events handled just before give a late second signal its chance to arrive, so a count of
    // 1 means that the upload ended once.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(finished.size(), 0);
}

void CourierUploadTest::crashInfoFormCarriesFieldsInNameOrderThenTheInfoPart()
{
    HttpUploadManager uploader(nullptr, QStringLiteral("file"));
    QMap<QString, QString> fields = twoFields();
    fields.insert(QStringLiteral("typeCode"), QStringLiteral("upload_crash"));
    uploader.setRawBody(fields);
    uploader.uploadCrashInfo(Courier::record(QStringLiteral("1")));
    QVERIFY(Courier::market().waitForRequests(CrashRoutes::reportPath));
    const FakeRequest request = Courier::market().lastRequest(CrashRoutes::reportPath);
    // Three fields and the information part make four. By name the fields come as a, b, typeCode,
    // and the information part follows them.
    QCOMPARE(request.parts.size(), 4);
    QCOMPARE(request.parts.at(0).name, QStringLiteral("a"));
    QCOMPARE(request.parts.at(0).data, QStringLiteral("第一").toUtf8());
    QCOMPARE(request.parts.at(1).name, QStringLiteral("b"));
    QCOMPARE(request.parts.at(2).name, QStringLiteral("typeCode"));
    // There is no blank after the semicolon in this form, unlike in the one that carries a file.
    // The text is compared as sent because the parsed parts would not show the difference.
    QCOMPARE(request.body.count("Content-Disposition: form-data;name=\"a\""), 1);
    const FakePart info = request.parts.at(3);
    QCOMPARE(info.data, QByteArray("crash info"));
    // The part's text is plain, yet its type is the same one the whole form has.
    QCOMPARE(info.contentType, QByteArray("multipart/form-data"));
    // A line that ends right after the semicolon can only belong to a part without a name, which
    // is the information part.
    QVERIFY(request.body.contains("Content-Disposition: form-data;\r\n"));
    QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
}

void CourierUploadTest::fileFormCarriesTheZipLastWithHeadersAndCookies()
{
    const QString zip = Courier::writeZip(QStringLiteral("2026-12-21-10-00-00"));
    courier::CrashInfoStruct record = Courier::record(QStringLiteral("2"));
    record.filePath = zip;
    // The position decides the cookie: the values come back below as kvrTGC, kvrAuthId and
    // idsLoginUserIdLastTime. The blank in "auth 2" must survive the formatting.
    record.cookies = courier::FileOperation().getFormatCookie({QStringLiteral("TGT-1"),
                                                               QStringLiteral("auth 2"),
                                                               QStringLiteral("demo"),
                                                               QStringLiteral("昵称")});

    HttpUploadManager uploader(nullptr, QStringLiteral("file"));
    QSignalSpy finished(&uploader, &HttpUploadManager::uploadFinished);
    QMap<QString, QString> fields = twoFields();
    fields.insert(QStringLiteral("typeCode"), QStringLiteral("upload_crash"));
    uploader.setRawBody(fields);
    uploader.crashCourier(record);
    QVERIFY(Courier::market().waitForRequests(CrashRoutes::reportFilePath));
    const FakeRequest request = Courier::market().lastRequest(CrashRoutes::reportFilePath);

    QCOMPARE(request.parts.size(), 4);
    QCOMPARE(request.parts.at(0).name, QStringLiteral("a"));
    QVERIFY(request.body.contains("Content-Disposition: form-data; name=\"a\"\r\n"));
    // Index 3 is the last of the four parts, so the zip follows all the fields.
    const FakePart file = request.parts.at(3);
    QVERIFY(file.hasFileName);
    QCOMPARE(file.name, QStringLiteral("file"));
    QCOMPARE(file.fileName, QStringLiteral("2026-12-21-10-00-00.zip"));
    // The part's name stands without quotes and with blanks around the equals sign. The fake still
    // reads it as "file", so only the raw text shows this spelling.
    QVERIFY(request.body.contains(
        "Content-Disposition: form-data; name = file; filename=\"2026-12-21-10-00-00.zip\""));
    QFile sent(zip);
    QVERIFY(sent.open(QIODevice::ReadOnly));
    // The whole zip is compared byte for byte, which would reveal a cut or converted body.
    QCOMPARE(file.data, sent.readAll());

    // "imei" and "isp" go out with empty values, which the fake's HTTP parser drops.
    const QList<QPair<QByteArray, QByteArray>> expected = {{"User-Agent", "ZiVeruzivoZaZizovu"},
                                                           {"appVer", "1.1.1.1"},
                                                           {"clientBrand", "Vesmor"},
                                                           {"clientOs", "pc"},
                                                           {"appName", "zorp"},
                                                           {"clientOsVer", "Mac"},
                                                           {"netType", "wifi"},
                                                           {"userName", "UnKnown"},
                                                           {"userNo", "UnKnown"},
                                                           {"operSys", "mac"}};
    for (const auto &header : expected) {
        // Checked before the value so that a missing header is reported by its name and not as an
        // empty value.
        QVERIFY2(request.hasHeader(header.first), header.first.constData());
        QCOMPARE(request.header(header.first), header.second);
    }
    QCOMPARE(request.cookie(QStringLiteral("kvrTGC")), QStringLiteral("TGT-1"));
    QCOMPARE(request.cookie(QStringLiteral("kvrAuthId")), QStringLiteral("auth 2"));
    QCOMPARE(request.cookie(QStringLiteral("idsLoginUserIdLastTime")), QStringLiteral("demo"));
    // The request reaches the server before its answer reaches the uploader, so the signal may
    // still be on its way here.
    QTRY_COMPARE(finished.size(), 1);
    // The signal carries the full local path, while the form holds the bare file name.
    QCOMPARE(finished.at(0).at(0).toString(), zip);
}

// The uploader remembers the path of the last file it sent, and uploadCrashInfo() does not reset
// it. The same call on a new object reports an empty name, so whoever uses one object for both
// kinds of upload gets the earlier zip's path in the second signal.
void CourierUploadTest::crashInfoAfterAFileUploadNamesThatFile()
{
    const QString zip = Courier::writeZip(QStringLiteral("2026-12-21-11-00-00"));
    courier::CrashInfoStruct fileRecord = Courier::record(QStringLiteral("2"));
    fileRecord.filePath = zip;
    HttpUploadManager uploader(nullptr, QStringLiteral("file"));
    QSignalSpy finished(&uploader, &HttpUploadManager::uploadFinished);
    uploader.setRawBody({{QStringLiteral("typeCode"), QStringLiteral("upload_crash")}});
    uploader.crashCourier(fileRecord);
    // The first upload has to end before the second starts on the same object, so that each signal
    // can be matched to its upload.
    QVERIFY(finished.wait(5000));
    uploader.uploadCrashInfo(Courier::record(QStringLiteral("1")));
    // The spy waits for a new signal here and does not count the one already recorded; index 1
    // below is therefore the second upload.
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.at(1).at(0).toString(), zip);
}

TORAVI_TEST_CLASS(CourierUploadTest)
#include "CourierUploadTest.moc"
