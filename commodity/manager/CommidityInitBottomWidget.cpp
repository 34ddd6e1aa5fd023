#include "CommidityInitBottomWidget.h"

#include <QLabel>
#include <QVBoxLayout>

CommidityInitBottomWidget::CommidityInitBottomWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("最近商品更新时间："), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
