#ifndef DATABASEACCESSS_H
#define DATABASEACCESSS_H

#include <QObject>
#include <QString>

// The SQLite access layer of the user database and the per-account databases.
class DatabaseAccesss : public QObject
{
    Q_OBJECT
public:
    static DatabaseAccesss *instance();

    void createUserDataDb(const QString &account);
    int setAutoLogin(const bool &on);
    int clearLogToken(const QString &userName);

private:
    DatabaseAccesss();
};

#endif // DATABASEACCESSS_H
