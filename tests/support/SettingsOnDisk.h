#ifndef SETTINGSONDISK_H
#define SETTINGSONDISK_H

#include "app/AppPaths.h"
#include "app/QuilloDefaultConfig.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// The program's settings folder on the small disk for the length of a test: the folder is put
// aside and a link to one on the disk stands in its place, its settings file copied there.
class SettingsOnDisk
{
public:
    // The proxy type the settings file's bytes hold, read past every cache.
    static QByteArray fileProxyType()
    {
        QFile file(QuilloDefaultConfig::settingsFile());
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        const QByteArray bytes = file.readAll();
        const int at = bytes.indexOf("proxy=");
        return at < 0 ? QByteArray() : bytes.mid(at + 6, 1);
    }

    explicit SettingsOnDisk(const QString &disk)
        : m_folder(AppPaths::productDir())
        , m_aside(m_folder + QStringLiteral(".aside"))
    {
        const QString there = disk + QStringLiteral("/ToraviAssist");
        QDir().mkpath(m_folder);
        QDir().mkpath(there);
        QFile::copy(QuilloDefaultConfig::settingsFile(), there + QStringLiteral("/.toravi.lib"));
        m_ready = QDir().rename(m_folder, m_aside) && QFile::link(there, m_folder);
    }
    ~SettingsOnDisk()
    {
        QFile::remove(m_folder);
        QDir().rename(m_aside, m_folder);
    }
    bool ready() const { return m_ready; }

private:
    QString m_folder;
    QString m_aside;
    bool m_ready = false;
};

#endif // SETTINGSONDISK_H
