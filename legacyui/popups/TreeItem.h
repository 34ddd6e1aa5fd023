/*
 * Declares the node type shared by groups and messages. A node holds cell values for display, the
 * message's JSON object and an unread flag, and owns its children.
 */
#ifndef TREEITEM_H
#define TREEITEM_H

#include <QJsonObject>
#include <QList>
#include <QVariant>
#include <QVector>

// One node of the pop-up message tree: a group of one message type, or one message.
class TreeItem
{
public:
    explicit TreeItem(const QVector<QVariant> &data, TreeItem *parent = nullptr);
    ~TreeItem();
    // Copying is ruled out because two nodes would own, and later delete, the same children.
    TreeItem(const TreeItem &) = delete;
    TreeItem &operator=(const TreeItem &) = delete;

    TreeItem *child(int number);
    int childCount() const;
    int columnCount() const;
    QVariant data(int column) const;
    bool insertChildren(int position, int count, int columns);
    bool insertColumns(int position, int columns);
    TreeItem *parent();
    bool removeChildren(int position, int count);
    bool removeColumns(int position, int columns);
    int childNumber() const;
    bool setData(int column, const QVariant &value);

    void setItemObj(const QJsonObject &obj) { m_itemObj = obj; }
    QJsonObject itemObj() const { return m_itemObj; }
    bool isUnread() const { return m_unread; }
    void setUnread(bool unread) { m_unread = unread; }
    void DeleteAllItem();

private:
    // A new message counts as unread until setUnread(false) is called.
    bool m_unread = true;
    QJsonObject m_itemObj;
    QList<TreeItem *> m_childItems;
    QVector<QVariant> m_itemData;
    // Not owned; null for the root.
    TreeItem *m_parentItem;
};

#endif // TREEITEM_H
