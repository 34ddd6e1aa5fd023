#ifndef COURIER_CRASHREPORTWAIT_H
#define COURIER_CRASHREPORTWAIT_H

#include "CrashInfoStruct.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

class QEventLoop;

namespace courier {

// Waits a short while for the crash report of the main program and reads its termination
// reason into the record. A report written just before this program started is taken at once.
class CrashReportWait : public QObject
{
    Q_OBJECT
public:
    static const int timeoutMs = 6000;
    // How old a report may be when the wait starts and still count as this crash's.
    static const int recentSeconds = 120;

    explicit CrashReportWait(const QString &folder, QObject *parent = nullptr);

    // Returns whether a report was found; the record's filePath, crashTime and errorCode
    // change only then.
    bool wait(CrashInfoStruct &record, const QDateTime &startedAt);

    QTimer *timeoutTimer() { return &m_timer; }

    // The newest file naming the main program in the folder, or an empty text.
    static QString newestReport(const QString &folder, QDateTime *modified = nullptr);
    // The token after the last "Code"/"code" of the report's termination reason; "0x4" when
    // there is none.
    static QString errorCodeFrom(const QByteArray &report);

private:
    void take(CrashInfoStruct &record, const QString &path);

    QString m_folder;
    QTimer m_timer;
};

} // namespace courier

#endif // COURIER_CRASHREPORTWAIT_H
