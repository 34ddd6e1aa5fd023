#ifndef CRASHINFOHANDLER_H
#define CRASHINFOHANDLER_H

#include "crashInfoStr.h"

#include <QMutex>
#include <QObject>
#include <QStringList>

// Decides when the crash upload program starts, and keeps the lock and account files. The
// de-duplication rules of kinds "1" and "2" run at CrashCourier's start (CrashRules), because
// a crash hands its record over from inside the signal handler.
class CrashInfoHandler : public QObject
{
    Q_OBJECT
public:
    static CrashInfoHandler *getInstance();

    void upLoadCrash(const crashInfoStr &record);
    void upLoadCrashInfo(const crashInfoStr &record);
    void CrashCourier(const crashInfoStr &record);
    void reUpLoadCrash(const crashInfoStr &record);
    void startUpLoadExe(const crashInfoStr &record);
    // Starts that program with the record; false when it is missing or does not start.
    bool startUpLoadExeWith(const QString &program, const crashInfoStr &record);
    bool isSameDayCrash();
    bool isSameCrashModule();
    void recordAccountName();
    QString getAccountName();
    void createLockFile();
    void deleteLockFile();
    bool LockFileExist();
    void createDmpFile(crashInfoStr &record);

    static QString lockFilePath();
    // CrashCourier beside our executable, unless another program was set.
    QString crashProgramPath() const;
    void setCrashProgramPath(const QString &path) { m_program = path; }
    // The record as the crash upload program receives it: empty fields become one blank, and
    // the four cookie fields are always a blank, since command lines are readable by all.
    static QStringList programArguments(const crashInfoStr &record);
    // The cookie values, and the user name and password of the merchant's HTTP proxy while it is
    // in force, for the program's standard input.
    static QByteArray handoverRecord(const crashInfoStr &record);

    // Where the last start went; for the callers that report it.
    QString lastStartedProgram() const { return m_lastProgram; }
    QStringList lastStartedArguments() const { return m_lastArguments; }

private:
    CrashInfoHandler() = default;

    static CrashInfoHandler *instance;
    static QMutex instance_mutex;

    QString m_program;
    QString m_lastProgram;
    QStringList m_lastArguments;
};

#endif // CRASHINFOHANDLER_H
