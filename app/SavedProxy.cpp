/*
 * Loads and stores the proxy settings, split between the main settings file and the password
 * store. type() decides which kinds are accepted and read() goes through it, so both give the same
 * answer for a damaged value. save() changes the file first and turns to the password store only
 * once the file is saved. The settings are opened anew on each call; nothing is cached here.
 */
#include "SavedProxy.h"

#include "ProxyPasswordStore.h"
#include "QuilloDefaultConfig.h"
#include "SavedFile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

int SavedProxy::type()
{
    const QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    const QString stored = settings.value(QStringLiteral("Net/proxy")).toString();
    bool number = false;
    const int type = stored.toInt(&number);
    // Text such as "abc" fails the conversion and "3" fails the range, so both end as 0 with a
    // warning; an absent key gives empty text and ends as 0 silently.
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
    // Whole or not at all: a failed write leaves the file as it was.
    const SavedFile::Outcome written = SavedFile::changeSettings(
        file, QSettings::IniFormat, [&proxy, fields](QSettings &settings) {
            settings.setValue(QStringLiteral("Net/proxy"), QString::number(proxy.type));
            settings.setValue(QStringLiteral("Net/serverip"), proxy.serverip);
            settings.setValue(QStringLiteral("Net/serverport"), proxy.serverport);
            // A key left out of fields stays in the file as it was: with the default Account, an
            // earlier Net/domain is kept.
            if (fields & Account)
                settings.setValue(QStringLiteral("Net/username"), proxy.username);
            if (fields & Domain)
                settings.setValue(QStringLiteral("Net/domain"), proxy.domain);
        });
    if (written != SavedFile::Outcome::Saved) {
        outcome.failure = SavedFile::settingsFailureText(file);
        return outcome;
    }
    // Without Account the password store is not touched and passwordStored stays true, as it does
    // after a failed file write, so callers look at failure first.
    if (fields & Account)
        outcome.passwordStored = ProxyPasswordStore::write(file, proxy.password);
    return outcome;
}
