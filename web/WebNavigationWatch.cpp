#include "WebNavigationWatch.h"

#include <QApplication>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {
QPointer<WebNavigationWatch> s_instance;

bool isWebAddress(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// A view of the program shows url or has begun to load it: a new tab or window on its first
// address, or a link to the page shown.
bool viewHas(const QUrl &url)
{
    const QUrl plain = url.adjusted(QUrl::RemoveFragment);
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        auto *view = qobject_cast<QWebEngineView *>(widget);
        QWebEnginePage *page = view ? view->page() : nullptr;
        if (page
            && (page->url().adjusted(QUrl::RemoveFragment) == plain
                || page->requestedUrl().adjusted(QUrl::RemoveFragment) == plain))
            return true;
    }
    return false;
}
} // namespace

WebNavigationWatch::WebNavigationWatch(QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
{ }

WebNavigationWatch *WebNavigationWatch::install(QWebEngineProfile *profile)
{
    if (!s_instance) {
        s_instance = new WebNavigationWatch(profile);
        profile->setUrlRequestInterceptor(s_instance);
    }
    return s_instance;
}

void WebNavigationWatch::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // Only looked at: every request goes on unchanged.
    if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame
        || info.navigationType() != QWebEngineUrlRequestInfo::NavigationTypeLink
        || info.requestMethod() != "GET" || !isWebAddress(info.requestUrl())
        || info.initiator().isEmpty())
        return;
    // A link followed in a page has that page as its first party; a download link, and the
    // first address of a new tab or window, have their own.
    if (info.firstPartyUrl() != info.requestUrl())
        return;
    // Judged once the event loop turns, out of the engine's call.
    const QUrl url = info.requestUrl();
    QMetaObject::invokeMethod(
        this, [this, url] { judge(url); }, Qt::QueuedConnection);
}

void WebNavigationWatch::judge(const QUrl &url)
{
    if (viewHas(url))
        return;
    emit downloadAsked(url);
}
