#ifndef TRADEMANAGERINFOCONNECT_H
#define TRADEMANAGERINFOCONNECT_H

#include <QJsonObject>
#include <QMutex>
#include <QObject>

// The trade the merchant looks at now, for the messaging link: storing it announces it.
class TradeManagerInfoConnect : public QObject
{
    Q_OBJECT
public:
    static TradeManagerInfoConnect *getInstance();

    void saveCurObj(QJsonObject obj);
    QJsonObject getCurObj() const;

signals:
    void TradeInfoMQParameter(QJsonObject obj);

private:
    TradeManagerInfoConnect() = default;

    mutable QMutex m_mutex;
    QJsonObject m_current;
};

#endif // TRADEMANAGERINFOCONNECT_H
