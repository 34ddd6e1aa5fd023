#ifndef LPTRADEMANAGERTABLEMODEL_H
#define LPTRADEMANAGERTABLEMODEL_H

#include "trade/data/basicOrderInfo.h"
#include "trade/data/tranQueryCondition.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVector>

// The rows of the LP order list: pages of 20 orders, or, in the merged view, every order of
// the condition at once in groups that agree in the merge rules' fields. A row is one order;
// the rows of a group follow each other and only a group's first row carries its serial number
// and its check mark.
class LpTradeManagerTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit LpTradeManagerTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Status "10,21" or "20", the switch of "合并设置" on and merge rules known.
    bool isMergeOrder() const;
    void freshData();
    void appendData(bool fresh);
    int setIndexList(const QVector<QVector<basicOrderInfo>> &newGroups);
    void setCheckedStatus(QVector<QVector<basicOrderInfo>> &newGroups);
    void getCheckedItems(bool &all, QStringList &codes) const;
    void getCheckedOrderList(QStringList &codes);
    void setAllChecked(bool value);
    void setChecked(const QVector<int> &rows, bool value);
    void freshUpdataData();

    void setCondition(tranQueryCondition value);
    void clearData();
    bool hasCheckedItems() const;
    bool hasFirstRowOrder(const QList<QModelIndex> &indexes) const;
    bool isFirstRow(int row) const;
    bool isGroupChecked(int row) const;
    basicOrderInfo item(int row) const;
    int itemCount() const;
    int propertyCount() const;

    // Written and read by the view.
    tranQueryCondition condition;
    QStringList checkedOrderList;
    bool updateSubChecked = false;
    // Per row: (group number, position in the group).
    QVector<QPair<int, int>> indexList;
    QVector<QVector<basicOrderInfo>> groups;
    bool allChecked = false;
    QStringList updatedOrderList;

    // Busy while an order download or update runs: check actions are off meanwhile.
    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);

public slots:
    void onUpdateSelectedAction();
    void onDiliverData(QStringList orderList);
    void onMergeOrder(bool merge);
    void onTradeOrderRuleChanged();
    void onClearData();

signals:
    void rowListUpdateFinished(QList<int> rowList);
    void checkCancel();
    void busyChanged(bool busy);

private:
    const basicOrderInfo *record(int row) const;
    // The codes of the condition's orders beyond the loaded rows.
    QStringList codesBeyondLoaded();
    void requestRefresh(const QStringList &codes);

    bool m_refreshing = false;
    bool m_savedSwitch = false;
    bool m_busy = false;
};

#endif // LPTRADEMANAGERTABLEMODEL_H
