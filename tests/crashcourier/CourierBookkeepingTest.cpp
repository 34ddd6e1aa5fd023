#include "CourierFixture.h"
#include "crashcourier/HttpUploadManager.h"

#include <QSignalSpy>

using courier::appCrashMsgUpload;

class CourierBookkeepingTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { Courier::freshStart(); }
    void failedCrashInfoIsKeptUnderTheNextIndex();
    void sentZipIsListedAndDeletedAtTheNextReupload();
    void failedZipIsKeptWithItsPath();
    void reuploadSendsZipsFirstThenInfoOneAfterTheOther();
    void reuploadThatFailsAgainStartsAFreshFile();
    void reuploadThatSucceedsLeavesOnlyTheSentList();
    void incompleteRecordIsNotSent();
    void reuploadWithoutFilesSendsNothing();
    void onlyOwnZipsAreSentOrDeleted_data();
    void onlyOwnZipsAreSentOrDeleted();

private:
    static bool runOne(appCrashMsgUpload &worker, const std::function<void()> &start);
};

bool CourierBookkeepingTest::runOne(appCrashMsgUpload &worker, const std::function<void()> &start)
{
    QSignalSpy done(&worker, &appCrashMsgUpload::done);
    start();
    return done.size() == 1 || done.wait(10000);
}

void CourierBookkeepingTest::failedCrashInfoIsKeptUnderTheNextIndex()
{
    Courier::crash().setAnswer(CrashRoutes::reportPath, CrashRoutes::No, 2);
    const QString file = appCrashMsgUpload::crashInfoFile();
    for (int i = 0; i < 2; ++i) {
        appCrashMsgUpload worker;
        courier::CrashInfoStruct record = Courier::record(QStringLiteral("1"));
        record.serialName = QStringLiteral("Account:a__QQ:1__Phone:2__Sn:%1").arg(i);
        QVERIFY(runOne(worker, [&] { worker.upLoadCrashBeforInfo(record); }));
    }
    QCOMPARE(Courier::iniKeys(file).size(), 8);
    QCOMPARE(Courier::iniValue(file, QStringLiteral("code/0")), QStringLiteral("0x4"));
    QCOMPARE(Courier::iniValue(file, QStringLiteral("appVersion/0")), QStringLiteral("1.1.1.1"));
    QCOMPARE(Courier::iniValue(file, QStringLiteral("time/1")),
             QStringLiteral("2026-12-21 10:11:12"));
    QCOMPARE(Courier::iniValue(file, QStringLiteral("sn/1")),
             QStringLiteral("Account:a__QQ:1__Phone:2__Sn:1"));

    const QList<CrashRoutes::Upload> uploads = Courier::crash().uploads(CrashRoutes::reportPath);
    QCOMPARE(uploads.size(), 2);
    QCOMPARE(uploads.at(0).fields.keys(),
             (QStringList {"crashTime",
                           "errorCode",
                           "filename",
                           "macAddress",
                           "serialName",
                           "systemId",
                           "systemName",
                           "typeCode"}));
    QCOMPARE(uploads.at(0).fields.value(QStringLiteral("typeCode")),
             QStringLiteral("upload_crash"));
    QCOMPARE(uploads.at(0).fields.value(QStringLiteral("macAddress")),
             QStringLiteral("02:00:00:00:00:01"));
}

void CourierBookkeepingTest::sentZipIsListedAndDeletedAtTheNextReupload()
{
    appCrashMsgUpload worker;
    courier::CrashInfoStruct record = Courier::record(QStringLiteral("2"));
    QVERIFY(runOne(worker, [&] { worker.upLoadCrashAfterInfo(record); }));
    const QString list = appCrashMsgUpload::uploadSuccFile();
    QCOMPARE(Courier::iniKeys(list), QStringList {QStringLiteral("uploadSuccFile/file0")});
    const QString zip = Courier::iniValue(list, QStringLiteral("uploadSuccFile/file0"));
    QVERIFY(zip.startsWith(CrashPaths::crashFileDir() + QLatin1Char('/')));
    QVERIFY(QFile::exists(zip));
    const QList<CrashRoutes::Upload> uploads = Courier::crash().uploads();
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads.at(0).fields.value(QStringLiteral("filename")), QFileInfo(zip).fileName());

    appCrashMsgUpload again;
    QVERIFY(
        runOne(again, [&] { again.reUploadCrashInfoFile(Courier::record(QStringLiteral("3"))); }));
    QVERIFY(!QFile::exists(zip));
    QVERIFY(!QFile::exists(list));
    QCOMPARE(Courier::crash().uploads().size(), 1);
}

void CourierBookkeepingTest::failedZipIsKeptWithItsPath()
{
    Courier::crash().setAnswer(CrashRoutes::reportFilePath, CrashRoutes::Garbage);
    appCrashMsgUpload worker;
    courier::CrashInfoStruct record = Courier::record(QStringLiteral("2"));
    record.errorCode = QStringLiteral("11");
    QVERIFY(runOne(worker, [&] { worker.upLoadCrashAfterInfo(record); }));
    const QString file = appCrashMsgUpload::crashFileFailFile();
    QCOMPARE(Courier::iniKeys(file).size(), 4);
    const QString zip = Courier::iniValue(file, QStringLiteral("path/0"));
    QVERIFY(zip.endsWith(QLatin1String(".zip")));
    QVERIFY(QFile::exists(zip));
    QCOMPARE(Courier::iniValue(file, QStringLiteral("code/0")), QStringLiteral("11"));
    QVERIFY(!QFile::exists(appCrashMsgUpload::uploadSuccFile()));
}

void CourierBookkeepingTest::reuploadSendsZipsFirstThenInfoOneAfterTheOther()
{
    const QString first = Courier::writeZip(QStringLiteral("2026-12-20-01-00-00"));
    const QString second = Courier::writeZip(QStringLiteral("2026-12-20-02-00-00"));
    Courier::writeFailedZip(0, first, QStringLiteral("1.0.0.1"));
    Courier::writeFailedZip(1, second, QStringLiteral("1.0.0.2"));
    Courier::writeFailedInfo(0, QStringLiteral("Account:a__QQ: __Phone: __Sn:X"));

    appCrashMsgUpload worker;
    QVERIFY(runOne(worker,
                   [&] { worker.reUploadCrashInfoFile(Courier::record(QStringLiteral("3"))); }));
    const QList<CrashRoutes::Upload> uploads = Courier::crash().uploads();
    QCOMPARE(uploads.size(), 3);
    QCOMPARE(uploads.at(0).path, CrashRoutes::reportFilePath);
    QCOMPARE(uploads.at(0).fileName, QFileInfo(first).fileName());
    QCOMPARE(uploads.at(1).fileName, QFileInfo(second).fileName());
    QCOMPARE(uploads.at(1).request.header("appVer"), QByteArray("1.0.0.2"));
    QCOMPARE(uploads.at(1).fields.value(QStringLiteral("errorCode")), QStringLiteral("11"));
    QCOMPARE(uploads.at(1).fields.value(QStringLiteral("crashTime")),
             QStringLiteral("2026-12-20 08:00:00"));
    QCOMPARE(uploads.at(2).path, CrashRoutes::reportPath);
    QCOMPARE(uploads.at(2).fields.value(QStringLiteral("serialName")),
             QStringLiteral("Account:a__QQ: __Phone: __Sn:X"));
    QCOMPARE(uploads.at(2).request.header("appVer"), QByteArray("1.0.0.9"));
    for (int i = 1; i < uploads.size(); ++i)
        QVERIFY(uploads.at(i - 1).request.receivedAt <= uploads.at(i).request.receivedAt);
}

void CourierBookkeepingTest::reuploadThatFailsAgainStartsAFreshFile()
{
    const QString first = Courier::writeZip(QStringLiteral("2026-12-20-03-00-00"));
    const QString second = Courier::writeZip(QStringLiteral("2026-12-20-04-00-00"));
    Courier::writeFailedZip(0, first, QStringLiteral("1.0.0.1"));
    Courier::writeFailedZip(1, second, QStringLiteral("1.0.0.2"));
    // The first goes through, the second fails again.
    Courier::crash().setAnswer(CrashRoutes::reportFilePath, CrashRoutes::Yes);
    Courier::crash().setAnswer(CrashRoutes::reportFilePath, CrashRoutes::ServerError);

    appCrashMsgUpload worker;
    QVERIFY(runOne(worker,
                   [&] { worker.reUploadCrashInfoFile(Courier::record(QStringLiteral("3"))); }));
    const QString file = appCrashMsgUpload::crashFileFailFile();
    QCOMPARE(Courier::iniKeys(file).size(), 4);
    QCOMPARE(Courier::iniValue(file, QStringLiteral("path/0")), second);
    QCOMPARE(Courier::iniValue(file, QStringLiteral("appVersion/0")), QStringLiteral("1.0.0.2"));
    QCOMPARE(Courier::iniValue(file, QStringLiteral("code/0")), QStringLiteral("11"));
    QCOMPARE(Courier::iniValue(appCrashMsgUpload::uploadSuccFile(),
                               QStringLiteral("uploadSuccFile/file0")),
             first);
}

void CourierBookkeepingTest::reuploadThatSucceedsLeavesOnlyTheSentList()
{
    const QString zip = Courier::writeZip(QStringLiteral("2026-12-20-05-00-00"));
    Courier::writeFailedZip(0, zip, QStringLiteral("1.0.0.1"));
    Courier::writeFailedInfo(0, QStringLiteral("sn"));
    Courier::writeFailedInfo(1, QStringLiteral("sn2"));
    appCrashMsgUpload worker;
    QVERIFY(runOne(worker,
                   [&] { worker.reUploadCrashInfoFile(Courier::record(QStringLiteral("3"))); }));
    QCOMPARE(Courier::crash().uploads().size(), 3);
    QVERIFY(!QFile::exists(appCrashMsgUpload::crashInfoFile()));
    QVERIFY(!QFile::exists(appCrashMsgUpload::crashFileFailFile()));
    QCOMPARE(Courier::iniKeys(appCrashMsgUpload::uploadSuccFile()),
             QStringList {QStringLiteral("uploadSuccFile/file0")});
    QVERIFY(QFile::exists(zip));
}

void CourierBookkeepingTest::incompleteRecordIsNotSent()
{
    const QString zip = Courier::writeZip(QStringLiteral("2026-12-20-06-00-00"));
    Courier::writeFailedZip(0, zip, QStringLiteral("1.0.0.1"));
    QSettings settings(appCrashMsgUpload::crashFileFailFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("appVersion/1"), QStringLiteral("1.0.0.2"));
    settings.setValue(QStringLiteral("path/1"), zip);
    settings.setValue(QStringLiteral("code/1"), QStringLiteral("11"));
    settings.sync();
    QCOMPARE(settings.allKeys().size(), 7);

    appCrashMsgUpload worker;
    QVERIFY(runOne(worker,
                   [&] { worker.reUploadCrashInfoFile(Courier::record(QStringLiteral("3"))); }));
    QCOMPARE(Courier::crash().uploads().size(), 1);
}

void CourierBookkeepingTest::reuploadWithoutFilesSendsNothing()
{
    appCrashMsgUpload worker;
    QVERIFY(runOne(worker,
                   [&] { worker.reUploadCrashInfoFile(Courier::record(QStringLiteral("3"))); }));
    QCOMPARE(Courier::market().requests().size(), 0);
}

void CourierBookkeepingTest::onlyOwnZipsAreSentOrDeleted_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("outside CrashFile") << "outside";
    QTest::newRow("in a subfolder") << "nested";
    QTest::newRow("not a zip") << "text";
    QTest::newRow("link to a zip") << "link";
    QTest::newRow("missing") << "missing";
}

void CourierBookkeepingTest::onlyOwnZipsAreSentOrDeleted()
{
    QFETCH(QString, kind);
    const QString own = Courier::writeZip(QStringLiteral("2026-12-20-07-00-00"));
    QString path;
    if (kind == QLatin1String("outside")) {
        path = TestSupport::home() + QStringLiteral("/secret.zip");
        QFile::copy(own, path);
    } else if (kind == QLatin1String("nested")) {
        QDir().mkpath(CrashPaths::crashFileDir() + QStringLiteral("/sub"));
        path = CrashPaths::crashFileDir() + QStringLiteral("/sub/x.zip");
        QFile::copy(own, path);
    } else if (kind == QLatin1String("text")) {
        path = CrashPaths::crashFileDir() + QStringLiteral("/notes.txt");
        QFile::copy(own, path);
    } else if (kind == QLatin1String("link")) {
        path = CrashPaths::crashFileDir() + QStringLiteral("/link.zip");
        const QString target = TestSupport::home() + QStringLiteral("/target.zip");
        QFile::copy(own, target);
        QFile::link(target, path);
    } else {
        path = CrashPaths::crashFileDir() + QStringLiteral("/gone.zip");
    }
    QVERIFY(!appCrashMsgUpload::isOwnZip(path));
    QVERIFY(appCrashMsgUpload::isOwnZip(own));

    Courier::writeFailedZip(0, path, QStringLiteral("1.0.0.1"));
    QDir().mkpath(CrashPaths::tmpIniDir());
    {
        QSettings list(appCrashMsgUpload::uploadSuccFile(), QSettings::IniFormat);
        list.setValue(QStringLiteral("uploadSuccFile/file0"), path);
    }
    const bool existed = QFileInfo::exists(path);
    appCrashMsgUpload worker;
    QVERIFY(runOne(worker,
                   [&] { worker.reUploadCrashInfoFile(Courier::record(QStringLiteral("3"))); }));
    QCOMPARE(Courier::crash().uploads().size(), 0);
    QCOMPARE(QFileInfo::exists(path), existed);
    QVERIFY(!QFile::exists(appCrashMsgUpload::uploadSuccFile()));
    QFile::remove(path);
}

TORAVI_TEST_CLASS(CourierBookkeepingTest)
#include "CourierBookkeepingTest.moc"
