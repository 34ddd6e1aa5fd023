/*
 * Keeps named windows in a list, in the order they were added, and signals each addition and
 * removal. One mutex guards the list.
 */
#include "WindowRegistry.h"

#include <QMutexLocker>

WindowRegistry *WindowRegistry::instance()
{
    static WindowRegistry *const registry = new WindowRegistry;
    return registry;
}

bool WindowRegistry::add(const QString &name, QWidget *widget)
{
    {
        QMutexLocker locker(&m_mutex);
        for (const Entry &entry : qAsConst(m_entries)) {
            if (entry.first == name)
                return false;
        }
        m_entries.append(Entry(name, widget));
    }
    // Emitted after the lock is released, so a directly connected receiver can call back into the
    // registry without a deadlock.
    emit added(name, widget);
    return true;
}

QWidget *WindowRegistry::remove(const QString &name)
{
    QWidget *widget = nullptr;
    {
        QMutexLocker locker(&m_mutex);
        for (int i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).first == name) {
                widget = m_entries.takeAt(i).second;
                break;
            }
        }
    }
    // An unknown name leaves widget null, and nothing is announced.
    if (widget)
        emit removed(name, widget);
    return widget;
}

QWidget *WindowRegistry::find(const QString &name) const
{
    QMutexLocker locker(&m_mutex);
    for (const Entry &entry : m_entries) {
        if (entry.first == name)
            return entry.second;
    }
    return nullptr;
}

QList<WindowRegistry::Entry> WindowRegistry::entries() const
{
    QMutexLocker locker(&m_mutex);
    // The caller gets its own copy and can walk it unlocked while windows come and go.
    return m_entries;
}
