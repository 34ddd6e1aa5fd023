/*
 * Fills and opens the menu of companies and takes the choice back into the edit. The menu object
 * lives as long as the edit, but its entries are rebuilt at each opening, so a newer stored reply
 * needs no refresh call. m_need gates both the button and the click and starts out false, so
 * nothing opens before setNeedShowExpressWidget(true).
 */
#include "ExpressEditWidget.h"

#include "trade/data/TransactioApi.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

ExpressEditWidget::ExpressEditWidget(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    m_popButton = new QPushButton(this);
    m_popButton->setObjectName(QStringLiteral("expressPopBtn"));
    m_popButton->setCursor(Qt::ArrowCursor);
    m_popButton->setFixedSize(28, 28);
    m_popButton->hide();
    connect(m_popButton, &QPushButton::clicked, this, &ExpressEditWidget::onPopUpExpressWidget);
    setContextMenuPolicy(Qt::NoContextMenu);
    m_popup = new QMenu(this);
}

void ExpressEditWidget::setNeedShowExpressWidget(bool need)
{
    m_need = need;
    m_popButton->setVisible(need);
}

void ExpressEditWidget::onPopUpExpressWidget()
{
    if (!m_need)
        return;
    // Drops the entries of the last opening, which would otherwise pile up; the menu owns these
    // actions, so their connections go with them.
    m_popup->clear();
    QJsonObject stored;
    TransactioApi::getInstance()->getStoredData(2, stored);
    const QJsonArray list = stored.value(QStringLiteral("expresslist")).toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject company = value.toObject();
        const QString name = company.value(QStringLiteral("expressCompanyName")).toString();
        const QString code = company.value(QStringLiteral("expressCompanyCode")).toString();
        if (name.isEmpty())
            continue;
        QAction *action = m_popup->addAction(name);
        connect(action, &QAction::triggered, this, [this, name, code] {
            m_code = code;
            setText(name);
        });
    }
    QPoint at = mapToGlobal(QPoint(0, height()));
    const QScreen *screen = QGuiApplication::screenAt(at);
    const QSize size = m_popup->sizeHint();
    // A menu that would pass the bottom of the work area opens above the edit: edit top 1000,
    // height 28, menu 200, bottom 1079 gives 1228 > 1079, so y becomes 800. With no screen at the
    // point it stays below.
    if (screen && at.y() + size.height() > screen->availableGeometry().bottom())
        at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
    m_popup->popup(at);
}

void ExpressEditWidget::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        onPopUpExpressWidget();
}

void ExpressEditWidget::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    m_popButton->move(width() - m_popButton->width(), (height() - m_popButton->height()) / 2);
}
