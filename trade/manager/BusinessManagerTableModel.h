#ifndef BUSINESSMANAGERTABLEMODEL_H
#define BUSINESSMANAGERTABLEMODEL_H

#include "trade/data/basicOrderInfo.h"
#include "trade/data/tranQueryCondition.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVector>

// The rows of the regular order list: a growing window over the store (20 after a reload, 10
// more per scroll), a check mark per row and a select-all mode that stands for every order of
// the condition except the rows unchecked since.
class BusinessManagerTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit BusinessManagerTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void freshData();
    void appendData();
    void freshUpdataData();
    void setCheckedStatus(QVector<basicOrderInfo> &rows);
    void getCheckedItems(bool &isAll, QStringList &codes) const;
    void getCheckedOrderList(QStringList &codes);
    bool hasCheckedItems() const;
    void setAllChecked(bool checked);
    void setChecked(const QVector<int> &rows, bool checked);
    basicOrderInfo item(int row) const;
    int itemCount() const;
    int propertyCount() const;
    void setCondition(tranQueryCondition condition);
    void clearData();

    // A refresh of more codes than this goes out in parts, one after the other.
    static const int kRefreshPart;
    // The codes of the running refresh still waiting for their part.
    int pendingRefreshCount() const { return m_pendingCodes.size(); }
    // Called at the end of a refresh part: sends the next part and answers true while parts
    // remain (the list stays busy), false once the refresh is over.
    bool continueRefresh(int status);
    // Busy while an order download runs: check actions are off until the list has reloaded.
    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);

    // Read by the view and the cell delegates.
    tranQueryCondition condition;
    QStringList keepCheckedList;
    bool keepChecked = false;
    QVector<basicOrderInfo> rows;
    bool selectAll = false;
    QStringList updatedCodes;

public slots:
    void onClearData();
    void onUpdateSelectedAction();
    void onDiliverData(QStringList codes);

signals:
    void rowListUpdateFinished(QList<int> rows);
    void checkCancel();
    void busyChanged(bool busy);

private:
    void readPage(int offset, int count, QVector<basicOrderInfo> &page);
    void markPage(QVector<basicOrderInfo> &page) const;
    void appendRows(const QVector<basicOrderInfo> &page);
    void startRefresh(const QStringList &codes);
    void sendRefreshPart();

    // The keep-checked list as a set, rebuilt when the list changes.
    mutable QStringList m_keepSource;
    mutable QSet<QString> m_keepSet;
    QStringList m_pendingCodes;
    bool m_refreshing = false;
    bool m_savedSwitch = false;
    bool m_busy = false;
};

#endif // BUSINESSMANAGERTABLEMODEL_H
