#include "homepageMaskWidget.h"

#include <QMouseEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

namespace {
QMutex s_mutex;
homepageMaskWidget *s_mask = nullptr;
} // namespace

homepageMaskWidget *homepageMaskWidget::getInstance()
{
    QMutexLocker locker(&s_mutex);
    if (!s_mask)
        s_mask = new homepageMaskWidget;
    return s_mask;
}

void homepageMaskWidget::destroy()
{
    homepageMaskWidget *mask = nullptr;
    {
        QMutexLocker locker(&s_mutex);
        mask = s_mask;
        s_mask = nullptr;
    }
    // Outside the lock: the destruction itself forgets the pointer under it.
    delete mask;
}

homepageMaskWidget::homepageMaskWidget()
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("homepageMaskWidget"));
    // Its owner (the home page) may delete it with itself: forget it then.
    connect(this, &QObject::destroyed, [this] {
        QMutexLocker locker(&s_mutex);
        if (s_mask == this)
            s_mask = nullptr;
    });
}

void homepageMaskWidget::setMaskType(int type)
{
    m_type = type;
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    if (type == 1) {
        setFixedSize(parent->width(), parent->height() - 70);
        move(0, 70);
    } else if (type == 0) {
        setFixedSize(parent->width(), parent->height());
        move(0, 0);
    }
}

void homepageMaskWidget::resizeWidget()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    if (m_type == 1)
        setFixedSize(parent->width(), parent->height() - 70);
    else if (m_type == 0)
        setFixedSize(parent->width(), parent->height());
}

void homepageMaskWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), QColor(0, 0, 0, 128));
}

void homepageMaskWidget::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit signalMousePressed();
}
