#ifndef BUSINESSMANAGERDELEGATE_H
#define BUSINESSMANAGERDELEGATE_H

#include <QStyledItemDelegate>

// The default delegate of the order grids: paints the buyer column from the user role and
// gives the cursor back once the mouse leaves the deliver link for another column.
class BusinessManagerDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit BusinessManagerDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event,
                     QAbstractItemModel *model,
                     const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

#endif // BUSINESSMANAGERDELEGATE_H
