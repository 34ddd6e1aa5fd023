#ifndef DESKTOPMASK_H
#define DESKTOPMASK_H

#include <QString>
#include <QStringList>

class QProcess;
class QUrl;

// The file mode mask of the desktop, as against the private one (077) the program works under.
// What the merchant saves, and every program we start, keep the desktop's mask. A program of
// ours started by another of ours (切换账号, the updater) inherits the private mask: it is told the
// desktop's in the environment and trusts that over its own.
class DesktopMask
{
public:
    static const char *environmentName();

    // From now on what the process makes is private, from the moment it is made; the desktop's
    // mask is kept. Call first thing in main, before any thread or file exists.
    static void restrictNewFiles();
    // The desktop's mask (the process's own until restrictNewFiles() ran).
    static unsigned usual();
    // The mask an environment value names: three or four octal digits up to 0777, else -1.
    static int parse(const QByteArray &value);

    // These start the program with the desktop's mask (it is inherited when the child is made).
    static bool startDetached(const QString &program,
                              const QStringList &arguments,
                              const QString &workingDirectory = QString(),
                              qint64 *pid = nullptr);
    static bool startDetached(QProcess &process, qint64 *pid = nullptr);
    static void start(QProcess &process);
    // The desktop's default application (xdg-open is started as our child).
    static bool openUrl(const QUrl &url);
};

#endif // DESKTOPMASK_H
