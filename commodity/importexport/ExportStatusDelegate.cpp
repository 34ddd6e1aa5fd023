#include "ExportStatusDelegate.h"

#include <QPainter>

ExportStatusDelegate::ExportStatusDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

QColor ExportStatusDelegate::dotColour(const QString &text)
{
    if (text.contains(QStringLiteral("完成")))
        return QColor(20, 204, 81);
    if (text.contains(QStringLiteral("处理失败")) || text.contains(QStringLiteral("磁盘空间不足"))
        || text.contains(QStringLiteral("下载失败")) || text.contains(QStringLiteral("文件过大")))
        return QColor(255, 85, 85);
    return QColor(255, 195, 0);
}

void ExportStatusDelegate::paint(QPainter *painter,
                                 const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(dotColour(index.data(Qt::DisplayRole).toString()));
    const QRect cell = option.rect;
    painter->drawEllipse(QRect(cell.left() + 10, cell.top() + (cell.height() - 6) / 2, 6, 6));
    painter->restore();
}
