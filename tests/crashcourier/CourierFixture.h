#ifndef COURIERFIXTURE_H
#define COURIERFIXTURE_H

#include "CrashRoutes.h"
#include "FakeMarket.h"
#include "crashcourier/CrashInfoStruct.h"
#include "crashcourier/appCrashMsgUpload.h"
#include "telemetry/CrashPaths.h"
#include "tests/support/TestSupport.h"

#include <JlCompress.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>

// The fake marketplace all courier tests send to, and a clean crash state per test.
class Courier
{
public:
    static FakeMarket &market()
    {
        static FakeMarket *const fake = [] {
            auto *created = new FakeMarket;
            created->start();
            qputenv("TORAVI_SERVER_OVERRIDE", created->baseUrl().toLatin1());
            return created;
        }();
        return *fake;
    }
    static CrashRoutes &crash() { return market().crash(); }

    static void freshStart()
    {
        market().clearRequests();
        market().clearScriptedReplies();
        for (const QString &dir : {CrashPaths::tmpIniDir(),
                                   CrashPaths::crashFileDir(),
                                   CrashPaths::reportDir(),
                                   CrashPaths::logRoot()})
            QDir(dir).removeRecursively();
        QFile::remove(CrashPaths::productDir() + QStringLiteral("/module_id.ini"));
    }

    static courier::CrashInfoStruct record(const QString &type)
    {
        market();
        courier::appCrashMsgUpload urls;
        courier::CrashInfoStruct record;
        record.type = type;
        record.errorCode = QStringLiteral("0x4");
        record.appVersion = QStringLiteral("1.1.1.1");
        record.crashTime = QStringLiteral("2026-12-21 10:11:12");
        record.serialName = QStringLiteral("SN0123456789");
        record.mac = QStringLiteral("02:00:00:00:00:01");
        record.systemName = QStringLiteral("Mac");
        record.systemId = QStringLiteral("UUID-1");
        record.url = type == QLatin1String("1") ? urls.reportUrl()
            : type == QLatin1String("2")        ? urls.reportFileUrl()
                                                : QString();
        return record;
    }

    // A real zip of ours in CrashFile, holding one small file.
    static QString writeZip(const QString &stamp, const QByteArray &content = "log line\n")
    {
        const QString dir = CrashPaths::crashFileDir() + QLatin1Char('/') + stamp;
        QDir().mkpath(dir + QStringLiteral("/log"));
        QFile file(dir + QStringLiteral("/log/a.log"));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        file.close();
        const QString zip = dir + QStringLiteral(".zip");
        JlCompress::compressDir(zip, dir, true);
        QDir(dir).removeRecursively();
        return zip;
    }

    static void writeFailedZip(int index, const QString &zip, const QString &version)
    {
        QDir().mkpath(CrashPaths::tmpIniDir());
        QSettings settings(courier::appCrashMsgUpload::crashFileFailFile(), QSettings::IniFormat);
        const QString n = QString::number(index);
        settings.setValue(QStringLiteral("appVersion/") + n, version);
        settings.setValue(QStringLiteral("path/") + n, zip);
        settings.setValue(QStringLiteral("code/") + n, QStringLiteral("11"));
        settings.setValue(QStringLiteral("time/") + n, QStringLiteral("2026-12-20 08:00:00"));
    }

    static void writeFailedInfo(int index, const QString &sn)
    {
        QDir().mkpath(CrashPaths::tmpIniDir());
        QSettings settings(courier::appCrashMsgUpload::crashInfoFile(), QSettings::IniFormat);
        const QString n = QString::number(index);
        settings.setValue(QStringLiteral("appVersion/") + n, QStringLiteral("1.0.0.9"));
        settings.setValue(QStringLiteral("code/") + n, QStringLiteral("0x4"));
        settings.setValue(QStringLiteral("time/") + n, QStringLiteral("2026-12-19 07:00:00"));
        settings.setValue(QStringLiteral("sn/") + n, sn);
    }

    static QStringList iniKeys(const QString &file)
    {
        if (!QFile::exists(file))
            return {};
        return QSettings(file, QSettings::IniFormat).allKeys();
    }
    static QString iniValue(const QString &file, const QString &key)
    {
        return QSettings(file, QSettings::IniFormat).value(key).toString();
    }
};

#endif // COURIERFIXTURE_H
