#ifndef IMPORTSTATUSDELEGATE_H
#define IMPORTSTATUSDELEGATE_H

#include <QStyledItemDelegate>

// The status column of the import history, without the focus frame.
class ImportStatusDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ImportStatusDelegate(QObject *parent = nullptr);
    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

#endif // IMPORTSTATUSDELEGATE_H
