#ifndef PROXYPASSWORDSTORE_H
#define PROXYPASSWORDSTORE_H

#include <QString>

// What the merchant hears when the store cannot keep or give the proxy's password.
namespace ProxyPasswordTexts {
inline QString notStored()
{
    return QStringLiteral("钥匙环不可用，代理密码未能保存，下次启动需重新输入");
}
inline QString notRead()
{
    return QStringLiteral("钥匙环不可用，代理密码未能读取，代理拒绝了连接");
}
inline QString notFound()
{
    return QStringLiteral("钥匙环中没有找到保存的代理密码，代理拒绝了连接，请重新输入代理密码");
}
} // namespace ProxyPasswordTexts

// The proxy password lives in the credential store only. A password an older version left in
// the settings file is moved into the store and blanked in the file on first read.
class ProxyPasswordStore
{
public:
    static QString credentialKey();
    // *unreadable: the store could not be asked (no keyring, or one locked or gone), or it
    // answered without the password that was kept in it (a keyring emptied or made anew), so a
    // password saved earlier is missing from the answer.
    static QString read(const QString &settingsFile, bool *unreadable = nullptr);
    static bool write(const QString &settingsFile, const QString &password);
    // What the merchant hears of a password that read() could not give.
    static QString unreadText();
};

#endif // PROXYPASSWORDSTORE_H
