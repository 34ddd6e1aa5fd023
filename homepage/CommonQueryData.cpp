#include "CommonQueryData.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/DataDistribute.h"
#include "net/DataMatch.h"

#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

CommonQueryData *CommonQueryData::getInstance()
{
    static QMutex mutex;
    static CommonQueryData *instance = nullptr;
    QMutexLocker locker(&mutex);
    if (!instance)
        instance = new CommonQueryData;
    return instance;
}

CommonQueryData::CommonQueryData()
    : m_basePath(CommonData::getInstance()->getBasepath(true))
    , m_match(new DataMatch(this))
{ }

void CommonQueryData::queryModuleManagerData()
{
    m_moduleKey = CommonMethod::getInstance()->sendReq(
        m_basePath + QLatin1String("zorpweb/contract/pc/searchJurisdiction.action"));
    DataDistribute::getInstance()->addNewMatch(m_moduleKey, m_match);
}

void CommonQueryData::queryMergeShipment()
{
    if (CommonData::getInstance()->getUserInfo().supplierType != QLatin1String("LP"))
        return;
    m_mergeKey = CommonMethod::getInstance()->sendReq(
        m_basePath + QLatin1String("zorpweb/gateway/CombinedShipments/merge/query?meger=")
        + QString::fromLatin1(
            QUrl::toPercentEncoding(QStringLiteral("{\"serviceCode\":\"LS80\"}"))));
    DataDistribute::getInstance()->addNewMatch(m_mergeKey, m_match);
}
