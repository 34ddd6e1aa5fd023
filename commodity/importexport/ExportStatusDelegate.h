#ifndef EXPORTSTATUSDELEGATE_H
#define EXPORTSTATUSDELEGATE_H

#include <QStyledItemDelegate>

// The status column of the export history: a dot coloured by the kind of the row's state
// (StateDot::KindRole) before the state text.
class ExportStatusDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ExportStatusDelegate(QObject *parent = nullptr);
    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

#endif // EXPORTSTATUSDELEGATE_H
