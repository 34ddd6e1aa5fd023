#ifndef WINDOWREGISTRY_H
#define WINDOWREGISTRY_H

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>

class QWidget;

// The names of the program's windows, low enough for the widget kit to register its windows:
// a window registers under its name when it is built and unregisters when it is destroyed, so
// others find it instead of opening a second copy. The window manager builds the Dock menu from
// what is registered here.
class WindowRegistry : public QObject
{
    Q_OBJECT
public:
    using Entry = QPair<QString, QWidget *>;

    static WindowRegistry *instance();

    // The first registration of a name wins: false, and nothing changes, when it is taken.
    bool add(const QString &name, QWidget *widget);
    // The window that was registered under the name, or nullptr.
    QWidget *remove(const QString &name);
    // Safe to call from a worker thread while the GUI thread adds or removes names.
    QWidget *find(const QString &name) const;
    // Everything registered, oldest first.
    QList<Entry> entries() const;

signals:
    // Emitted on the registering thread (the GUI thread), after the change.
    void added(const QString &name, QWidget *widget);
    void removed(const QString &name, QWidget *widget);

private:
    WindowRegistry() = default;

    mutable QMutex m_mutex;
    QList<Entry> m_entries;
};

#endif // WINDOWREGISTRY_H
