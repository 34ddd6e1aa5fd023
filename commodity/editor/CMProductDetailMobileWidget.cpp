#include "CMProductDetailMobileWidget.h"

CMProductDetailMobileWidget::CMProductDetailMobileWidget(QWidget *parent)
    : CMBasicWidget(parent)
{
    setObjectName(QStringLiteral("CMProductDetailMobileWidget"));
}

void CMProductDetailMobileWidget::setupUI(const QJsonObject &detail)
{
    Q_UNUSED(detail)
    m_initialized = true;
}
