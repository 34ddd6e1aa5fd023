#include "homepageMenuData.h"

#include "QueryNativePlugin.h"
#include "app/CommonData.h"
#include "net/KeyedAnswer.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QVector>

namespace {

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toVariant().toString();
}

// true, a non-zero number, or a text other than "", "0" and "false".
bool flag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (value.isString()) {
        const QString s = value.toString();
        return !s.isEmpty() && s != QLatin1String("0") && s != QLatin1String("false");
    }
    return false;
}

} // namespace

homepageMenuData *homepageMenuData::getInstance()
{
    static QMutex mutex;
    static homepageMenuData *instance = nullptr;
    if (!instance) {
        QMutexLocker locker(&mutex);
        if (!instance)
            instance = new homepageMenuData;
    }
    return instance;
}

homepageMenuData::homepageMenuData()
    : m_basePath(CommonData::getInstance()->getBasepath(true))
{
    refreshMenuDate();
}

void homepageMenuData::refreshMenuDate()
{
    m_menuKey = KeyedAnswer::get(
        m_basePath
            + QStringLiteral(
                "zorpweb/contract/vmenu/query.action?sysCode=SEL&version=1&needFavorites=1"),
        this,
        [this](const KeyedAnswer::Reply &reply) {
            // Only the latest refresh's tree counts.
            if (reply.key != m_menuKey)
                return;
            if (reply.ok)
                menuReply(reply.data);
            else
                qDebug() << "---QueryMenuErr---" << reply.error;
        });
}

void homepageMenuData::queryWorkbenchName()
{
    m_workbenchKey = KeyedAnswer::get(
        m_basePath + QStringLiteral("zorpweb/contract/pc/workbench"),
        this,
        [this](const KeyedAnswer::Reply &answer) {
            if (answer.key != m_workbenchKey)
                return;
            if (!answer.ok) {
                qDebug() << "---QueryWorkbenchErr---" << answer.error;
                return;
            }
            const QJsonObject reply = QJsonDocument::fromJson(answer.data).object();
            if (reply.value(QLatin1String("returnFlag")).toString() == QLatin1String("Y"))
                emit signalWorkbenchName(text(reply, "system"), text(reply, "workbench"));
        });
}

void homepageMenuData::menuReply(const QByteArray &data)
{
    const QJsonObject reply = QJsonDocument::fromJson(data).object();
    if (reply.value(QLatin1String("returnFlag")).toString() != QLatin1String("Y"))
        return;
    m_newFlags.clear();
    QVector<nativePluginInfo> natives;
    QueryNativePlugin::getInstance()->getNativePlugin(natives);
    MenuInfo_t tree;
    const QJsonArray list = reply.value(QLatin1String("list")).toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject first = value.toObject();
        const QString code = text(first, "menuCode");
        QStringList codes;
        QStringList urls;
        QStringList names;
        QList<bool> flags;
        for (const nativePluginInfo &native : qAsConst(natives)) {
            if (native.parent_menucode != code)
                continue;
            codes << native.menucode;
            urls << QStringLiteral("null");
            names << native.name;
            flags << native.isNew;
        }
        const QJsonArray children = first.value(QLatin1String("children")).toArray();
        for (const QJsonValue &childValue : children) {
            const QJsonObject child = childValue.toObject();
            codes << text(child, "menuCode");
            urls << text(child, "url");
            names << text(child, "menuName");
            flags << flag(child.value(QLatin1String("newFlag")));
        }
        if (codes.isEmpty())
            continue;
        tree.names << text(first, "menuName");
        tree.picUrls << text(first, "picUrl");
        tree.ids << code;
        tree.childIds << codes;
        tree.childNames << names;
        tree.childUrls << urls;
        m_newFlags << flags;
    }
    // The whole tree counts: a changed address or code is a change too.
    if (tree == m_menu)
        return;
    m_menu = tree;
    emit signalRefreshMenuData();
}
