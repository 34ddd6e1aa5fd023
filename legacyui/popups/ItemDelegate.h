#ifndef ITEMDELEGATE_H
#define ITEMDELEGATE_H

#include <QPixmap>
#include <QSize>
#include <QStyledItemDelegate>

class QTreeView;

// Paints the message rows of the pop-up message tree, draws the groups' arrows and reports
// presses so that one click opens or closes a group.
class ItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ItemDelegate(QObject *parent = nullptr);

    void setView(QTreeView *view) { m_view = view; }
    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event,
                     QAbstractItemModel *model,
                     const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    void expanded(const QModelIndex &index);

private:
    QTreeView *m_view = nullptr;
    QSize m_arrowSize {12, 12};
    QPixmap m_expandedArrow;
    QPixmap m_collapsedArrow;
};

#endif // ITEMDELEGATE_H
