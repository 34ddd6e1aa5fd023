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
