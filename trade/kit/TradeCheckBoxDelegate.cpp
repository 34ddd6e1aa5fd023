/*
 * Draws a text with a 14-pixel check box in column 2 of a table and flips the box on a mouse
 * press. Painting and clicking read the same string list from Qt::UserRole, the text first and the
 * box state second. Both take the box's place from getCheckRect, so the picture and the clickable
 * area coincide.
 */
#include "TradeCheckBoxDelegate.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {
bool isCheckEntry(const QStringList &entry)
{
    // The size is tested first so that at(1) is never reached on a shorter list; a cell without
    // this data yields an empty list and gets no box.
    return entry.size() >= 2 && entry.at(1).contains(QLatin1String("checkbox"));
}
} // namespace

TradeCheckBoxDelegate::TradeCheckBoxDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

QRect TradeCheckBoxDelegate::getCheckRect(const QRect &cell)
{
    // For a cell whose corner is (100, 40) the box covers x 110 to 123 and y 53 to 66; it sits
    // centred only in a row 40 pixels high.
    return QRect(cell.left() + 10, cell.top() + 13, 14, 14);
}

void TradeCheckBoxDelegate::paint(QPainter *painter,
                                  const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    cell.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, cell, index);
    if (index.column() != 2)
        return;
    const QStringList entry = index.data(Qt::UserRole).toStringList();
    if (!isCheckEntry(entry))
        return;
    painter->save();
    painter->setPen(QColor(102, 102, 102));
    QFont font = painter->font();
    font.setPixelSize(13);
    painter->setFont(font);
    // The 30 pixels are the 10 before the box, its 14 and a gap of 6; the elided width is reduced
    // by the same 30.
    const QRect textRect = option.rect.adjusted(30, 0, 0, 0);
    const QString text
        = painter->fontMetrics().elidedText(entry.at(0), Qt::ElideRight, option.rect.width() - 30);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    const QString image = entry.at(1) == QLatin1String("checkbox1")
        ? QStringLiteral(":/Resource/CommodityManagerWindow/box-normal-checked.png")
        : QStringLiteral(":/Resource/CommodityManagerWindow/box-normal-unchecked.png");
    const QPixmap box
        = QPixmap(image).scaled(14, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter->drawPixmap(getCheckRect(option.rect).topLeft(), box);
    painter->restore();
}

bool TradeCheckBoxDelegate::editorEvent(QEvent *event,
                                        QAbstractItemModel *model,
                                        const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonPress && index.column() == 2) {
        const QPoint point = static_cast<QMouseEvent *>(event)->localPos().toPoint();
        const QStringList entry = index.data(Qt::UserRole).toStringList();
        // The model receives a bool, not a list: "checkbox1" sends false, any other check entry
        // true.
        if (getCheckRect(option.rect).contains(point) && isCheckEntry(entry))
            model->setData(index, entry.at(1) != QLatin1String("checkbox1"), Qt::UserRole);
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
