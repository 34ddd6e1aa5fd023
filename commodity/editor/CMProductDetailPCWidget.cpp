#include "CMProductDetailPCWidget.h"

CMProductDetailPCWidget::CMProductDetailPCWidget(QWidget *parent)
    : CMBasicWidget(parent)
{
    setObjectName(QStringLiteral("CMProductDetailPCWidget"));
}

void CMProductDetailPCWidget::setupUI(const QJsonObject &detail)
{
    Q_UNUSED(detail)
    m_initialized = true;
}
