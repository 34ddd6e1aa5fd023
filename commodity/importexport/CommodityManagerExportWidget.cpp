#include "CommodityManagerExportWidget.h"

#include <QLabel>
#include <QVBoxLayout>

CommodityManagerExportWidget::CommodityManagerExportWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("导出记录"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

void CommodityManagerExportWidget::visitReport() { }
void CommodityManagerExportWidget::freshTableData() { }
