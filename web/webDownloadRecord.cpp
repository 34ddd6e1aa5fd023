#include "webDownloadRecord.h"

#include "app/CommonUtils.h"
#include "webDownloadAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

bool taken(const QString &path)
{
    return QFileInfo::exists(path) || QFileInfo::exists(path + QStringLiteral(".download"));
}

} // namespace

webDownloadRecord *webDownloadRecord::getInstance()
{
    static QMutex mutex;
    static webDownloadRecord *record = nullptr;
    if (!record) {
        QMutexLocker locker(&mutex);
        if (!record)
            record = new webDownloadRecord;
    }
    return record;
}

webDownloadRecord::webDownloadRecord()
{
    initData();
}

void webDownloadRecord::initData()
{
    dayDownloadRecordLst.clear();
    QVector<DownloadRecordStr> records;
    webDownloadAccess::getInstance()->getDownloadRecord(records);
    for (const DownloadRecordStr &record : qAsConst(records)) {
        const QString date = record.time.left(10);
        if (dayDownloadRecordLst.isEmpty() || dayDownloadRecordLst.last().date != date)
            dayDownloadRecordLst.append(DayDownloadRecordStr {date, {}});
        dayDownloadRecordLst.last().records.append(record);
    }
}

void webDownloadRecord::getdayDownloadRecordLst(QList<DayDownloadRecordStr> &days)
{
    days = dayDownloadRecordLst;
}

void webDownloadRecord::searchDownloadRecord(const QString &keyword,
                                             QList<DayDownloadRecordStr> &days)
{
    for (const DayDownloadRecordStr &day : qAsConst(dayDownloadRecordLst)) {
        DayDownloadRecordStr found {day.date, {}};
        for (const DownloadRecordStr &record : day.records) {
            if (QFileInfo(record.filePath).completeBaseName().contains(keyword, Qt::CaseSensitive))
                found.records.append(record);
        }
        if (!found.records.isEmpty())
            days.append(found);
    }
}

DownloadRecordStr *webDownloadRecord::findRecord(const QString &recordId)
{
    for (DayDownloadRecordStr &day : dayDownloadRecordLst) {
        for (DownloadRecordStr &record : day.records) {
            if (record.id == recordId)
                return &record;
        }
    }
    return nullptr;
}

void webDownloadRecord::setRecordState(const QString &recordId, int state)
{
    webDownloadAccess::getInstance()->modifyDownloadRecord(
        recordId, {QStringLiteral("state")}, {QString::number(state)});
    if (DownloadRecordStr *record = findRecord(recordId))
        record->state = state;
}

void webDownloadRecord::removeDownloadRecord(const QString &recordId, bool release)
{
    // Live download objects come with the web views' downloads; nothing to release yet.
    Q_UNUSED(release)
    webDownloadAccess::getInstance()->deleteDownloadRecord(recordId);
    for (int d = 0; d < dayDownloadRecordLst.size(); ++d) {
        QVector<DownloadRecordStr> &records = dayDownloadRecordLst[d].records;
        for (int r = 0; r < records.size(); ++r) {
            if (records.at(r).id != recordId)
                continue;
            records.remove(r);
            if (records.isEmpty())
                dayDownloadRecordLst.removeAt(d);
            return;
        }
    }
}

void webDownloadRecord::modifyFilePath(const QString &recordId, const QString &filePath)
{
    webDownloadAccess::getInstance()->modifyDownloadRecord(
        recordId, {QStringLiteral("filePath")}, {filePath});
    if (DownloadRecordStr *record = findRecord(recordId))
        record->filePath = filePath;
}

QString webDownloadRecord::withUnit(double bytes)
{
    const double k = 1024.0;
    if (bytes < k)
        return QCoreApplication::translate("webDownloadRecord", "%L1 B").arg(bytes);
    if (bytes < k * k)
        return QCoreApplication::translate("webDownloadRecord", "%L1 KB").arg(bytes / k, 0, 'f', 2);
    if (bytes < k * k * k)
        return QCoreApplication::translate("webDownloadRecord", "%L1 MB")
            .arg(bytes / (k * k), 0, 'f', 2);
    return QCoreApplication::translate("webDownloadRecord", "%L1 GB")
        .arg(bytes / (k * k * k), 0, 'f', 2);
}

void webDownloadRecord::stopDownload()
{
    ++m_stops;
}

void webDownloadRecord::checkCurrentPath()
{
    if (!QDir(CommonUtils::getDownloadDirpath()).exists()) {
        QString empty;
        CommonUtils::setDownloadDirParh(empty);
    }
}

QString webDownloadRecord::getAvailableFilePath(QString &fileName)
{
    checkCurrentPath();
    QString path = CommonUtils::getDownloadDirpath() + QLatin1Char('/') + fileName;
    setAvailableFileName(path);
    return path;
}

void webDownloadRecord::setAvailableFileName(QString &filePath)
{
    if (!taken(filePath))
        return;
    const QFileInfo info(filePath);
    const QString folder = info.path();
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix();
    for (qint64 n = 1;; ++n) {
        const QString candidate = folder + QLatin1Char('/') + base + QLatin1Char('(')
            + QString::number(n) + QStringLiteral(").") + suffix;
        if (!taken(candidate)) {
            filePath = candidate;
            return;
        }
    }
}

void webDownloadRecord::updateDownloadFileInfo(const QString &recordId,
                                               const QString &filePath,
                                               qint64 fileSize)
{
    webDownloadAccess::getInstance()->modifyDownloadRecord(
        recordId,
        {QStringLiteral("filePath"), QStringLiteral("fileSize")},
        {filePath, QString::number(fileSize)});
    if (DownloadRecordStr *record = findRecord(recordId)) {
        record->filePath = filePath;
        record->fileSize = fileSize;
    }
    emit signalUpdateDownloadFileInfo(recordId, filePath, fileSize);
}
