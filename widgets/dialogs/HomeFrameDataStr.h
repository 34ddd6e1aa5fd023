#ifndef HOMEFRAMEDATASTR_H
#define HOMEFRAMEDATASTR_H

#include <QMetaType>
#include <QString>

namespace HomeFrameDataStr {
// The current workbench skin, as the skin service's JSON names its fields.
struct skinColorStr
{
    QString skinType; // "01" colour skin, "02" and "03" picture skins
    QString skinCode;
    QString colorNumberBegin;
    QString colorNumberEnd;
    QString singleColorNumber;
    QString defaultFlag;
    QString menuImg;
    QString popImg;
    QString msgImg;
    QString saleThemeCode;
};

// What the skin service does with a skin: show it only, show and keep it, or go back to the
// kept one.
enum skinOpFlag { SkinPreview = 0, SkinChoose = 1, SkinRestore = 2 };
} // namespace HomeFrameDataStr

Q_DECLARE_METATYPE(HomeFrameDataStr::skinColorStr)

#endif // HOMEFRAMEDATASTR_H
