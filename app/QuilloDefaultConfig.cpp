#include "QuilloDefaultConfig.h"

#include "AppPaths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QVariant>

namespace {

// Deployment hosts of the three environments.
const char kSitHost[] = "sit-mer.toravi.example";
const char kPreHost[] = "pre-mer.toravi.example";
const char kPrdHost[] = "mer.toravi.example";
const char kSitOpen[] = "sit-open.toravi.example";
const char kPreOpen[] = "pre-open.toravi.example";
const char kPrdOpen[] = "open.toravi.example";
const char kPublicSite[] = "www.example.com";

QString url(const char *scheme, const char *host, const char *path)
{
    return QString::fromLatin1(scheme) + QStringLiteral("://") + QString::fromLatin1(host)
        + QString::fromLatin1(path);
}

} // namespace

QuilloDefaultConfig::QuilloDefaultConfig()
{
    init();
}

QString QuilloDefaultConfig::settingsDir()
{
    return AppPaths::productDir();
}

QString QuilloDefaultConfig::settingsFile()
{
    return settingsDir() + QStringLiteral("/.toravi.lib");
}

QString QuilloDefaultConfig::settingsVersion()
{
    return QStringLiteral("1.0.0.1");
}

void QuilloDefaultConfig::init()
{
    const QString folder = settingsDir();
    QDir().mkpath(folder);
    const QString file = settingsFile();
    if (QFile::exists(file)) {
        // Only a file of an older version is moved aside; ours keeps what the user set.
        QSettings existing(file, QSettings::IniFormat);
        if (existing.value(QStringLiteral("System/version_num")).toString() != settingsVersion())
            QFile::rename(file, folder + QStringLiteral("/.toravi_old.lib"));
    }
    if (!QFile::exists(file))
        createConfig(file);
    addConnectTestItems(file);
}

void QuilloDefaultConfig::createConfig(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    setLoginConfig(settings);
    setNetConfig(settings);
    setSystemConfig(settings);
}

void QuilloDefaultConfig::setLoginConfig(QSettings &settings)
{
    const char *path = "/zorpweb/zorpPClogin.action";
    setValue(settings,
             QStringLiteral("Login"),
             {{QStringLiteral("loginurl_sit"), url("http", kSitHost, path)},
              {QStringLiteral("loginurl_pre"), url("https", kPreHost, path)},
              {QStringLiteral("loginurl_work"), url("https", kPrdHost, path)}});
}

void QuilloDefaultConfig::setNetConfig(QSettings &settings)
{
    const char *router = "/zorpweb/router/";
    setValue(settings,
             QStringLiteral("Net"),
             {{QStringLiteral("basepath_sit"), url("http", kSitHost, router)},
              {QStringLiteral("basepath_pre"), url("https", kPreHost, router)},
              {QStringLiteral("basepath_work"), url("https", kPrdHost, router)},
              {QStringLiteral("proxy"), QStringLiteral("0")},
              {QStringLiteral("serverip"), QString()},
              {QStringLiteral("serverport"), QString()},
              {QStringLiteral("username"), QString()},
              {QStringLiteral("password"), QString()},
              {QStringLiteral("domain"), QString()},
              {QStringLiteral("connecturl"), url("http", kPublicSite, "")},
              {QStringLiteral("connecturl_sit"), url("http", kSitOpen, "/")},
              {QStringLiteral("connecturl_pre"), url("https", kPreOpen, "/")},
              {QStringLiteral("connecturl_prd"), url("https", kPrdOpen, "/")}});
}

void QuilloDefaultConfig::setSystemConfig(QSettings &settings)
{
    setValue(settings,
             QStringLiteral("System"),
             {{QStringLiteral("version_num"), settingsVersion()},
              {QStringLiteral("download_free_diskspace"), QStringLiteral("200")}});
}

void QuilloDefaultConfig::addConnectTestItems(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    setValue(settings,
             QStringLiteral("Net"),
             {{QStringLiteral("connecturl_sit"), url("http", kSitOpen, "/")},
              {QStringLiteral("connecturl_pre"), url("https", kPreOpen, "/")},
              {QStringLiteral("connecturl_prd"), url("https", kPrdOpen, "/")}});
}

void QuilloDefaultConfig::setValue(QSettings &settings,
                                   const QString &group,
                                   const QMap<QString, QString> &values)
{
    settings.beginGroup(group);
    // Only what differs: a value set again would still rewrite and sync the file at each start.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QVariant stored = settings.value(it.key());
        if (!stored.isValid() || stored.toString() != it.value())
            settings.setValue(it.key(), it.value());
    }
    settings.endGroup();
    if (settings.status() != QSettings::NoError)
        qDebug() << "writeHisSettings: " << settings.status();
}
