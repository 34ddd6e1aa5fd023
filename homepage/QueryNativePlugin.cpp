#include "QueryNativePlugin.h"

#include "app/CommonData.h"
#include "app/ControlManagerClass.h"
#include "net/KeyedAnswer.h"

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
{ }

void QueryNativePlugin::refreshNativePlugin()
{
    requestNativePlugin();
}

void QueryNativePlugin::requestNativePlugin()
{
    m_key = KeyedAnswer::get(m_basePath
                                 + QLatin1String("zorpweb/contract/pcplugin/queryNativePlugin"),
                             this,
                             [this](const KeyedAnswer::Reply &reply) {
                                 // On a failure the list in use stays; nobody is told.
                                 if (reply.ok && reply.key == m_key)
                                     analysisNativePluginData(reply.data);
                             });
}

void QueryNativePlugin::analysisNativePluginData(const QByteArray &body)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    qDebug().noquote() << QStringLiteral("---NativePluginData---")
                       << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (object.value(QLatin1String("returnFlag")).toVariant().toString() != QLatin1String("Y"))
        return;
    QJsonArray list = object.value(QLatin1String("pluginList")).toArray();
    m_plugins.resize(0);
    for (const QJsonValue &value : qAsConst(list)) {
        const QJsonObject item = value.toObject();
        nativePluginInfo plugin;
        plugin.menucode = item.value(QLatin1String("menucode")).toString();
        plugin.name = item.value(QLatin1String("name")).toString();
        plugin.parent_menucode = item.value(QLatin1String("parent_menucode")).toString();
        plugin.isNew = item.value(QLatin1String("isNew")).toVariant().toInt() != 0;
        m_plugins.append(plugin);
    }
    CommonData::getInstance()->setPlugins(std::move(list));
    analysisNativePluginType();
}

void QueryNativePlugin::analysisNativePluginType()
{
    int type = 0;
    for (const nativePluginInfo &plugin : qAsConst(m_plugins)) {
        if (isCommodityPlugin(plugin.menucode))
            type |= 1;
        if (isTradePlugin(plugin.menucode))
            type |= 2;
    }
    // A list without official plug-ins reports 0: the shop no longer has them.
    ControlManagerClass::getInstance()->setOfficialPluginType(type);
}
