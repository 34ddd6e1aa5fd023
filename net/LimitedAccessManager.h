#ifndef LIMITEDACCESSMANAGER_H
#define LIMITEDACCESSMANAGER_H

#include <QNetworkAccessManager>
#include <QNetworkProxy>

class QAuthenticator;

// The one network access manager of the program and its helper programs: every request it
// sends, by any of its methods, leaves with the request time limit and the body limit armed
// (the cap its request carries, BodyLimit::setCap, else BodyLimit::DefaultCap), so no road can
// send one without them. A road that learns a better limit later (a length from the head) may
// tighten it with BodyLimit::watch. A follow-up (FollowUp) to a host whose last request met the
// time limit, and that answered nothing since, is not sent. Its end tells the online state
// (RequestOutcomes).
//
// A proxy's user name and password go with the first request through it (a CONNECT or a plain
// request), never as an answer to its 407: Qt would send that answer again on the connection
// the proxy asked on, and a proxy that closes it after its 407 (HTTP/1.1 lets it) leaves Qt's
// network thread resending into a channel without a protocol handler (SIGSEGV). A 407 is
// therefore the refusal, answered with nothing, and ends the request at once. Qt is never given
// the credentials, so it caches none: the proxy in force at each request is what is sent.
// A proxy set with setProxy() is taken over at the next request, and sent the same way.
class LimitedAccessManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    explicit LimitedAccessManager(QObject *parent = nullptr);

    // The reply went to the proxy with a user name and password, or the proxy asked for them
    // while it went through it and no answer came through it since: a failure of the reply that
    // Qt cannot name is the proxy's refusal (a proxy may answer a wrong password with a 401,
    // which Qt makes an unknown network error of through a tunnel).
    static bool proxyRefused(const QNetworkReply *reply);

    // The program's proxy (or its user name and password) changed: every manager opens new
    // connections from its next request on, so that none goes on through a tunnel or a
    // connection made with the proxy or the password before.
    static void proxyChanged();

    // The proxy as this manager hands it to Qt: an HTTP proxy's user name and password moved
    // into the head of the CONNECT. For a socket of its own (the push connection) as well.
    static QNetworkProxy sendingCredentials(QNetworkProxy proxy);

signals:
    // A request has just been sent, its limits armed.
    void sent(QNetworkReply *reply);

protected:
    QNetworkReply *createRequest(Operation op,
                                 const QNetworkRequest &request,
                                 QIODevice *outgoingData = nullptr) override;

private:
    friend class SendingProxyFactory;
    void answerProxy(const QNetworkProxy &proxy, QAuthenticator *authenticator);
    void dropOldConnections();

    QNetworkProxy m_fixed {QNetworkProxy::DefaultProxy};
    // The proxy change this manager's connections were made after.
    int m_proxyGeneration = 0;
    bool m_dropWhenIdle = false;
    int m_busy = 0;
};

#endif // LIMITEDACCESSMANAGER_H
