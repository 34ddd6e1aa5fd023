#include "CommodityManagerWindow.h"

#include <QLabel>
#include <QVBoxLayout>

CommodityManagerWindow::CommodityManagerWindow(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("商品管理"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

void CommodityManagerWindow::visitReport() { }
