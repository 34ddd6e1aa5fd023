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
    send();
}

void TradeSenderAddressChain::send()
{
    const QMap<QString, QString> params = {{QStringLiteral("pageNo"), QString::number(m_page)},
                                           {QStringLiteral("pageSize"), QStringLiteral("20")}};
    const quint64 chain = m_generation;
    const bool sent = TransactioApi::getInstance()->call(
        query_address, params, this, [this, chain](int error, const QJsonObject &reply) {
            if (chain == m_generation)
                onAnswer(error, reply);
        });
    if (!sent) {
        m_running = false;
        emit failed();
    }
}

void TradeSenderAddressChain::onAnswer(int error, const QJsonObject &reply)
{
    if (!m_running)
        return;
    if (error != 0) {
        qDebug().noquote() << m_logPrefix << "::onAnswer TransApiType::query_address Error = "
                           << reply.value(QStringLiteral("errorMsg")).toString();
        // A page that met the time limit is not asked again: it would only wait it out again.
        if (++m_failures > 2 || error == TransactioApi::NoAnswer) {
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
