#include "TradeSenderAddressChain.h"

#include "trade/data/TransactioApi.h"

#include <QDebug>
#include <QJsonArray>

TradeSenderAddressChain::TradeSenderAddressChain(const char *logPrefix, QObject *parent)
    : QObject(parent)
    , m_logPrefix(logPrefix)
{ }

void TradeSenderAddressChain::start()
{
    ++m_generation;
    m_senders.clear();
    m_page = 1;
    m_failures = 0;
    m_running = true;
    // The reply of the request still out is dropped when it comes; this chain asks then.
    if (!m_outstanding)
        send();
}

void TradeSenderAddressChain::send()
{
    const QMap<QString, QString> params = {{QStringLiteral("pageNo"), QString::number(m_page)},
                                           {QStringLiteral("pageSize"), QStringLiteral("20")}};
    m_outstandingGeneration = m_generation;
    m_outstanding = TransactioApi::getInstance()->queryInfo(query_address, params) == 0;
    if (!m_outstanding) {
        m_running = false;
        emit failed();
    }
}

void TradeSenderAddressChain::onDataReady(int op, int error, const QJsonObject &reply)
{
    if (op != query_address || !m_outstanding)
        return;
    m_outstanding = false;
    if (m_outstandingGeneration != m_generation) {
        if (m_running)
            send();
        return;
    }
    if (!m_running)
        return;
    if (error != 0) {
        qDebug().noquote() << m_logPrefix << "::onDataReady TransApiType::query_address Error = "
                           << reply.value(QStringLiteral("errorMsg")).toString();
        if (++m_failures > 2) {
            m_running = false;
            m_senders.clear();
            emit failed();
            return;
        }
        send();
        return;
    }
    const QJsonArray datas = reply.value(QStringLiteral("datas")).toArray();
    for (const QJsonValue &value : datas)
        m_senders.append(BusinessInfo_t::fromJson(value.toObject()));
    const int total = reply.value(QStringLiteral("totalSize")).toVariant().toInt();
    // Pages of fewer than 20 would keep the count below the total for ever: the pages the
    // total asks for are all there is.
    if (!datas.isEmpty() && m_senders.size() < total && m_page * 20 < total) {
        ++m_page;
        send();
        return;
    }
    m_running = false;
    emit finished();
}
