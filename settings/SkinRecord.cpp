#include "SkinRecord.h"

namespace SkinRecord {

HomeFrameDataStr::skinColorStr sixValues(const QString &type,
                                         const QString &code,
                                         const QString &begin,
                                         const QString &end,
                                         const QString &single,
                                         const QString &saleThemeCode)
{
    HomeFrameDataStr::skinColorStr skin;
    skin.skinType = type;
    skin.skinCode = code;
    skin.colorNumberBegin = begin;
    skin.colorNumberEnd = end;
    skin.singleColorNumber = single;
    skin.defaultFlag = QStringLiteral("0");
    skin.saleThemeCode = saleThemeCode;
    return skin;
}

HomeFrameDataStr::skinColorStr defaultSkin()
{
    return sixValues(QStringLiteral("01"),
                     QStringLiteral("blue"),
                     QStringLiteral("#009AFF"),
                     QStringLiteral("#0066FF"),
                     QStringLiteral("#0066FF"),
                     QString());
}

bool isColour(const QString &text)
{
    if (text.size() != 7 || text.at(0) != QLatin1Char('#'))
        return false;
    for (int i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!hex)
            return false;
    }
    return true;
}

bool isValid(const HomeFrameDataStr::skinColorStr &skin)
{
    return isColour(skin.colorNumberBegin) && isColour(skin.colorNumberEnd)
        && isColour(skin.singleColorNumber);
}

bool same(const HomeFrameDataStr::skinColorStr &a, const HomeFrameDataStr::skinColorStr &b)
{
    return a.skinType == b.skinType && a.skinCode == b.skinCode
        && a.colorNumberBegin == b.colorNumberBegin && a.colorNumberEnd == b.colorNumberEnd
        && a.singleColorNumber == b.singleColorNumber && a.defaultFlag == b.defaultFlag
        && a.menuImg == b.menuImg && a.popImg == b.popImg && a.msgImg == b.msgImg
        && a.saleThemeCode == b.saleThemeCode;
}

bool isPictureSkin(const HomeFrameDataStr::skinColorStr &skin)
{
    return skin.skinType == QLatin1String("02") || skin.skinType == QLatin1String("03");
}

} // namespace SkinRecord
