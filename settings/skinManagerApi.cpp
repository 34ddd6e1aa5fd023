#include "skinManagerApi.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/DataDistribute.h"
#include "net/DataMatch.h"
#include "widgets/dialogs/SkinChannel.h"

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
{
    // A skin published to the widget kit reaches the widgets above it through this signal.
    connect(SkinChannel::instance(), &SkinChannel::skinSetting, this, &skinManagerApi::skinSetting);
}

void skinManagerApi::querySKin()
{
    m_key = CommonMethod::getInstance()->sendReq(
        m_basePath + QLatin1String("zorpweb/contract/skin/query.action"));
    DataDistribute::getInstance()->addNewMatch(m_key, m_match);
}

namespace {
bool isColourName(const QString &text)
{
    return text.size() == 7 && text.startsWith(QLatin1Char('#'));
}
} // namespace

HomeFrameDataStr::skinColorStr skinManagerApi::getSkinData()
{
    HomeFrameDataStr::skinColorStr skin = SkinChannel::instance()->current();
    if (!isColourName(skin.colorNumberBegin) || !isColourName(skin.colorNumberEnd)
        || !isColourName(skin.singleColorNumber)) {
        skin = HomeFrameDataStr::skinColorStr();
        skin.skinType = QStringLiteral("01");
        skin.colorNumberBegin = QStringLiteral("#0066FF");
        skin.colorNumberEnd = QStringLiteral("#3D8EFF");
        skin.singleColorNumber = QStringLiteral("#0066FF");
        skin.defaultFlag = QStringLiteral("1");
    }
    return skin;
}
