/*
 * Drives the export service against a fake market server: a test requests an export, waits for its
 * log row, raises a push notice itself, then checks the file on disk, the status kept in
 * exportInfo, the pushMsg signal and the notice window. The save dialog is replaced by a callback
 * that returns m_chosen, so the path has to be set before exportApi is called; the tests of the
 * real dialog take the callback out and put it back. Service, push connection, fake server and
 * limits are shared by the whole process, hence the reset in init() and the scope guards. A spy on
 * pushMsg has to stand before the notice is raised.
 */
#include "ExchangeFixture.h"

#include "app/CommonUtils.h"
#include "app/PrivateFiles.h"
#include "commodity/importexport/CommodityExport.h"
#include "commodity/importexport/CommodityManagerExportTableView.h"
#include "commodity/importexport/CommodityManagerExportWidget.h"
#include "commodity/importexport/ComnodityManagerExportTableModel.h"
#include "commodity/importexport/openFileDelegate.h"
#include "commodity/manager/CommodityManagerFunctionWidget.h"
#include "message/PushConnection.h"
#include "net/BodyLimit.h"
#include "net/RequestTimeLimit.h"
#include "widgets/dialogs/FileDialogs.h"

#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

// The export road: request, log row, push, archive download, merge and notices.
class ExportServiceTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void customExportEndsInOneMergedCsv();
    void singlePartKeepsItsBytes();
    void mergedPartsAreUtf8WithoutByteOrderMark_data();
    void mergedPartsAreUtf8WithoutByteOrderMark();
    void brokenArchiveLeavesTheEarlierFileAndSaysSo();
    void fileThatCannotBeReplacedFails();
    void archiveThatCannotBeWrittenFails();
    void exportIntoAFolderNotMadeYetMakesIt();
    void fullDiskEndsTheExportAndSaysSo();
    void fileTooLargeForItsDiskIsNamedSo();
    void lostExportRequestIsReported_data();
    void lostExportRequestIsReported();
    void lostArchiveIsToldAndFetchedAgain_data();
    void lostArchiveIsToldAndFetchedAgain();
    void archiveWithoutEndIsGivenUp();
    void otherFilesOfTheFolderAreLeftAlone();
    void refusedExportTellsWhy_data();
    void refusedExportTellsWhy();
    void productExportSendsTheCodes();
    void pushesOutsideTheLogOrForImports_data();
    void pushesOutsideTheLogOrForImports();
    void archiveOutsideThePlatformIsNotFetched();
    void noticesComeAtLeastSpacedApart();
    void otherApiNameAsksForNothing();
    void saveDialogOpensInTheFolderOfTheLastSaveWithoutAName();
    void typedNameWithoutSuffixIsExportedAsCsv();

private:
    // Requests an export into path and waits for its log row; returns the request id.
    QString requestExport(const QString &path, const QMap<QString, QString> &conditions = {});
    // Raises the connection's signal directly instead of sending the notice through the fake's
    // socket, so a test decides when it arrives and what it holds.
    void push(const QJsonObject &notice)
    {
        emit PushConnection::getInstance()->pushDataReady(2, 0, notice, 1);
    }
    // What the replacement of the save dialog answers; an empty string stands for a cancelled
    // dialog.
    QString m_chosen;
    // How often the service asked for a file. It shows that a call was turned away before the
    // dialog, which a missing server request alone would not tell.
    int m_asked = 0;
};

// The chooser captures this, so it has to be taken out again in cleanupTestCase() before the test
// object is gone.
void ExportServiceTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
    CommodityExport::setFileChooser([this] {
        ++m_asked;
        return m_chosen;
    });
}

void ExportServiceTest::cleanupTestCase()
{
    CommodityExport::setFileChooser(nullptr);
}

// Qt Test runs this before each test function and also before each data row. The wait is bounded
// by four notice spacings, so a queue that does not drain fails here and not as a puzzling text
// mismatch later.
void ExportServiceTest::init()
{
    // Notices of the tests before must not delay these, nor open during them.
    QTRY_VERIFY_WITH_TIMEOUT(!CommodityExport::getInstance()->noticeWouldWait(),
                             4 * CommodityExport::NoticeSpacingMs);
    QVERIFY(ExchangeFixture::reset());
    m_asked = 0;
}

// Returns the reqID entry of the row that the service announces, or an empty string when no row
// comes within 10 s. m_chosen is set first because exportApi asks the chooser for the path.
QString ExportServiceTest::requestExport(const QString &path,
                                         const QMap<QString, QString> &conditions)
{
    m_chosen = path;
    QSignalSpy rows(CommodityExport::getInstance(), &CommodityExport::addNewExportRecord);
    CommodityExport::getInstance()->exportApi(QStringLiteral("exportApply"), conditions);
    if (!rows.wait(10000))
        return QString();
    return rows.first().first().value<QMap<QString, QString>>().value("reqID");
}

// The plain successful road: the conditions become the JSON body of the request, the log row
// starts in status 2, a notice with state 3 sets off the download, and signal and log both end in
// 5.
void ExportServiceTest::customExportEndsInOneMergedCsv()
{
    const QString folder = ExchangeFixture::folder("merged");
    const QString path = folder + "/商品导出.csv";
    CommodityExport *service = CommodityExport::getInstance();
    QSignalSpy messages(service, &CommodityExport::pushMsg);
    const QString id = requestExport(path,
                                     {{"categoryCode", "R1111"},
                                      {"brandCode", "B0101"},
                                      {"minCreatetime", "2026-01-01"},
                                      {"maxCreatetime", "2026-12-31"}});
    QVERIFY(!id.isEmpty());
    FakeMarket &fake = GoodsRoad::market();
    QCOMPARE(fake.lastRequest(ExchangeRoutes::exportApplyPath).jsonBody(),
             (QJsonObject {{"categoryCode", "R1111"},
                           {"brandCode", "B0101"},
                           {"minCreatetime", "2026-01-01"},
                           {"maxCreatetime", "2026-12-31"}}));
    QCOMPARE(ExchangeFixture::exportStatus(id), QStringLiteral("2"));
    // The chosen path is stored in two columns, the bare file name and its folder, without the
    // slash between them.
    const QList<QVariantList> row = GoodsRoad::query(
        "SELECT fileName, fileStoreDirectory FROM exportInfo WHERE reqID = ?", {id});
    QCOMPARE(row.first().value(0).toString(), QStringLiteral("商品导出.csv"));
    QCOMPARE(row.first().value(1).toString(), folder);

    // Empties the toast first, so the text compared below has to come from this export.
    TestSupport::clearToast();
    push(fake.exchange().exportNotice(id, 3));
    QVERIFY(messages.wait(10000));
    QCOMPARE(messages.last().at(0).toInt(), 2);
    QCOMPARE(messages.last().at(1).toString(), id);
    QCOMPARE(messages.last().at(2).toInt(), 5);
    // The literal is first written with a header before each part, then replace() drops the second
    // one: the search text is the header followed by 600000003, so the first header, followed by
    // 600000001, stays. The result is one header and three rows, with no line end after the last.
    QCOMPARE(ExchangeFixture::read(path),
             QByteArray("商品编码,商品标题\n600000001,第一件\n600000002,第二件\n"
                        "商品编码,商品标题\n600000003,第三件")
                 .replace("商品编码,商品标题\n600000003", "600000003"));
    QCOMPARE(ExchangeFixture::exportStatus(id), QStringLiteral("5"));
    // The notice window may open later than pushMsg is emitted, so it is polled for instead of
    // read once.
    QTRY_COMPARE(ExchangeFixture::noticeText(), QStringLiteral("导出完成。"));
    // The merchant reads where the file went.
    QCOMPARE(TestSupport::shownToastText(), FileDialogs::savedText(path));
    // Nothing of the archive is left beside the file.
    QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList {"商品导出.csv"});
}

// With a single part there is nothing to join, so the byte order mark and the \r\n line ends have
// to come through unchanged. A merge of several parts drops the mark instead, as the next test
// shows.
void ExportServiceTest::singlePartKeepsItsBytes()
{
    const QByteArray part("\xEF\xBB\xBF"
                          "编码,标题\r\n1,a\r\n");
    GoodsRoad::market().exchange().setExportParts({part});
    const QString path = ExchangeFixture::folder("single") + "/one.csv";
    const QString id = requestExport(path);
    QSignalSpy messages(CommodityExport::getInstance(), &CommodityExport::pushMsg);
    push(GoodsRoad::market().exchange().exportNotice(id, 3));
    QVERIFY(messages.wait(10000));
    QCOMPARE(ExchangeFixture::read(path), part);
}

void ExportServiceTest::mergedPartsAreUtf8WithoutByteOrderMark_data()
{
    QTest::addColumn<QList<QByteArray>>("parts");
    QTest::addColumn<QByteArray>("merged");
    const QByteArray mark("\xEF\xBB\xBF");
    const QString second = QStringLiteral("编码,标题\n2,乙\n");
    QByteArray utf16("\xFF\xFE");
    // Copies the 16-bit units of the QString as they lie in memory, two bytes for each, behind the
    // FF FE mark. The bytes agree with that mark on a little-endian machine.
    utf16.append(reinterpret_cast<const char *>(second.utf16()), second.size() * 2);
    QTest::newRow("a mark on every part")
        << QList<QByteArray> {mark + "编码,标题\n1,甲\n", mark + second.toUtf8()}
        << QByteArray("编码,标题\n1,甲\n2,乙\n");
    QTest::newRow("a UTF-16 part")
        << QList<QByteArray> {"编码,标题\n1,甲\n", utf16} << QByteArray("编码,标题\n1,甲\n2,乙\n");
    // Line ends are not normalised: "h\r\n1\r\n" and "h\r\n2\r\n" lose the second "h\r\n" and give
    // "h\r\n1\r\n2\r\n".
    QTest::newRow("line ends copied")
        << QList<QByteArray> {"h\r\n1\r\n", "h\r\n2\r\n"} << QByteArray("h\r\n1\r\n2\r\n");
}

// Calls mergeFile directly on a zip made here, with no request and no push, so a failure points at
// the joining itself. The entries are named part_1.csv, part_2.csv and so on, and the rows are
// expected in that order.
void ExportServiceTest::mergedPartsAreUtf8WithoutByteOrderMark()
{
    QFETCH(QList<QByteArray>, parts);
    QFETCH(QByteArray, merged);
    const QString folder = ExchangeFixture::folder("marks");
    QList<QPair<QString, QByteArray>> entries;
    for (int i = 0; i < parts.size(); ++i)
        entries.append({QStringLiteral("part_%1.csv").arg(i + 1), parts.at(i)});
    ExchangeFixture::write(folder + "/job.zip", ExchangeRoutes::zip(entries));
    QVERIFY(CommodityExport::mergeFile(folder + "/job.zip", folder + "/merged.csv"));
    QCOMPARE(ExchangeFixture::read(folder + "/merged.csv"), merged);
}

void ExportServiceTest::brokenArchiveLeavesTheEarlierFileAndSaysSo()
{
    const QString path = ExchangeFixture::folder("broken") + "/earlier.csv";
    // The target exists before the export starts. A service that opened it for writing before the
    // archive had proved readable would lose these bytes and fail the comparison below.
    ExchangeFixture::write(path, "the earlier export\n");
    GoodsRoad::market().exchange().setBrokenArchive(true);
    const QString id = requestExport(path);
    QSignalSpy messages(CommodityExport::getInstance(), &CommodityExport::pushMsg);
    push(GoodsRoad::market().exchange().exportNotice(id, 3));
    QVERIFY(messages.wait(10000));
    QCOMPARE(messages.last().at(2).toInt(), 4);
    QCOMPARE(ExchangeFixture::read(path), QByteArray("the earlier export\n"));
    QCOMPARE(ExchangeFixture::exportStatus(id), QStringLiteral("4"));
    QTRY_COMPARE(ExchangeFixture::noticeText(), QStringLiteral("\"earlier.csv\"导出失败。"));
    // A broken download is not a file held open by another program.
    QVERIFY(!ExchangeFixture::visibleWindow("CMPromptBasicWindow"));
    // Neither the archive nor a half-written result may stay beside the earlier file.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList {"earlier.csv"});
}

void ExportServiceTest::fileThatCannotBeReplacedFails()
{
    // A folder in the way stands for a file that cannot be removed.
    const QString folder = ExchangeFixture::folder("locked");
    const QString path = folder + "/locked.csv";
    // mkpath makes locked.csv itself a folder and puts another one in it. Being non-empty, it also
    // withstands a plain removal of an empty folder.
    QDir().mkpath(path + "/inside");
    const QString id = requestExport(path);
    QSignalSpy messages(CommodityExport::getInstance(), &CommodityExport::pushMsg);
    push(GoodsRoad::market().exchange().exportNotice(id, 3));
    QVERIFY(messages.wait(10000));
    QCOMPARE(messages.last().at(2).toInt(), 4);
    QCOMPARE(ExchangeFixture::exportStatus(id), QStringLiteral("4"));
    QVERIFY(QFileInfo(path + "/inside").isDir());
    // This is the case the prompt window is for: the download was good, but the target could not
    // be replaced. The tests with a bad archive check that the same window stays away.
    QTRY_VERIFY(ExchangeFixture::visibleWindow("CMPromptBasicWindow"));
    // Lists files only, because locked.csv is a folder here and would otherwise show up.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
}

void ExportServiceTest::archiveThatCannotBeWrittenFails()
{
    // A file stands where the folder chosen for the export should be made.
    const QString folder = ExchangeFixture::folder("blocked");
    const QString id = requestExport(folder + "/sub/gone.csv");
    // Written after the request, while nothing named "sub" exists yet. The plain file then takes
    // that name, so the folder cannot be made when the archive arrives.
    ExchangeFixture::write(folder + "/sub", "not a folder");
    QSignalSpy messages(CommodityExport::getInstance(), &CommodityExport::pushMsg);
    push(GoodsRoad::market().exchange().exportNotice(id, 3));
    QVERIFY(messages.wait(10000));
    QCOMPARE(messages.last(), (QList<QVariant> {2, id, 4}));
    QCOMPARE(ExchangeFixture::exportStatus(id), QStringLiteral("4"));
    QTRY_COMPARE(ExchangeFixture::noticeText(), QStringLiteral("\"gone.csv\"导出失败。"));
    QVERIFY(!ExchangeFixture::visibleWindow("CMPromptBasicWindow"));
}

// A sub-folder typed into the save dialog ("新目录/全部导出") is made for the file, and reads
// like the folders the desktop makes, not like the program's private ones.
void ExportServiceTest::exportIntoAFolderNotMadeYetMakesIt()
{
    // The modes expected below are what a umask of 022 leaves: 0777 becomes 0755 for folders and
    // 0666 becomes 0644 for files. The umask belongs to the whole process, so the guard puts the
    // old one back even when a check ends the test early.
    const mode_t before = ::umask(022);
    PrivateFiles::restrictNewFiles();
    const auto restore = qScopeGuard([before] { ::umask(before); });
    const QString folder = ExchangeFixture::folder("new");
    const QString path = folder + "/新目录/下一层/全部导出.csv";
    const QString id = requestExport(path);
    QVERIFY(!id.isEmpty());
    QSignalSpy messages(CommodityExport::getInstance(), &CommodityExport::pushMsg);
    push(GoodsRoad::market().exchange().exportNotice(id, 3));
    QVERIFY(messages.wait(10000));
    QCOMPARE(messages.last(), (QList<QVariant> {2, id, 5}));
    QVERIFY(ExchangeFixture::read(path).startsWith("商品编码,商品标题\n"));
    QTRY_COMPARE(ExchangeFixture::noticeText(), QStringLiteral("导出完成。"));
    // Keeps the nine owner, group and other bits. QFileInfo also reports the rights of the current
    // user as separate bits, and with those left in, the comparison with a plain 0755 or 0644
    // would fail.
    const auto mode = [](const QString &p) {
        return int(QFileInfo(p).permissions()
                   & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                      | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                      | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    };
    const int usualFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
        | QFileDevice::ExeOther;
    // Both missing levels have to be readable like ordinary folders, not just the innermost one
    // that holds the file.
    QCOMPARE(mode(folder + "/新目录"), usualFolder);
    QCOMPARE(mode(folder + "/新目录/下一层"), usualFolder);
    QCOMPARE(mode(path),
             int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                 | QFileDevice::ReadOther));
    QCOMPARE(QDir(folder + "/新目录/下一层").entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList {"全部导出.csv"});
}

// The export's folder is on a disk of 256 KiB, too small for the file: the export says so by
// name, in its notice and its history state, and leaves nothing.
void ExportServiceTest::fullDiskEndsTheExportAndSaysSo()
{
    TORAVI_SMALL_DISK(disk, 256);
    QByteArray big("商品编码,商品标题\n");
    // Grows the part until it is too big for the disk by itself: the loop stops at 300 * 1024 =
    // 307200 bytes or a little more, against 256 * 1024 = 262144 on the disk.
    for (int i = 0; big.size() < 300 * 1024; ++i)
        big += QByteArray::number(600000000 + i) + ",满盘时导出的一件商品\n";
    GoodsRoad::market().exchange().setExportParts({big});
    const QString folder = disk.path() + "/full";
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/earlier.csv";
    ExchangeFixture::write(path, "the earlier export\n");
    const QString id = requestExport(path);
    QVERIFY(!id.isEmpty());
    CommodityExport *service = CommodityExport::getInstance();
    QSignalSpy messages(service, &CommodityExport::pushMsg);
    push(GoodsRoad::market().exchange().exportNotice(id, 3));
    QVERIFY(messages.wait(10000));
    // The outcome has its own status instead of the general 4, and the log and the notice have to
    // agree with it.
    QCOMPARE(messages.last(), (QList<QVariant> {2, id, CommodityExport::DiskFullStatus}));
    QCOMPARE(ExchangeFixture::exportStatus(id), QString::number(CommodityExport::DiskFullStatus));
    QTRY_COMPARE(ExchangeFixture::noticeText(),
                 QStringLiteral("\"earlier.csv\"磁盘空间不足，导出失败，请清理磁盘后重试"));
    QVERIFY(!ExchangeFixture::visibleWindow("CMPromptBasicWindow"));
    QCOMPARE(ExchangeFixture::read(path), QByteArray("the earlier export\n"));
    // Hidden entries are listed too, so a temporary file whose name starts with a dot would be
    // noticed.
    QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList {"earlier.csv"});
}

// The file is larger than its file system takes (files of this process may grow to 64 KiB only,
// as FAT32's stop at 4 GiB): the export names that, not a full disk, and leaves nothing.
void ExportServiceTest::fileTooLargeForItsDiskIsNamedSo()
{
    QByteArray big("商品编码,商品标题\n");
    for (int i = 0; big.size() < 300 * 1024; ++i)
        big += QByteArray::number(600000000 + i) + ",过大时导出的一件商品\n";
    GoodsRoad::market().exchange().setExportParts({big});
    const QString folder = ExchangeFixture::folder("large");
    const QString path = folder + "/earlier.csv";
    ExchangeFixture::write(path, "the earlier export\n");
    // The request is made and logged before the size limit is lowered, since the limit holds for
    // each file this process writes, the log included.
    const QString id = requestExport(path);
    QVERIFY(!id.isEmpty());
    CommodityExport *service = CommodityExport::getInstance();
    QSignalSpy messages(service, &CommodityExport::pushMsg);
    rlimit previous {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // A write beyond the limit raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored the write fails with EFBIG instead, and the service gets an error it can
    // report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Runs up to three times: on pushMsg, after the wait and from the guard. It captures by value
    // and sets the same old values each time, so a repeat changes nothing.
    const auto roomAgain = [previous, oldHandler] {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, oldHandler);
    };
    const auto restore = qScopeGuard(roomAgain);
    // The store and the log take their room back before they write the outcome.
    QObject guard;
    // The direct connection lifts the limit while the signal is being emitted, not on a later turn
    // of the event loop. With guard as its context the connection ends with this test and does not
    // fire for the outcomes of later ones.
    connect(service, &CommodityExport::pushMsg, &guard, roomAgain, Qt::DirectConnection);
    rlimit small = previous;
    // Lowers the soft limit alone. An unprivileged process may raise that again up to the hard
    // limit, but could not undo a lowered hard limit. 64 KiB is well below the 300 KiB of the
    // part.
    small.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    push(GoodsRoad::market().exchange().exportNotice(id, 3));
    QVERIFY(messages.wait(10000));
    roomAgain();
    QCOMPARE(messages.last(), (QList<QVariant> {2, id, CommodityExport::TooLargeStatus}));
    QCOMPARE(ExchangeFixture::exportStatus(id), QString::number(CommodityExport::TooLargeStatus));
    QTRY_COMPARE(ExchangeFixture::noticeText(),
                 QStringLiteral("\"earlier.csv\"") + CommodityExport::tooLargeText());
    // No file of another program is in the way.
    QVERIFY(!ExchangeFixture::visibleWindow("CMPromptBasicWindow"));
    QCOMPARE(ExchangeFixture::read(path), QByteArray("the earlier export\n"));
    QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList {"earlier.csv"});
}

void ExportServiceTest::lostExportRequestIsReported_data()
{
    QTest::addColumn<QString>("how"); // "error", "silent" or "dropped"
    QTest::addColumn<QString>("told");
    const QString unknown = CommodityExport::unknownRequestText();
    QTest::newRow("server error") << "error" << QStringLiteral("网络异常，导出失败");
    QTest::newRow("server silent") << "silent" << unknown;
    QTest::newRow("taken, then the connection dropped") << "dropped" << unknown;
}

// A request that got no answer may have made an export on the server: it is sent once and told
// as unknown, not as a failure; a quick failure stays one.
void ExportServiceTest::lostExportRequestIsReported()
{
    QFETCH(QString, how);
    QFETCH(QString, told);
    FakeMarket &fake = GoodsRoad::market();
    // Makes sure that no earlier test left a shortened limit behind, because the guard below
    // restores the default and not a remembered value.
    QCOMPARE(RequestTimeLimit::interval(), RequestTimeLimit::DefaultInterval);
    // A silent server is given up at the request time limit, shortened here.
    if (how == QLatin1String("silent"))
        RequestTimeLimit::setInterval(300);
    // A held reply stays open in the fake until it is released, so this has to happen on each way
    // out, a failed check included.
    const auto restore = qScopeGuard([&fake] {
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
        fake.releaseHeld();
    });
    // The queued reply serves one request. The export requested at the end of the test therefore
    // gets the fake's usual answer and succeeds.
    fake.queueReply(ExchangeRoutes::exportApplyPath,
                    how == QLatin1String("silent")    ? FakeReply::heldStatus(503)
                        : how == QLatin1String("dropped") ? FakeReply::appliedThenDropped()
                                                          : FakeReply::httpStatus(503));
    const int sent = fake.requestCount(ExchangeRoutes::exportApplyPath);
    m_chosen = ExchangeFixture::folder("lost-request") + "/x.csv";
    CommodityExport *service = CommodityExport::getInstance();
    QSignalSpy errors(service, &CommodityExport::exportError);
    // Called directly and not through requestExport(), which would wait 10 s for a log row that is
    // not meant to come.
    service->exportApi("exportApply", QMap<QString, QString>());
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.first().first().toString(), told);
    // Exactly one more request than before: repeating it could start a second export on the
    // server.
    QCOMPARE(fake.requestCount(ExchangeRoutes::exportApplyPath), sent + 1);
    QCOMPARE(GoodsRoad::count("SELECT COUNT(*) FROM exportInfo"), 0);
    // The next request is answered as its own.
    QVERIFY(!requestExport(m_chosen).isEmpty());
    // The spy still holds the one error from above, so the successful export added none.
    QCOMPARE(errors.size(), 1);
}

void ExportServiceTest::lostArchiveIsToldAndFetchedAgain_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("server error") << false;
    QTest::newRow("server silent") << true;
}

// The archive did not come (an error, or silence up to the time limit): the notice and the
// history row say so, and 重新下载 in the row asks the server again and finishes the export.
void ExportServiceTest::lostArchiveIsToldAndFetchedAgain()
{
    QFETCH(bool, silent);
    const QString path = ExchangeFixture::folder("lost-archive") + "/later.csv";
    const QString id = requestExport(path);
    FakeMarket &fake = GoodsRoad::market();
    // The archive's path contains the request id, so its reply can be queued only after the export
    // has been requested.
    const QString archive = ExchangeRoutes::exportFilePrefix + id + ".zip";
    if (silent)
        RequestTimeLimit::setInterval(300);
    const auto restore = qScopeGuard([&fake] {
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
        fake.releaseHeld();
    });
    fake.queueReply(archive, silent ? FakeReply::heldStatus(503) : FakeReply::httpStatus(503));
    // Opened after the row was announced, so the table has to get it from the log, and before the
    // push, so the change of state is seen on a living page.
    CommodityManagerExportWidget page;
    page.resize(1100, 500);
    page.show();
    // The click further down needs a laid-out table, since it is aimed by cell geometry.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy messages(CommodityExport::getInstance(), &CommodityExport::pushMsg);
    push(fake.exchange().exportNotice(id, 3));
    QVERIFY(messages.wait(10000));
    QCOMPARE(messages.last(), (QList<QVariant> {2, id, CommodityExport::FetchFailedStatus}));
    QCOMPARE(ExchangeFixture::exportStatus(id),
             QString::number(CommodityExport::FetchFailedStatus));
    QTRY_COMPARE(ExchangeFixture::noticeText(),
                 QStringLiteral("\"later.csv\"") + CommodityExport::fetchFailedText());
    QAbstractItemModel *model = page.tableView()->model();
    // Column 3 shows the state as text and column 4 holds the link that is clicked below. In this
    // state the cell's UserRole is off and its FetchAgainRole is on.
    QCOMPARE(model->data(model->index(0, 3)).toString(), QStringLiteral("  下载失败"));
    QCOMPARE(model->data(model->index(0, 4), Qt::UserRole).toBool(), false);
    QVERIFY(
        model->data(model->index(0, 4), ComnodityManagerExportTableModel::FetchAgainRole).toBool());

    // 重新下载: the server says the file is ready, and it is fetched this time.
    fake.exchange().setExportState(id, 3);
    const int asked = fake.requestCount(ExchangeRoutes::exportResultPath);
    QTableView *table = page.tableView();
    const QRect cell = table->visualRect(model->index(0, 4));
    // Asks the delegate where it puts link 0 of the cell, so the click stays on target whatever
    // the font and the column width are.
    const QRect link = openFileDelegate::linkRect(cell, 0, table->fontMetrics());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, link.center());
    // Read directly after the click, before the event loop is run for the server's answer: the row
    // has to change at once, not when the download ends.
    QCOMPARE(model->data(model->index(0, 3)).toString(), QStringLiteral("  下载中"));
    QVERIFY(messages.wait(10000));
    QCOMPARE(messages.last(), (QList<QVariant> {2, id, 5}));
    // Fetching again goes through the result request first and does not simply reuse the address
    // from the earlier notice.
    QVERIFY(fake.requestCount(ExchangeRoutes::exportResultPath) > asked);
    QVERIFY(ExchangeFixture::read(path).startsWith("商品编码,商品标题\n"));
    QCOMPARE(model->data(model->index(0, 3)).toString(), QStringLiteral("  完成"));
    // Waits longer than usual because this notice queues behind the failure notice and comes at
    // least one spacing, 2.5 s, after it.
    QTRY_COMPARE_WITH_TIMEOUT(ExchangeFixture::noticeText(), QStringLiteral("导出完成。"), 8000);
}

void ExportServiceTest::archiveWithoutEndIsGivenUp()
{
    const QString path = ExchangeFixture::folder("endless") + "/earlier.csv";
    ExchangeFixture::write(path, "the earlier export\n");
    const QString id = requestExport(path);
    FakeMarket &fake = GoodsRoad::market();
    const QString archive = ExchangeRoutes::exportFilePrefix + id + ".zip";
    // The body comes in blocks of 16 KiB and does not end by itself; the 1 MiB cut set below is
    // reached after 64 blocks.
    fake.queueReply(archive, FakeReply::endlessBody(QByteArray(16 * 1024, 'z'), "application/zip"));
    // Cut at 1 MiB here instead of the archive cap.
    BodyLimit::setCeiling(1024 * 1024);
    // The ceiling holds for the whole process, so without this reset later downloads would be cut
    // at 1 MiB as well.
    const auto restore = qScopeGuard([] { BodyLimit::setCeiling(-1); });
    QSignalSpy messages(CommodityExport::getInstance(), &CommodityExport::pushMsg);
    push(fake.exchange().exportNotice(id, 3));
    QVERIFY(messages.wait(10000));
    // Ends in the general failure 4, not in FetchFailedStatus like an archive that did not come.
    QCOMPARE(messages.last(), (QList<QVariant> {2, id, 4}));
    QCOMPARE(ExchangeFixture::exportStatus(id), QStringLiteral("4"));
    QTRY_COMPARE(ExchangeFixture::noticeText(), QStringLiteral("\"earlier.csv\"导出失败。"));
    QCOMPARE(ExchangeFixture::read(path), QByteArray("the earlier export\n"));
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList {"earlier.csv"});
    QVERIFY(!ExchangeFixture::visibleWindow("CMPromptBasicWindow"));
}

void ExportServiceTest::otherFilesOfTheFolderAreLeftAlone()
{
    const QString folder = ExchangeFixture::folder("neighbours");
    // A merge that unpacked its parts next to the target, or tidied up by name pattern, could hit
    // a neighbour with such a name.
    ExchangeFixture::write(folder + "/export_1.csv", "mine");
    const QString id = requestExport(folder + "/out.csv");
    QSignalSpy messages(CommodityExport::getInstance(), &CommodityExport::pushMsg);
    push(GoodsRoad::market().exchange().exportNotice(id, 3));
    QVERIFY(messages.wait(10000));
    QCOMPARE(messages.last().at(2).toInt(), 5);
    QCOMPARE(ExchangeFixture::read(folder + "/export_1.csv"), QByteArray("mine"));
}

void ExportServiceTest::refusedExportTellsWhy_data()
{
    QTest::addColumn<QString>("serverText");
    QTest::addColumn<QString>("shown");
    // A server text that speaks of the exceeded volume reaches the merchant word for word, while
    // other texts are replaced by the general one. The second row has the phrase behind a <b>, so
    // it has to be found inside the text and not only at its start.
    QTest::newRow("over the volume") << "超过最大处理量10000"
                                     << "超过最大处理量10000";
    QTest::newRow("over the volume, with markup") << "<b>超过最大处理量</b>"
                                                  << "<b>超过最大处理量</b>";
    QTest::newRow("anything else") << "<b>内部错误</b>"
                                   << "网络异常，导出失败";
}

void ExportServiceTest::refusedExportTellsWhy()
{
    QFETCH(QString, serverText);
    QFETCH(QString, shown);
    GoodsRoad::market().queueReply(
        ExchangeRoutes::exportApplyPath,
        FakeReply::json({{"returnFlag", "N"}, {"errorMsg", serverText}}));
    m_chosen = ExchangeFixture::folder("refused") + "/x.csv";
    QSignalSpy errors(CommodityExport::getInstance(), &CommodityExport::exportError);
    // The function bar shows the refusal beside its export button, as text.
    CommodityManagerFunctionWidget bar;
    // The bar has to exist before the export is asked for, as it is the one that shows the error.
    bar.show();
    // The tooltip is a shared instance, so it is hidden first to keep an earlier text from being
    // taken for this one.
    QCusToolTip::getInstance()->hide();
    CommodityExport::getInstance()->exportApi("exportApply", QMap<QString, QString>());
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.first().first().toString(), shown);
    QCOMPARE(GoodsRoad::count("SELECT COUNT(*) FROM exportInfo"), 0);
    QTRY_COMPARE(ExchangeFixture::toastText(), shown);
    // The default format of a QLabel guesses rich text from tags, and "<b>" from the server would
    // then turn into bold type instead of being shown as written.
    QCOMPARE(QCusToolTip::getInstance()->findChild<QLabel *>("msgLabel")->textFormat(),
             Qt::PlainText);
}

void ExportServiceTest::productExportSendsTheCodes()
{
    m_chosen = ExchangeFixture::folder("codes") + "/codes.csv";
    // Uses its own spy because requestExport() takes conditions only; this is the overload that
    // takes product codes and sends them, in the given order, as productList.
    QSignalSpy rows(CommodityExport::getInstance(), &CommodityExport::addNewExportRecord);
    CommodityExport::getInstance()->exportApi("exportApply",
                                              QStringList {"600000001", "600000002"});
    QVERIFY(rows.wait(10000));
    QCOMPARE(GoodsRoad::market().lastRequest(ExchangeRoutes::exportApplyPath).jsonBody(),
             (QJsonObject {{"productList", QJsonArray {"600000001", "600000002"}}}));
}

void ExportServiceTest::pushesOutsideTheLogOrForImports_data()
{
    QTest::addColumn<int>("noticeType");
    QTest::addColumn<int>("dealStatus");
    QTest::addColumn<bool>("message");
    QTest::addColumn<QString>("notice");
    // Type 2 is an export: with no row of that id in the log, the notice is dropped without a
    // message. Type 1 is an import, which needs no row: its status is passed on unchanged, 40 and
    // 30 open a notice, and 20 gives the message alone.
    QTest::newRow("export of another computer") << 2 << 3 << false << "";
    QTest::newRow("import processing") << 1 << 20 << true << "";
    QTest::newRow("import failed") << 1 << 40 << true << "导入失败。";
    QTest::newRow("import finished") << 1 << 30 << true << "导入完成。";
}

void ExportServiceTest::pushesOutsideTheLogOrForImports()
{
    QFETCH(int, noticeType);
    QFETCH(int, dealStatus);
    QFETCH(bool, message);
    QFETCH(QString, notice);
    QSignalSpy messages(CommodityExport::getInstance(), &CommodityExport::pushMsg);
    // dealStatus is sent as a string here and as a number in
    // archiveOutsideThePlatformIsNotFetched(), so the service has to read both forms.
    push({{"noticeType", noticeType},
          {"fileId", "F-1"},
          {"dealStatus", QString::number(dealStatus)},
          {"objectUrl", GoodsRoad::market().exchange().exportUrl("F-1")}});
    // Returns true as soon as a message comes. For the dropped notice the full 1.5 s have to pass,
    // and the false result is what is expected.
    QCOMPARE(messages.wait(1500), message);
    if (message)
        QCOMPARE(messages.first(), (QList<QVariant> {1, "F-1", dealStatus}));
    QTRY_COMPARE(ExchangeFixture::noticeText(), notice);
    QCOMPARE(GoodsRoad::count("SELECT COUNT(*) FROM exportInfo"), 0);
    QCOMPARE(GoodsRoad::market().requestCount(ExchangeRoutes::exportFilePrefix + "F-1.zip"), 0);
}

void ExportServiceTest::archiveOutsideThePlatformIsNotFetched()
{
    const QString id = requestExport(ExchangeFixture::folder("foreign") + "/f.csv");
    QSignalSpy messages(CommodityExport::getInstance(), &CommodityExport::pushMsg);
    push({{"noticeType", 2},
          {"fileId", id},
          {"dealStatus", 3},
          {"objectUrl", "http://files.example.invalid/" + id + ".zip"}});
    QVERIFY(messages.wait(5000));
    // A download that was tried and lost ends in FetchFailedStatus, so 4 tells that the address
    // was turned down beforehand. Names under .invalid are reserved and do not resolve.
    QCOMPARE(messages.first().at(2).toInt(), 4);
    QCOMPARE(ExchangeFixture::exportStatus(id), QStringLiteral("4"));
}

void ExportServiceTest::noticesComeAtLeastSpacedApart()
{
    QElapsedTimer clock;
    clock.start();
    QList<qint64> shown;
    QList<QString> texts;
    QObject guard;
    QTimer poll;
    QPointer<SuspensionWindow> last;
    // Looks every 20 ms whether the first open notice is a new window and records its time and
    // text. QPointer turns null when a window is destroyed, so a later window at the same address
    // still counts as new.
    connect(&poll, &QTimer::timeout, &guard, [&] {
        const QList<SuspensionWindow *> open = ExchangeFixture::notices();
        if (!open.isEmpty() && open.first() != last) {
            last = open.first();
            shown << clock.elapsed();
            texts << last->text();
        }
    });
    poll.start(20);
    // Feeds three failures in at once, with no request or push. Each entry holds status, file name
    // and folder; "1" gives the text for an export without data, which names no file, while "4"
    // names it.
    CommodityExport::getInstance()->exportApplyFail(
        {{"4", "a.csv", "/tmp"}, {"1", "b.csv", "/tmp"}, {"4", "c.csv", "/tmp"}});
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 3, 8000);
    // Times count from just before the call. With a spacing of 2.5 s the bounds below are 2400 ms
    // and 4900 ms, which leaves 100 ms for timer inaccuracy.
    QVERIFY(shown.at(0) < 1000);
    // Scheduled 2.5 s and 5 s after the first.
    QVERIFY(shown.at(1) >= CommodityExport::NoticeSpacingMs - 100);
    QVERIFY(shown.at(2) >= 2 * CommodityExport::NoticeSpacingMs - 100);
    QCOMPARE(texts,
             (QList<QString> {"\"a.csv\"导出失败。", "没有可导出的数据。", "\"c.csv\"导出失败。"}));
    // Each notice replaced the one before.
    QCOMPARE(ExchangeFixture::notices().size(), 1);
}

void ExportServiceTest::otherApiNameAsksForNothing()
{
    // The name is compared exactly, case included, in both overloads: neither "exportapply" nor
    // "export" gets as far as the chooser.
    CommodityExport::getInstance()->exportApi("exportapply", QMap<QString, QString>());
    CommodityExport::getInstance()->exportApi("export", QStringList {"1"});
    QCOMPARE(m_asked, 0);
    // An empty answer means cancelled: the chooser is asked this time, but no request follows.
    m_chosen.clear();
    CommodityExport::getInstance()->exportApi("exportApply", QMap<QString, QString>());
    QCOMPARE(m_asked, 1);
    // Requests go out asynchronously, so a count of 0 means something only after an unwanted one
    // has had time to arrive.
    QTest::qWait(300);
    QCOMPARE(GoodsRoad::market().requestCount(ExchangeRoutes::exportApplyPath), 0);
}

void ExportServiceTest::saveDialogOpensInTheFolderOfTheLastSaveWithoutAName()
{
    // The program's own download folder is no place for the merchant's files.
    QString folder = ExchangeFixture::folder("downloads") + "/DownloadFile";
    const QString before = CommonUtils::getDownloadDirpath();
    CommonUtils::setDownloadDirParh(folder);
    // Without a chooser exportApi opens the real modal dialog and does not return until it closes.
    // The timer therefore has to run beforehand; its slot is called from the dialog's own event
    // loop.
    CommodityExport::setFileChooser(nullptr);
    QString title, shownFolder, proposed;
    QStringList filters;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        title = dialog->windowTitle();
        shownFolder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            proposed = name->text();
        // Cancels the dialog, which lets the waiting exportApi call return.
        dialog->reject();
    });
    // Read before the dialog opens, as the folder in which it is expected to start.
    const QString start = FileDialogs::saveStartFolder();
    poll.start(50);
    CommodityExport::getInstance()->exportApi("exportApply", QMap<QString, QString>());
    poll.stop();
    const QString firstFolder = shownFolder;

    // A save elsewhere: the next export starts there.
    const QString saved = ExchangeFixture::folder("lastsave");
    // Removes the handler of the first step, which would otherwise still reject the next dialog.
    disconnect(&poll, nullptr, this, nullptr);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *name
            = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        // Waits for the right window with its name field in place; until then the next tick, 50 ms
        // later, tries again.
        if (!name || dialog->windowTitle() != QStringLiteral("另存"))
            return;
        poll.stop();
        dialog->setDirectory(saved);
        name->setText(QStringLiteral("报告.csv"));
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll.start(50);
    const QString savedFile
        = FileDialogs::saveFile(nullptr, QStringLiteral("另存"), "csv文件 (*.csv)");
    // Cleared so that the folder seen in the first dialog cannot pass for the one of the last.
    shownFolder.clear();
    disconnect(&poll, nullptr, this, nullptr);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        shownFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    poll.start(50);
    CommodityExport::getInstance()->exportApi("exportApply", QMap<QString, QString>());
    poll.stop();
    // Chooser and download folder are put back before the first check, because a failing QCOMPARE
    // leaves the function at once and the later tests would meet a real dialog.
    CommodityExport::setFileChooser([this] {
        ++m_asked;
        return m_chosen;
    });
    QString restored = before;
    CommonUtils::setDownloadDirParh(restored);
    QCOMPARE(title, QStringLiteral("文件另存为"));
    QCOMPARE(firstFolder, QDir(start).absolutePath());
    QVERIFY(firstFolder != QDir(folder).absolutePath());
    QCOMPARE(proposed, QString());
    QCOMPARE(filters, QStringList {"csv文件 (*.csv)"});
    QCOMPARE(savedFile, QDir(saved).absoluteFilePath(QStringLiteral("报告.csv")));
    QCOMPARE(shownFolder, QDir(saved).absolutePath());
    // Cancelled: nothing is asked of the server.
    QTest::qWait(300);
    QCOMPARE(GoodsRoad::market().requestCount(ExchangeRoutes::exportApplyPath), 0);
}

void ExportServiceTest::typedNameWithoutSuffixIsExportedAsCsv()
{
    const QString folder = ExchangeFixture::folder("typed");
    CommodityExport::setFileChooser(nullptr);
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *name
            = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name)
            return;
        poll.stop();
        dialog->setDirectory(folder);
        name->setText(QStringLiteral("导出测试"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll.start(50);
    QSignalSpy rows(CommodityExport::getInstance(), &CommodityExport::addNewExportRecord);
    CommodityExport::getInstance()->exportApi("exportApply", QMap<QString, QString>());
    poll.stop();
    // Put back before the checks, so a failure here does not leave later tests waiting in front of
    // a dialog.
    CommodityExport::setFileChooser([this] {
        ++m_asked;
        return m_chosen;
    });
    // The dialog was already accepted inside exportApi; what is awaited here is the row that
    // follows the server's answer.
    QVERIFY(rows.wait(10000));
    const QMap<QString, QString> row = rows.first().first().value<QMap<QString, QString>>();
    QCOMPARE(row.value("fileName"), QStringLiteral("导出测试.csv"));
    QCOMPARE(row.value("fileStoreDirectory"), folder);
}

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file; its
// meta-object code would otherwise be missing at link time.
TORAVI_TEST_CLASS(ExportServiceTest)
#include "ExportServiceTest.moc"
