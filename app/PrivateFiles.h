#ifndef PRIVATEFILES_H
#define PRIVATEFILES_H

#include <QString>
#include <QStringList>

// The program's data folders hold buyers' names, phones and addresses: they are the user's
// alone, folders 0700 and files 0600, also where an earlier version made them readable to all.
class PrivateFiles
{
public:
    // The folders of the program's data under Documents.
    static QStringList dataFolders();
    // Closes a folder and everything below it; links are left alone and not followed. Returns
    // how many entries had to be changed (-1 when the folder does not exist).
    static int tighten(const QString &folder);
    // tighten() on every data folder.
    static void tightenAll();
};

#endif // PRIVATEFILES_H
