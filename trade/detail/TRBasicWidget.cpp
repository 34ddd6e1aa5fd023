/*
 * Signals the save state when it changes and puts the order code before failures of a detached
 * page that has one.
 */
#include "TRBasicWidget.h"

TRBasicWidget::TRBasicWidget(QWidget *parent)
    : QWidget(parent)
{ }

void TRBasicWidget::setSaveInFlight(bool inFlight)
{
    if (m_saveInFlight == inFlight)
        return;
    m_saveInFlight = inFlight;
    emit saveInFlightChanged(inFlight);
}

QString TRBasicWidget::failureText(const QString &message) const
{
    if (!m_detached || m_orderCode.isEmpty())
        return message;
    return QStringLiteral("订单%1：%2").arg(m_orderCode, message);
}
