#include "DeliveryDelegate.h"

#include "telemetry/BurPointDataManager.h"

#include <QApplication>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>

DeliveryDelegate::DeliveryDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

void DeliveryDelegate::paint(QPainter *painter,
                             const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    initStyleOption(&plain, index);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
    const bool deliverable = index.data(Qt::EditRole).toList().value(1).toBool();
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(13);
    painter->save();
    painter->setFont(font);
    painter->setPen(deliverable ? QColor(0, 102, 255) : QColor(102, 102, 102));
    QApplication::style()->drawItemText(painter,
                                        option.rect.adjusted(10, 0, 0, 0),
                                        Qt::AlignLeft | Qt::AlignVCenter,
                                        option.palette,
                                        true,
                                        QStringLiteral("发货"));
    painter->restore();
}

bool DeliveryDelegate::editorEvent(QEvent *event,
                                   QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    const auto type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
        || type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick;
    if (mouse) {
        const QVariantList cell = index.data(Qt::EditRole).toList();
        const QString orderCode = cell.value(0).toString();
        const bool deliverable = cell.value(1).toBool();
        auto *mouseEvent = static_cast<QMouseEvent *>(event);
        if (deliverable) {
            const QRect link(option.rect.left() + 10, option.rect.top() + 5, 30, 30);
            QApplication::restoreOverrideCursor();
            if (link.contains(mouseEvent->localPos().toPoint()))
                QApplication::setOverrideCursor(Qt::PointingHandCursor);
        }
        if (type == QEvent::MouseButtonPress) {
            emit signalDelivery(orderCode);
            BurPointDataManager::getInstance()->clickReportData(QStringLiteral("JYSYNDD"),
                                                                QStringLiteral("DDLB"),
                                                                QStringLiteral("JY02030004"),
                                                                QStringLiteral("交易-三个月内订单"),
                                                                QJsonObject());
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
