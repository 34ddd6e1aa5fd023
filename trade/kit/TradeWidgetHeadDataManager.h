#ifndef TRADEWIDGETHEADDATAMANAGER_H
#define TRADEWIDGETHEADDATAMANAGER_H

#include <QList>
#include <QString>
#include <QStringList>

// The column keys of the order tables and the per-account file that says which of their
// columns are hidden.
class TradeWidgetHeadDataManager
{
public:
    static TradeWidgetHeadDataManager *getInstance();

    QStringList getTrademanagerWidgetUserDefineList() const { return m_tradeKeys; }
    QList<int> getTrademanagerManagerHideColumnList() const;
    bool TrademanagerWidgetheadDataChange(QList<int> states) const;

    static QString tradeFile();

private:
    TradeWidgetHeadDataManager();

    QStringList m_tradeKeys;
};

#endif // TRADEWIDGETHEADDATAMANAGER_H
