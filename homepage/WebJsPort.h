#ifndef WEBJSPORT_H
#define WEBJSPORT_H

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QWebEnginePage>


// What one page's web channel publishes of the bridge: the page's messages reach the bridge
// only while the page shows a platform address, and answers come back to this page alone.
class WebJsPort : public QObject
{
    Q_OBJECT
public:
    // broadcasts: the home page's data page, which also gets the home page's own messages.
    WebJsPort(QWebEnginePage *page, bool broadcasts, QObject *parent);

    QWebEnginePage *page() const { return m_page; }
    bool trusted() const;
    void deliver(const QJsonObject &msg) { emit sendMsg(msg); }

signals:
    void sendMsg(QJsonObject msg);

public slots:
    void onWebMessage(const QJsonObject &recvMsg);

private:
    QPointer<QWebEnginePage> m_page;
};

#endif // WEBJSPORT_H
