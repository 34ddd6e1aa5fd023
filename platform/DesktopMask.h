#ifndef DESKTOPMASK_H
#define DESKTOPMASK_H

#include <QString>
#include <QStringList>

class DesktopProcess;
class QUrl;

// The file mode mask of the desktop, as against the private one (077) the program works under.
// What the merchant saves, and every program we start, keep the desktop's mask. A program of
// ours started by another of ours (切换账号, the updater) inherits the private mask: it is told the
// desktop's in the environment and trusts that over its own.
// The desktop's mask is set in the started child alone, between its fork and its exec: the
// program's own mask never changes, so what its other threads make meanwhile stays private.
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

    // Files for the standard channels of a detached program; an empty name is inherited.
    struct Channels
    {
        QString input;
        QString output;
        QString error;
    };
    // Starts one of the program's own programs on its own (it outlives us), with the desktop's
    // mask and ChildEnvironment::ownPrograms(). False when it cannot be found or executed.
    static bool startDetached(const QString &program,
                              const QStringList &arguments,
                              const QString &workingDirectory = QString(),
                              qint64 *pid = nullptr,
                              const Channels &channels = Channels());
    // Starts this program again (切换账号) on its own, with the desktop's mask and the
    // environment the desktop gave the first start, whatever proxy is in force now: the new
    // start takes it for the desktop's, and puts its own proxy in force from the settings.
    static bool relaunch(const QString &program, const QStringList &arguments);
    // Starts the process as our child; DesktopProcess sets the mask in the child.
    static void start(DesktopProcess &process);
    // The desktop's default application (xdg-open is started with the desktop's mask and its
    // environment as found).
    static bool openUrl(const QUrl &url);
    // From now on every QDesktopServices::openUrl of the process (a label's own link, a text
    // browser's) opens through the desktop's opener started with the desktop's mask. Call once
    // the application object exists; a handler set later for a scheme takes that scheme over.
    static void handleUrlOpening();
};

#endif // DESKTOPMASK_H
