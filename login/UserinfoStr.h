#ifndef USERINFOSTR_H
#define USERINFOSTR_H

#include <QString>
#include <QStringList>

// One login record as the login processing hands it to the user database.
struct UserinfoStr
{
    QString username;
    // Only a marker: empty or the remembered-password placeholder, never the password.
    QString passwd;
    int autolog = 0;
    int pid = -1;
    int logMirelo = 0;
    // Only the first address is stored.
    QStringList macaddr;
    // The remembered-login cookie value; it goes to the credential store, not to the table.
    QString spValue;
    QString roleType;
};

#endif // USERINFOSTR_H
