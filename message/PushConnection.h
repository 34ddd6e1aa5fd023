#ifndef PUSHCONNECTION_H
#define PUSHCONNECTION_H

#include <QAbstractSocket>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>

class PushAuthHeader;
class PushEncodApi;
class PushMsgProc;
class pushMsgBody;
class QTimer;
class QWebSocket;

// The push channel: one WebSocket kept open while the user is logged in. Fetches the key,
// opens the socket, sends the authentication frame, pings after 30 s of silence from the upgrade
// on (a socket whose pings go unanswered is dropped), gives up an upgrade left unanswered past
// the request time limit, and reconnects after failures with a delay that doubles up to a cap.
// A change of the proxy in force opens it again at once through the new proxy.
class PushConnection : public QObject
{
    Q_OBJECT
public:
    static constexpr int PingIntervalMs = 30000;
    // Pings left without a pong before the socket counts as silently dropped.
    static constexpr int MaxUnansweredPings = 2;
    static constexpr int MaxRetryDelaySeconds = 300;
    static constexpr qint64 MaxIncomingMessageSize = 1024 * 1024;

    static PushConnection *getInstance();
    ~PushConnection() override;

    void setConnectionInfo(const QString &url);
    // Clears the closed-by-user state and connects again at once.
    void restoreConnection();
    void closeConnection();
    void connectRetry();
    void initBaseUrl();
    int sendMsg(int type, const QVariant &value) const;

    QString pushUrl() const { return m_pushUrl; }
    bool isClosedByUser() const { return m_closedByUser; }
    bool isRetryPending() const;
    // The delay the next scheduled retry waits, in seconds.
    int nextRetryDelay() const;
    QAbstractSocket::SocketState socketState() const;
    int unansweredPings() const { return m_unansweredPings; }

signals:
    void connectStatus(bool connected);
    void pushDataReady(int op_code, int err_code, QJsonObject obj, int param = 1);
    void sendData(QString url);
    void recvData(QByteArray data);

public slots:
    void connectTry(int err_code);

private slots:
    void hasGetKey();
    void onConnected();
    void closed();
    void onTextMessageReceived(const QString &text);
    void onBinaryMessageReceived(const QByteArray &data);
    void pongProc(quint64 elapsed, const QByteArray &payload);

private:
    explicit PushConnection(QObject *parent = nullptr);
    void init();
    void makeSocket();
    void onProxyChanged();
    void buildAuthentication(const QString &url);
    void pushData();
    void onPingTimeout();
    void onHandshakeTimeout();
    static QString defaultUrl();
    static bool isAcceptedUrl(const QUrl &url);

    QString m_pushUrl;
    QWebSocket *m_socket = nullptr;
    PushAuthHeader *m_header = nullptr;
    pushMsgBody *m_body = nullptr;
    PushEncodApi *m_encod = nullptr;
    PushMsgProc *m_parser = nullptr;
    QTimer *m_pingTimer = nullptr;
    QTimer *m_retryTimer = nullptr;
    QTimer *m_handshakeTimer = nullptr;
    bool m_closedByUser = false;
    bool m_acceptedSinceConnect = false;
    int m_retryDelay = 1;
    int m_pongCount = 0;
    int m_unansweredPings = 0;
};

#endif // PUSHCONNECTION_H
