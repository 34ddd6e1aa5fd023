#ifndef LOCALSKINMANAGE_H
#define LOCALSKINMANAGE_H

#include <QMap>
#include <QString>

// The chooser pictures of one built-in colour skin: normal, hover and selected.
struct localSkinStr
{
    QString normalImg;
    QString hoverImg;
    QString selectedImg;
};

// The colour skins whose chooser pictures are built into the program, by code.
class localSkinManage
{
public:
    localSkinManage();

    bool containCode(const QString &code) const;
    // Three empty paths for a code that is not built in.
    localSkinStr getSkinItem(const QString &code) const;

private:
    void initSkin();

    QMap<QString, localSkinStr> m_skins;
};

#endif // LOCALSKINMANAGE_H
