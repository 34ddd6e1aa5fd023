#ifndef STORUSEDHISDATA_H
#define STORUSEDHISDATA_H

#include <QObject>
#include <QSqlDatabase>
#include <QString>

class QueryAssitant;

// Writes the account's usage history (search texts, menus and apps opened) into usehis.db.
class StorUsedHisData : public QObject
{
public:
    static StorUsedHisData *getInstance();

    void addSearchKey(const QString &key);
    void addMenuItem(const QString &name, const QString &code);
    void addAppItem(const QString &name, const QString &code, int appType);
    void clearData();
    // Rows of the current account whose column equals value; -1 when the file cannot be
    // opened or the table or column is not one of the history's.
    int getItemNum(const QString &column, const QString &value, const QString &table);

private:
    StorUsedHisData();
    bool open();
    void run(const QString &sql, const QStringList &values);

    QSqlDatabase m_db;
    QueryAssitant *m_query = nullptr;
};

#endif // STORUSEDHISDATA_H
