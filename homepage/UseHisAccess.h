#ifndef USEHISACCESS_H
#define USEHISACCESS_H

#include "UseHisDataStr.h"

#include <QObject>
#include <QSqlDatabase>

class QueryAssitant;

// Reads the account's newest usage history from usehis.db for the search history pop-up.
class UseHisAccess : public QObject
{
public:
    static UseHisAccess *getInstance();

    // Keys, then menus, then apps; always 0.
    int getUseHisData(UseHisDataStr &data);
    // Replaces the list with the newest 30 search texts.
    void getUsedKeys(QStringList &keys);
    // Append the newest 10 menus / 11 apps.
    void getUsedMenus(QVector<UseMenuItemStr> &menus);
    void getUsedApps(QVector<UseAppItemStr> &apps);

private:
    UseHisAccess();
    bool read(const QString &sql, int columns, QVector<QStringList> &rows);

    QSqlDatabase m_db;
    QueryAssitant *m_query = nullptr;
};

#endif // USEHISACCESS_H
