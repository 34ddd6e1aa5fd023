#include "WebEngineView.h"

#include "mainframe/CommonPageWidget.h"

WebEngineView::WebEngineView(QWidget *parent, CommonPageWidget *container)
    : QWebEngineView(parent)
    , m_container(container)
{ }

QWebEngineView *WebEngineView::createWindow(QWebEnginePage::WebWindowType type)
{
    if (!m_container)
        return nullptr;
    if (type != QWebEnginePage::WebBrowserTab && type != QWebEnginePage::WebBrowserBackgroundTab
        && type != QWebEnginePage::WebDialog)
        return nullptr;
    return m_container->addWebWidget(QString(), true).second;
}
