#include "skinManagerApi.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/DataDistribute.h"
#include "net/DataMatch.h"

#include <QMutex>
#include <QMutexLocker>

skinManagerApi *skinManagerApi::getInstance()
{
    static QMutex mutex;
    static skinManagerApi *instance = nullptr;
    QMutexLocker locker(&mutex);
    if (!instance)
        instance = new skinManagerApi;
    return instance;
}

skinManagerApi::skinManagerApi()
    : m_basePath(CommonData::getInstance()->getBasepath(true))
    , m_match(new DataMatch(this))
{ }

void skinManagerApi::querySKin()
{
    m_key = CommonMethod::getInstance()->sendReq(
        m_basePath + QLatin1String("zorpweb/contract/skin/query.action"));
    DataDistribute::getInstance()->addNewMatch(m_key, m_match);
}
