#include "CrashReportWait.h"

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QRegularExpression>

namespace courier {

CrashReportWait::CrashReportWait(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(timeoutMs);
}

QString CrashReportWait::newestReport(const QString &folder, QDateTime *modified)
{
    const QFileInfoList files
        = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Time);
    for (const QFileInfo &file : files) {
        if (file.fileName().contains(QLatin1String("ToraviAssist")) && !file.isSymLink()) {
            if (modified)
                *modified = file.lastModified();
            return file.fileName();
        }
    }
    return QString();
}

QString CrashReportWait::errorCodeFrom(const QByteArray &report)
{
    static const QRegularExpression code(QStringLiteral("\\b[Cc]ode\\b[\\s:=]*([^\\s,;]*)"));
    QString result;
    const QList<QByteArray> lines = report.split('\n');
    for (const QByteArray &raw : lines) {
        const QString line
            = QString::fromUtf8(raw.left(raw.indexOf('\0') < 0 ? raw.size() : raw.indexOf('\0')));
        if (!line.contains(QLatin1String("Termination Reason:")))
            continue;
        QString token;
        QRegularExpressionMatchIterator it = code.globalMatch(line);
        while (it.hasNext())
            token = it.next().captured(1).trimmed();
        if (!token.isEmpty())
            result = token;
    }
    return result.isEmpty() ? QStringLiteral("0x4") : result;
}

void CrashReportWait::take(CrashInfoStruct &record, const QString &name)
{
    const QString path = m_folder + QLatin1Char('/') + name;
    record.filePath = path;
    record.crashTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Can't open the crash file!";
        return;
    }
    record.errorCode = errorCodeFrom(file.read(1024 * 1024));
}

bool CrashReportWait::wait(CrashInfoStruct &record, const QDateTime &startedAt)
{
    qDebug() << "logpath = " << m_folder;
    QDir().mkpath(m_folder);

    // The signal handler writes its report before it starts us.
    QDateTime modified;
    const QString early = newestReport(m_folder, &modified);
    if (!early.isEmpty() && modified.secsTo(startedAt) <= recentSeconds) {
        take(record, early);
        return true;
    }

    QFileSystemWatcher watcher({m_folder});
    QEventLoop loop;
    QString found;
    connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
        const QString name = newestReport(m_folder);
        if (!name.isEmpty()) {
            found = name;
            loop.quit();
        }
    });
    connect(&m_timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    m_timer.start();
    loop.exec();
    m_timer.stop();
    if (found.isEmpty())
        return false;
    take(record, found);
    return true;
}

} // namespace courier
