#ifndef LOGWRITEIMPL_H
#define LOGWRITEIMPL_H

#include <QObject>
#include <QString>

// Appends lines to the day's log file; lives on the log thread.
class logWriteImpl : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Fixed by the first call of the run: a run past midnight keeps its start day's file.
    static QString getCurFilename();
    static QString getLogFilename();
    static QString getUserDataDir();

public slots:
    void write_file(QString strMsg, QString strMessage);
};

#endif // LOGWRITEIMPL_H
