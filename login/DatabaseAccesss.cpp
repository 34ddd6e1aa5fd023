#include "DatabaseAccesss.h"

#include "app/CommonData.h"

#include <QDebug>

DatabaseAccesss *DatabaseAccesss::instance()
{
    static DatabaseAccesss *const access = new DatabaseAccesss;
    return access;
}

DatabaseAccesss::DatabaseAccesss()
{
    // The product folder and its start files exist before the user database is prepared.
    CommonData::getInstance();
}

// The databases themselves come with the login processing.
void DatabaseAccesss::createUserDataDb(const QString &account)
{
    qDebug() << "DatabaseAccesss::createUserDataDb:" << account;
}

int DatabaseAccesss::setAutoLogin(const bool &on)
{
    qDebug() << "DatabaseAccesss::setAutoLogin:" << on;
    return 0;
}

int DatabaseAccesss::clearLogToken(const QString &userName)
{
    Q_UNUSED(userName)
    return 0;
}
