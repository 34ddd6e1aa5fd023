#include "AppCenterWidget.h"

#include <QLabel>
#include <QVBoxLayout>

AppCenterWidget::AppCenterWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("应用中心"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

void AppCenterWidget::visitReport() { }
void AppCenterWidget::refresh() { }
