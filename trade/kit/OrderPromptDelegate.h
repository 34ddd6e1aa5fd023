#ifndef ORDERPROMPTDELEGATE_H
#define ORDERPROMPTDELEGATE_H

#include <QStyledItemDelegate>

// The badges of the order hint column: red "超期未发", yellow "催发N次", for unshipped orders.
class OrderPromptDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit OrderPromptDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

#endif // ORDERPROMPTDELEGATE_H
