#ifndef USEHISDATASTR_H
#define USEHISDATASTR_H

#include <QString>
#include <QStringList>
#include <QVector>

struct UseMenuItemStr
{
    QString itemName;
    QString itemCode;
};

struct UseAppItemStr
{
    QString itemName;
    QString itemCode;
    int appType = 0;
};

// What the search history pop-up shows, newest first.
struct UseHisDataStr
{
    QStringList usedKeys;
    QVector<UseMenuItemStr> usedMenus;
    QVector<UseAppItemStr> usedApps;
};

#endif // USEHISDATASTR_H
