#ifndef POPMSGPROC_H
#define POPMSGPROC_H

#include <QJsonValue>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class CommonMethod;

// The pop-message service: pages of a message category, handed to the message-center data.
class PopMsgProc : public QObject
{
    Q_OBJECT
public:
    static PopMsgProc *getInstance();

    static QString pageUrl(const QString &root, const QString &secTypeCode, int page_num);

signals:
    void newMsgNumResult(int query_flag, int msg_type, qlonglong msg_data = 0);

public slots:
    int queryMsgList(QString secTypeCode, int page_num);
    void popMsgProc(QString req_type, QUrl cur_url, QJsonValue jv_body, QJsonValue jv_header);
    void msgNumResult(int query_flag, int msg_type, qlonglong msg_data = 0);

private:
    explicit PopMsgProc(QObject *parent = nullptr);
    void initData();
    void setTypeNms();

    QString root_path;
    QStringList template_codes;
    QStringList category_codes;
    CommonMethod *common_api = nullptr;

    static PopMsgProc *instance;
    static QMutex instance_mutex;
};

#endif // POPMSGPROC_H
