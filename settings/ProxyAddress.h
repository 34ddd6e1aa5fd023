#ifndef PROXYADDRESS_H
#define PROXYADDRESS_H

#include <QString>

class QWidget;

// The checks a typed proxy passes before it is saved: a host name or an IP address, and a port
// from 1 to 65535.
class ProxyAddress
{
public:
    static bool isHostOrAddress(const QString &address);
    static bool isPort(const QString &port);
    // The message that refuses the pair, or empty when both may be saved.
    static QString refusal(const QString &address, const QString &port);
    // True when the pair may be saved; otherwise the refusal shows as a toast over the page.
    static bool acceptOrSay(QWidget *page, const QString &address, const QString &port);
};

#endif // PROXYADDRESS_H
