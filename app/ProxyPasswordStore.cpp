#include "ProxyPasswordStore.h"

#include "platform/CredentialStore.h"

#include <QDebug>
#include <QSettings>

namespace {
const char kPasswordKey[] = "Net/password";
// Set while the store holds a password: an open store that answers without it lost it.
const char kKeptKey[] = "Net/passwordKept";
} // namespace

QString ProxyPasswordStore::credentialKey()
{
    return QStringLiteral("proxy/password");
}

QString ProxyPasswordStore::read(const QString &settingsFile, bool *unreadable)
{
    if (unreadable)
        *unreadable = false;
    QSettings settings(settingsFile, QSettings::IniFormat);
    const QString legacy = settings.value(QLatin1String(kPasswordKey)).toString();
    if (!legacy.isEmpty()) {
        // Blank the file only once the store holds the password, so nothing is lost.
        if (CredentialStore::write(credentialKey(), legacy)) {
            settings.setValue(QLatin1String(kPasswordKey), QString());
            settings.setValue(QLatin1String(kKeptKey), true);
        } else
            qWarning() << "ProxyPasswordStore::read, credential store unavailable";
        return legacy;
    }
    QString secret;
    bool found = false;
    QString error;
    if (!CredentialStore::read(credentialKey(), &secret, &found, &error) && !error.isEmpty()) {
        qWarning() << "ProxyPasswordStore::read, credential store failed:" << error;
        if (unreadable)
            *unreadable = true;
    } else if (!found && settings.value(QLatin1String(kKeptKey)).toBool()) {
        qWarning() << "ProxyPasswordStore::read, the credential store lost the proxy password";
        if (unreadable)
            *unreadable = true;
    }
    return secret;
}

bool ProxyPasswordStore::write(const QString &settingsFile, const QString &password)
{
    QString error;
    const bool stored = password.isEmpty()
        ? CredentialStore::remove(credentialKey(), &error)
        : CredentialStore::write(credentialKey(), password, &error);
    if (!stored) {
        qWarning() << "ProxyPasswordStore::write, credential store failed:" << error;
        return false;
    }
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.setValue(QLatin1String(kPasswordKey), QString());
    settings.setValue(QLatin1String(kKeptKey), !password.isEmpty());
    return true;
}

QString ProxyPasswordStore::unreadText()
{
    return CredentialStore::state() == CredentialStore::State::Open ? ProxyPasswordTexts::notFound()
                                                                    : ProxyPasswordTexts::notRead();
}
