#include "QueryLabelTip.h"

#include "widgets/WidgetResources.h"
#include "widgets/tables/DownArrorwTip.h"

#include <QEvent>
#include <QLabel>
#include <QWidgetAction>

QueryLabelTip::QueryLabelTip(QWidget *parent)
    : QWidget(parent)
{
    WidgetResources::ensureLoaded();
    setAttribute(Qt::WA_StyledBackground);
    installEventFilter(this);
    setStyleSheet(QStringLiteral(
        "QWidget{border-image:url(:/Resource/CommodityManagerWindow/queryico.png);}"));
}

QueryLabelTip::~QueryLabelTip()
{
    delete m_menu;
}

void QueryLabelTip::setIcon(const QString &path)
{
    setStyleSheet(QStringLiteral("QWidget{border-image:url(%1);}").arg(path));
    update();
}

void QueryLabelTip::setDirection(Direction_e direction)
{
    m_direction = direction;
}

void QueryLabelTip::setTip(const QString &text)
{
    if (m_menu)
        return;
    m_menu = new DownArrorwTip;
    auto *action = new QWidgetAction(this);
    auto *label = new QLabel(m_menu);
    label->setFixedWidth(160);
    label->setWordWrap(true);
    // Tip texts may come from the server: shown as escaped text inside our own paragraph.
    label->setText(
        QStringLiteral("<p style='font-size:12px;color:#666666;line-height: 18px;'>%1</p>")
            .arg(text.toHtmlEscaped()));
    action->setDefaultWidget(label);
    m_menu->addAction(action);
    connect(m_menu, &DownArrorwTip::moveOut, m_menu, &QWidget::hide);
    m_menu->adjustSize();
}

bool QueryLabelTip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && m_menu) {
        if (event->type() == QEvent::Enter) {
            const QPoint global = mapToGlobal(QPoint(0, 0));
            const int x = global.x() + width() / 2 - m_menu->width() / 2;
            const int y
                = m_direction == Down ? global.y() + height() : global.y() - m_menu->height();
            m_menu->move(x, y);
            m_menu->showAndRaise();
        } else if (event->type() == QEvent::Leave) {
            m_menu->hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}
