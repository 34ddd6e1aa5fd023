#ifndef ONLINELOG_H
#define ONLINELOG_H

#include <QByteArray>
#include <QJsonValue>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVector>

class CommonMethod;
class QTimer;

// One API call that failed on the server side.
struct logDataStr
{
    QString apiUrl;
    QString apiPath;
    QString apiRequest;
    QString recordingTime;
    QUuid msgID;
    QJsonValue exceptionLog;
};

// Collects failed API calls for the platform's exception endpoint and drops them when the
// platform acknowledges them; also builds the usage ping to the statistics server.
class OnlineLog : public QObject
{
    Q_OBJECT
public:
    static OnlineLog *getInstance();
    // Stops the upload timer on the log's own thread (queued when that is another one); run at
    // the end, before that thread quits.
    static void stop();

    static QMutex data_mutex;

    void addData(QString &url, QString &data);
    // Fills body with the entry's upload body and returns the upload URL.
    QString createLogData(QByteArray &body, const logDataStr &entry);
    bool isDataExisted(QString &msgId, int &index);
    bool isDataExisted(const logDataStr &entry);
    void deleteData(QString &msgId);
    void addParams(QString &params);
    int urlEncode(QByteArray &bytes);
    void initData();

    int entryCount();
    QVector<logDataStr> entries();
    // The upload timer, so its ticks can be checked without waiting them out.
    QTimer *uploadTimer() const { return m_timer; }

public slots:
    void addNewData(QString url, QString data);
    void logDataProc(QUrl cur_url, QString data);
    void newLogData(QString url);
    void newLogData();
    void sendData(QString org_req_url);
    void sendData();
    int sendLocalInfo();

private:
    OnlineLog();
    void onTick();

    QVector<logDataStr> m_entries;
    QTimer *m_timer = nullptr;
    CommonMethod *m_method = nullptr;
};

#endif // ONLINELOG_H
