#ifndef LIMITEDACCESSMANAGER_H
#define LIMITEDACCESSMANAGER_H

#include <QNetworkAccessManager>
#include <QNetworkProxy>

#include <functional>

class QAuthenticator;
class QUrl;

// The one network access manager of the program and its helper programs: every request it
// sends, by any of its methods, leaves with the request time limit and the body limit armed
// (the cap its request carries, BodyLimit::setCap, else BodyLimit::DefaultCap), so no road can
// send one without them. A road that learns a better limit later (a length from the head) may
// tighten it with BodyLimit::watch. A follow-up (FollowUp) to a host whose last request met the
// time limit, and that answered nothing since, is not sent. Its end tells the online state
// (RequestOutcomes).
//
// A proxy's user name and password go as the proxy asks for them, learned once per proxy and
// user for the run by asking it once without them (its 407 names the scheme), from a thread of
// its own, as soon as the proxy is put in force (ProxyInForce) or at the first request through
// it: Basic only to a proxy that asked for Basic, in the head of the first request through it (a
// CONNECT or a plain request); Digest and NTLM answered by Qt on the proxy's 407. A road that
// sends at once through a proxy just chosen (a socket of its own, 代理设置's 测试) goes once the
// proxy said (afterSchemeLearned); a request sent before is answered on its 407 once the scheme
// came in meanwhile (a 407 reached no server). Qt answers a 407 on the
// connection it came on, and a proxy that closes it after its 407 (HTTP/1.1 lets it) leaves Qt's
// network thread resending into a channel without a protocol handler (SIGSEGV): such a proxy is
// never answered by Qt; it gets Basic, or a Digest answer made here from its last challenge, up
// front on a fresh connection. A refused answer ends the request at once. Qt's answers are dropped
// with the connections at a change of proxy. A proxy set with setProxy() is taken over at the next
// request, and sent the same way.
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
    // The proxy asked for the password in a way that cannot be answered.
    static bool proxySchemeUnsupported(const QNetworkReply *reply);

    // Whether the proxy's way of asking for the password is known, so that a request through
    // it goes with the answer (a proxy without a password saved needs none).
    static bool schemeKnown(const QNetworkProxy &proxy);
    // Calls then() once the proxy said how it wants the password (asking it, if nobody did yet),
    // at once when that is known or needs no asking; dropped with context. For a socket of its
    // own, whose CONNECT would otherwise go before the proxy said.
    static void afterSchemeLearned(const QNetworkProxy &proxy,
                                   const QUrl &to,
                                   QObject *context,
                                   std::function<void()> then);

    // The program's proxy (or its user name and password) changed: every manager opens new
    // connections from its next request on, so that none goes on through a tunnel or a
    // connection made with the proxy or the password before.
    static void proxyChanged();

    // The proxy as this manager hands it to Qt for a request to "to": an HTTP proxy's user name
    // and password as the proxy asks for them (see above). For a socket of its own (the push
    // connection) as well.
    static QNetworkProxy sendingCredentials(QNetworkProxy proxy, const QUrl &to = QUrl());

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
    // The proxy with the user name and password in force of one Qt asks about.
    QNetworkProxy savedProxy(const QNetworkProxy &sent) const;
    void dropOldConnections();

    QNetworkProxy m_fixed {QNetworkProxy::DefaultProxy};
    // The proxy change this manager's connections were made after.
    int m_proxyGeneration = 0;
    bool m_dropWhenIdle = false;
    int m_busy = 0;
};

#endif // LIMITEDACCESSMANAGER_H
