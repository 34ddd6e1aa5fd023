#ifndef TRADECHECKBOXDELEGATE_H
#define TRADECHECKBOXDELEGATE_H

#include <QStyledItemDelegate>

// Draws the line check box of the order table's title column and toggles it on a click.
class TradeCheckBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TradeCheckBoxDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event,
                     QAbstractItemModel *model,
                     const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    static QRect getCheckRect(const QRect &cell);
};

#endif // TRADECHECKBOXDELEGATE_H
