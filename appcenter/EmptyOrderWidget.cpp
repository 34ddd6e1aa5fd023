#include "EmptyOrderWidget.h"

#include "app/CommonMethod.h"
#include "net/Url.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

EmptyOrderWidget::EmptyOrderWidget(int layout, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EmptyOrderWidget"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    if (layout != 3)
        return;
    auto *icon = new QLabel(this);
    icon->setFixedSize(32, 32);
    icon->setPixmap(QPixmap(QStringLiteral(":/Resource/homepage/noneapp-prompt.png"))
                        .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto *before = new QLabel(QStringLiteral("暂无应用，请至"), this);
    m_link = new QLabel(QStringLiteral("服务市场"), this);
    m_link->setObjectName(QStringLiteral("emptyLink"));
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setStyleSheet(QStringLiteral("color:#0066FF;"));
    m_link->installEventFilter(this);
    auto *after = new QLabel(QStringLiteral("订购应用！"), this);
    row->addStretch();
    row->addWidget(icon);
    row->addWidget(before);
    row->addWidget(m_link);
    row->addWidget(after);
    row->addStretch();
}

bool EmptyOrderWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_link && event->type() == QEvent::MouseButtonPress) {
        CommonMethod::getInstance()->addNewTabPage(PageWeb, Url::moreApp());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
