#include "ShadowWindow.h"

#include "widgets/Rt9GridImage.h"
#include "widgets/WidgetResources.h"

#include <QPainter>

ShadowWindow::ShadowWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_grid(new Rt9GridImage)
{
    WidgetResources::ensureLoaded();
    setAttribute(Qt::WA_TranslucentBackground);
    m_grid->setImage(QStringLiteral(":/Resource/NewLogon/log_bg.png"), QPoint(30, 30));
}

ShadowWindow::~ShadowWindow()
{
    delete m_grid;
}

void ShadowWindow::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        m_grid->draw(&painter, rect(), 255);
    }
    QWidget::paintEvent(event);
}
