#include "WebJsPort.h"

#include "app/CommonMethod.h"
#include "connectWebJs.h"

#include <QDebug>
#include <QWebEnginePage>

WebJsPort::WebJsPort(QWebEnginePage *page, bool broadcasts, QObject *parent)
    : QObject(parent)
    , m_page(page)
{
    if (broadcasts)
        connect(connectWebJs::getInstance(), &connectWebJs::sendMsg, this, &WebJsPort::sendMsg);
}

bool WebJsPort::trusted() const
{
    return m_page && CommonMethod::isPlatformUrl(m_page->url());
}

void WebJsPort::onWebMessage(const QJsonObject &recvMsg)
{
    if (!trusted()) {
        qDebug() << "WebJsPort: a message of a page outside the platform is dropped";
        return;
    }
    connectWebJs::getInstance()->dispatch(recvMsg, this);
}
