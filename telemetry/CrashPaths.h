#ifndef CRASHPATHS_H
#define CRASHPATHS_H

#include <QString>

// The crash state below Documents/ToraviAssist, shared by the main program and CrashCourier.
class CrashPaths
{
public:
    static QString productDir(); // Documents + "/ToraviAssist"
    static QString tmpIniDir(); // bookkeeping of both programs
    static QString lockDir();
    static QString lockFile(); // the signal handler's re-entry marker
    // The crash reports the signal handler writes, one "ToraviAssist-<pid>.crash" a crash.
    static QString reportDir();
    static QString crashFileDir(); // zips of logs and reports
    static QString logRoot(); // the "qxlog" tree of year and month folders
};

#endif // CRASHPATHS_H
