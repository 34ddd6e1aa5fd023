#include "QueryNativePlugin.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/ControlManagerClass.h"
#include "net/DataDistribute.h"
#include "net/DataMatch.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>

bool QueryNativePlugin::isCommodityPlugin(const QString &code)
{
    return code == QLatin1String("ZORPPCC01");
}

bool QueryNativePlugin::isTradePlugin(const QString &code)
{
    return code == QLatin1String("ZORPPCC02") || code == QLatin1String("ZORPPCLP01");
}

QueryNativePlugin *QueryNativePlugin::getInstance()
{
    static QMutex mutex;
    static QueryNativePlugin *instance = nullptr;
    QMutexLocker locker(&mutex);
    if (!instance)
        instance = new QueryNativePlugin;
    return instance;
}

QueryNativePlugin::QueryNativePlugin()
    : m_basePath(CommonData::getInstance()->getBasepath(true))
    , m_match(new DataMatch(this))
{
    connect(m_match, &DataMatch::dataBlock, this, &QueryNativePlugin::dataBlock);
}

void QueryNativePlugin::refreshNativePlugin()
{
    m_key = CommonMethod::getInstance()->sendReq(
        m_basePath + QLatin1String("zorpweb/contract/pcplugin/queryNativePlugin"));
    DataDistribute::getInstance()->addNewMatch(m_key, m_match);
}

void QueryNativePlugin::dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(file_name)
    if (key == m_key)
        analysisNativePluginData(data);
}

void QueryNativePlugin::analysisNativePluginData(const QByteArray &body)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    qDebug().noquote() << QStringLiteral("---NativePluginData---")
                       << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (object.value(QLatin1String("returnFlag")).toVariant().toString() != QLatin1String("Y"))
        return;
    QJsonArray list = object.value(QLatin1String("pluginList")).toArray();
    m_plugins.clear();
    int type = 0;
    for (const QJsonValue &value : qAsConst(list)) {
        const QJsonObject item = value.toObject();
        nativePluginInfo plugin;
        plugin.name = item.value(QLatin1String("name")).toString();
        plugin.menucode = item.value(QLatin1String("menucode")).toString();
        plugin.parent_menucode = item.value(QLatin1String("parent_menucode")).toString();
        plugin.isNew = item.value(QLatin1String("isNew")).toVariant().toInt() != 0;
        m_plugins.append(plugin);
        if (isCommodityPlugin(plugin.menucode))
            type |= 1;
        if (isTradePlugin(plugin.menucode))
            type |= 2;
    }
    CommonData::getInstance()->setPlugins(std::move(list));
    // Only a found official plug-in is reported; the hub keeps the last one otherwise.
    if (type != 0)
        ControlManagerClass::getInstance()->setOfficialPluginType(type);
}
