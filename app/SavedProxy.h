#ifndef SAVEDPROXY_H
#define SAVEDPROXY_H

#include <QString>

// A proxy as the pages show it and the settings file keeps it: type 1 is an HTTP proxy, 2 the
// desktop's own proxy (offered by one page only), 0 no proxy.
struct proxypara_t
{
    int type = 0;
    QString serverip;
    QString serverport;
    QString username;
    QString password;
    QString domain;
};

// The proxy the merchant saved (代理设置, the login window's settings, the other front end's
// pages): its one reader and its one writer, in the main settings file, the password in the
// keyring alone.
class SavedProxy
{
public:
    // What was saved. A type the pages do not offer (damaged, absent) reads as no proxy.
    // *passwordUnread: the keyring could not be asked, so a password saved earlier is missing.
    static proxypara_t read(bool *passwordUnread = nullptr);
    // The saved type alone, by the same rule, without asking the keyring.
    static int type();

    struct Outcome
    {
        // Empty when the settings reached the disk; else what the merchant reads.
        QString failure;
        // The keyring took the password (the proxy still works for this run when it did not).
        bool passwordStored = true;
    };
    // What a page writes besides the type, the address and the port.
    enum Field { Account = 0x1, Domain = 0x2 };
    // Writes the proxy whole (the user name with the file, the password with the keyring, as
    // fields says); nothing changes in the keyring when the file was not written.
    static Outcome save(const proxypara_t &proxy, int fields = Account);

private:
    SavedProxy() = delete;
};

#endif // SAVEDPROXY_H
