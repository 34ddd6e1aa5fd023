#include "app/CommonUtils.h"
#include "FakeMarket.h"
#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "app/SavedFile.h"
#include "net/NetWorkProc.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

class CommonUtilsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void foldersDefaultToTheAccount();
    void emptyFolderIsReplacedByTheDefault();
    void storedFoldersAreReadBack();
    void uniqueNamesNeverTakeAnExistingFile_data();
    void uniqueNamesNeverTakeAnExistingFile();
    void uniqueNameGoesPastTwoHundred();
    void byteCountsAreFormatted_data();
    void byteCountsAreFormatted();
    void downloadWritesTheBodyAndReportsThePath();
    void failedDownloadKeepsTheExistingFile_data();
    void failedDownloadKeepsTheExistingFile();
    void downloadOnAFullDiskKeepsTheOldFileAndSaysWhy_data();
    void downloadOnAFullDiskKeepsTheOldFileAndSaysWhy();
    void roundImageKeepsOnlyTheMaskShape();
    void smallFileHelpers();

private:
    QString download(const QString &target, const QString &url, QString *saveFailure = nullptr);
    QString accountDir() const;

    FakeMarket m_market;
    QTemporaryDir m_dir;
};

void CommonUtilsTest::initTestCase()
{
    QVERIFY(m_market.start());
    qputenv("TORAVI_SERVER_OVERRIDE", m_market.baseUrl().toUtf8());
    NetWorkProc::getInstance();
    QVERIFY(m_dir.isValid());
    userinfo_t info = CommonData::getInstance()->getUserInfo();
    if (info.userName.isEmpty()) {
        info.userName = QStringLiteral("utils:shop");
        CommonData::getInstance()->setUserInfo(info);
    }
}

void CommonUtilsTest::init()
{
    QFile::remove(accountDir() + QStringLiteral("/PageInfo/commoninfo.ini"));
    m_market.clearScriptedReplies();
    m_market.clearRequests();
}

void CommonUtilsTest::cleanupTestCase()
{
    m_market.stop();
    qunsetenv("TORAVI_SERVER_OVERRIDE");
}

QString CommonUtilsTest::accountDir() const
{
    return CommonData::getInstance()->getCurUserDir();
}

void CommonUtilsTest::foldersDefaultToTheAccount()
{
    QCOMPARE(CommonUtils::getDownloadDirpath(),
             accountDir() + QStringLiteral("/PageInfo/DownloadFile"));
    QCOMPARE(CommonUtils::getPersonDirpath(),
             AppPaths::documents() + QStringLiteral("/ToraviAssistData"));
    QVERIFY(QFileInfo(accountDir() + QStringLiteral("/PageInfo")).isDir());
    QVERIFY(!QFileInfo::exists(accountDir() + QStringLiteral("/PageInfo/DownloadFile")));
}

void CommonUtilsTest::emptyFolderIsReplacedByTheDefault()
{
    QString download;
    CommonUtils::setDownloadDirParh(download);
    QCOMPARE(download, accountDir() + QStringLiteral("/PageInfo/DownloadFile"));
    QString person;
    CommonUtils::setPersonDirParh(person);
    QCOMPARE(person, AppPaths::documents() + QStringLiteral("/ToraviAssistData"));

    QSettings settings(accountDir() + QStringLiteral("/PageInfo/commoninfo.ini"),
                       QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("SystemSet/FileManager/DownloadDir")).toString(),
             download);
    QCOMPARE(settings.value(QStringLiteral("SystemSet/FileManager/PersonDir")).toString(), person);
}

void CommonUtilsTest::storedFoldersAreReadBack()
{
    QString download = m_dir.filePath(QStringLiteral("下载"));
    QString person = m_dir.filePath(QStringLiteral("mine"));
    CommonUtils::setDownloadDirParh(download);
    CommonUtils::setPersonDirParh(person);
    QCOMPARE(CommonUtils::getDownloadDirpath(), m_dir.filePath(QStringLiteral("下载")));
    QCOMPARE(CommonUtils::getPersonDirpath(), m_dir.filePath(QStringLiteral("mine")));
}

void CommonUtilsTest::uniqueNamesNeverTakeAnExistingFile_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free name") << QStringList {"other.xls"} << "a.xls"
                               << "a.xls";
    QTest::newRow("taken") << QStringList {"a.xls"} << "a.xls"
                           << "a(1).xls";
    QTest::newRow("next free number") << QStringList {"a.xls", "a(1).xls", "a(2).xls"} << "a.xls"
                                      << "a(3).xls";
    QTest::newRow("no suffix") << QStringList {"report"} << "report"
                               << "report(1)";
    QTest::newRow("last suffix only") << QStringList {"a.tar.gz"} << "a.tar.gz"
                                      << "a.tar(1).gz";
    QTest::newRow("case matters") << QStringList {"A.xls"} << "a.xls"
                                  << "a.xls";
    QTest::newRow("placeholder kept") << QStringList {"%2.txt"} << "%2.txt"
                                      << "%2(1).txt";
    QTest::newRow("hidden file") << QStringList {".cfg"} << ".cfg"
                                 << "(1).cfg";
}

void CommonUtilsTest::uniqueNamesNeverTakeAnExistingFile()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    for (const QString &file : qAsConst(existing)) {
        QFile out(dir.filePath(file));
        QVERIFY(out.open(QIODevice::WriteOnly));
    }
    QCOMPARE(CommonUtils::replaceNoExistFileName(dir.path(), name), dir.path() + "/" + expected);
}

void CommonUtilsTest::uniqueNameGoesPastTwoHundred()
{
    QTemporaryDir dir;
    QStringList names {QStringLiteral("a.xls")};
    for (int n = 1; n < 200; ++n)
        names << QStringLiteral("a(%1).xls").arg(n);
    for (const QString &name : qAsConst(names)) {
        QFile out(dir.filePath(name));
        QVERIFY(out.open(QIODevice::WriteOnly));
    }
    const QString result = CommonUtils::replaceNoExistFileName(dir.path(), QStringLiteral("a.xls"));
    QCOMPARE(result, dir.filePath(QStringLiteral("a(200).xls")));
    QVERIFY(!QFileInfo::exists(result));
}

void CommonUtilsTest::byteCountsAreFormatted_data()
{
    QTest::addColumn<qulonglong>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0ULL << "   0.0B";
    QTest::newRow("512") << 512ULL << " 512.0B";
    QTest::newRow("exactly 1 KiB") << 1024ULL << "1024.0B";
    QTest::newRow("1.5 KiB") << 1536ULL << "   1.5KB";
    QTest::newRow("exactly 1 MiB") << 1048576ULL << "1024.0KB";
    QTest::newRow("just over 1 GiB") << 1073741825ULL << "   1.0GB";
    QTest::newRow("2.5 MiB") << 2621440ULL << "   2.5MB";
}

void CommonUtilsTest::byteCountsAreFormatted()
{
    QFETCH(qulonglong, bytes);
    QFETCH(QString, text);
    QCOMPARE(CommonUtils::byteFotmatString(bytes), text);
}

QString CommonUtilsTest::download(const QString &target, const QString &url, QString *saveFailure)
{
    QMutex mutex;
    QStringList results;
    QStringList failures;
    CommonUtils::downloadMinFile(
        target,
        url,
        [&](const QString &path) {
            QMutexLocker locker(&mutex);
            results << path;
        },
        [&](const QString &failure) {
            QMutexLocker locker(&mutex);
            failures << failure;
        });
    const bool called = TestSupport::waitUntil(
        [&] {
            QMutexLocker locker(&mutex);
            return !results.isEmpty();
        },
        20000);
    QMutexLocker locker(&mutex);
    if (saveFailure)
        *saveFailure = failures.join(QLatin1Char('|'));
    return called && results.size() == 1 ? results.first() : QStringLiteral("<no callback>");
}

void CommonUtilsTest::downloadWritesTheBodyAndReportsThePath()
{
    m_market.queueReply(QStringLiteral("/files/a.txt"), FakeReply::raw("content", "text/plain"));
    const QString target = m_dir.filePath(QStringLiteral("a.txt"));
    QCOMPARE(download(target, QStringLiteral("https://mer.toravi.example/files/a.txt")), target);
    QCOMPARE(TestSupport::readFile(target), QStringLiteral("content"));
}

void CommonUtilsTest::failedDownloadKeepsTheExistingFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("HTTP 500") << "500";
    QTest::newRow("empty body") << "empty";
    QTest::newRow("dropped connection") << "drop";
    QTest::newRow("no URL") << "nourl";
    QTest::newRow("unwritable target") << "unwritable";
}

void CommonUtilsTest::failedDownloadKeepsTheExistingFile()
{
    QFETCH(QString, kind);
    const QString path = QStringLiteral("/files/b.txt");
    if (kind == QLatin1String("500"))
        m_market.queueReply(path, FakeReply::httpStatus(500, "error page"));
    else if (kind == QLatin1String("empty"))
        m_market.queueReply(path, FakeReply::raw("", "text/plain"));
    else if (kind == QLatin1String("drop"))
        m_market.queueReply(path, FakeReply::dropped(), 3);
    else
        m_market.queueReply(path, FakeReply::raw("new", "text/plain"));

    QString target = m_dir.filePath(QStringLiteral("b.txt"));
    // A missing folder is made; a file standing where the folder should be cannot be.
    if (kind == QLatin1String("unwritable")) {
        QFile standing(m_dir.filePath(QStringLiteral("standing")));
        QVERIFY(standing.open(QIODevice::WriteOnly));
        target = m_dir.filePath(QStringLiteral("standing/b.txt"));
    }
    QFile old(target);
    if (kind != QLatin1String("unwritable")) {
        QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("previous");
        old.close();
    }
    const QString url = kind == QLatin1String("nourl")
        ? QString()
        : QStringLiteral("https://mer.toravi.example") + path;
    QCOMPARE(download(target, url), QString());
    if (kind != QLatin1String("unwritable"))
        QCOMPARE(TestSupport::readFile(target), QStringLiteral("previous"));
    else
        QVERIFY(!QFileInfo::exists(target));
    // Nothing half-written stays behind.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("b.txt.*")}, QDir::Files), QStringList());
}

void CommonUtilsTest::downloadOnAFullDiskKeepsTheOldFileAndSaysWhy_data()
{
    QTest::addColumn<int>("size");
    // A few bytes are what QSaveFile::commit() calls saved on a full tmpfs.
    QTest::newRow("a small picture on a full disk") << 20;
    QTest::newRow("more than the disk holds") << 600 * 1024;
}

void CommonUtilsTest::downloadOnAFullDiskKeepsTheOldFileAndSaysWhy()
{
    QFETCH(int, size);
    TORAVI_SMALL_DISK(disk, 256);
    const QString folder = disk.path() + QStringLiteral("/Commodity");
    const QString target = folder + QStringLiteral("/c.png");
    QCOMPARE(SavedFile::save(target, "previous"), SavedFile::Outcome::Saved);
    if (size < 4096)
        QVERIFY(disk.fillUp());
    m_market.queueReply(QStringLiteral("/files/c.png"),
                        FakeReply::raw(QByteArray(size, 'x'), "image/png"));
    QString failure;
    QCOMPARE(download(target, QStringLiteral("https://mer.toravi.example/files/c.png"), &failure),
             QString());
    QCOMPARE(failure, SavedFile::failureText(SavedFile::Outcome::DiskFull));
    QCOMPARE(TestSupport::readFile(target), QStringLiteral("previous"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {"c.png"});
    // A failed download is no failed save: nothing is said of the disk.
    disk.freeUp();
    m_market.queueReply(QStringLiteral("/files/c.png"), FakeReply::httpStatus(500, "error"));
    QCOMPARE(download(target, QStringLiteral("https://mer.toravi.example/files/c.png"), &failure),
             QString());
    QCOMPARE(failure, QString());
}

void CommonUtilsTest::roundImageKeepsOnlyTheMaskShape()
{
    QPixmap picture(40, 40);
    picture.fill(Qt::blue);
    QImage maskImage(20, 20, QImage::Format_ARGB32_Premultiplied);
    maskImage.fill(Qt::transparent);
    {
        QPainter painter(&maskImage);
        painter.fillRect(QRect(5, 5, 10, 10), Qt::black);
    }
    const QPixmap mask = QPixmap::fromImage(maskImage);

    const QImage same = CommonUtils::getRoundImage(picture, mask, QSize(0, 0)).toImage();
    QCOMPARE(same.size(), QSize(20, 20));
    QCOMPARE(qAlpha(same.pixel(0, 0)), 0);
    QCOMPARE(QColor(same.pixel(10, 10)), QColor(Qt::blue));

    const QImage scaled = CommonUtils::getRoundImage(picture, mask, QSize(40, 40)).toImage();
    QCOMPARE(scaled.size(), QSize(40, 40));
    QCOMPARE(qAlpha(scaled.pixel(2, 2)), 0);
    QCOMPARE(QColor(scaled.pixel(20, 20)), QColor(Qt::blue));
}

void CommonUtilsTest::smallFileHelpers()
{
    const QString uuid = CommonUtils::getUuid();
    QCOMPARE(uuid.size(), 36);
    QVERIFY(!uuid.contains(QLatin1Char('{')));
    QCOMPARE(uuid, uuid.toLower());

    const QString file = m_dir.filePath(QStringLiteral("nul.txt"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    const QByteArray data("前半\0after", sizeof("前半\0after") - 1);
    out.write(data);
    out.close();
    QCOMPARE(CommonUtils::readFileAllData(file), QStringLiteral("前半"));
    QCOMPARE(CommonUtils::readFileAllData(m_dir.filePath(QStringLiteral("none"))), QString());
    QCOMPARE(CommonUtils::getFileMD5(file),
             QString::fromLatin1(
                 QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().toUpper()));
    QCOMPARE(CommonUtils::getFileMD5(m_dir.filePath(QStringLiteral("none"))), QString());
    QCOMPARE(CommonUtils::strToUtf8Unicode(QStringLiteral("文字")), QStringLiteral("文字"));

    const QString nested = m_dir.path() + QStringLiteral("\\x\\y/z");
    CommonUtils::createDirectory(nested);
    QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("x/y/z"))).isDir());

    QWidget a;
    QWidget b;
    CommonUtils::usesWidgetRectLayout({&a, &b});
    QVERIFY(a.testAttribute(Qt::WA_LayoutUsesWidgetRect));
    QVERIFY(b.testAttribute(Qt::WA_LayoutUsesWidgetRect));
}

TORAVI_TEST_CLASS(CommonUtilsTest)
#include "CommonUtilsTest.moc"
