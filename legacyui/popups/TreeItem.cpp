/*
 * Stores the message tree as nodes that own their children and keep a plain pointer back to their
 * parent. Range checks answer with null, an invalid value or false. Nothing here informs a view,
 * so changes to a displayed tree's structure have to go through the model.
 */
#include "legacyui/popups/TreeItem.h"

TreeItem::TreeItem(const QVector<QVariant> &data, TreeItem *parent)
    : m_itemData(data)
    , m_parentItem(parent)
{ }

TreeItem::~TreeItem()
{
    // Deletes the subtree but does not take this node out of its parent's list; removeChildren()
    // does that before deleting.
    qDeleteAll(m_childItems);
}

TreeItem *TreeItem::child(int number)
{
    if (number < 0 || number >= m_childItems.size())
        return nullptr;
    return m_childItems.at(number);
}

int TreeItem::childCount() const
{
    return m_childItems.size();
}

int TreeItem::columnCount() const
{
    return m_itemData.size();
}

QVariant TreeItem::data(int column) const
{
    if (column < 0 || column >= m_itemData.size())
        return QVariant();
    return m_itemData.at(column);
}

bool TreeItem::insertChildren(int position, int count, int columns)
{
    if (position < 0 || position > m_childItems.size())
        return false;
    // Each new node goes in at the same position. They are all blank, so their order makes no
    // difference.
    for (int row = 0; row < count; ++row)
        m_childItems.insert(position, new TreeItem(QVector<QVariant>(columns), this));
    return true;
}

bool TreeItem::insertColumns(int position, int columns)
{
    if (position < 0 || position > m_itemData.size())
        return false;
    for (int column = 0; column < columns; ++column)
        m_itemData.insert(position, QVariant());
    for (TreeItem *child : qAsConst(m_childItems))
        child->insertColumns(position, columns);
    return true;
}

TreeItem *TreeItem::parent()
{
    return m_parentItem;
}

bool TreeItem::removeChildren(int position, int count)
{
    if (position < 0 || position + count > m_childItems.size())
        return false;
    // The list closes up after each removal, so the position stays fixed: removing two at 1 from A
    // B C D takes B, then C.
    for (int row = 0; row < count; ++row)
        delete m_childItems.takeAt(position);
    return true;
}

bool TreeItem::removeColumns(int position, int columns)
{
    if (position < 0 || position + columns > m_itemData.size())
        return false;
    for (int column = 0; column < columns; ++column)
        m_itemData.remove(position);
    for (TreeItem *child : qAsConst(m_childItems))
        child->removeColumns(position, columns);
    return true;
}

int TreeItem::childNumber() const
{
    // A linear search among the siblings; a node without a parent counts as 0.
    if (m_parentItem)
        return m_parentItem->m_childItems.indexOf(const_cast<TreeItem *>(this));
    return 0;
}

bool TreeItem::setData(int column, const QVariant &value)
{
    if (column < 0 || column >= m_itemData.size())
        return false;
    m_itemData[column] = value;
    return true;
}

void TreeItem::DeleteAllItem()
{
    qDeleteAll(m_childItems);
    // The list still holds the deleted pointers until it is cleared.
    m_childItems.clear();
}
