#include "QListWidgetCustom.h"

#include <QEvent>
#include <QScrollBar>

QListWidgetCustom::QListWidgetCustom(QWidget *parent)
    : QListWidget(parent)
{
    QScrollBar *own = verticalScrollBar();
    own->setStyleSheet(QStringLiteral("QScrollBar:vertical{width:0px;}"));
    m_bar = new QScrollBar(Qt::Vertical, this);
    m_bar->setFixedHeight(0);
    m_bar->hide();
    connect(own, &QScrollBar::rangeChanged, this, &QListWidgetCustom::onRangeChanged);
    connect(own, &QScrollBar::valueChanged, m_bar, &QScrollBar::setValue);
    connect(m_bar, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
    installEventFilter(this);
}

bool QListWidgetCustom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::Enter) {
            m_bar->show();
            return true;
        }
        if (event->type() == QEvent::Leave) {
            m_bar->hide();
            return true;
        }
    }
    return QListWidget::eventFilter(watched, event);
}

void QListWidgetCustom::onRangeChanged(int min, int max)
{
    QScrollBar *own = verticalScrollBar();
    m_bar->setRange(min, max);
    m_bar->setPageStep(own->pageStep());
    m_bar->move(width() - 6, 0);
    m_bar->setFixedHeight(max > min ? height() : 0);
}
