#ifndef CONNECTWEBJS_H
#define CONNECTWEBJS_H

#include "WebJsPort.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>

class QUrl;
class QWebChannel;
class QWebEnginePage;

// The bridge between the program and its web pages. Each page's channel publishes a port of
// its own (WebJsPort); a message is answered to the page that sent it, and what the home page
// says by itself goes to its data page.
class connectWebJs : public QObject
{
    Q_OBJECT
public:
    static connectWebJs *getInstance();
    static bool exists();
    static void destroy();

    // The port to publish on a page's channel; it lives as long as the channel.
    static WebJsPort *createPort(QWebEnginePage *page, QWebChannel *channel, bool dataPage = false);
    // A channel for the page with its port under the name; the channel and the injected client
    // script follow the page's address: only platform pages keep them.
    static QWebChannel *attachChannel(QWebEnginePage *page, const QString &name, bool dataPage);
    static void guardPage(QWebEnginePage *page, QWebChannel *channel, const QUrl &url);

    // To the page whose message is being handled, or else to the data page.
    void sendMsgToHtml(const QJsonObject &msg);
    // The port whose message is being handled (null outside a message).
    WebJsPort *currentPort() const { return m_current; }
    void sendMsgToPort(WebJsPort *port, const QJsonObject &msg);

    void dispatch(const QJsonObject &msg, WebJsPort *from);

signals:
    void sendMsg(QJsonObject msg);
    void signalHomepageH5Msg(QJsonObject msg);
    void signalTradeWebMsg(QJsonObject msg);

public slots:
    void onWebMessage(const QJsonObject &recvMsg);

private:
    connectWebJs() = default;

    QPointer<WebJsPort> m_current;
};

#endif // CONNECTWEBJS_H
