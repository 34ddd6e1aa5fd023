#ifndef TREEWIDGETSTYLEDITEMDELEGATE_H
#define TREEWIDGETSTYLEDITEMDELEGATE_H

#include <QStyledItemDelegate>

// Paints the selected item of the navigation trees as bold blue text on a light blue box.
class TreewidgetStyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TreewidgetStyledItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

#endif // TREEWIDGETSTYLEDITEMDELEGATE_H
