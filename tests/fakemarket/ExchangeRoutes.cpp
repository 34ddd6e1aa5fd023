/*
 * Serves the commodity export, import and template endpoints of the fake market and ends their
 * jobs after a delay. apply() and upload() give out an id, store the job and hand finishLater() a
 * callback; on the market's thread that callback settles the job's state and builds the push
 * notice, while result() and records() report the state to clients that ask. Handlers run on
 * server threads and share the settings and job lists with the setters, so m_mutex guards them.
 * The mutex is not recursive: it must be free when finishLater() or a locking setter is called.
 */
#include "ExchangeRoutes.h"

#include "FakeMarket.h"
#include "PushServer.h"

#include <QBuffer>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QTimer>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {
// Must stay above the path constants below: statics of one source file are initialised in order,
// and those paths are built from this one.
const QString kContract = QStringLiteral("/zorpweb/contract/");

// Adds the success flag to a reply's own members; a returnFlag already among them would be
// overwritten.
QJsonObject ok(QJsonObject members)
{
    members.insert(QStringLiteral("returnFlag"), QStringLiteral("Y"));
    return members;
}

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}
} // namespace

const QString ExchangeRoutes::exportApplyPath = kContract + QStringLiteral("commodity/exportApply");
const QString ExchangeRoutes::exportResultPath
    = kContract + QStringLiteral("commodity/exportResult");
const QString ExchangeRoutes::exportFilePrefix = QStringLiteral("/shopping/export/");
const QString ExchangeRoutes::templatePath = QStringLiteral("/kemb/batch/downCateTemp.htm");
const QString ExchangeRoutes::uploadExcelPath = kContract + QStringLiteral("pcupload/uploadExcel");
const QString ExchangeRoutes::importRecordsPath
    = kContract + QStringLiteral("pcupload/resultUploadExcel");
const QString ExchangeRoutes::importResultPrefix = QStringLiteral("/shopping/import/");
const QString ExchangeRoutes::controlPath = QStringLiteral("/fakecontrol/exchange");

ExchangeRoutes::ExchangeRoutes(FakeMarket &market)
    : m_market(market)
{
    reset();
}

void ExchangeRoutes::reset()
{
    // m_next is left alone, so ids stay unique across resets and a late question about an old job
    // cannot hit a new one.
    QMutexLocker lock(&m_mutex);
    m_exports.clear();
    m_uploads.clear();
    m_broken = false;
    m_finishByPush = true;
    m_noticeDelay = DefaultNoticeDelayMs;
    m_exportOutcome = 3;
    m_importOutcome = 30;
    ++m_generation; // jobs of before end no more
    // Each part repeats the header line, and the last one has no newline at its end, so code that
    // joins the parts has to cope with both.
    m_parts = {QByteArray("商品编码,商品标题\n600000001,第一件\n"),
               QByteArray("商品编码,商品标题\n600000002,第二件\n"),
               QByteArray("商品编码,商品标题\n600000003,第三件")};
}

// The handlers capture this, so the object has to live as long as the market can still call them.
// Only the template and import result handlers need no state and capture nothing.
void ExchangeRoutes::install()
{
    m_market.setHandler("POST", exportApplyPath, [this](const FakeRequest &r) { return apply(r); });
    m_market.setHandler(
        "GET", exportResultPath, [this](const FakeRequest &r) { return result(r); });
    m_market.setPrefixHandler(
        "GET", exportFilePrefix, [this](const FakeRequest &r) { return archive(r); });
    const auto templateFile = [](const FakeRequest &request) {
        const QString code = request.queryValue(QStringLiteral("categoryCode"));
        // The category code goes into both the body and the file name, so a test can tell from
        // either which template was asked for.
        FakeReply reply = FakeReply::raw(QByteArray("\xD0\xCF\x11\xE0 template ") + code.toUtf8(),
                                         "application/vnd.ms-excel");
        reply.withHeader("Content-Disposition",
                         QStringLiteral("attachment;filename=\"%1模板.xls\"").arg(code).toUtf8());
        return reply;
    };
    m_market.setHandler("GET", templatePath, templateFile);
    // The same template under the other site folder some clients use.
    m_market.setHandler("GET", QStringLiteral("/tavk/batch/downCateTemp.htm"), templateFile);
    m_market.setHandler(
        "POST", uploadExcelPath, [this](const FakeRequest &r) { return upload(r); });
    m_market.setHandler(
        "GET", importRecordsPath, [this](const FakeRequest &r) { return records(r); });
    m_market.setHandler("GET", controlPath, [this](const FakeRequest &r) { return control(r); });
    m_market.setPrefixHandler("GET", importResultPrefix, [](const FakeRequest &request) {
        return FakeReply::raw(QByteArray("result of ") + request.path.toUtf8(),
                              "application/vnd.ms-excel");
    });
}

// Builds the archive in memory, one entry after another, and returns an empty array if the archive
// or an entry cannot be opened. It takes no lock, so archive() may call it while holding the
// mutex.
QByteArray ExchangeRoutes::zip(const QList<QPair<QString, QByteArray>> &entries)
{
    QBuffer buffer;
    QuaZip archive(&buffer);
    if (!archive.open(QuaZip::mdCreate))
        return QByteArray();
    for (const auto &entry : entries) {
        QuaZipFile file(&archive);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first)))
            return QByteArray();
        file.write(entry.second);
        // A zip takes one open entry at a time, so this one is closed before the next begins.
        file.close();
    }
    // Closing writes the zip's central directory; the buffer is a complete archive only after
    // this.
    archive.close();
    return buffer.data();
}

void ExchangeRoutes::setExportParts(const QList<QByteArray> &parts)
{
    QMutexLocker lock(&m_mutex);
    m_parts = parts;
}

void ExchangeRoutes::setBrokenArchive(bool broken)
{
    QMutexLocker lock(&m_mutex);
    m_broken = broken;
}

// Also creates the entry when the id is new. Moving a running export away from 2 makes its pending
// callback in apply() return an empty notice, so neither the state nor the push is touched later.
void ExchangeRoutes::setExportState(const QString &exportId, int state)
{
    QMutexLocker lock(&m_mutex);
    m_exports.insert(exportId, state);
}

int ExchangeRoutes::exportState(const QString &exportId) const
{
    QMutexLocker lock(&m_mutex);
    return m_exports.value(exportId);
}

void ExchangeRoutes::setFinishByPush(bool on)
{
    QMutexLocker lock(&m_mutex);
    m_finishByPush = on;
}

void ExchangeRoutes::setNoticeDelay(int ms)
{
    QMutexLocker lock(&m_mutex);
    // A negative delay counts as 0, which still goes through the event loop.
    m_noticeDelay = qMax(0, ms);
}

void ExchangeRoutes::setExportOutcome(int dealStatus)
{
    QMutexLocker lock(&m_mutex);
    m_exportOutcome = dealStatus;
}

void ExchangeRoutes::setImportOutcome(int dealStatus)
{
    QMutexLocker lock(&m_mutex);
    m_importOutcome = dealStatus;
}

// The switch, the delay and the generation are read when the job is asked for: a later
// setFinishByPush(false) or setNoticeDelay() does not change a job already waiting. The outcome is
// read in finish, so that one can still change during the delay.
void ExchangeRoutes::finishLater(std::function<QJsonObject()> finish)
{
    int delay = 0;
    int generation = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_finishByPush)
            return;
        delay = m_noticeDelay;
        generation = m_generation;
    }
    // Handlers run on the server's threads; the timer and the push belong to the market's.
    QMetaObject::invokeMethod(
        &m_market,
        [this, delay, generation, finish] {
            // The timer is started from inside the queued call because a QTimer needs the event
            // loop of the thread it is started in, and server workers have none.
            QTimer::singleShot(delay, &m_market, [this, generation, finish] {
                {
                    // The lock ends before finish() runs, since finish takes the same mutex
                    // itself.
                    QMutexLocker lock(&m_mutex);
                    if (generation != m_generation)
                        return;
                }
                const QJsonObject notice = finish();
                if (!notice.isEmpty())
                    m_market.sendAuthenticatedPush(PushServer::payloadFrame(notice));
            });
        },
        Qt::QueuedConnection);
}

QStringList ExchangeRoutes::exportIds() const
{
    QMutexLocker lock(&m_mutex);
    return m_exports.keys();
}

// Takes no lock on m_mutex, which lets result() call it with the mutex held.
QString ExchangeRoutes::exportUrl(const QString &exportId) const
{
    return m_market.url(exportFilePrefix + exportId + QStringLiteral(".zip"));
}

QJsonObject ExchangeRoutes::exportNotice(const QString &exportId, int dealStatus) const
{
    QJsonObject notice {{QStringLiteral("noticeType"), 2},
                        {QStringLiteral("fileId"), exportId},
                        {QStringLiteral("dealStatus"), dealStatus}};
    // Only a ready export has a file, so other states carry no objectUrl; result() keeps the same
    // rule for fileUrl.
    if (dealStatus == 3)
        notice.insert(QStringLiteral("objectUrl"), exportUrl(exportId));
    return notice;
}

QJsonObject ExchangeRoutes::importNotice(const QString &fileId, int dealStatus)
{
    return {{QStringLiteral("noticeType"), 1},
            {QStringLiteral("fileId"), fileId},
            {QStringLiteral("dealStatus"), dealStatus}};
}

QList<ExchangeRoutes::Upload> ExchangeRoutes::uploads() const
{
    QMutexLocker lock(&m_mutex);
    return m_uploads;
}

// An id that matches no upload changes nothing.
void ExchangeRoutes::setImportState(const QString &fileId, int dealStatus)
{
    QMutexLocker lock(&m_mutex);
    for (Upload &upload : m_uploads) {
        if (upload.fileId == fileId)
            upload.dealStatus = dealStatus;
    }
}

// The body only has to be valid JSON; its content does not affect the export.
FakeReply ExchangeRoutes::apply(const FakeRequest &request)
{
    QJsonParseError error;
    QJsonDocument::fromJson(request.body, &error);
    if (error.error != QJsonParseError::NoError)
        return FakeReply::json({{QStringLiteral("returnFlag"), QStringLiteral("N")},
                                {QStringLiteral("errorMsg"), QStringLiteral("参数错误")}});
    QString id;
    {
        QMutexLocker lock(&m_mutex);
        // Exports and imports draw from one counter, padded to four digits: a first export gets
        // EXP0001 and an upload after it IMP0002.
        id = QStringLiteral("EXP%1").arg(m_next++, 4, 10, QLatin1Char('0'));
        m_exports.insert(id, 2);
    }
    finishLater([this, id] {
        int outcome = 0;
        {
            QMutexLocker lock(&m_mutex);
            // State 2 means still running. Check and change happen under one lock, so a state set
            // by a test in between is not overwritten.
            if (m_exports.value(id) != 2)
                return QJsonObject(); // a test moved it meanwhile
            outcome = m_exportOutcome;
            m_exports.insert(id, outcome);
        }
        return exportNotice(id, outcome);
    });
    return FakeReply::json(
        ok({{QStringLiteral("exportId"), id}, {QStringLiteral("createTime"), now()}}));
}

// The datas query holds JSON such as {"exportId":["EXP0001"]}. Ids that are unknown are left out
// of the list, and unreadable JSON gives an empty list with the success flag still set.
FakeReply ExchangeRoutes::result(const FakeRequest &request)
{
    const QJsonObject datas
        = QJsonDocument::fromJson(request.queryValue(QStringLiteral("datas")).toUtf8()).object();
    QJsonArray list;
    QMutexLocker lock(&m_mutex);
    for (const QJsonValue &value : datas.value(QStringLiteral("exportId")).toArray()) {
        const QString id = value.toString();
        if (!m_exports.contains(id))
            continue;
        const int state = m_exports.value(id);
        QJsonObject entry {{QStringLiteral("exportId"), id}, {QStringLiteral("state"), state}};
        if (state == 3)
            entry.insert(QStringLiteral("fileUrl"), exportUrl(id));
        list.append(entry);
    }
    return FakeReply::json(ok({{QStringLiteral("fileList"), list}}));
}

// The id in the path is not looked at: each file below the prefix is zipped from the parts set at
// the time of the download, as export_1.csv, export_2.csv and so on.
FakeReply ExchangeRoutes::archive(const FakeRequest &request)
{
    Q_UNUSED(request)
    QMutexLocker lock(&m_mutex);
    if (m_broken)
        return FakeReply::raw("PK\x03\x04 this is no archive", "application/zip");
    QList<QPair<QString, QByteArray>> entries;
    for (int i = 0; i < m_parts.size(); ++i)
        entries.append({QStringLiteral("export_%1.csv").arg(i + 1), m_parts.at(i)});
    return FakeReply::raw(zip(entries), "application/zip");
}

FakeReply ExchangeRoutes::upload(const FakeRequest &request)
{
    // Any spreadsheet with a name and a body joins the queue, as the plain upload route did.
    const FakePart file = request.part(QStringLiteral("file"));
    if (!file.hasFileName || file.data.isEmpty())
        return FakeReply::contractError(QStringLiteral("E_FILE"), QStringLiteral("未收到文件"));
    QMutexLocker lock(&m_mutex);
    Upload upload;
    upload.fileId = QStringLiteral("IMP%1").arg(m_next++, 4, 10, QLatin1Char('0'));
    // A separate filename field wins over the name given in the file part's own header.
    upload.fileName = request.hasPart(QStringLiteral("filename"))
        ? QString::fromUtf8(request.part(QStringLiteral("filename")).data)
        : file.fileName;
    upload.body = file.data;
    m_uploads.append(upload);
    // finishLater() locks the mutex again, so holding it here would deadlock.
    lock.unlock();
    const QString fileId = upload.fileId;
    finishLater([this, fileId] {
        int outcome = 0;
        {
            QMutexLocker lock(&m_mutex);
            outcome = m_importOutcome;
        }
        setImportState(fileId, outcome);
        return importNotice(fileId, outcome);
    });
    return FakeReply::contractOk(QJsonObject {{QStringLiteral("fileId"), fileId}});
}

// Lists all uploads, whatever the query asks for. The status is sent as text here, while the push
// notice carries it as a number.
FakeReply ExchangeRoutes::records(const FakeRequest &request)
{
    Q_UNUSED(request)
    QJsonArray list;
    QMutexLocker lock(&m_mutex);
    for (const Upload &upload : qAsConst(m_uploads)) {
        // 30 and 40 are the two final states, and only they have a result file. A finished import
        // reports 3 rows, 2 good and 1 failed; a failed one reports 3 rows, all failed, with a
        // message.
        const bool done = upload.dealStatus == 30 || upload.dealStatus == 40;
        list.append(QJsonObject {
            {QStringLiteral("fileId"), upload.fileId},
            {QStringLiteral("fileName"), upload.fileName},
            {QStringLiteral("dealStatus"), QString::number(upload.dealStatus)},
            {QStringLiteral("fileUrl"),
             done ? m_market.url(importResultPrefix + upload.fileId + QStringLiteral(".xls"))
                  : QString()},
            {QStringLiteral("totalCount"), done ? 3 : 0},
            {QStringLiteral("successCount"), upload.dealStatus == 30 ? 2 : 0},
            {QStringLiteral("failCount"), upload.dealStatus == 30 ? 1 : 3},
            {QStringLiteral("failMsg"),
             upload.dealStatus == 40 ? QStringLiteral("模板错误") : QString()},
            {QStringLiteral("createtime"), now()},
        });
    }
    return FakeReply::json(ok({{QStringLiteral("fileList"), list}}));
}

// Changes only the settings named in the query and answers with all four current values, so a call
// without a query just reads them. A brokenArchive other than 1 turns it off, and delayMs=-5 or
// text that is no number gives 0.
FakeReply ExchangeRoutes::control(const FakeRequest &request)
{
    QMutexLocker lock(&m_mutex);
    if (request.hasQuery(QStringLiteral("brokenArchive")))
        m_broken = request.queryValue(QStringLiteral("brokenArchive")) == QLatin1String("1");
    if (request.hasQuery(QStringLiteral("exportOutcome")))
        m_exportOutcome = request.queryValue(QStringLiteral("exportOutcome")).toInt();
    if (request.hasQuery(QStringLiteral("importOutcome")))
        m_importOutcome = request.queryValue(QStringLiteral("importOutcome")).toInt();
    if (request.hasQuery(QStringLiteral("delayMs")))
        m_noticeDelay = qMax(0, request.queryValue(QStringLiteral("delayMs")).toInt());
    return FakeReply::json(ok({{QStringLiteral("brokenArchive"), m_broken ? 1 : 0},
                               {QStringLiteral("exportOutcome"), m_exportOutcome},
                               {QStringLiteral("importOutcome"), m_importOutcome},
                               {QStringLiteral("delayMs"), m_noticeDelay}}));
}
