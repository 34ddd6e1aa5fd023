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
};

#endif // APPPATHS_H
