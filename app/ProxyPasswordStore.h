#ifndef PROXYPASSWORDSTORE_H
#define PROXYPASSWORDSTORE_H

#include <QString>

// The proxy password lives in the credential store only. A password an older version left in
// the settings file is moved into the store and blanked in the file on first read.
class ProxyPasswordStore
{
public:
    static QString credentialKey();
    static QString read(const QString &settingsFile);
    static bool write(const QString &settingsFile, const QString &password);
};

#endif // PROXYPASSWORDSTORE_H
