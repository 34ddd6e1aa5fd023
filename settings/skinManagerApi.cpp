#include "skinManagerApi.h"

#include "ColorManageLogic.h"
#include "DefaultConfig.h"
#include "QueryRemoteSkinInfo.h"
#include "ReadWriteConfig.h"
#include "SkinRecord.h"
#include "localSkinManage.h"
#include "widgets/dialogs/SkinChannel.h"

#include <QAtomicPointer>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

namespace {
QAtomicPointer<skinManagerApi> s_instance;
QMutex s_mutex;
} // namespace

skinManagerApi *skinManagerApi::getInstance()
{
    if (!s_instance.loadAcquire()) {
        QMutexLocker locker(&s_mutex);
        if (!s_instance.loadAcquire())
            s_instance.storeRelease(new skinManagerApi);
    }
    return s_instance.loadAcquire();
}

skinManagerApi::skinManagerApi()
    : m_skin(SkinRecord::defaultSkin())
{
    init();
    // The widget kit hears skins on its channel; the floors above it hear them here, and
    // whatever is shown is the current skin.
    connect(SkinChannel::instance(),
            &SkinChannel::skinSetting,
            this,
            [this](HomeFrameDataStr::skinColorStr skin) {
                m_skin = skin;
                emit skinSetting(skin);
            });
    SkinChannel::instance()->store(m_skin);
}

skinManagerApi::~skinManagerApi() = default;

void skinManagerApi::init()
{
    m_query = new QueryRemoteSkinInfo;
    m_query->setParent(this);
    connect(m_query, &QueryRemoteSkinInfo::remoteSkinInfo, this, &skinManagerApi::remoteSkinInfo);
    m_local = std::make_unique<localSkinManage>();
    m_config = std::make_unique<ReadWriteConfig>();
    m_default = std::make_unique<DefaultConfig>(m_config.get());
    m_logic = std::make_unique<ColorManageLogic>(m_config.get());
}

void skinManagerApi::querySKin()
{
    m_query->querySKinApi();
}

HomeFrameDataStr::skinColorStr skinManagerApi::getSkinData()
{
    if (!SkinRecord::isValid(m_skin))
        setCurrent(m_default->defaultSkin());
    return m_skin;
}

void skinManagerApi::initLocalConfig()
{
    setCurrent(m_config->readHisSetings(*m_local));
}

void skinManagerApi::initColorData()
{
    setCurrent(m_default->defaultSkin());
}

void skinManagerApi::setCurrent(const HomeFrameDataStr::skinColorStr &skin)
{
    m_skin = skin;
    // Widgets of the kit built from now on start in this skin.
    SkinChannel::instance()->store(SkinRecord::isValid(skin) ? skin : m_default->defaultSkin());
}

void skinManagerApi::broadcast(const HomeFrameDataStr::skinColorStr &skin)
{
    SkinChannel::instance()->publish(skin);
}

bool skinManagerApi::newSkinSettings(QJsonObject obj, HomeFrameDataStr::skinOpFlag skin_flag)
{
    HomeFrameDataStr::skinColorStr skin;
    if (skin_flag == HomeFrameDataStr::SkinRestore) {
        skin = m_config->readHisSetings(*m_local);
        // A saved picture skin gets its pictures back from the list.
        if (!m_local->containCode(skin.skinCode)) {
            const QString saleTheme = skin.saleThemeCode;
            m_logic->setData(m_query->getRemoteSkinInfo(skin.skinCode), saleTheme, skin);
        }
    } else {
        if (obj.isEmpty())
            return true;
        m_logic->setData(obj, m_skin.saleThemeCode, skin);
    }
    // A skin without real colours is neither kept nor shown.
    if (!SkinRecord::isValid(skin)) {
        qDebug() << "skinManagerApi::newSkinSettings: skin without colours ignored"
                 << skin.skinCode;
        return true;
    }
    // The first reply of the run has not been handled yet, and it would read the file anew.
    bool saved = true;
    if (skin_flag == HomeFrameDataStr::SkinChoose && !m_query->firstReply())
        saved = m_config->writeHisSettings(skin, false);
    broadcast(skin);
    return saved;
}

void skinManagerApi::remoteSkinInfo(QJsonArray skin_data)
{
    const bool first = m_query->firstReply();
    if (first)
        initLocalConfig();
    HomeFrameDataStr::skinColorStr skin = m_skin;
    m_logic->setData(skin_data, skin);
    setCurrent(skin);
    if (!m_local->containCode(m_skin.skinCode) && first)
        newSkinSettings(m_query->getRemoteSkinInfo(m_skin.skinCode), HomeFrameDataStr::SkinChoose);
    // Windows shown before the list arrived still show the skin they were built with.
    const HomeFrameDataStr::skinColorStr current = getSkinData();
    if (!SkinRecord::same(current, SkinChannel::instance()->shown()))
        broadcast(current);
    emit skinInfo(skin_data, m_skin.saleThemeCode);
}

void skinManagerApi::setSkin()
{
    emit skinInfo(m_query->skinList(), m_skin.saleThemeCode);
}
