#include "crashcourier/FileOperation.h"
#include "CourierFixture.h"
#include "platform/MachineIdentity.h"

using courier::FileOperation;

class FileOperationTest : public QObject
{
    Q_OBJECT
private slots:
    void cookiesAreNamedInOrderForThePlatform();
    void identityPrefersRealFirmwareValues_data();
    void identityPrefersRealFirmwareValues();
    void identityOfThisMachineIsFilled();
    void zipLiesBesideTheFolder_data();
    void zipLiesBesideTheFolder();
    void deleteFolderRemovesOnlyThatFolder();
    void copyNeverOverwrites();
};

void FileOperationTest::cookiesAreNamedInOrderForThePlatform()
{
    Courier::market();
    const QList<QNetworkCookie> cookies = FileOperation().getFormatCookie({QStringLiteral("a"),
                                                                           QStringLiteral("b"),
                                                                           QStringLiteral("c"),
                                                                           QStringLiteral("昵称"),
                                                                           QStringLiteral("e")});
    QCOMPARE(cookies.size(), 5);
    const QList<QByteArray> names = {"kvrTGC", "kvrAuthId", "idsLoginUserIdLastTime", "nick", ""};
    for (int i = 0; i < cookies.size(); ++i) {
        QCOMPARE(cookies.at(i).name(), names.at(i));
        QCOMPARE(cookies.at(i).domain(), QStringLiteral("127.0.0.1"));
        QVERIFY(cookies.at(i).path().isEmpty());
        QVERIFY(cookies.at(i).isSessionCookie());
    }
    QCOMPARE(cookies.at(3).value(), QStringLiteral("昵称").toUtf8());
    QCOMPARE(FileOperation().getBaseUrl(), Courier::market().baseUrl() + QLatin1Char('/'));
    QCOMPARE(FileOperation().getSystemName(), QStringLiteral("Mac"));
}

void FileOperationTest::identityPrefersRealFirmwareValues_data()
{
    QTest::addColumn<QByteArray>("dmiSerial");
    QTest::addColumn<QByteArray>("dmiUuid");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("uuid");
    const QByteArray id = "0123456789abcdef0123456789abcdef\n";
    QTest::newRow("firmware values")
        << QByteArray("C02XK1ABJGH5\n") << QByteArray("4c4c4544-0042-3510-8051-b7c04f4e3132\n")
        << "C02XK1ABJGH5"
        << "4C4C4544-0042-3510-8051-B7C04F4E3132";
    QTest::newRow("unreadable") << QByteArray() << QByteArray() << "0123456789AB"
                                << "01234567-89AB-CDEF-0123-456789ABCDEF";
    QTest::newRow("vendor placeholders")
        << QByteArray("To be filled by O.E.M.")
        << QByteArray("03000200-0400-0500-0006-000700080009") << "0123456789AB"
        << "01234567-89AB-CDEF-0123-456789ABCDEF";
    QTest::newRow("eleven characters")
        << QByteArray("C02XK1ABJGH") << QByteArray("x") << "C02XK1ABJGH"
        << "X";
    Q_UNUSED(id)
}

void FileOperationTest::identityPrefersRealFirmwareValues()
{
    QFETCH(QByteArray, dmiSerial);
    QFETCH(QByteArray, dmiUuid);
    QFETCH(QString, serial);
    QFETCH(QString, uuid);
    const QByteArray id = "0123456789abcdef0123456789abcdef\n";
    QCOMPARE(MachineIdentity::serialFrom(dmiSerial, id), serial);
    QCOMPARE(MachineIdentity::platformIdFrom(dmiUuid, id), uuid);
}

void FileOperationTest::identityOfThisMachineIsFilled()
{
    FileOperation files;
    QVERIFY(!files.getSN().isEmpty());
    QVERIFY(!files.getSystemID().isEmpty());
    QVERIFY(!files.getSystemID().contains(QLatin1Char('\n')));
    QVERIFY(QRegularExpression(QStringLiteral("^([0-9A-F]{2}:){5}[0-9A-F]{2}$"))
                .match(files.getMAC())
                .hasMatch());
}

void FileOperationTest::zipLiesBesideTheFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("zip");
    QTest::newRow("no dot") << "2026-12-21-10-00-00"
                            << "2026-12-21-10-00-00.zip";
    QTest::newRow("with a dot") << "x.y"
                                << "x.zip";
}

void FileOperationTest::zipLiesBesideTheFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, zip);
    const QString parent = TestSupport::home() + QStringLiteral("/zips");
    QDir().mkpath(parent + QLatin1Char('/') + folder + QStringLiteral("/log"));
    QFile file(parent + QLatin1Char('/') + folder + QStringLiteral("/log/a.txt"));
    file.open(QIODevice::WriteOnly);
    file.write("a");
    file.close();
    const QString made = FileOperation().zipDir(parent + QLatin1Char('/') + folder);
    QCOMPARE(made, parent + QLatin1Char('/') + zip);
    QVERIFY(JlCompress::getFileList(made).contains(QStringLiteral("log/a.txt")));
}

void FileOperationTest::deleteFolderRemovesOnlyThatFolder()
{
    FileOperation files;
    QVERIFY(!files.deleteFolder(QString()));
    QVERIFY(files.deleteFolder(TestSupport::home() + QStringLiteral("/no-such-folder")));

    const QString parent = TestSupport::home() + QStringLiteral("/only-child");
    const QString folder = parent + QStringLiteral("/stamp");
    QDir().mkpath(folder + QStringLiteral("/log/deep"));
    QFile(folder + QStringLiteral("/log/deep/a.log")).open(QIODevice::WriteOnly);
    QVERIFY(files.deleteFolder(folder));
    QVERIFY(!QFileInfo::exists(folder));
    // Its emptied parent stays: it may be the user's own folder.
    QVERIFY(QFileInfo(parent).isDir());

    QDir().mkpath(folder);
    QFile(folder + QStringLiteral("/.hidden")).open(QIODevice::WriteOnly);
    QVERIFY(!files.deleteFolder(folder));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/.hidden")));
}

void FileOperationTest::copyNeverOverwrites()
{
    const QString dir = TestSupport::home() + QStringLiteral("/copy/");
    QDir().mkpath(dir + QStringLiteral("target"));
    QFile source(dir + QStringLiteral("a.log"));
    source.open(QIODevice::WriteOnly);
    source.write("new");
    source.close();
    QFile existing(dir + QStringLiteral("target/a.log"));
    existing.open(QIODevice::WriteOnly);
    existing.write("old");
    existing.close();
    FileOperation().copyFile(source.fileName(), dir + QStringLiteral("target/"));
    QCOMPARE(TestSupport::readFile(dir + QStringLiteral("target/a.log")), QStringLiteral("old"));
    FileOperation().copyFile(source.fileName(), dir);
    FileOperation().copyFile(source.fileName(), dir + QStringLiteral("other/"));
    QVERIFY(!QFileInfo::exists(dir + QStringLiteral("other/a.log")));
}

TORAVI_TEST_CLASS(FileOperationTest)
#include "FileOperationTest.moc"
