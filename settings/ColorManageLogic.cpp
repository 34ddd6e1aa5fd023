/*
 * Copies skin objects from JSON into skin records and decides whether the current record still
 * fits the list of skins on offer. The list overload scans every group before it decides anything;
 * a sale skin marked as default then comes before the fallback to a colour skin. Whenever the list
 * overload replaces the current record it also hands it to the config for writing, so memory and
 * settings change together.
 */
#include "ColorManageLogic.h"

#include "ReadWriteConfig.h"
#include "SkinRecord.h"

#include <QDebug>

namespace {
// A missing key or a value that is not a string gives an empty string, so an incomplete skin
// object still converts, with empty fields.
QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}
} // namespace

ColorManageLogic::ColorManageLogic(ReadWriteConfig *config)
    : m_config(config)
{ }

void ColorManageLogic::setData(const QJsonObject &skin,
                               const QString &saleThemeCode,
                               HomeFrameDataStr::skinColorStr &out) const
{
    // The flag is compared as text: a JSON number 1 would read as empty here and would not match.
    const bool saleDefault = text(skin, "defaultFlag") == QLatin1String("1")
        && text(skin, "skinType") == QLatin1String("03");
    const QString saleTheme = saleDefault ? text(skin, "skinCode") : saleThemeCode;
    qDebug().noquote() << "ColorManageLogic::setData" << text(skin, "skinType")
                       << text(skin, "skinCode");
    out.skinType = text(skin, "skinType");
    out.skinCode = text(skin, "skinCode");
    out.colorNumberBegin = text(skin, "colorNumberBegin");
    out.colorNumberEnd = text(skin, "colorNumberEnd");
    out.singleColorNumber = text(skin, "singleColorNumber");
    out.defaultFlag = text(skin, "defaultFlag");
    out.menuImg = text(skin, "menuImg");
    out.popImg = text(skin, "popImg");
    out.msgImg = text(skin, "msgImg");
    out.saleThemeCode = saleTheme;
}

void ColorManageLogic::setData(const QJsonArray &skinTypes,
                               HomeFrameDataStr::skinColorStr &current) const
{
    // Each match overwrites the candidate, so the last skin of a type wins: a "01" group holding A
    // and then B leaves B. The group's skinType decides the kind here, while the record below
    // takes the skin's own skinType.
    QJsonObject saleCandidate;
    QJsonObject colourCandidate;
    bool found = false;
    for (const QJsonValue &groupValue : skinTypes) {
        const QJsonObject group = groupValue.toObject();
        const QString type = text(group, "skinType");
        for (const QJsonValue &skinValue : group.value(QLatin1String("skinList")).toArray()) {
            const QJsonObject skin = skinValue.toObject();
            if (type == QLatin1String("03"))
                saleCandidate = skin;
            else if (type == QLatin1String("01"))
                colourCandidate = skin;
            if (text(skin, "skinCode") == current.skinCode)
                found = true;
        }
    }
    const auto sixValues = [](const QJsonObject &skin, const QString &saleTheme) {
        return SkinRecord::sixValues(text(skin, "skinType"),
                                     text(skin, "skinCode"),
                                     text(skin, "colorNumberBegin"),
                                     text(skin, "colorNumberEnd"),
                                     text(skin, "singleColorNumber"),
                                     saleTheme);
    };
    // Only a skin with real colours is kept: a broken one would stay in the file and replace
    // the saved skin at every start.
    const HomeFrameDataStr::skinColorStr sale
        = sixValues(saleCandidate, text(saleCandidate, "skinCode"));
    // A sale theme whose code is already the record's sale theme is not applied again, so a skin
    // chosen since then stays. Without a sale skin the flag reads as empty and this step is
    // skipped.
    if (text(saleCandidate, "defaultFlag") == QLatin1String("1")
        && sale.skinCode != current.saleThemeCode && SkinRecord::isValid(sale)) {
        current = sale;
        m_config->writeHisSettings(current, true);
        return;
    }
    if (found)
        return;
    // Without a colour skin to fall back to, the current skin stays.
    const HomeFrameDataStr::skinColorStr colour = sixValues(colourCandidate, current.saleThemeCode);
    // An empty colour skin or one without valid colours writes nothing and leaves the current
    // record untouched.
    if (colourCandidate.isEmpty() || !SkinRecord::isValid(colour))
        return;
    current = colour;
    m_config->writeHisSettings(current, false);
}
