#include "SavedProxy.h"

#include "ProxyPasswordStore.h"
#include "QuilloDefaultConfig.h"
#include "SavedFile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStorageInfo>

namespace {

// Less than this left on the disk after a failed write: the disk is full.
constexpr qint64 kFullBelow = 64 * 1024;

} // namespace

QString SavedProxy::notSavedText(const QString &file)
{
    const QStorageInfo disk(QFileInfo(file).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() < kFullBelow)
        return QStringLiteral("磁盘空间不足，设置未能保存");
    return QStringLiteral("设置未能保存，请检查文件“%1”能否写入").arg(file);
}

namespace {

const QStringList &keys()
{
    static const QStringList all {QStringLiteral("Net/proxy"),
                                  QStringLiteral("Net/serverip"),
                                  QStringLiteral("Net/serverport"),
                                  QStringLiteral("Net/username"),
                                  QStringLiteral("Net/domain")};
    return all;
}

// The keys as the file holds them, past the process's settings cache.
QHash<QString, QVariant> onDisk(const QString &path)
{
    QHash<QString, QVariant> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    const QSettings disk(QStringLiteral("/proc/self/fd/%1").arg(file.handle()),
                         QSettings::IniFormat);
    for (const QString &key : keys()) {
        if (disk.contains(key))
            values.insert(key, disk.value(key));
    }
    return values;
}

} // namespace

int SavedProxy::type()
{
    const QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    const QString stored = settings.value(QStringLiteral("Net/proxy")).toString();
    bool number = false;
    const int type = stored.toInt(&number);
    if (number && type >= 0 && type <= 2)
        return type;
    // A damaged value must not stop the program: it reads, and is saved again, as no proxy.
    if (!stored.isEmpty())
        qWarning().noquote() << QStringLiteral("SavedProxy: unknown Net/proxy, read as no proxy");
    return 0;
}

proxypara_t SavedProxy::read(bool *passwordUnread)
{
    const QString file = QuilloDefaultConfig::settingsFile();
    const QSettings settings(file, QSettings::IniFormat);
    const auto text = [&settings](const char *key) {
        return settings.value(QLatin1String(key)).toString();
    };
    proxypara_t proxy;
    proxy.type = type();
    proxy.serverip = text("Net/serverip");
    proxy.serverport = text("Net/serverport");
    proxy.username = text("Net/username");
    proxy.domain = text("Net/domain");
    bool unreadable = false;
    proxy.password = ProxyPasswordStore::read(file, &unreadable);
    if (passwordUnread)
        *passwordUnread = unreadable;
    return proxy;
}

SavedProxy::Outcome SavedProxy::save(const proxypara_t &proxy, int fields)
{
    const QString file = QuilloDefaultConfig::settingsFile();
    Outcome outcome;
    const QHash<QString, QVariant> old = onDisk(file);
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Net/proxy"), QString::number(proxy.type));
        settings.setValue(QStringLiteral("Net/serverip"), proxy.serverip);
        settings.setValue(QStringLiteral("Net/serverport"), proxy.serverport);
        if (fields & Account)
            settings.setValue(QStringLiteral("Net/username"), proxy.username);
        if (fields & Domain)
            settings.setValue(QStringLiteral("Net/domain"), proxy.domain);
        if (!SavedFile::settingsReached(settings)) {
            outcome.failure = notSavedText(file);
            // The process keeps what it could not write and would read it, or write it with
            // the next settings that do reach the disk: it goes back to what the file holds.
            for (const QString &key : keys()) {
                if (old.contains(key))
                    settings.setValue(key, old.value(key));
                else
                    settings.remove(key);
            }
            settings.sync();
            return outcome;
        }
    }
    if (fields & Account)
        outcome.passwordStored = ProxyPasswordStore::write(file, proxy.password);
    return outcome;
}
