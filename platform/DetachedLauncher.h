#ifndef DETACHEDLAUNCHER_H
#define DETACHEDLAUNCHER_H

#include <QString>
#include <QStringList>

// Starts one of our programs (the bundle's helpers on the other system) beside our executable.
class DetachedLauncher
{
public:
    // The program's path in the folder of the running executable.
    static QString besideUs(const QString &program);
    // Program and arguments stay separate: no command string is ever split.
    // Returns false, with *error set, when the program is missing or cannot start.
    static bool
    start(const QString &program, const QStringList &arguments, QString *error = nullptr);
    // Marks every descriptor above stderr close-on-exec. The web engine's helper processes end
    // when their sockets to us close: a program we start must not hold them, nor any other
    // descriptor of ours, open. start() does this itself.
    static void closeDescriptorsOnExec();
};

#endif // DETACHEDLAUNCHER_H
