#include "BusinessManagerDelegate.h"

#include <QApplication>
#include <QPainter>

namespace {
const int kBuyerColumn = 5;
}

BusinessManagerDelegate::BusinessManagerDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

void BusinessManagerDelegate::paint(QPainter *painter,
                                    const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    initStyleOption(&plain, index);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
    if (index.column() != kBuyerColumn)
        return;
    const QString buyer = index.data(Qt::UserRole).toString();
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    painter->save();
    painter->setFont(font);
    painter->setPen(QColor(0x66, 0x66, 0x66));
    QApplication::style()->drawItemText(painter,
                                        option.rect.adjusted(10, 0, 0, 0),
                                        Qt::AlignLeft | Qt::AlignVCenter,
                                        option.palette,
                                        true,
                                        buyer);
    painter->restore();
}

bool BusinessManagerDelegate::editorEvent(QEvent *event,
                                          QAbstractItemModel *model,
                                          const QStyleOptionViewItem &option,
                                          const QModelIndex &index)
{
    if (index.column() == kBuyerColumn)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    QApplication::restoreOverrideCursor();
    model->setData(index,
                   QStringLiteral(":/Resource/TradeManagerWindow/connect-customer-normal.png"),
                   Qt::UserRole + 1);
    emit model->dataChanged(index, index);
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
