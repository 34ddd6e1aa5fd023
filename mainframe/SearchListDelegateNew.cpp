/*
 * Lets the base delegate paint the whole row with a 27 by 32 icon, then writes a right-aligned
 * hint over it when the pointer is there, so the base call has to come first.
 */
#include "SearchListDelegateNew.h"

#include <QPainter>

SearchListDelegateNew::SearchListDelegateNew(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

void SearchListDelegateNew::paint(QPainter *painter,
                                  const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QStyleOptionViewItem row = option;
    row.decorationSize = QSize(27, 32);
    QStyledItemDelegate::paint(painter, row, index);
    // A row 400 pixels wide gets no hint, one of 401 does.
    if (!(option.state & QStyle::State_MouseOver) || option.rect.width() < 401)
        return;
    painter->save();
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(0, 0, -20, 0),
                      Qt::AlignRight | Qt::AlignVCenter,
                      QStringLiteral("页面将在新标签页打开"));
    painter->restore();
}
