/*
 * Runs exports and an import through the real windows and a live push connection to the fake
 * server, then checks the file, the stored status, the history row and the notice. The connection
 * is opened once for the class; the set-up of each test switches the fake to finishing by push and
 * waits until the channel is ready. The file chooser and the desktop's file handler are replaced,
 * so a test picks the target path through m_chosen and reads opened files from m_opened. Both
 * replacements point into this object and are taken back at the end.
 */
#include "ExchangeFixture.h"

#include "commodity/importexport/CommodityExport.h"
#include "commodity/importexport/CommodityExportWindow.h"
#include "commodity/importexport/CommodityImportWindow.h"
#include "commodity/importexport/CommodityManagerExportTableView.h"
#include "commodity/importexport/CommodityManagerExportWidget.h"
#include "commodity/importexport/CommodityManagerImportTableView.h"
#include "commodity/importexport/CommodityManagerImportWidget.h"
#include "commodity/importexport/ComnodityManagerExportTableModel.h"
#include "commodity/importexport/FileDropComponent.h"
#include "commodity/importexport/cmExportDialog.h"
#include "commodity/kit/GoodsPageState.h"
#include "message/PushConnection.h"
#include "services/WindowManager.h"
#include "widgets/pickers/QCustomCalendarWidget.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>
#include <QWebSocket>

// What the desktop was asked to open.
class OpenedUrls : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices calls this by its name, given as a string in initTestCase(), so it must
    // stay a slot called "open" that takes a QUrl.
    void open(const QUrl &url) { urls << url; }

public:
    QList<QUrl> urls;
};

// Jobs that end on the server and come back over the real push channel: the fake finishes an
// export or an import a moment after it was asked for and pushes its notice.
class ExchangePushRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void customExportArrivesByPushAndOpensFromHistory();
    void brokenArchiveByPushKeepsTheEarlierFile();
    void importUploadIsAnnouncedAndListed();

private:
    // "导出" with a start date as the custom condition, into path; returns the request id.
    QString exportFromTheConditionsDialog(const QString &path);
    // A connected socket is not enough: the fake must also have accepted a login, because a client
    // that has not authenticated gets no notices.
    static bool pushReady()
    {
        return PushConnection::getInstance()->socketState() == QAbstractSocket::ConnectedState
            && GoodsRoad::market().pushAuthenticatedCount() >= 1;
    }

    // Parent for the export windows; the tests find them again as its children.
    QWidget m_page;
    // Read by the chooser at the moment an export asks for its target, so it must be set before
    // the export button is clicked.
    QString m_chosen;
    OpenedUrls m_opened;
};

void ExchangePushRoadTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
    CommodityExport::setFileChooser([this] { return m_chosen; });
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "open");
    m_page.resize(900, 600);
    m_page.show();
    PushConnection::getInstance()->restoreConnection();
    QVERIFY(TestSupport::waitUntil(&ExchangePushRoadTest::pushReady, 15000));
}

// The chooser captures this object and the URL handler points at m_opened, so both have to be
// undone before the object goes.
void ExchangePushRoadTest::cleanupTestCase()
{
    // The other tests of this program deliver their notices themselves.
    PushConnection::getInstance()->closeConnection();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    CommodityExport::setFileChooser(nullptr);
}

void ExchangePushRoadTest::init()
{
    // Has to run before the two settings below, because reset() turns finishing by push off.
    QVERIFY(ExchangeFixture::reset());
    FakeMarket &fake = GoodsRoad::market();
    fake.exchange().setFinishByPush(true);
    // The delay leaves time to see the row as "下载中" before the notice finishes the export.
    fake.exchange().setNoticeDelay(300);
    // An empty list condition, so the export form opens with nothing chosen beforehand.
    GoodsPageState::getInstance()->setCondition(queryConditionStr());
    m_opened.urls.clear();
    // Checked again for each test, so a lost connection fails here and not later as a notice that
    // never came.
    QVERIFY(TestSupport::waitUntil(&ExchangePushRoadTest::pushReady, 15000));
}

// Closes a form that a failed test left open, so the next search under m_page cannot find it.
void ExchangePushRoadTest::cleanup()
{
    for (CommodityExportWindow *window : m_page.findChildren<CommodityExportWindow *>())
        window->close();
}

// Gives an empty string when the form does not open or no record comes in time, so callers check
// the id before using it.
QString ExchangePushRoadTest::exportFromTheConditionsDialog(const QString &path)
{
    m_chosen = path;
    WindowManager::getInstance()->openCommodityExportWindow(&m_page);
    auto *window = m_page.findChild<CommodityExportWindow *>();
    if (!window || !window->dialog())
        return QString();
    // Set up before the click, and wait() counts only a signal that arrives while it runs: the
    // record has to come after click() has returned.
    QSignalSpy rows(CommodityExport::getInstance(), &CommodityExport::addNewExportRecord);
    // Stands for the user confirming a day in the calendar, without opening the popup.
    emit window->dialog()->fromCalendar()->signalSetCalendarTime(QDate::currentDate().addDays(-30));
    window->findChild<QPushButton *>("pushButton_export")->click();
    if (!rows.wait(10000))
        return QString();
    return rows.first().first().value<QMap<QString, QString>>().value("reqID");
}

void ExchangePushRoadTest::customExportArrivesByPushAndOpensFromHistory()
{
    FakeMarket &fake = GoodsRoad::market();
    // A client that never authenticated hears nothing of the shop's jobs.
    QWebSocket stranger;
    // Both spies exist before open(), so neither the connection nor an early message is missed.
    QSignalSpy strangerHeard(&stranger, &QWebSocket::textMessageReceived);
    QSignalSpy strangerIn(&stranger, &QWebSocket::connected);
    stranger.open(QUrl(fake.pushUrl() + QStringLiteral("/websocket")));
    QVERIFY(strangerIn.wait(5000));

    CommodityManagerExportWidget history;
    history.show();
    QAbstractItemModel *rows = history.tableView()->model();
    const QString folder = ExchangeFixture::folder("pushed");
    const QString path = folder + "/自定义导出.csv";
    QSignalSpy messages(CommodityExport::getInstance(), &CommodityExport::pushMsg);
    const QString id = exportFromTheConditionsDialog(path);
    QVERIFY(!id.isEmpty());
    // The day chosen in the form, 30 days back, has to reach the server as yyyy-MM-dd.
    QCOMPARE(fake.lastRequest(ExchangeRoutes::exportApplyPath)
                 .jsonBody()
                 .value("minCreatetime")
                 .toString(),
             QDate::currentDate().addDays(-30).toString("yyyy-MM-dd"));
    // The new export shows at once, still in preparation.
    QCOMPARE(rows->data(rows->index(0, 1)).toString(), QStringLiteral("自定义导出.csv"));
    // The two leading spaces belong to the cell's text, here and in "  完成" below.
    QCOMPARE(rows->data(rows->index(0, 3)).toString(), QStringLiteral("  下载中"));

    QVERIFY(messages.wait(10000));
    // The message starts with 2 for an export, where the import test gets 1. The 5 is the same
    // value that is stored as the finished export's status.
    QCOMPARE(messages.last(), (QList<QVariant> {2, id, 5}));
    // One notice leads to exactly one fetch of the archive.
    QCOMPARE(fake.requestCount(ExchangeRoutes::exportFilePrefix + id + ".zip"), 1);
    // Compared byte for byte, so a changed encoding, an added byte order mark or a final line
    // break would fail.
    QCOMPARE(ExchangeFixture::read(path),
             QByteArray("商品编码,商品标题\n600000001,第一件\n600000002,第二件\n600000003,第三件"));
    QCOMPARE(ExchangeFixture::exportStatus(id), QStringLiteral("5"));
    QTRY_COMPARE_WITH_TIMEOUT(ExchangeFixture::noticeText(), QStringLiteral("导出完成。"), 10000);
    QCOMPARE(rows->data(rows->index(0, 3)).toString(), QStringLiteral("  完成"));
    QCOMPARE(strangerHeard.count(), 0);

    // "打开" on the history row hands the file to the desktop as a local file URL.
    QVERIFY(history.tableView()->exportModel()->openFile(0, 0));
    // fromLocalFile() builds the expected URL because the file name holds Chinese characters and
    // must match in URL form too.
    QCOMPARE(m_opened.urls, QList<QUrl> {QUrl::fromLocalFile(path)});
}

void ExchangePushRoadTest::brokenArchiveByPushKeepsTheEarlierFile()
{
    const QString path = ExchangeFixture::folder("pushed-broken") + "/earlier.csv";
    // Written after folder(), which would have removed it. This is the file the failed export must
    // leave alone.
    ExchangeFixture::write(path, "上一次的导出\n");
    GoodsRoad::market().exchange().setBrokenArchive(true);
    QSignalSpy messages(CommodityExport::getInstance(), &CommodityExport::pushMsg);
    const QString id = exportFromTheConditionsDialog(path);
    QVERIFY(!id.isEmpty());
    QVERIFY(messages.wait(10000));
    // Status 4 marks the failed export, in the message and in the table, where the good one ends
    // with 5.
    QCOMPARE(messages.last(), (QList<QVariant> {2, id, 4}));
    QCOMPARE(ExchangeFixture::read(path), QByteArray("上一次的导出\n"));
    QCOMPARE(ExchangeFixture::exportStatus(id), QStringLiteral("4"));
    QTRY_COMPARE_WITH_TIMEOUT(
        ExchangeFixture::noticeText(), QStringLiteral("\"earlier.csv\"导出失败。"), 10000);
    // The failure is told by the notice alone; no prompt window may open beside it.
    QVERIFY(!ExchangeFixture::visibleWindow("CMPromptBasicWindow"));
}

void ExchangePushRoadTest::importUploadIsAnnouncedAndListed()
{
    FakeMarket &fake = GoodsRoad::market();
    CommodityManagerImportWidget history;
    QAbstractItemModel *rows = history.tableView()->model();
    QSignalSpy messages(CommodityExport::getInstance(), &CommodityExport::pushMsg);
    // The window may be gone before the test ends, so the pointer clears itself and is checked
    // before the last close().
    QPointer<CommodityImportWindow> window
        = new CommodityImportWindow(QStringLiteral("CommodityImportWindow"));
    window->show();
    const QString sheet = ExchangeFixture::folder("pushed-import") + "/上新.xls";
    // Only filler bytes, not a readable workbook: the name and the upload matter here, and the
    // result comes from the fake.
    ExchangeFixture::write(sheet, QByteArray(512, 'x'));
    emit window->findChild<FileDropComponent *>()->signalDropFileName(sheet);
    QVERIFY(messages.wait(15000));
    // value(0) gives an empty entry when nothing was uploaded, so the comparison below fails
    // without an out-of-range access.
    const QString fileId = fake.exchange().uploads().value(0).fileId;
    QCOMPARE(messages.last(), (QList<QVariant> {1, fileId, 30}));
    QTRY_COMPARE_WITH_TIMEOUT(ExchangeFixture::noticeText(), QStringLiteral("导入完成。"), 10000);
    // The notice reloads the history: the job is done, with counts and a result file.
    QTRY_COMPARE_WITH_TIMEOUT(
        rows->data(rows->index(0, 3)).toString(), QStringLiteral("完成"), 10000);
    QCOMPARE(rows->data(rows->index(0, 1)).toString(), QStringLiteral("上新.xls"));
    QCOMPARE(rows->data(rows->index(0, 4)).toString(), QStringLiteral("成功:2 失败:1"));
    QCOMPARE(rows->data(rows->index(0, 5), Qt::UserRole).toBool(), false);
    if (window)
        window->close();
}

TORAVI_TEST_CLASS(ExchangePushRoadTest)
#include "ExchangePushRoadTest.moc"
