#ifndef LIMITEDACCESSMANAGER_H
#define LIMITEDACCESSMANAGER_H

#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPair>

class QAuthenticator;

// The one network access manager of the program and its helper programs: every request it
// sends, by any of its methods, leaves with the request time limit and the body limit armed
// (the cap its request carries, BodyLimit::setCap, else BodyLimit::DefaultCap), so no road can
// send one without them. A road that learns a better limit later (a length from the head) may
// tighten it with BodyLimit::watch. A follow-up (FollowUp) to a host whose last request met the
// time limit, and that answered nothing since, is not sent. Its end tells the online state
// (RequestOutcomes).
//
// A proxy's user name and password are given only when the proxy asks for them, so that its
// asking is seen: through a tunnel Qt tells a refused password by whatever the proxy answered
// next (often as an unknown network error), and given up front it never tells that it asked.
// A proxy set with setProxy() is taken over at the next request, and answered the same way.
class LimitedAccessManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    explicit LimitedAccessManager(QObject *parent = nullptr);

    // The proxy asked for a user name and password while this reply went through it, and no
    // answer came through it since: a failure of the reply is the proxy's refusal.
    static bool proxyRefused(const QNetworkReply *reply);

signals:
    // A request has just been sent, its limits armed.
    void sent(QNetworkReply *reply);

protected:
    QNetworkReply *createRequest(Operation op,
                                 const QNetworkRequest &request,
                                 QIODevice *outgoingData = nullptr) override;

private:
    friend class AskingProxyFactory;
    void answerProxy(const QNetworkProxy &proxy, QAuthenticator *authenticator);

    using Credentials = QPair<QString, QString>;
    QNetworkProxy m_fixed {QNetworkProxy::DefaultProxy};
    // By proxy: what its settings carry, and what was given when it asked.
    QHash<QString, Credentials> m_credentials;
    QHash<QString, Credentials> m_given;
};

#endif // LIMITEDACCESSMANAGER_H
