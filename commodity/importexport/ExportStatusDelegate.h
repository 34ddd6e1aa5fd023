#ifndef EXPORTSTATUSDELEGATE_H
#define EXPORTSTATUSDELEGATE_H

#include <QColor>
#include <QStyledItemDelegate>

// The status column of the export history: a coloured dot before the state text.
class ExportStatusDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ExportStatusDelegate(QObject *parent = nullptr);
    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    static QColor dotColour(const QString &text);
};

#endif // EXPORTSTATUSDELEGATE_H
