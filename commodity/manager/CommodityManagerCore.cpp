#include "CommodityManagerCore.h"

#include "mainframe/CommonPageWidget.h"

#include <QMutex>
#include <QMutexLocker>

CommodityManagerCore *CommodityManagerCore::getInstance()
{
    static QMutex mutex;
    static CommodityManagerCore *instance = nullptr;
    QMutexLocker locker(&mutex);
    if (!instance)
        instance = new CommodityManagerCore;
    return instance;
}

void CommodityManagerCore::setPageWidget(CommonPageWidget *container)
{
    m_container = container;
}

CommonPageWidget *CommodityManagerCore::pageWidget() const
{
    return m_container;
}

void CommodityManagerCore::onItemsChanged(QList<mainCommidityStr> records)
{
    Q_UNUSED(records)
}
