#ifndef ACCOUNT_DATA_H
#define ACCOUNT_DATA_H

#include <QPixmap>
#include <QString>

// One saved account offered on the login page.
struct account_data
{
    // The login name: the key by which the account is found and removed.
    QString account;
    QString nick;
    // Every cell shows the same logo, so this stays empty.
    QPixmap avatar;
};

#endif // ACCOUNT_DATA_H
