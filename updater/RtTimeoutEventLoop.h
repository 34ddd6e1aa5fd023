/*
 * Declares an event loop that turns one asynchronous network reply into a blocking call with stall
 * detection: construct it with the reply, call exec(), then read the result fields.
 */
#ifndef UPDATER_RTTIMEOUTEVENTLOOP_H
#define UPDATER_RTTIMEOUTEVENTLOOP_H

#include <QByteArray>
#include <QEventLoop>
#include <QNetworkReply>
#include <QString>
#include <QTimer>

namespace Updater {

// Waits for one reply; gives up only when neither download nor upload moved for a whole check
// period. Byte counts are 64-bit.
class RtTimeoutEventLoop : public QEventLoop
{
    Q_OBJECT
public:
    explicit RtTimeoutEventLoop(QNetworkReply *reply, QObject *parent = nullptr);
    ~RtTimeoutEventLoop() override;

    void setTimeoutWaitSeconds(int seconds);
    QNetworkReply *networkReply() const { return m_reply; }
    // Hides the non-virtual QEventLoop::exec; a call through a QEventLoop pointer would not start
    // the timer.
    int exec(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    QTimer *checkTimer() { return &m_timer; }

    QByteArray replyData;
    int errorCode = 0;
    QString errorString;
    bool isTimeout = false;

signals:
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);

public slots:
    void on_replyFinished();
    void on_replyError(QNetworkReply::NetworkError code);
    void on_timeOut();
    void on_downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void on_uploadProgress(qint64 bytesSent, qint64 bytesTotal);

protected:
    // Runs before the loop ends, so what an override stores is ready when exec() returns.
    virtual void doFinished(QNetworkReply *reply);
    virtual void doError(QNetworkReply::NetworkError code);

private:
    QNetworkReply *m_reply;
    // Time between two progress checks, not a limit on the whole transfer; read once, when exec()
    // starts the timer.
    int m_timeoutWaitSeconds = 120;
    qint64 m_received = 0;
    qint64 m_receivedSeen = -1;
    qint64 m_sent = 0;
    qint64 m_sentSeen = -1;
    QTimer m_timer;
};

} // namespace Updater

#endif // UPDATER_RTTIMEOUTEVENTLOOP_H
