#include "FileOperation.h"

#include "CourierLog.h"
#include "net/ServerHosts.h"
#include "platform/HardwareAddress.h"
#include "platform/MachineIdentity.h"

#include <JlCompress.h>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace courier {

FileOperation::FileOperation(QObject *parent)
    : QObject(parent)
{ }

QString FileOperation::getSN() const
{
    const QString sn = MachineIdentity::serialNumber();
    qDebug() << "getSN sn=" << CourierLog::maskId(sn);
    return sn;
}

QString FileOperation::getSystemID() const
{
    const QString id = MachineIdentity::platformId();
    qDebug() << "getSystemID sysID=" << CourierLog::maskId(id);
    return id;
}

QString FileOperation::getMAC() const
{
    const QString mac = HardwareAddress::macAddresses().value(0);
    qDebug() << "getMAC strMacAddr=" << CourierLog::maskId(mac);
    return mac;
}

QString FileOperation::getSystemName() const
{
    const QString name = QStringLiteral("Mac");
    qDebug() << "getSystemName=" << name;
    return name;
}

QString FileOperation::getBaseUrl() const
{
    const QString origin = ServerHosts::origin(ServerHosts::CrashReport);
    return origin.isEmpty() ? QString() : origin + QLatin1Char('/');
}

QList<QNetworkCookie> FileOperation::getFormatCookie(const QStringList &values) const
{
    static const char *const names[] = {"kvrTGC", "kvrAuthId", "idsLoginUserIdLastTime", "nick"};
    QList<QNetworkCookie> cookies;
    QStringList made;
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray name = i < 4 ? QByteArray(names[i]) : QByteArray();
        QNetworkCookie cookie(name, values.at(i).toUtf8());
        cookie.setDomain(ServerHosts::cookieDomain());
        cookies.append(cookie);
        made.append(QString::fromLatin1(name));
    }
    qDebug() << "NetWorkProc::getFormatCookie(): " << made;
    return cookies;
}

bool FileOperation::deleteFolder(const QString &path) const
{
    if (path.isEmpty())
        return false;
    QDir dir(path);
    if (!dir.exists())
        return true;
    const QFileInfoList entries
        = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            deleteFolder(entry.absoluteFilePath());
        else
            QFile::remove(entry.absoluteFilePath());
    }
    // Only the folder itself: emptied parents (the user's Documents among them) stay.
    return QDir().rmdir(path);
}

QString FileOperation::zipDir(const QString &path) const
{
    const QFileInfo folder(path);
    const QString zip = folder.absolutePath() + QLatin1Char('/')
        + folder.fileName().section('.', 0, 0) + QStringLiteral(".zip");
    if (!JlCompress::compressDir(zip, folder.absoluteFilePath(), true))
        qDebug() << "FileOperation::zipDir, compress failed";
    return zip;
}

void FileOperation::copyFile(const QString &source, const QString &targetDir) const
{
    QFile::copy(source, targetDir + QFileInfo(source).fileName());
}

} // namespace courier
