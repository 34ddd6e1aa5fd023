#include "DetachedLauncher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

QString DetachedLauncher::besideUs(const QString &program)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + program;
}

bool DetachedLauncher::start(const QString &program, const QStringList &arguments, QString *error)
{
    const QFileInfo info(program);
    if (!info.exists() || !info.isExecutable()) {
        if (error)
            *error = QStringLiteral("program not found: %1").arg(program);
        return false;
    }
    const bool started = QProcess::startDetached(program, arguments);
    if (!started && error)
        *error = QStringLiteral("program did not start: %1").arg(program);
    return started;
}
