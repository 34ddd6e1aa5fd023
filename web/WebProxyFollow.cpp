#include "WebProxyFollow.h"

#include "WebEngineView.h"
#include "net/ProxyInForce.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

WebProxyFollow::WebProxyFollow(QObject *parent)
    : QObject(parent)
{
    connect(
        ProxyInForce::instance(), &ProxyInForce::changed, this, &WebProxyFollow::makeTheEngineLook);
}

WebProxyFollow *WebProxyFollow::instance()
{
    static WebProxyFollow *s_follow = new WebProxyFollow(QCoreApplication::instance());
    return s_follow;
}

QUrl WebProxyFollow::lookUrl()
{
    return QUrl(QStringLiteral("http://proxy-change.invalid/"));
}

void WebProxyFollow::makeTheEngineLook()
{
    // One look per change is enough; a page still on its way from the change before goes.
    delete m_page;
    auto *page = new QWebEnginePage(QWebEngineProfile::defaultProfile(), this);
    m_page = page;
    // It shows nothing and runs nothing.
    page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    connect(page, &QWebEnginePage::loadFinished, this, [this, page] {
        page->deleteLater();
        if (page == m_page)
            emit looked();
    });
    // Its answer is of no use: it is not waited on past a page's own limit.
    QTimer::singleShot(WebEngineView::pageTimeLimit(), page, &QObject::deleteLater);
    page->load(lookUrl());
}
