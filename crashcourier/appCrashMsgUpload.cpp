#include "appCrashMsgUpload.h"

#include "FileOperation.h"
#include "HttpUploadManager.h"
#include "telemetry/CrashPaths.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace courier {

namespace {

// A file of its own kind, directly inside the given folder, and no link.
bool isRegularFileIn(const QString &path, const QString &folder)
{
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo file(path);
    if (file.isSymLink() || !file.isFile())
        return false;
    const QString parent = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString expected = QFileInfo(folder).canonicalFilePath();
    return !expected.isEmpty() && parent == expected;
}

int recordCount(QSettings &settings)
{
    return settings.allKeys().size() / 4;
}

} // namespace

appCrashMsgUpload::appCrashMsgUpload(QObject *parent)
    : QObject(parent)
    , m_uploader(new HttpUploadManager(this, QStringLiteral("file")))
{
    connect(m_uploader, &HttpUploadManager::uploadError, this, &appCrashMsgUpload::onUploadError);
    connect(
        m_uploader, &HttpUploadManager::uploadFinished, this, &appCrashMsgUpload::onUploadFinished);
    const QString root = FileOperation().getBaseUrl();
    m_reportUrl = root + QStringLiteral("zorpweb/contract/crash/report.action");
    m_reportFileUrl = root + QStringLiteral("zorpweb/contract/crash/reportFile.action");
}

QString appCrashMsgUpload::crashInfoFile()
{
    return CrashPaths::tmpIniDir() + QStringLiteral("/CrashInfo.ini");
}

QString appCrashMsgUpload::crashFileFailFile()
{
    return CrashPaths::tmpIniDir() + QStringLiteral("/CrashFileFail.ini");
}

QString appCrashMsgUpload::uploadSuccFile()
{
    return CrashPaths::tmpIniDir() + QStringLiteral("/UploadSucc.ini");
}

bool appCrashMsgUpload::isOwnZip(const QString &path)
{
    return path.endsWith(QLatin1String(".zip"))
        && isRegularFileIn(path, CrashPaths::crashFileDir());
}

void appCrashMsgUpload::upLoadCrashBeforInfo(const CrashInfoStruct &record)
{
    m_current = record;
    upLoadSingleRecord(m_current);
}

void appCrashMsgUpload::upLoadCrashAfterInfo(const CrashInfoStruct &record)
{
    m_current = record;
    upLoadCrashAfterInfoPrivate(m_current);
    upLoadSingleRecord(m_current);
}

void appCrashMsgUpload::upLoadSingleRecord(const CrashInfoStruct &record)
{
    QMap<QString, QString> fields;
    fields.insert(QStringLiteral("typeCode"), QStringLiteral("upload_crash"));
    fields.insert(QStringLiteral("filename"), QFileInfo(record.filePath).fileName());
    fields.insert(QStringLiteral("serialName"), record.serialName);
    fields.insert(QStringLiteral("macAddress"), record.mac);
    fields.insert(QStringLiteral("systemName"), record.systemName);
    fields.insert(QStringLiteral("systemId"), record.systemId);
    fields.insert(QStringLiteral("errorCode"), record.errorCode);
    fields.insert(QStringLiteral("crashTime"), record.crashTime);
    m_uploader->setRawBody(fields);
    if (record.url == m_reportUrl)
        m_uploader->uploadCrashInfo(record, false);
    else if (record.url == m_reportFileUrl)
        m_uploader->crashCourier(record, false);
}

void appCrashMsgUpload::onUploadError(QString fileName)
{
    qDebug() << "onUploadError fileName=" << fileName;
    const int type = m_current.type.toInt();
    if (type == 1) {
        saveCrashBeforInfo();
        emit done();
    } else if (type == 2) {
        saveCrashAfterInfo(fileName);
        emit done();
    } else if (type == 3) {
        if (m_current.url == m_reportUrl)
            saveCrashBeforInfo();
        else
            saveCrashAfterInfo(fileName);
        m_waitLoop.quit();
    }
}

void appCrashMsgUpload::onUploadFinished(QString fileName, QByteArray result)
{
    Q_UNUSED(result)
    qDebug() << "onUploadFinished fileName:" << fileName;
    const int type = m_current.type.toInt();
    if (type == 1) {
        emit done();
    } else if (type == 2) {
        saveCrashFileUploadSucc(fileName);
        emit done();
    } else if (type == 3) {
        if (m_current.url == m_reportFileUrl)
            saveCrashFileUploadSucc(fileName);
        m_waitLoop.quit();
    }
}

void appCrashMsgUpload::saveCrashBeforInfo()
{
    QDir().mkpath(CrashPaths::tmpIniDir());
    QSettings settings(crashInfoFile(), QSettings::IniFormat);
    const QString n = QString::number(recordCount(settings));
    settings.setValue(QStringLiteral("appVersion/") + n, m_current.appVersion);
    settings.setValue(QStringLiteral("code/") + n, m_current.errorCode);
    settings.setValue(QStringLiteral("time/") + n, m_current.crashTime);
    settings.setValue(QStringLiteral("sn/") + n, m_current.serialName);
    settings.sync();
}

void appCrashMsgUpload::saveCrashAfterInfo(const QString &path)
{
    QDir().mkpath(CrashPaths::tmpIniDir());
    QSettings settings(crashFileFailFile(), QSettings::IniFormat);
    const QString n = QString::number(recordCount(settings));
    settings.setValue(QStringLiteral("appVersion/") + n, m_current.appVersion);
    settings.setValue(QStringLiteral("code/") + n, m_current.errorCode);
    settings.setValue(QStringLiteral("time/") + n, m_current.crashTime);
    settings.setValue(QStringLiteral("path/") + n, path);
    settings.sync();
}

void appCrashMsgUpload::saveCrashFileUploadSucc(const QString &path)
{
    QDir().mkpath(CrashPaths::tmpIniDir());
    QSettings settings(uploadSuccFile(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("uploadSuccFile"));
    settings.setValue(QStringLiteral("file") + QString::number(settings.childKeys().size()), path);
    settings.endGroup();
    settings.sync();
}

void appCrashMsgUpload::deleteZipFile()
{
    {
        QSettings settings(uploadSuccFile(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("uploadSuccFile"));
        const QStringList keys = settings.childKeys();
        for (const QString &key : keys) {
            const QString path = settings.value(key).toString();
            if (isOwnZip(path))
                QFile::remove(path);
            else
                qDebug() << "deleteZipFile, not a zip of ours, left alone:" << key;
        }
    }
    QFile::remove(uploadSuccFile());
}

void appCrashMsgUpload::reCrashCourierP(const CrashInfoStruct &record)
{
    QList<CrashInfoStruct> records;
    {
        QSettings settings(crashFileFailFile(), QSettings::IniFormat);
        const int count = recordCount(settings);
        for (int i = 0; i < count; ++i) {
            const QString n = QString::number(i);
            CrashInfoStruct copy = record;
            copy.url = m_reportFileUrl;
            copy.appVersion = settings.value(QStringLiteral("appVersion/") + n).toString();
            copy.filePath = settings.value(QStringLiteral("path/") + n).toString();
            copy.errorCode = settings.value(QStringLiteral("code/") + n).toString();
            copy.crashTime = settings.value(QStringLiteral("time/") + n).toString();
            records.append(copy);
        }
    }
    QFile::remove(crashFileFailFile());
    for (const CrashInfoStruct &copy : records) {
        if (!isOwnZip(copy.filePath)) {
            qDebug() << "reCrashCourierP, not a zip of ours, dropped:"
                     << QFileInfo(copy.filePath).fileName();
            continue;
        }
        m_current = copy;
        upLoadSingleRecord(m_current);
        m_waitLoop.exec();
    }
}

void appCrashMsgUpload::reuploadCrashInfoP(const CrashInfoStruct &record)
{
    QList<CrashInfoStruct> records;
    {
        QSettings settings(crashInfoFile(), QSettings::IniFormat);
        const int count = recordCount(settings);
        for (int i = 0; i < count; ++i) {
            const QString n = QString::number(i);
            CrashInfoStruct copy = record;
            copy.url = m_reportUrl;
            copy.appVersion = settings.value(QStringLiteral("appVersion/") + n).toString();
            copy.errorCode = settings.value(QStringLiteral("code/") + n).toString();
            copy.crashTime = settings.value(QStringLiteral("time/") + n).toString();
            copy.serialName = settings.value(QStringLiteral("sn/") + n).toString();
            records.append(copy);
        }
    }
    QFile::remove(crashInfoFile());
    for (const CrashInfoStruct &copy : records) {
        m_current = copy;
        upLoadSingleRecord(m_current);
        m_waitLoop.exec();
    }
}

void appCrashMsgUpload::reUploadCrashInfoFile(const CrashInfoStruct &record)
{
    m_current = record;
    deleteZipFile();
    reCrashCourierP(record);
    reuploadCrashInfoP(record);
    emit done();
}

void appCrashMsgUpload::upLoadCrashAfterInfoPrivate(CrashInfoStruct &record)
{
    const QDate today = QDate::currentDate();
    const QString monthDir = CrashPaths::logRoot() + QLatin1Char('/')
        + today.toString(QStringLiteral("yyyy")) + QLatin1Char('/')
        + today.toString(QStringLiteral("MM"));
    const QString day = today.toString(QStringLiteral("yyyy_MM_dd"));
    QStringList logs;
    const QFileInfoList entries = QDir(monthDir).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().section(QLatin1Char('.'), 0, 0) == day && !entry.isSymLink())
            logs.append(monthDir + QLatin1Char('/') + entry.fileName());
    }

    const QString stamp
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
    const QString crashDir = CrashPaths::crashFileDir() + QLatin1Char('/') + stamp;
    QDir().mkdir(CrashPaths::productDir());
    QDir().mkdir(CrashPaths::crashFileDir());
    QDir().mkdir(crashDir);
    QDir().mkdir(crashDir + QStringLiteral("/log/"));
    QDir().mkdir(crashDir + QStringLiteral("/crash/"));

    FileOperation files;
    for (const QString &log : logs)
        files.copyFile(log, crashDir + QStringLiteral("/log/"));
    // Only a report of ours goes into the zip, whatever the command line named.
    if (isRegularFileIn(record.filePath, CrashPaths::reportDir()))
        files.copyFile(record.filePath, crashDir + QStringLiteral("/crash/"));
    const QString zip = files.zipDir(crashDir);
    files.deleteFolder(crashDir);
    qDebug() << "crashCourierPrivate zipFileP=" << zip;
    record.filePath = zip;
}

} // namespace courier
