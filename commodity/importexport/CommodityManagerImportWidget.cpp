#include "CommodityManagerImportWidget.h"

#include <QLabel>
#include <QVBoxLayout>

CommodityManagerImportWidget::CommodityManagerImportWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("导入记录"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

void CommodityManagerImportWidget::visitReport() { }
void CommodityManagerImportWidget::onExcelUploadFInished() { }
