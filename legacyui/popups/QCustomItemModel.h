/*
 * Declares the item model behind the list of received messages. Messages are added with
 * setTreeData, while views read them through the usual model calls and the two extra roles. Nodes
 * belong to the model, so pointers and indexes taken from it are valid only as long as their rows
 * exist.
 */
#ifndef QCUSTOMITEMMODEL_H
#define QCUSTOMITEMMODEL_H

#include <QAbstractItemModel>
#include <QJsonArray>
#include <QJsonObject>

class TreeItem;

// The pop-up messages received while the task window is open: one group per message type
// name, the messages under it in arrival order.
class QCustomItemModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // IsMessageRole gives a bool, true for a node without children; MessageRole gives the whole
    // JSON object stored with the node.
    enum Roles { IsMessageRole = Qt::UserRole + 1, MessageRole = Qt::UserRole + 2 };

    explicit QCustomItemModel(const QJsonArray &data, QObject *parent = nullptr);
    ~QCustomItemModel() override;

    QModelIndex
    index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant
    headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section,
                       Qt::Orientation orientation,
                       const QVariant &value,
                       int role = Qt::EditRole) override;
    bool insertRows(int position, int rows, const QModelIndex &parent = QModelIndex()) override;
    bool
    insertColumns(int position, int columns, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int position, int rows, const QModelIndex &parent = QModelIndex()) override;
    bool
    removeColumns(int position, int columns, const QModelIndex &parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setTreeData(const QJsonObject &message);
    // Gives the node behind an index, or the root for an invalid one. The model keeps ownership.
    TreeItem *getItem(const QModelIndex &index) const;

private:
    void setModelData(const QJsonObject &message);
    void appendMessage(const QModelIndex &group, const QString &title, const QJsonObject &message);

    // Owned here and deleted in the destructor, which takes the whole tree with it.
    TreeItem *m_rootItem;
};

#endif // QCUSTOMITEMMODEL_H
