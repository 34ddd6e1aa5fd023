#include "TradeManageWindow.h"

#include <QLabel>
#include <QVBoxLayout>

TradeManageWindow::TradeManageWindow(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("交易管理"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

void TradeManageWindow::visitReport() { }
