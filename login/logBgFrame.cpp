#include "logBgFrame.h"

#include "LoginResources.h"
#include "ui_logBgFrame.h"

#include <QPainter>

logBgFrame::logBgFrame(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::logBgFrame)
{
    LoginResources::ensureLoaded();
    ui->setupUi(this);
    m_background.setImage(QStringLiteral(":/Resource/NewLogon/log_bg.png"), QPoint(30, 30));
}

logBgFrame::~logBgFrame()
{
    delete ui;
}

void logBgFrame::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_background.draw(&painter, rect());
    painter.end();
    QWidget::paintEvent(event);
}
