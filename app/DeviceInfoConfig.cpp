#include "DeviceInfoConfig.h"

#include "AppPaths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QUuid>

DeviceInfoConfig::DeviceInfoConfig()
{
    createDeviceConfig();
}

QString DeviceInfoConfig::deviceFile()
{
    return AppPaths::documents() + QStringLiteral("/.ToraviAssist/.deviceinfo");
}

void DeviceInfoConfig::createDeviceConfig()
{
    QDir().mkpath(AppPaths::documents() + QStringLiteral("/.ToraviAssist"));
    const QString file = deviceFile();
    if (!QFile::exists(file))
        createConfig(file);
}

void DeviceInfoConfig::createConfig(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Device"));
    for (const char *key : {"device1", "device2", "device3"})
        settings.setValue(QString::fromLatin1(key), createDeviceId());
    settings.endGroup();
    if (settings.status() != QSettings::NoError)
        qDebug() << "writeHisSettings: " << settings.status();
}

void DeviceInfoConfig::init()
{
    createDeviceConfig();
}

QString DeviceInfoConfig::createDeviceId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
