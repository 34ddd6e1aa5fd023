#ifndef TABLEWIDGETHEADDATAMANAGER_H
#define TABLEWIDGETHEADDATAMANAGER_H

#include <QList>
#include <QString>
#include <QStringList>

// The column keys of the commodity table and of the order tables, and the per-account files
// that say which of their columns are hidden.
class TableWidgetHeadDataManager
{
public:
    static TableWidgetHeadDataManager *getInstance();

    QStringList getCommodityWidgetUserDefineList() const { return m_commodityKeys; }
    QStringList getTrademanagerWidgetUserDefineList() const { return m_tradeKeys; }
    QList<int> getCommodityManagerHideColumnList() const;
    QList<int> getTrademanagerManagerHideColumnList() const;
    bool CommodityWidgetheadDataChange(QList<int> states) const;
    bool TrademanagerWidgetheadDataChange(QList<int> states) const;

    static QString commodityFile();
    static QString tradeFile();

private:
    TableWidgetHeadDataManager();

    static QList<int> hideList(const QString &file, const QStringList &keys);
    static bool differs(const QString &file, const QStringList &keys, const QList<int> &states);

    QStringList m_commodityKeys;
    QStringList m_tradeKeys;
};

#endif // TABLEWIDGETHEADDATAMANAGER_H
