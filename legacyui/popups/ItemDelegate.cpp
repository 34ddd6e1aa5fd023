/*
 * Draws the rows of a two-level tree and turns left presses into a signal. Rows with a parent are
 * painted by hand with a fixed font, elided text and a rounded highlight, while top-level rows go
 * through the standard delegate. Whether an arrow shows open or closed is asked of the view given
 * to setView, so without a view the arrow stays closed.
 */
#include "legacyui/popups/ItemDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeView>

ItemDelegate::ItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_expandedArrow(QStringLiteral(":/Resource/MessageCenter/smallExp.png"))
    , m_collapsedArrow(QStringLiteral(":/Resource/MessageCenter/smallPackup.png"))
{ }

void ItemDelegate::paint(QPainter *painter,
                         const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    const QRect rect = option.rect;
    if (index.parent().isValid()) {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        QFont font(QStringLiteral("Microsoft YaHei"));
        font.setPixelSize(12);
        // The model answers FontRole with a bool instead of a QFont: true paints the row bold, and
        // MessageTaskwindow sets it to false once the message is opened.
        font.setWeight(index.data(Qt::FontRole).toBool() ? QFont::Bold : QFont::Normal);
        painter->save();
        painter->setFont(font);
        const QFontMetrics metrics(font);
        const QString text
            = metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, 95);
        const int textHeight = metrics.height();
        // Centres text and highlight together. In a row 27 high starting at 0, bottom() is 26, so
        // a 16 high text gives (26 - 16 - 3) / 2 = 3: the highlight starts at 3 and the text at 5.
        const int y = rect.top() + (rect.bottom() - rect.top() - textHeight - 3) / 2;
        if (opt.state & (QStyle::State_MouseOver | QStyle::State_Selected)) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(Qt::transparent);
            painter->setBrush(QColor(235, 243, 255));
            painter->drawRoundedRect(QRect(rect.left() + 20, y, 111, 22), 4, 4);
            painter->setPen(QColor(0, 102, 255));
        } else {
            painter->setPen(QColor(102, 102, 102));
        }
        const QRect textRect(rect.left() + 35, y + 2, 95, textHeight);
        // NoRole keeps the pen chosen above; any other role would take the text colour from the
        // palette.
        QApplication::style()->drawItemText(painter,
                                            textRect,
                                            Qt::AlignLeft | Qt::AlignVCenter,
                                            opt.palette,
                                            true,
                                            text,
                                            QPalette::NoRole);
        painter->restore();
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }

    if (index.model() && index.model()->hasChildren(index)) {
        const bool open = m_view && m_view->isExpanded(index);
        const QPixmap &arrow = open ? m_expandedArrow : m_collapsedArrow;
        painter->drawPixmap(QRect(QPoint(rect.left() + 10, rect.top() + 8), m_arrowSize), arrow);
    }
}

bool ItemDelegate::editorEvent(QEvent *event,
                               QAbstractItemModel *model,
                               const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Compares the whole button state, so a left press while another button is held down is
        // ignored.
        if (mouse->buttons() == Qt::LeftButton) {
            if (m_view)
                m_view->update();
            // Sent for whichever row is pressed, with or without children; the receiver decides
            // whether to open or close it.
            emit expanded(index);
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
