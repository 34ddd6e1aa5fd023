#include "ExpressEditWidget.h"

#include "TradeListResources.h"
#include "expressWidget.h"

#include "app/CommonUtils.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

ExpressEditWidget::ExpressEditWidget(QWidget *parent)
    : QLineEdit(parent)
{
    TradeListResources::ensureLoaded();
    initControl();
}

ExpressEditWidget::~ExpressEditWidget()
{
    delete m_panel;
}

void ExpressEditWidget::initControl()
{
    setReadOnly(true);
    setStyleSheet(CommonUtils::readFileAllData(QStringLiteral(":/Resource/QSS/ExpressEdit.css")));
    m_popButton = new QPushButton(this);
    m_popButton->setCursor(Qt::ArrowCursor);
    m_popButton->setObjectName(QStringLiteral("expressPopBtn"));
    m_popButton->setFixedSize(28, 28);
    m_popButton->hide();
    connect(m_popButton, &QPushButton::clicked, this, &ExpressEditWidget::onPopUpExpressWidget);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void ExpressEditWidget::setNeedShowExpressWidget(bool need)
{
    m_need = need;
    m_popButton->setVisible(need);
}

void ExpressEditWidget::delayPopupExpressWidget()
{
    QTimer::singleShot(10, this, &ExpressEditWidget::onPopUpExpressWidget);
}

void ExpressEditWidget::setExpressCompany(const QString &name, const QString &code)
{
    m_code = code;
    setText(name);
}

void ExpressEditWidget::onPopUpExpressWidget()
{
    if (!m_need)
        return;
    m_popButton->setFocus(Qt::MouseFocusReason);
    // A panel made while the company list had not arrived yet would stay empty for good.
    if (m_panel && m_panel->isEmpty() && expressWidget::storedListHasCompanies()) {
        delete m_panel;
        m_panel = nullptr;
    }
    if (!m_panel) {
        m_panel = new expressWidget(nullptr);
        connect(m_panel,
                &expressWidget::signalExpressItemName,
                this,
                &ExpressEditWidget::onSignalExpressItemName);
    }
    QPoint at = mapToGlobal(QPoint(-8, height()));
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QRect area = screens.isEmpty() ? QRect() : screens.first()->availableGeometry();
    if (!area.isNull() && at.y() + m_panel->height() > area.bottom() - area.top() + 1)
        at.setY(at.y() - m_panel->height() - height());
    m_panel->move(at);
    m_panel->show();
}

void ExpressEditWidget::onSignalExpressItemName(const QString &name, const QString &code)
{
    m_code = code;
    hideExpressWidget();
    setText(name);
}

void ExpressEditWidget::hideExpressWidget()
{
    if (m_panel)
        m_panel->hide();
}

void ExpressEditWidget::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        onPopUpExpressWidget();
}

void ExpressEditWidget::resizeEvent(QResizeEvent *event)
{
    m_popButton->move(width() - m_popButton->width(), (height() - m_popButton->height()) / 2);
    QLineEdit::resizeEvent(event);
}
