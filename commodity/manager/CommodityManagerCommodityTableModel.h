#ifndef COMMODITYMANAGERCOMMODITYTABLEMODEL_H
#define COMMODITYMANAGERCOMMODITYTABLEMODEL_H

#include "commodity/data/mainCommidityStr.h"
#include "commodity/data/queryConditionStr.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QStringList>
#include <QVector>

// The rows of one commodity table: 20 products on a reload, 10 more per append, read from the
// local goods store with the table's filter; check marks and merges of changed products.
class CommodityManagerCommodityTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum { ColumnCount = 16, ReloadCount = 20, AppendCount = 10 };
    // What kind of state the operation status of a row is, for its dot (column 5, StateRole).
    enum class StateKind { Normal, Modified, Failed, Unknown };
    static constexpr int StateRole = Qt::UserRole + 1;

    explicit CommodityManagerCommodityTableModel(QObject *parent = nullptr);

    void freshData();
    void appendData();
    void setChecked(QVector<int> rowList, bool checked);
    void setAllChecked(bool checked);
    bool isAllChecked() const { return allChecked; }
    QList<mainCommidityStr> checkedItems();
    void updateData(QList<mainCommidityStr> &list);

    void setCondition(queryConditionStr newCondition);
    const queryConditionStr &currentCondition() const { return condition; }
    void setType(int type) { tableType = type; }
    int type() const { return tableType; }
    mainCommidityStr item(int row) const { return rows.value(row); }
    int itemCount() const { return rows.size(); }
    int propertyCount() const { return ColumnCount; }
    void clearData();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant
    headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The operation-status text of a record on a tab (two blanks, then the name).
    static QString opStatusText(const mainCommidityStr &record, int tableType);
    // The kind of the state that text shows.
    static StateKind stateKind(const mainCommidityStr &record, int tableType);

public slots:
    void onProductUpdateFinished(QStringList prd_ids, QString finish_time, int op_status);
    void onDataReady(int op_code);
    void onClearData();
    void onSignalRefreashcmProcuctData(QString productCode,
                                       QMap<QString, QString> value,
                                       QStringList keys,
                                       QVector<QStringList> childvalues);

signals:
    void rowListUpdateFinished(QList<int> rowList);
    void checkCancel();

private:
    void appendRows(QVector<mainCommidityStr> &read);
    void refreshRowFromStore(int row);

    QVector<mainCommidityStr> rows;
    // What one append reads, kept with its capacity between appends.
    QVector<mainCommidityStr> appendBuffer;
    queryConditionStr condition;
    bool allChecked = false;
    int tableType = 0;
};

Q_DECLARE_METATYPE(CommodityManagerCommodityTableModel::StateKind)

#endif // COMMODITYMANAGERCOMMODITYTABLEMODEL_H
