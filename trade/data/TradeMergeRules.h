#ifndef TRADEMERGERULES_H
#define TRADEMERGERULES_H

#include "net/KeyedAnswer.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class QJsonObject;

// The LP merge-shipment rules as the server last sent them, and express codes
// by name: what the order list, the delivery and print dialogs and the merge
// settings ask of the order side.
class TradeMergeRules : public QObject
{
    Q_OBJECT
public:
    static TradeMergeRules *getInstance();

    void queryMergeShipment();

    QMap<QString, QVariant> getTradeMergeRulesMap() const { return m_mergeRules; }
    QString tradeMergeRulesTxt() const;
    QString getExpressCodeForExpressName(const QString &name) const;

    static const QStringList &mergeRuleFields();

private:
    TradeMergeRules();

    void mergeReply(const QJsonObject &reply);

    QString m_mergeKey;
    QString m_lastRules;
    QMap<QString, QVariant> m_mergeRules;
};

#endif // TRADEMERGERULES_H
