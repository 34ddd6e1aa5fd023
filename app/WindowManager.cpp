/*
 * Maps window names to widgets it does not own, under one mutex.
 */
#include "WindowManager.h"

#include <QMutexLocker>

WindowManager::WindowManager() = default;

WindowManager *WindowManager::getInstance()
{
    static WindowManager *instance = new WindowManager;
    return instance;
}

void WindowManager::addWindowName(const QString &name, QWidget *widget)
{
    QMutexLocker locker(&m_mutex);
    // insert() would replace the widget already held under this name.
    if (m_windows.contains(name))
        return;
    m_windows.insert(name, widget);
}

void WindowManager::deleteWindowName(const QString &name)
{
    QMutexLocker locker(&m_mutex);
    m_windows.remove(name);
}

QWidget *WindowManager::findWindowName(const QString &name)
{
    // The lock covers the lookup, not the life of the widget returned.
    QMutexLocker locker(&m_mutex);
    return m_windows.value(name, nullptr);
}
