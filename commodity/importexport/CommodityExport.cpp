#include "CommodityExport.h"

#include "CommodityExportRecordsQuery.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "app/SavedFile.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/exportLogStr.h"
#include "commodity/kit/GoodsPageHooks.h"
#include "message/PushConnection.h"
#include "net/KeyedAnswer.h"
#include "services/WindowManager.h"
#include "widgets/dialogs/FileDialogs.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextCodec>
#include <QTextStream>
#include <QTimer>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

namespace {
const char kApplyPath[] = "zorpweb/contract/commodity/exportApply";

CommodityExport::FileChooser &fileChooser()
{
    static CommodityExport::FileChooser chooser;
    return chooser;
}

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// An entry name that stays inside the folder it is unpacked to, or empty.
QString safeEntryName(const QString &name)
{
    if (name.isEmpty() || name.endsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return QString();
    const QString clean = QDir::cleanPath(name);
    if (clean.startsWith(QLatin1String("..")) || clean.contains(QLatin1String("/..")))
        return QString();
    return clean;
}

bool isRegularEntry(const QuaZipFileInfo64 &info)
{
    // The Unix mode sits in the upper half of the external attributes, when there is one.
    const quint32 mode = info.externalAttr >> 16;
    const quint32 type = mode & 0170000;
    return type == 0 || type == 0100000;
}

// A file that could not be written: no room, too large for its file system, or not written at
// all.
CommodityExport::Merge mergeOf(SavedFile::Outcome outcome)
{
    switch (outcome) {
    case SavedFile::Outcome::DiskFull:
        return CommodityExport::Merge::DiskFull;
    case SavedFile::Outcome::TooLarge:
        return CommodityExport::Merge::TooLarge;
    default:
        return CommodityExport::Merge::NotWritten;
    }
}

// Unpacks the regular entries one by one into folder.
CommodityExport::Merge unpack(const QString &zipPath, const QString &folder, QStringList *parts)
{
    using Merge = CommodityExport::Merge;
    QuaZip archive(zipPath);
    if (!archive.open(QuaZip::mdUnzip))
        return Merge::BadArchive;
    qint64 total = 0;
    for (bool more = archive.goToFirstFile(); more; more = archive.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!archive.getCurrentFileInfo(&info))
            return Merge::BadArchive;
        const QString name = safeEntryName(info.name);
        if (name.isEmpty() || !isRegularEntry(info)) {
            qDebug() << "CommodityExport: an archive entry left out";
            continue;
        }
        total += qint64(info.uncompressedSize);
        if (total > CommodityExport::MaxUnpackedBytes)
            return Merge::BadArchive;
        const QString target = folder + QLatin1Char('/') + name;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return Merge::BadArchive;
        QuaZipFile entry(&archive);
        if (!entry.open(QIODevice::ReadOnly))
            return Merge::BadArchive;
        SavedFile out(target);
        if (!out.open())
            return Merge::BadArchive;
        qint64 written = 0;
        char buffer[64 * 1024];
        for (qint64 n = entry.read(buffer, sizeof buffer); n > 0;
             n = entry.read(buffer, sizeof buffer)) {
            written += n;
            if (written > qint64(info.uncompressedSize))
                return Merge::BadArchive;
            if (!out.write(buffer, n))
                return mergeOf(out.outcome());
        }
        entry.close();
        if (entry.getZipError() != UNZ_OK)
            return Merge::BadArchive;
        if (out.commit() != SavedFile::Outcome::Saved)
            return mergeOf(out.outcome());
        parts->append(target);
    }
    return archive.getZipError() == UNZ_OK ? Merge::Done : Merge::BadArchive;
}

} // namespace

CommodityExport *CommodityExport::instance = nullptr;

CommodityExport *CommodityExport::getInstance()
{
    if (!instance)
        instance = new CommodityExport;
    return instance;
}

void CommodityExport::installService()
{
    GoodsPageHooks::setExchangeSource([]() -> CMExchangeService * { return getInstance(); });
}

void CommodityExport::installExportRequest()
{
    GoodsPageHooks::setExportRequest(
        [](const QMap<QString, QString> &conditions, const QStringList &productCodes) {
            CommodityExport *service = getInstance();
            if (productCodes.isEmpty())
                service->exportApi(QStringLiteral("exportApply"), conditions);
            else
                service->exportApi(QStringLiteral("exportApply"), productCodes);
        });
}

void CommodityExport::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

CommodityExport::CommodityExport()
    : m_ask(new QTimer(this))
    , m_inFlightPoll(new QTimer(this))
{
    initData();
    m_clock.start();
    lastNoticeTime = m_clock.elapsed();
    connect(PushConnection::getInstance(),
            &PushConnection::pushDataReady,
            this,
            &CommodityExport::onPushDataReady,
            Qt::QueuedConnection);
    // Pushes sent while the socket was down are lost: once it is back, the server is asked.
    connect(PushConnection::getInstance(), &PushConnection::connectStatus, this, [this](bool up) {
        if (up)
            askInFlight();
    });
    connect(CommodityExportRecordsQuery::getInstance(),
            &CommodityExportRecordsQuery::queryResult,
            this,
            &CommodityExport::onRecordsQueryResult);
    // A load, a reconnect and a poll in one turn ask once.
    m_ask->setSingleShot(true);
    m_ask->setInterval(0);
    connect(m_ask, &QTimer::timeout, this, &CommodityExport::sendInFlightQuery);
    m_inFlightPoll->setObjectName(QStringLiteral("inFlightPoll"));
    m_inFlightPoll->setInterval(InFlightPollMs);
    connect(m_inFlightPoll, &QTimer::timeout, this, &CommodityExport::askInFlight);
    // Exports of an earlier run may have ended while nobody listened.
    askInFlight();
}

void CommodityExport::askInFlight()
{
    m_ask->start();
}

namespace {
QVector<exportLogStr> exportRows(const QStringList &reqIDs = QStringList())
{
    QVector<exportLogStr> rows;
    localExpConditionStr condition;
    condition.offset = -1;
    condition.count = 0;
    condition.reqIDs = reqIDs;
    CommidityDataStore::getInstance()->getExportLog(rows, condition);
    return rows;
}
} // namespace

void CommodityExport::sendInFlightQuery()
{
    QStringList running;
    for (const exportLogStr &row : exportRows()) {
        if (row.exportStatus == 2)
            running << row.reqID;
    }
    // The poll runs only while something is in preparation.
    if (running.isEmpty()) {
        m_inFlightPoll->stop();
        return;
    }
    if (!m_inFlightPoll->isActive())
        m_inFlightPoll->start();
    CommodityExportRecordsQuery::getInstance()->exportRecordsQuery(running);
}

void CommodityExport::onRecordsQueryResult(QMap<QString, int> ended, QMap<QString, QString> ready)
{
    // An answer about an export that ended meanwhile (an earlier answer, a push) is stale: it
    // would announce the end once more. So is one about another account's export.
    QVector<QStringList> endings;
    for (auto it = ended.constBegin(); it != ended.constEnd(); ++it) {
        const QVector<exportLogStr> rows = exportRows({it.key()});
        if (rows.isEmpty() || rows.first().exportStatus != 2)
            continue;
        setStatus(it.key(), it.value());
        emit pushMsg(2, it.key(), it.value());
        endings << QStringList {
            QString::number(it.value()), rows.first().fileName, rows.first().fileStoreDirectory};
    }
    if (!endings.isEmpty())
        exportApplyFail(endings);
    for (auto it = ready.constBegin(); it != ready.constEnd(); ++it) {
        const QVector<exportLogStr> rows = exportRows({it.key()});
        if (rows.isEmpty() || rows.first().exportStatus != 2)
            continue;
        downloadFile({rows.first().fileName, rows.first().fileStoreDirectory, it.key()},
                     it.value());
    }
}

void CommodityExport::fetchAgain(const QString &reqID)
{
    const QVector<exportLogStr> rows = exportRows({reqID});
    if (rows.isEmpty() || rows.first().exportStatus != FetchFailedStatus)
        return;
    // In preparation again until the server's answer and the archive came.
    setStatus(reqID, 2);
    emit pushMsg(2, reqID, 2);
    askInFlight();
}

void CommodityExport::initData()
{
    basePath = CommonData::getInstance()->getBasepath(true);
}

QString CommodityExport::defineExportFileName()
{
    if (fileChooser())
        return fileChooser()();
    // The merchant's own folders, not the program's data folder.
    return FileDialogs::saveFile(nullptr,
                                 QStringLiteral("文件另存为"),
                                 QStringLiteral("csv文件 (*.csv)"),
                                 FileDialogs::saveStartFolder());
}

void CommodityExport::exportApi(QString api_name, QMap<QString, QString> req_param)
{
    if (api_name != QLatin1String("exportApply"))
        return;
    const QString path = defineExportFileName();
    if (path.isEmpty())
        return;
    QJsonObject body;
    for (auto it = req_param.constBegin(); it != req_param.constEnd(); ++it)
        body.insert(it.key(), it.value());
    exportApply(path, compact(body));
}

void CommodityExport::exportApi(QString api_name, QStringList req_list)
{
    if (api_name != QLatin1String("exportApply"))
        return;
    const QString path = defineExportFileName();
    if (path.isEmpty())
        return;
    exportApply(path,
                compact({{QStringLiteral("productList"), QJsonArray::fromStringList(req_list)}}));
}

void CommodityExport::exportApply(const QString &path, const QByteArray &body)
{
    // The site root may be set after this service was made (a test server).
    const QString root = CommonData::getInstance()->getBasepath(true);
    // Sent once: the HTTP layer's resend after a drop made a second export on the server.
    const QString key = KeyedAnswer::postOnce(
        (root.isEmpty() ? basePath : root) + QLatin1String(kApplyPath),
        body,
        this,
        [this, path](const KeyedAnswer::Reply &reply) {
            if (--m_applying == 0)
                emit exportWaiting(false);
            if (!reply.ok) {
                qDebug().noquote()
                    << QStringLiteral("CommodityExport::netErrWithUrl: ") + reply.error;
                // No answer tells whether the server made the export, and no list of the
                // server's exports can be asked without the answer's id.
                emit exportError(reply.unanswered() ? unknownRequestText()
                                                    : QStringLiteral("网络异常，导出失败"));
                return;
            }
            QByteArray data = reply.data;
            exportApplyResult(path, data);
        });
    if (!key.isEmpty() && ++m_applying == 1)
        emit exportWaiting(true);
}

void CommodityExport::exportApplyResult(const QString &path, QByteArray &data)
{
    const QJsonObject reply = QJsonDocument::fromJson(data).object();
    if (reply.value(QStringLiteral("returnFlag")).toVariant().toString() != QLatin1String("Y")) {
        QString message = reply.value(QStringLiteral("errorMsg")).toVariant().toString();
        if (!message.contains(QStringLiteral("最大处理量")))
            message = QStringLiteral("网络异常，导出失败");
        emit exportError(message);
        return;
    }
    const QFileInfo chosen(path);
    QMap<QString, QString> row;
    row.insert(QStringLiteral("reqID"),
               reply.value(QStringLiteral("exportId")).toVariant().toString());
    row.insert(QStringLiteral("exportTime"),
               reply.value(QStringLiteral("createTime")).toVariant().toString());
    row.insert(QStringLiteral("fileName"), chosen.fileName());
    row.insert(QStringLiteral("fileStoreDirectory"), chosen.path());
    row.insert(QStringLiteral("exportStatus"), QStringLiteral("2"));
    CommidityDataStore::getInstance()->insertExportLog(row);
    emit addNewExportRecord(row);
    if (!m_inFlightPoll->isActive())
        m_inFlightPoll->start();
}

void CommodityExport::setStatus(const QString &reqID, int status)
{
    CommidityDataStore::getInstance()->updatExportLog(
        {{QStringLiteral("exportStatus"), QString::number(status)}}, reqID);
}

void CommodityExport::onPushDataReady(int op_code, int err_code, QJsonObject obj, int param)
{
    Q_UNUSED(op_code)
    Q_UNUSED(err_code)
    Q_UNUSED(param)
    const int type = obj.value(QStringLiteral("noticeType")).toVariant().toInt();
    const int status = obj.value(QStringLiteral("dealStatus")).toVariant().toInt();
    const QString fileId = obj.value(QStringLiteral("fileId")).toVariant().toString();
    if (type == 1) {
        emit pushMsg(1, fileId, status);
        if (status == 40 || status == 30)
            openSuspensionWindow(true, status, QString());
        return;
    }
    if (type != 2 || fileId.isEmpty())
        return;
    QVector<exportLogStr> rows;
    localExpConditionStr condition;
    condition.offset = -1;
    condition.reqIDs = QStringList {fileId};
    CommidityDataStore::getInstance()->getExportLog(rows, condition);
    if (rows.isEmpty())
        return;
    const exportLogStr &row = rows.first();
    switch (status) {
    case 1:
        emit pushMsg(2, fileId, 1);
        setStatus(fileId, 1);
        openSuspensionWindow(false, 1, QString());
        break;
    case 4:
        emit pushMsg(2, fileId, 4);
        setStatus(fileId, 4);
        openSuspensionWindow(false, 4, row.fileStoreDirectory + QLatin1Char('/') + row.fileName);
        break;
    case 3:
        downloadFile({row.fileName, row.fileStoreDirectory, fileId},
                     obj.value(QStringLiteral("objectUrl")).toString());
        break;
    default:
        break;
    }
}

void CommodityExport::downloadFile(const QStringList &job, const QString &url)
{
    // The archive comes only from the platform's own servers, over https.
    if (!CommonMethod::isPlatformUrl(QUrl(url))) {
        qDebug() << "CommodityExport: an archive address outside the platform refused";
        finishFailed(job, Merge::BadArchive);
        return;
    }
    const QString reqID = job.value(2);
    if (m_fetching.contains(reqID))
        return;
    m_fetching.insert(reqID);
    // Checked as it arrives: a body without end is given up at the cap, not read into memory.
    const QString key = KeyedAnswer::get(
        url, MaxArchiveBytes, this, [this, job, reqID](const KeyedAnswer::Reply &reply) {
            m_fetching.remove(reqID);
            if (reply.ok) {
                downloadFileFinished(reply.data, job);
                return;
            }
            if (reply.tooLarge()) {
                qDebug() << "CommodityExport: an archive over the size cap refused";
                finishFailed(job, Merge::BadArchive);
                return;
            }
            // Told at once, with 重新下载 in its row: nothing else would fetch it.
            qDebug().noquote() << QStringLiteral("CommodityExport::netErrWithUrl: ") + reply.error;
            finishWith(job, FetchFailedStatus);
        });
    // Nothing sent: the continuation never runs.
    if (key.isEmpty())
        m_fetching.remove(reqID);
}

QString CommodityExport::diskFullText()
{
    return QStringLiteral("磁盘空间不足，导出失败，请清理磁盘后重试");
}

QString CommodityExport::unknownRequestText()
{
    return QStringLiteral("导出结果未知：服务器未回答，无法确认是否已创建导出，如需文件请重新导出");
}

QString CommodityExport::fetchFailedText()
{
    return QStringLiteral("文件下载失败，请在导出历史记录中重新下载");
}

QString CommodityExport::tooLargeText()
{
    return QStringLiteral("文件超过所在磁盘的单个文件大小上限，导出失败，请换一个位置导出");
}

void CommodityExport::finishFailed(const QStringList &job, Merge why)
{
    finishWith(job,
               why == Merge::DiskFull       ? DiskFullStatus
                   : why == Merge::TooLarge ? TooLargeStatus
                                            : 4);
    // The prompt speaks of a file that could not be replaced, not of a broken download.
    if (why == Merge::NotWritten)
        WindowManager::getInstance()->openCmRewriteFilePromptWindow();
}

void CommodityExport::finishWith(const QStringList &job, int status)
{
    const QString reqID = job.value(2);
    emit pushMsg(2, reqID, status);
    openSuspensionWindow(false, status, job.value(1) + QLatin1Char('/') + job.value(0));
    setStatus(reqID, status);
}

void CommodityExport::downloadFileFinished(const QByteArray &data, const QStringList &job)
{
    const QString folder = job.value(1);
    const QString csvPath = folder + QLatin1Char('/') + job.value(0);
    if (data.size() > MaxArchiveBytes) {
        qDebug() << "CommodityExport: an archive over the size cap refused";
        finishFailed(job, Merge::BadArchive);
        return;
    }
    if (!SavedFile::makeFolder(folder, SavedFile::Place::MerchantChoice)) {
        qDebug() << "CommodityExport: the folder for the file cannot be made";
        finishFailed(job, Merge::BadArchive);
        return;
    }
    const QString zipPath
        = folder + QLatin1Char('/') + QStringLiteral("%1.zip").arg(CommonUtils::getUuid());
    SavedFile archive(zipPath);
    if (!archive.open()) {
        qDebug().noquote() << QStringLiteral("CommodityExport: archive not written: ")
                + archive.errorString();
        finishFailed(job, Merge::BadArchive);
        return;
    }
    // Opened and not written: the disk has no room for it, or the file system no size.
    if (!archive.write(data) || archive.commit() != SavedFile::Outcome::Saved) {
        qDebug().noquote() << QStringLiteral("CommodityExport: archive not written: ")
                + archive.errorString();
        const Merge why = mergeOf(archive.outcome());
        finishFailed(job, why == Merge::NotWritten ? Merge::BadArchive : why);
        return;
    }
    const Merge merged = merge(zipPath, csvPath);
    QFile::remove(zipPath);
    if (merged != Merge::Done) {
        finishFailed(job, merged);
        return;
    }
    emit pushMsg(2, job.value(2), 5);
    openSuspensionWindow(false, 5, csvPath);
    setStatus(job.value(2), 5);
    FileDialogs::tellSaved(csvPath);
}

bool CommodityExport::mergeFile(const QString &zipPath, const QString &csvPath)
{
    return merge(zipPath, csvPath) == Merge::Done;
}

CommodityExport::Merge CommodityExport::merge(const QString &zipPath, const QString &csvPath)
{
    QString privateFolder = zipPath;
    if (privateFolder.endsWith(QLatin1String(".zip")))
        privateFolder.chop(4);
    else
        privateFolder += QStringLiteral(".parts");
    QDir(privateFolder).removeRecursively();
    if (!QDir().mkpath(privateFolder))
        return Merge::NotWritten;
    struct Cleanup
    {
        QString folder;
        ~Cleanup() { QDir(folder).removeRecursively(); }
    } cleanup {privateFolder};

    QStringList parts;
    const Merge unpacked = unpack(zipPath, privateFolder, &parts);
    if (unpacked != Merge::Done) {
        qDebug() << "CommodityExport: the archive cannot be unpacked";
        return unpacked;
    }
    // Everything goes to a file of our own first: the user's file is replaced only at the end.
    SavedFile out(csvPath, SavedFile::Place::MerchantChoice);
    if (!out.open()) {
        qDebug().noquote() << QStringLiteral("CommodityExport: ") + out.errorString();
        return Merge::NotWritten;
    }
    if (parts.size() == 1) {
        QFile part(parts.first());
        if (!part.open(QIODevice::ReadOnly))
            return Merge::NotWritten;
        while (!part.atEnd()) {
            const QByteArray chunk = part.read(64 * 1024);
            if (!out.write(chunk))
                return mergeOf(out.outcome());
        }
    } else {
        // The server writes its parts in UTF-8, as the desktop here reads them.
        QTextCodec *codec = QTextCodec::codecForName("UTF-8");
        for (int i = 0; i < parts.size(); ++i) {
            QFile part(parts.at(i));
            if (!part.open(QIODevice::ReadOnly))
                return Merge::NotWritten;
            QTextStream in(&part);
            in.setCodec(codec);
            in.setAutoDetectUnicode(true);
            QString text = in.readAll();
            if (i > 0) {
                const int lineEnd = text.indexOf(QLatin1Char('\n'));
                if (lineEnd >= 0)
                    text.remove(0, lineEnd + 1);
            }
            const QByteArray bytes = codec->fromUnicode(text);
            if (!out.write(bytes))
                return mergeOf(out.outcome());
        }
    }
    if (out.commit() != SavedFile::Outcome::Saved) {
        qDebug().noquote() << QStringLiteral("CommodityExport: ") + out.errorString();
        // The last bytes found no room, or the file in the way could not be replaced.
        return mergeOf(out.outcome());
    }
    return Merge::Done;
}

void CommodityExport::exportApplySuc(QMap<QString, QStringList> req_param)
{
    for (auto it = req_param.constBegin(); it != req_param.constEnd(); ++it) {
        const QStringList &entry = it.value();
        downloadFile({entry.value(0), entry.value(1), it.key()}, entry.value(2));
    }
}

void CommodityExport::exportApplyFail(QVector<QStringList> req_param)
{
    for (const QStringList &entry : req_param) {
        if (entry.value(0) == QLatin1String("4"))
            openSuspensionWindow(false, 4, entry.value(2) + QLatin1Char('/') + entry.value(1));
        else if (entry.value(0) == QLatin1String("1"))
            openSuspensionWindow(false, 1, QString());
    }
}

bool CommodityExport::noticeWouldWait() const
{
    const qint64 now = m_clock.elapsed();
    return now - lastNoticeTime <= NoticeSpacingMs || lastNoticeTime > now;
}

void CommodityExport::openSuspensionWindow(bool isImport, int status, QString path)
{
    const qint64 now = m_clock.elapsed();
    if (noticeWouldWait()) {
        lastNoticeTime += NoticeSpacingMs;
        // A precise timer: a coarse one may fire a few percent early and break the spacing.
        QTimer::singleShot(
            int(lastNoticeTime - now), Qt::PreciseTimer, this, [isImport, status, path] {
                WindowManager::getInstance()->openCommoditySuspensionWindow(isImport, status, path);
            });
        return;
    }
    lastNoticeTime = now;
    WindowManager::getInstance()->openCommoditySuspensionWindow(isImport, status, path);
}
