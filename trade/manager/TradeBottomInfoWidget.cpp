#include "TradeBottomInfoWidget.h"

#include <QLabel>
#include <QVBoxLayout>

TradeBottomInfoWidget::TradeBottomInfoWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("最近订单更新时间："), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
