#include "PluginSet.h"

#include "CommonMenuData.h"
#include "app/CommonMethod.h"

#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

PluginSet *PluginSet::instance = nullptr;

namespace {
QMutex s_mutex;
}

PluginSet *PluginSet::getInstance()
{
    QMutexLocker locker(&s_mutex);
    if (!instance)
        instance = new PluginSet;
    return instance;
}

void PluginSet::destroy()
{
    QMutexLocker locker(&s_mutex);
    delete instance;
    instance = nullptr;
}

bool PluginSet::execPlugin(const QString &code, int type, const QStringList &report)
{
    m_lastReport = report;
    if (type != 0)
        return false;
    const QUrl url(CommonMenuData::getInstance()->urlOfId(code));
    // Only web addresses open; the page container checks the host before it trusts the page.
    if (!url.isValid()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return false;
    CommonMethod::getInstance()->addNewTabPage(PageWeb, url.toString());
    return true;
}
