#ifndef SKINFIXTURE_H
#define SKINFIXTURE_H

#include "FakeMarket.h"
#include "SkinRoutes.h"
#include "app/CommonData.h"
#include "net/NetWorkProc.h"
#include "settings/ReadWriteConfig.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QString>

// The fake marketplace of this folder's skin tests, started once; every host points at it.
inline FakeMarket &skinMarket()
{
    static FakeMarket *const fake = [] {
        auto *created = new FakeMarket;
        created->start();
        qputenv("TORAVI_SERVER_OVERRIDE", created->baseUrl().toLatin1());
        CommonData::getInstance()->setBasePath();
        // The shared HTTP client, as a login leaves it.
        NetWorkProc::getInstance()->setLogFlag(true);
        return created;
    }();
    return *fake;
}

// Makes the named account the current one: the skin file lives in its folder.
inline void useAccount(const QString &name)
{
    userinfo_t info;
    info.userName = name;
    info.accountName = name;
    info.roleType = QStringLiteral("01");
    info.supplierType = QStringLiteral("C");
    CommonData::getInstance()->setUserInfo(info);
}

// One key of the current account's skin file, read from the disk.
inline QString savedValue(const QString &key)
{
    QSettings settings(ReadWriteConfig::filePath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("bgColor/") + key).toString();
}

inline bool savedHas(const QString &key)
{
    QSettings settings(ReadWriteConfig::filePath(), QSettings::IniFormat);
    return settings.contains(QStringLiteral("bgColor/") + key);
}

inline QJsonObject skinObject(const QString &type,
                              const QString &code,
                              const QString &begin,
                              bool isDefault = false,
                              const QString &name = QString())
{
    return SkinRoutes::skin(
        skinMarket(), type, code, name.isEmpty() ? code : name, begin, begin, begin, isDefault);
}

inline QJsonObject skinGroup(const QString &type, const QString &name, const QJsonArray &skins)
{
    return QJsonObject {{QStringLiteral("skinType"), type},
                        {QStringLiteral("skinTypeName"), name},
                        {QStringLiteral("skinList"), skins}};
}

// The skin list the fake answers with next, every time.
inline void serveSkinTypes(const QJsonArray &groups)
{
    skinMarket().setAlwaysReply(
        SkinRoutes::skinPath,
        FakeReply::contractOk(QJsonObject {{QStringLiteral("skinTypeList"), groups}}));
}

inline void serveDefaultSkinTypes()
{
    skinMarket().clearScriptedReplies(SkinRoutes::skinPath);
}

#endif // SKINFIXTURE_H
