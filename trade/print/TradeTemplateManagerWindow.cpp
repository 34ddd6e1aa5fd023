#include "TradeTemplateManagerWindow.h"

#include <QLabel>
#include <QVBoxLayout>

TradeTemplateManagerWindow::TradeTemplateManagerWindow(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("运单模板管理"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

void TradeTemplateManagerWindow::visitReport() { }
