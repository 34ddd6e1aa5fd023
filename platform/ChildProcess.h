#ifndef CHILDPROCESS_H
#define CHILDPROCESS_H

#include <QString>
#include <QStringList>

class DesktopProcess;

// Starts an outside program as our child (its exit is watched), program and arguments apart.
class ChildProcess
{
public:
    // False, with *error set, when the program is missing or does not start.
    static bool start(DesktopProcess *process,
                      const QString &program,
                      const QStringList &arguments,
                      const QString &workingDirectory,
                      QString *error = nullptr);
};

#endif // CHILDPROCESS_H
