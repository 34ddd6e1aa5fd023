#include "CheckBoxDelegate.h"

#include "widgets/WidgetResources.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {
const QString kChecked = QStringLiteral("checkbox1");

// The title list of a check row in column 1, empty for every other cell.
QStringList checkRow(const QModelIndex &index)
{
    if (index.column() != 1)
        return QStringList();
    return index.data(Qt::UserRole).toStringList();
}
} // namespace

CheckBoxDelegate::CheckBoxDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
    WidgetResources::ensureLoaded();
}

QRect CheckBoxDelegate::getCheckRect(const QRect &cell) const
{
    return QRect(cell.left() + 10, cell.top() + 13, 14, 14);
}

void CheckBoxDelegate::paint(QPainter *painter,
                             const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);

    const QStringList row = checkRow(index);
    if (row.size() < 2)
        return;
    painter->save();
    painter->setPen(QColor(102, 102, 102));
    QFont font = painter->font();
    font.setPixelSize(14);
    painter->setFont(font);
    QRect textRect = option.rect;
    textRect.setLeft(textRect.left() + 30);
    const QString label
        = painter->fontMetrics().elidedText(row.at(0), Qt::ElideRight, option.rect.width() - 30);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, label);
    const QString image = row.at(1) == kChecked
        ? QStringLiteral(":/Resource/CommodityManagerWindow/box-normal-checked.png")
        : QStringLiteral(":/Resource/CommodityManagerWindow/box-normal-unchecked.png");
    const QPixmap box
        = QPixmap(image).scaled(14, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter->drawPixmap(getCheckRect(option.rect).topLeft(), box);
    painter->restore();
}

bool CheckBoxDelegate::editorEvent(QEvent *event,
                                   QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonPress && model) {
        const QStringList row = checkRow(index);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (row.size() >= 2 && getCheckRect(option.rect).contains(mouse->pos()))
            model->setData(index, row.at(1) != kChecked, Qt::UserRole);
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
