/*
 * Opens a regular file with the desktop's handler or shows it in the file manager. open() passes
 * whatever isProgram() recognises to reveal(), which asks the file manager over the session bus or
 * falls back to opening the folder.
 */
#include "FileRevealer.h"
#include "DesktopMask.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

namespace {
const char kService[] = "org.freedesktop.FileManager1";
}

// Either sign is enough: the execute permission, or a listed suffix whatever the permissions.
// "Setup.EXE" gives the suffix "exe" and matches.
bool FileRevealer::isProgram(const QString &filePath)
{
    const QFileInfo info(filePath);
    const QString suffix = info.suffix().toLower();
    static const QStringList launchers {QStringLiteral("desktop"),
                                        QStringLiteral("sh"),
                                        QStringLiteral("run"),
                                        QStringLiteral("bin"),
                                        QStringLiteral("appimage"),
                                        QStringLiteral("jar"),
                                        QStringLiteral("exe")};
    return info.isExecutable() || launchers.contains(suffix);
}

void FileRevealer::reveal(const QString &filePath)
{
    const QFileInfo info(filePath);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Only a service that has an owner on the bus right now counts; otherwise the folder is
    // opened.
    if (info.exists() && bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(QString::fromLatin1(kService))) {
        QDBusMessage call
            = QDBusMessage::createMethodCall(QString::fromLatin1(kService),
                                             QStringLiteral("/org/freedesktop/FileManager1"),
                                             QString::fromLatin1(kService),
                                             QStringLiteral("ShowItems"));
        // A URI proper: blanks and other characters are percent-encoded.
        const QUrl uri = QUrl::fromLocalFile(info.absoluteFilePath());
        call << QStringList {QString::fromLatin1(uri.toEncoded())} << QString();
        // Sent without waiting, so an error reply neither blocks the caller nor leads to the
        // folder fallback.
        bus.asyncCall(call);
        return;
    }
    DesktopMask::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}

bool FileRevealer::open(const QString &filePath)
{
    const QFileInfo info(filePath);
    // Refuses missing paths and directories before the program check.
    if (!info.isFile())
        return false;
    if (isProgram(filePath)) {
        reveal(filePath);
        return true;
    }
    return DesktopMask::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}
