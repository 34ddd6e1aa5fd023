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

    // From now on what the process makes is private (file mode mask 077), from the moment it
    // is made; the desktop's own mask is kept for what the merchant saves elsewhere. Call
    // first thing in main, before any thread or file exists.
    static void restrictNewFiles();
    // The mask the process was started with.
    static unsigned usualMask();
    // A file or folder saved where the merchant chose gets the mode the desktop gives new ones
    // (0666 or 0777 less the usual mask), as if this process had not narrowed its mask.
    static bool giveUsualMode(const QString &path);
};

#endif // PRIVATEFILES_H
