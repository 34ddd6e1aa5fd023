/*
 * Keeps one process-wide map from window type to pop-up placer, so that a widget deep inside a
 * window can look the placer up by type instead of being handed it.
 */
#include "WorkbenchWidgetLayerManager.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>

WorkbenchWidgetLayerManager *WorkbenchWidgetLayerManager::getInstance()
{
    static std::atomic<WorkbenchWidgetLayerManager *> instance {nullptr};
    static QMutex mutex;
    WorkbenchWidgetLayerManager *manager = instance.load(std::memory_order_acquire);
    if (!manager) {
        QMutexLocker locker(&mutex);
        manager = instance.load(std::memory_order_relaxed);
        // Looks again under the lock, as another thread may have stored the object after the first
        // load.
        if (!manager) {
            manager = new WorkbenchWidgetLayerManager;
            instance.store(manager, std::memory_order_release);
        }
    }
    return manager;
}

void WorkbenchWidgetLayerManager::registManagerObj(const WindowsType &type,
                                                   AdjustSearchWidget *widget)
{
    m_placers.insert(type, widget);
}

AdjustSearchWidget *WorkbenchWidgetLayerManager::getWidgetHandle(const WindowsType &type) const
{
    return m_placers.value(type, nullptr);
}
