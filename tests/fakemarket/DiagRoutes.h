#ifndef DIAGROUTES_H
#define DIAGROUTES_H

#include "FakeReply.h"

#include <QString>

class FakeMarket;

// The pages the network test reads: the address echo page, and addresses answering with a
// chosen status, slowly, by a redirect or not at all for the URL test.
class DiagRoutes
{
public:
    explicit DiagRoutes(FakeMarket &market);

    void install();

    static const QString echoPath; // the caller's address in [...] and a location
    static const QString statusPrefix; // "/diag/status/<code>"
    static const QString slowPath; // 200 after slowMs
    static const QString dropPath; // the connection closes without an answer
    static const QString redirectPath; // 302 to the echo page
    static const int slowMs = 8000;

    // The echo page as the fake serves it, for the caller's address and location.
    static QByteArray echoPage(const QString &address, const QString &location);

private:
    FakeMarket &m_market;
};

#endif // DIAGROUTES_H
