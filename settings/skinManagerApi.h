#ifndef SKINMANAGERAPI_H
#define SKINMANAGERAPI_H

#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <memory>

class ColorManageLogic;
class DefaultConfig;
class QueryRemoteSkinInfo;
class ReadWriteConfig;
class localSkinManage;

// The skin service: the account's current skin, kept in its "ColorSettings.ini", reconciled
// with the platform's list of skins and announced to every skinned window.
class skinManagerApi : public QObject
{
    Q_OBJECT
public:
    static skinManagerApi *getInstance();
    ~skinManagerApi() override;

    void querySKin();
    // The current skin; a record with a malformed colour gives way to the default skin first.
    HomeFrameDataStr::skinColorStr getSkinData();
    // The saved skin becomes current, without a signal.
    void initLocalConfig();
    // The default skin becomes current, without a signal.
    void initColorData();

    const localSkinManage *localSkins() const { return m_local.get(); }
    QueryRemoteSkinInfo *remoteSkins() const { return m_query; }

public slots:
    // False when a chosen skin could not be saved (it is shown all the same).
    bool newSkinSettings(QJsonObject obj,
                         HomeFrameDataStr::skinOpFlag skin_flag = HomeFrameDataStr::SkinPreview);
    void remoteSkinInfo(QJsonArray skin_data);
    void setSkin();

signals:
    // The skin to show now, to every skinned widget.
    void skinSetting(HomeFrameDataStr::skinColorStr data);
    // The platform's skin groups, with the current sale theme code.
    void skinInfo(QJsonArray skin_data, QString sale_theme_code);

private:
    skinManagerApi();
    void init();
    void setCurrent(const HomeFrameDataStr::skinColorStr &skin);
    void broadcast(const HomeFrameDataStr::skinColorStr &skin);

    HomeFrameDataStr::skinColorStr m_skin;
    QueryRemoteSkinInfo *m_query = nullptr;
    std::unique_ptr<localSkinManage> m_local;
    std::unique_ptr<ReadWriteConfig> m_config;
    std::unique_ptr<DefaultConfig> m_default;
    std::unique_ptr<ColorManageLogic> m_logic;
};

#endif // SKINMANAGERAPI_H
