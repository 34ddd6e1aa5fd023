#include "DownloadManagerWidget.h"

#include <QLabel>
#include <QVBoxLayout>

DownloadManagerWidget::DownloadManagerWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("下载管理"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
