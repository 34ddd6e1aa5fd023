#ifndef READWRITECONFIG_H
#define READWRITECONFIG_H

#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QString>
#include <QStringList>

class localSkinManage;

// The account's skin file "ColorSettings.ini" (group "bgColor"), in the account folder current
// at each call. Without an account nothing is read or written.
class ReadWriteConfig
{
public:
    static QString filePath(); // empty while no account is set
    static bool fileExists();

    // The five skin keys, and "saleThemeCode" too when withSaleTheme; true once they are in the
    // file.
    bool writeHisSettings(const HomeFrameDataStr::skinColorStr &skin, bool withSaleTheme);
    // The saved skin; the default skin when the file cannot be read. A saved skin without a
    // type gets "01" for a built-in code and "02" otherwise, written back.
    HomeFrameDataStr::skinColorStr readHisSetings(const localSkinManage &local) const;
    void writeItem(const QStringList &keys, const QStringList &values) const;
};

#endif // READWRITECONFIG_H
