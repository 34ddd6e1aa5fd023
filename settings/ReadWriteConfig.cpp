#include "ReadWriteConfig.h"

#include "SkinRecord.h"
#include "app/CommonData.h"
#include "app/SavedFile.h"
#include "localSkinManage.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString kGroup = QStringLiteral("bgColor");

// Writes the values under their keys; the settings status, NoError only when they reached the
// file.
QSettings::Status writeKeys(const QString &path, const QStringList &keys, const QStringList &values)
{
    QString error;
    const SavedFile::Outcome outcome = SavedFile::changeSettings(
        path,
        QSettings::IniFormat,
        [&](QSettings &settings) {
            settings.beginGroup(kGroup);
            for (int i = 0; i < keys.size(); ++i)
                settings.setValue(keys.at(i), values.at(i));
            settings.endGroup();
        },
        &error);
    if (outcome != SavedFile::Outcome::Saved)
        qDebug() << "ReadWriteConfig: the skin file was not written:" << error;
    return outcome == SavedFile::Outcome::Saved ? QSettings::NoError : QSettings::AccessError;
}
} // namespace

QString ReadWriteConfig::filePath()
{
    const QString folder = CommonData::getInstance()->getCurUserDir();
    if (folder.isEmpty())
        return QString();
    return folder + QStringLiteral("/ColorSettings.ini");
}

bool ReadWriteConfig::fileExists()
{
    const QString path = filePath();
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool ReadWriteConfig::writeHisSettings(const HomeFrameDataStr::skinColorStr &skin,
                                       bool withSaleTheme)
{
    QStringList keys {QStringLiteral("skinType"),
                      QStringLiteral("skinCode"),
                      QStringLiteral("colorNumberBegin"),
                      QStringLiteral("colorNumberEnd"),
                      QStringLiteral("singleColorNumber")};
    QStringList values {skin.skinType,
                        skin.skinCode,
                        skin.colorNumberBegin,
                        skin.colorNumberEnd,
                        skin.singleColorNumber};
    if (withSaleTheme) {
        keys << QStringLiteral("saleThemeCode");
        values << skin.saleThemeCode;
    }
    const QString path = filePath();
    if (path.isEmpty()) {
        qDebug() << "writeHisSettings: no account folder";
        return false;
    }
    const QSettings::Status status = writeKeys(path, keys, values);
    if (status != QSettings::NoError)
        qDebug() << "writeHisSettings: " << status;
    return status == QSettings::NoError;
}

HomeFrameDataStr::skinColorStr ReadWriteConfig::readHisSetings(const localSkinManage &local) const
{
    // Without a file there is no saved skin; its empty values must not be taken for one.
    if (!fileExists())
        return SkinRecord::defaultSkin();
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.beginGroup(kGroup);
    const auto text = [&settings](const char *key) {
        return settings.value(QLatin1String(key)).toString();
    };
    HomeFrameDataStr::skinColorStr skin = SkinRecord::sixValues(text("skinType"),
                                                                text("skinCode"),
                                                                text("colorNumberBegin"),
                                                                text("colorNumberEnd"),
                                                                text("singleColorNumber"),
                                                                text("saleThemeCode"));
    settings.endGroup();
    if (settings.status() != QSettings::NoError)
        return SkinRecord::defaultSkin();
    if (skin.skinType.isEmpty()) {
        skin.skinType
            = local.containCode(skin.skinCode) ? QStringLiteral("01") : QStringLiteral("02");
        writeItem({QStringLiteral("skinType")}, {skin.skinType});
    }
    return skin;
}

void ReadWriteConfig::writeItem(const QStringList &keys, const QStringList &values) const
{
    const QString path = filePath();
    if (path.isEmpty() || keys.size() != values.size())
        return;
    const QSettings::Status status = writeKeys(path, keys, values);
    if (status != QSettings::NoError)
        qDebug() << "writeItem: " << status;
}
