#ifndef TIMEOUTEVENTLOOP_H
#define TIMEOUTEVENTLOOP_H

#include <QByteArray>
#include <QEventLoop>
#include <QString>

class QNetworkReply;

// Waits for one reply in a nested event loop until the reply ends. The loop keeps no time limit
// of its own: the request layer's (RequestTimeLimit) ends a silent or trickling request, and
// isTimeout then tells so. The owner reads the public fields after exec().
class TimeoutEventLoop : public QEventLoop
{
    Q_OBJECT
public:
    explicit TimeoutEventLoop(QNetworkReply *reply, QObject *parent = nullptr);
    ~TimeoutEventLoop() override;

    QNetworkReply *networkReply() const { return m_networkReply; }
    int exec(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

    QByteArray replyData;
    int statusCode = 0;
    QString redirectUrl;
    int errorCode = 0;
    QString errorString;
    // The request layer ended the reply for its time limit (errorCode is then TimeoutError).
    bool isTimeout = false;

signals:
    void downloadProgress(int bytesReceived, int bytesTotal);

public slots:
    void on_replyFinished();
    void on_downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);

protected:
    virtual void doFinished(QNetworkReply *reply);

private:
    QNetworkReply *m_networkReply = nullptr;
    bool m_ended = false;
};

#endif // TIMEOUTEVENTLOOP_H
