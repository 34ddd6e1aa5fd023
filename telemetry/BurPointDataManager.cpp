/*
 * Turns page reports into signals inside the process, through a singleton built on first use and
 * deleted by an exit handler. An atomic state tells getInstance whether the object is still to be
 * made, live or gone, so a call late in the exit gets null and not a dangling pointer. The free
 * functions ignore their arguments and answer true.
 */
#include "BurPointDataManager.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cstdlib>

namespace {
// The state only moves forward, from NotCreated to Live to Destroyed, so the object is never made
// again during exit.
enum GuardState { NotCreated = 0, Live = -1, Destroyed = -2 };
std::atomic<int> guardState {NotCreated};
BurPointDataManager *instance = nullptr;
} // namespace

BurPointDataManager *BurPointDataManager::getInstance()
{
    const int state = guardState.load();
    if (state == Destroyed)
        return nullptr;
    // Needs no lock: Live is stored after the pointer is set, so a thread that reads Live also
    // sees the instance.
    if (state == Live)
        return instance;
    static QMutex mutex;
    QMutexLocker locker(&mutex);
    // Two threads may both have read NotCreated above; the second to get the mutex finds Live here
    // and creates nothing.
    if (guardState.load() == NotCreated) {
        instance = new BurPointDataManager;
        // The mutex is constructed before this registration, so at exit this handler runs before
        // the mutex is destroyed.
        std::atexit(&BurPointDataManager::destroyAtExit);
        guardState.store(Live);
    }
    return guardState.load() == Live ? instance : nullptr;
}

void BurPointDataManager::destroyAtExit()
{
    // Set before the delete, so later getInstance calls already answer null.
    guardState.store(Destroyed);
    delete instance;
    instance = nullptr;
}

void BurPointDataManager::clickReportData(const QString &pageId,
                                          const QString &modId,
                                          const QString &eleId,
                                          const QString &pageTitle,
                                          const QJsonObject &extra)
{
    emit clickReported(pageId, modId, eleId, pageTitle, extra);
}

void BurPointDataManager::visitReportData(const QString &pageTitle,
                                          const QString &pageId,
                                          const QString &pagePath)
{
    emit visitReported(pageTitle, pageId, pagePath);
}

void BurPointDataManager::initCommonInfo() { }

bool saInitCommonInfo(const QString &appName, const QString &environment)
{
    Q_UNUSED(appName)
    Q_UNUSED(environment)
    return true;
}

bool saClickReportData(const QString &pageId,
                       const QString &modId,
                       const QString &eleId,
                       const QString &pageTitle,
                       const QJsonObject &extra)
{
    Q_UNUSED(pageId)
    Q_UNUSED(modId)
    Q_UNUSED(eleId)
    Q_UNUSED(pageTitle)
    Q_UNUSED(extra)
    return true;
}

bool saVisitReportData(const QString &pageTitle, const QString &pageId, const QString &pagePath)
{
    Q_UNUSED(pageTitle)
    Q_UNUSED(pageId)
    Q_UNUSED(pagePath)
    return true;
}
