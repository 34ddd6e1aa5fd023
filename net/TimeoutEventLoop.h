#ifndef TIMEOUTEVENTLOOP_H
#define TIMEOUTEVENTLOOP_H

#include <QByteArray>
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <functional>

class QNetworkReply;

// Waits for one reply in a nested event loop and gives up only when neither download nor
// upload made progress over a whole tick. The owner reads the public fields after exec().
class TimeoutEventLoop : public QEventLoop
{
    Q_OBJECT
public:
    explicit TimeoutEventLoop(QNetworkReply *reply, QObject *parent = nullptr);
    ~TimeoutEventLoop() override;

    void setTimeoutWaitSeconds(int seconds);
    QNetworkReply *networkReply() const { return m_networkReply; }
    int exec(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

    // The tick timer, so a caller can check its interval.
    QTimer *tickTimer() { return &m_timer; }

    // Called on the waiting thread when any loop starts to wait; lets tests fire the tick
    // instead of waiting it out. Not for production code.
    using StartHook = std::function<void(TimeoutEventLoop *)>;
    static void setStartHook(StartHook hook);

    QByteArray replyData;
    int statusCode = 0;
    QString redirectUrl;
    int errorCode = 0;
    QString errorString;
    bool isTimeout = false;

signals:
    void downloadProgress(int bytesReceived, int bytesTotal);

public slots:
    void on_replyFinished();
    void on_timeOut();
    void on_downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void on_uploadProgress(qlonglong bytesSent, qlonglong bytesTotal);

protected:
    virtual void doFinished(QNetworkReply *reply);

private:
    QNetworkReply *m_networkReply = nullptr;
    int m_timeoutWaitSeconds = 120;
    int m_receivedNow = 0;
    int m_receivedSeen = -1;
    int m_sentNow = 0;
    int m_sentSeen = -1;
    bool m_ended = false;
    QTimer m_timer;
};

#endif // TIMEOUTEVENTLOOP_H
