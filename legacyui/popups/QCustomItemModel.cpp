/*
 * Serves a two-level message tree to Qt views, with raw node pointers travelling inside the model
 * indexes. A received message enters through setTreeData, which finds or makes the group of its
 * type name and appends the message there as a child. The root is never shown: it stands for the
 * invalid index, and its cells supply the header and the column count of all levels. Changes to
 * the tree's rows and columns are bracketed by begin and end calls, which views need to keep their
 * own indexes right.
 */
#include "legacyui/popups/QCustomItemModel.h"

#include "legacyui/popups/TreeItem.h"

#include <QJsonValue>

// The array is ignored, so the model starts empty. The root's single blank cell gives it one
// column with an empty header.
QCustomItemModel::QCustomItemModel(const QJsonArray &data, QObject *parent)
    : QAbstractItemModel(parent)
    , m_rootItem(new TreeItem(QVector<QVariant> {QString()}))
{
    Q_UNUSED(data)
}

QCustomItemModel::~QCustomItemModel()
{
    delete m_rootItem;
}

// An invalid index maps to the root, so callers handle the top level like any other and never get
// null.
TreeItem *QCustomItemModel::getItem(const QModelIndex &index) const
{
    if (index.isValid()) {
        if (auto *item = static_cast<TreeItem *>(index.internalPointer()))
            return item;
    }
    return m_rootItem;
}

QModelIndex QCustomItemModel::index(int row, int column, const QModelIndex &parent) const
{
    // Only column 0 has children, as is usual for Qt tree models. A row out of range makes child()
    // return null and gives an invalid index.
    if (parent.isValid() && parent.column() != 0)
        return QModelIndex();
    TreeItem *childItem = getItem(parent)->child(row);
    if (!childItem)
        return QModelIndex();
    return createIndex(row, column, childItem);
}

QModelIndex QCustomItemModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    TreeItem *parentItem = getItem(index)->parent();
    // The root has no index of its own, so the parent of a group is the invalid index.
    if (!parentItem || parentItem == m_rootItem)
        return QModelIndex();
    // Column 0, to agree with index(), which finds children under that column only.
    return createIndex(parentItem->childNumber(), 0, parentItem);
}

int QCustomItemModel::rowCount(const QModelIndex &parent) const
{
    return getItem(parent)->childCount();
}

int QCustomItemModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return m_rootItem->columnCount();
}

QVariant QCustomItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    TreeItem *item = getItem(index);
    // Groups hang directly under the root; anything deeper is a message.
    const bool isMessage = item->parent() != m_rootItem;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item->data(index.column());
    case IsMessageRole:
        return item->childCount() == 0;
    case MessageRole:
        return QVariant(item->itemObj());
    case Qt::FontRole:
        // The font role carries the unread flag as a bool, not a QFont, so whoever draws the row
        // must read it with toBool().
        if (isMessage)
            return item->isUnread();
        return QVariant();
    default:
        return QVariant();
    }
}

bool QCustomItemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    TreeItem *item = getItem(index);
    // The unread flag changes without dataChanged, and the result is false even when it was set.
    // For a group the call does nothing.
    if (role == Qt::FontRole) {
        // The view that marks a row read repaints it itself.
        if (item->parent() != m_rootItem)
            item->setUnread(value.toBool());
        return false;
    }
    if (role != Qt::EditRole)
        return false;
    if (!item->setData(index.column(), value))
        return false;
    emit dataChanged(index, index);
    return true;
}

QVariant QCustomItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_rootItem->data(section);
    return QVariant();
}

bool QCustomItemModel::setHeaderData(int section,
                                     Qt::Orientation orientation,
                                     const QVariant &value,
                                     int role)
{
    if (role != Qt::EditRole || orientation != Qt::Horizontal)
        return false;
    if (!m_rootItem->setData(section, value))
        return false;
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool QCustomItemModel::insertRows(int position, int rows, const QModelIndex &parent)
{
    TreeItem *parentItem = getItem(parent);
    if (position < 0 || position > parentItem->childCount())
        return false;
    if (rows < 1)
        return true;
    // The range is inclusive: two rows inserted at 3 are announced as 3 to 4.
    beginInsertRows(parent, position, position + rows - 1);
    // New nodes get as many empty cells as the root has, which keeps all levels equally wide.
    const bool ok = parentItem->insertChildren(position, rows, m_rootItem->columnCount());
    endInsertRows();
    return ok;
}

bool QCustomItemModel::insertColumns(int position, int columns, const QModelIndex &parent)
{
    if (position < 0 || position > m_rootItem->columnCount())
        return false;
    if (columns < 1)
        return true;
    beginInsertColumns(parent, position, position + columns - 1);
    // The root passes the change on to its descendants, so header and rows gain the same columns.
    const bool ok = m_rootItem->insertColumns(position, columns);
    endInsertColumns();
    return ok;
}

bool QCustomItemModel::removeRows(int position, int rows, const QModelIndex &parent)
{
    TreeItem *parentItem = getItem(parent);
    // Removing zero rows at a valid position counts as success. With three children, (1, 0) gives
    // true, while (2, 2) reaches past the end and gives false.
    if (position < 0 || rows < 1 || position + rows > parentItem->childCount())
        return rows == 0 && position >= 0 && position <= parentItem->childCount();
    beginRemoveRows(parent, position, position + rows - 1);
    const bool ok = parentItem->removeChildren(position, rows);
    endRemoveRows();
    return ok;
}

bool QCustomItemModel::removeColumns(int position, int columns, const QModelIndex &parent)
{
    if (position < 0 || columns < 1 || position + columns > m_rootItem->columnCount())
        return false;
    beginRemoveColumns(parent, position, position + columns - 1);
    const bool ok = m_rootItem->removeColumns(position, columns);
    endRemoveColumns();
    // Without columns no row has a cell left to show, so the groups go too, and their messages
    // with them.
    if (m_rootItem->columnCount() == 0)
        removeRows(0, rowCount());
    return ok;
}

Qt::ItemFlags QCustomItemModel::flags(const QModelIndex &index) const
{
    // Groups carry no flags, so a user can neither select nor edit them.
    if (!index.isValid() || getItem(index)->parent() == m_rootItem)
        return Qt::NoItemFlags;
    return Qt::ItemIsEditable | QAbstractItemModel::flags(index);
}

void QCustomItemModel::setTreeData(const QJsonObject &message)
{
    setModelData(message);
}

void QCustomItemModel::setModelData(const QJsonObject &message)
{
    // A missing key or an index past the end yields an undefined JSON value rather than an error,
    // so a message without groups or fields arrives at the fallback title with empty text.
    QString title = message.value(QStringLiteral("groups"))
                        .toArray()
                        .at(0)
                        .toObject()
                        .value(QStringLiteral("fields"))
                        .toArray()
                        .at(0)
                        .toVariant()
                        .toString();
    if (title.isEmpty())
        title = QStringLiteral("未知");
    const QString typeName = message.value(QStringLiteral("msgTypeName")).toVariant().toString();

    for (int row = 0; row < m_rootItem->childCount(); ++row) {
        // Messages without a type name compare equal as empty text and share one group.
        if (m_rootItem->child(row)->data(0).toString() == typeName) {
            appendMessage(index(row, 0), title, message);
            return;
        }
    }
    // Rows are announced so that a view shows them without being reset.
    const int groupRow = m_rootItem->childCount();
    beginInsertRows(QModelIndex(), groupRow, groupRow);
    // The name is set before endInsertRows(), so a view reading the new group at that signal
    // already finds it.
    m_rootItem->insertChildren(groupRow, 1, m_rootItem->columnCount());
    m_rootItem->child(groupRow)->setData(0, typeName);
    endInsertRows();
    appendMessage(index(groupRow, 0), title, message);
}

void QCustomItemModel::appendMessage(const QModelIndex &group,
                                     const QString &title,
                                     const QJsonObject &message)
{
    TreeItem *groupItem = getItem(group);
    const int row = groupItem->childCount();
    // The group must already be in the tree, as its index is the parent announced here. Title and
    // message object are filled in before the end call for the same reason as the group's name.
    beginInsertRows(group, row, row);
    groupItem->insertChildren(row, 1, m_rootItem->columnCount());
    TreeItem *item = groupItem->child(row);
    item->setData(0, title);
    item->setItemObj(message);
    endInsertRows();
}
