#include "webDownloadRecord.h"

#include "app/CommonUtils.h"
#include "webDownloadAccess.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool taken(const QString &path)
{
    return QFileInfo::exists(path) || QFileInfo::exists(path + QStringLiteral(".download"));
}

} // namespace

webDownloadRecord *webDownloadRecord::getInstance()
{
    static webDownloadRecord *const record = new webDownloadRecord;
    return record;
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
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString suffix = dot < 0 ? QString() : name.mid(dot);
    for (qint64 n = 1;; ++n) {
        const QString candidate = folder + QLatin1Char('/') + base + QLatin1Char('(')
            + QString::number(n) + QLatin1Char(')') + suffix;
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
    emit signalUpdateDownloadFileInfo(recordId, filePath, fileSize);
}
