/*
 * Paints a cell's normal background through the base class and then lays up to two badges over it.
 * The display role carries a string list: overdue flag, urge count and order status, in that
 * order. A short list reads as empty texts and so draws no badge.
 */
#include "OrderPromptDelegate.h"

#include <QPainter>

OrderPromptDelegate::OrderPromptDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

void OrderPromptDelegate::paint(QPainter *painter,
                                const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    initStyleOption(&plain, index);
    // Removed so that the base class draws no focus frame around the cell.
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);

    const QStringList marks = index.data(Qt::DisplayRole).toStringList();
    const QString overdue = marks.value(0);
    const QString urged = marks.value(1);
    const QString status = marks.value(2);
    if (status != QLatin1String("10") && status != QLatin1String("21"))
        return;
    painter->save();
    painter->setPen(Qt::white);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(13);
    painter->setFont(font);
    // An urge count of "3" gives "催发3次"; empty or "0" gives no badge.
    const bool showUrge = !urged.isEmpty() && urged != QLatin1String("0");
    const QString urgeText = QStringLiteral("催发") + urged + QStringLiteral("次");
    const auto badge =
        [&](const QString &picture, int width, int imageLeft, int textLeft, const QString &text) {
            const QPixmap image
                = QPixmap(picture).scaled(width, 22, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            const QRect area = option.rect.adjusted(imageLeft, 0, 0, 0);
            painter->drawPixmap(area.x(), area.y() + (area.height() - image.height()) / 2, image);
            painter->drawText(
                option.rect.adjusted(textLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        };
    const QString folder = QStringLiteral(":/Resource/TradeManagerWindow/");
    if (overdue == QLatin1String("1")) {
        // The red badge covers 11 to 71 and the yellow one starts at 76, five pixels on. Alone,
        // the yellow badge takes the red one's place at 11. Each text starts four pixels inside
        // its picture.
        badge(folder + QStringLiteral("redbackgroud.png"), 60, 11, 15, QStringLiteral("超期未发"));
        if (showUrge)
            badge(folder + QStringLiteral("yellowbackgroud.png"), 70, 76, 80, urgeText);
    } else if (showUrge) {
        badge(folder + QStringLiteral("yellowbackgroud.png"), 70, 11, 15, urgeText);
    }
    painter->restore();
}
