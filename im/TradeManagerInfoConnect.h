#ifndef TRADEMANAGERINFOCONNECT_H
#define TRADEMANAGERINFOCONNECT_H

#include <QJsonObject>
#include <QObject>

// Holds the order shown in the order detail pane, for an order chat built from it.
class TradeManagerInfoConnect : public QObject
{
    Q_OBJECT
public:
    static TradeManagerInfoConnect *getInstance();

    void saveCurObj(QJsonObject obj);
    QJsonObject getCurObj() const { return m_curObj; }

signals:
    void TradeInfoMQParameter(QJsonObject obj);

private:
    TradeManagerInfoConnect() = default;

    QJsonObject m_curObj;
};

#endif // TRADEMANAGERINFOCONNECT_H
