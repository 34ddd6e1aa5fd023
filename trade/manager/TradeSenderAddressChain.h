#ifndef TRADESENDERADDRESSCHAIN_H
#define TRADESENDERADDRESSCHAIN_H

#include "trade/data/BusinessInfo_t.h"

#include <QJsonObject>
#include <QList>
#include <QObject>

// The page-by-page load of the shop's sender addresses for a function bar (20 a page). Each
// page is asked for when the one before has come; a chain started anew drops the answers of
// the one before. An empty page, or the last page the total calls for, ends the chain with
// what it has.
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

signals:
    // The list is complete (or holds what an empty page left).
    void finished();
    // The third failure in a row of this chain, or the first that met the time limit.
    void failed();

private:
    void send();
    void onAnswer(int error, const QJsonObject &reply);

    const char *m_logPrefix;
    QList<BusinessInfo_t> m_senders;
    int m_page = 1;
    int m_failures = 0;
    bool m_running = false;
    // The number of the current chain: the answers of the chains before it are dropped.
    quint64 m_generation = 0;
};

#endif // TRADESENDERADDRESSCHAIN_H
