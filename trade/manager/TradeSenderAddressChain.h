#ifndef TRADESENDERADDRESSCHAIN_H
#define TRADESENDERADDRESSCHAIN_H

#include "trade/data/BusinessInfo_t.h"

#include <QJsonObject>
#include <QList>
#include <QObject>

// The page-by-page load of the shop's sender addresses for a function bar (20 a page). One
// request is out at a time; a chain started anew drops the reply of the one before, and a
// reply nobody here asked for is ignored. An empty page, or the last page the total calls for,
// ends the chain with what it has.
class TradeSenderAddressChain : public QObject
{
    Q_OBJECT
public:
    explicit TradeSenderAddressChain(const char *logPrefix, QObject *parent = nullptr);

    // Empties the list and asks for page 1; retries counts the failures of this chain.
    void start();
    const QList<BusinessInfo_t> &senders() const { return m_senders; }
    void clear() { m_senders.clear(); }
    bool running() const { return m_running; }

    // Fed with every reply of the order API.
    void onDataReady(int op, int error, const QJsonObject &reply);

signals:
    // The list is complete (or holds what an empty page left).
    void finished();
    // The third failure in a row of this chain.
    void failed();

private:
    void send();

    const char *m_logPrefix;
    QList<BusinessInfo_t> m_senders;
    int m_page = 1;
    int m_failures = 0;
    bool m_running = false;
    // A request is out, and whether it belongs to the current chain.
    bool m_outstanding = false;
    quint64 m_generation = 0;
    quint64 m_outstandingGeneration = 0;
};

#endif // TRADESENDERADDRESSCHAIN_H
