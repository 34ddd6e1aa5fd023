#ifndef APPPATHS_H
#define APPPATHS_H

#include <QString>

// The folders under the user's Documents folder that every part of the program uses.
class AppPaths
{
public:
    static QString documents();
    // Documents + "/ToraviAssist".
    static QString productDir();
    // Documents + "/ToraviAssistData".
    static QString userDataBaseDir();

    // The folder-safe form of an account name: ? * / < > : | " become "__".
    static QString safeAccountName(const QString &account);
    // The account's folder under userDataBaseDir(), or empty for "", ".", ".." and names that
    // would lead outside it (symbolic links included).
    static QString accountFolder(const QString &account);
};

#endif // APPPATHS_H
