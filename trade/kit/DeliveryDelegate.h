#ifndef DELIVERYDELEGATE_H
#define DELIVERYDELEGATE_H

#include <QStyledItemDelegate>

// The "发货" link of the operation column; a press anywhere in the cell asks to deliver.
class DeliveryDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DeliveryDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event,
                     QAbstractItemModel *model,
                     const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    void signalDelivery(QString orderCode);
};

#endif // DELIVERYDELEGATE_H
