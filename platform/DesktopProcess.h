#ifndef DESKTOPPROCESS_H
#define DESKTOPPROCESS_H

#include <QProcess>

// A child process that runs under the desktop's file mask (DesktopMask), set in the child
// between its fork and its exec.
class DesktopProcess : public QProcess
{
    Q_OBJECT
public:
    explicit DesktopProcess(QObject *parent = nullptr);

protected:
    void setupChildProcess() override;
};

#endif // DESKTOPPROCESS_H
