#ifndef TABLEWIDGETHEADDATAMANAGER_H
#define TABLEWIDGETHEADDATAMANAGER_H

#include <QList>
#include <QString>
#include <QStringList>

// The column keys of the commodity table and the per-account file that says which of its
// columns are hidden.
class TableWidgetHeadDataManager
{
public:
    static TableWidgetHeadDataManager *getInstance();

    QStringList getCommodityWidgetUserDefineList() const { return m_commodityKeys; }
    QList<int> getCommodityManagerHideColumnList() const;
    bool CommodityWidgetheadDataChange(QList<int> states) const;

    static QString commodityFile();

private:
    TableWidgetHeadDataManager();

    QStringList m_commodityKeys;
};

#endif // TABLEWIDGETHEADDATAMANAGER_H
