#ifndef WINDOWMANAGER_H
#define WINDOWMANAGER_H

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

class QWidget;

// The process-wide registry of named windows: a window registers under its name when it is built
// and unregisters when it is destroyed, so others find it instead of opening a second copy.
class WindowManager : public QObject
{
    Q_OBJECT
public:
    static WindowManager *getInstance();

    // The first registration of a name wins; a later window of the same name stays unregistered.
    void addWindowName(const QString &name, QWidget *widget);
    void deleteWindowName(const QString &name);
    // Safe to call from a worker thread while the GUI thread adds or removes names.
    QWidget *findWindowName(const QString &name);

private:
    WindowManager();

    QMutex m_mutex;
    QMap<QString, QWidget *> m_windows;
};

#endif // WINDOWMANAGER_H
