#ifndef CHILDENVIRONMENT_H
#define CHILDENVIRONMENT_H

#include <QByteArrayList>
#include <QProcessEnvironment>
#include <QString>

// The environments of the programs we start. The process's own environment is never changed
// for them: the desktop's programs (the browser, the file manager, xdg-open) get it as the
// program found it, and the program's own helper programs get it with the proxy variables that
// follow the merchant's choice in 代理设置.
class ChildEnvironment
{
public:
    enum class Proxy {
        // No choice put in force (a helper program of ours): as found.
        Unset,
        // 不使用代理: none of the desktop's proxy variables.
        None,
        // The merchant's HTTP proxy, by its address alone (no password in an environment).
        Http,
        // The desktop's own proxy: as found.
        Desktops,
    };

    // Takes the environment once; call first thing in main, before any thread reads it.
    static void capture();
    // The desktop's programs: the environment as found.
    static QProcessEnvironment desktop();
    // The program's own helper programs.
    static QProcessEnvironment ownPrograms();
    static void followProxy(Proxy proxy, const QString &hostAndPort = QString());
    // Called after every followProxy(), outside any lock: what was prepared beforehand from
    // ownPrograms() (the crash courier's start) is prepared again. One at a time; null for none.
    static void setFollower(void (*followed)());
    // The proxy variables of a desktop, both cases.
    static const QByteArrayList &proxyVariables();

private:
    ChildEnvironment() = delete;
};

#endif // CHILDENVIRONMENT_H
