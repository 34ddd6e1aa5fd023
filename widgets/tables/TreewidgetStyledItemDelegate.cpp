#include "TreewidgetStyledItemDelegate.h"

#include <QApplication>
#include <QPainter>

TreewidgetStyledItemDelegate::TreewidgetStyledItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

void TreewidgetStyledItemDelegate::paint(QPainter *painter,
                                         const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QStyleOptionViewItem copy(option);
    initStyleOption(&copy, index);
    if (!(copy.state & QStyle::State_Selected)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setWeight(75);
    font.setPixelSize(12);
    painter->save();
    painter->setFont(font);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    const int x = copy.rect.left();
    const int y1 = copy.rect.top();
    const int y2 = copy.rect.bottom();
    const int y = y1 + (y2 - h - y1 - 3) / 2;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(235, 243, 255));
    painter->drawRoundedRect(QRect(x, y, w + 10, h + 4), 4, 4);
    QPalette palette = copy.palette;
    palette.setColor(QPalette::Text, QColor(0, 102, 255));
    palette.setColor(QPalette::WindowText, QColor(0, 102, 255));
    painter->setPen(QColor(0, 102, 255));
    QApplication::style()->drawItemText(painter,
                                        QRect(QPoint(x + 5, y + 2), QPoint(x + w + 14, y + h + 1)),
                                        Qt::AlignLeft | Qt::AlignVCenter,
                                        palette,
                                        true,
                                        text,
                                        QPalette::Text);
    painter->restore();
}
