#ifndef PUSHMESSAGEFORMAT_H
#define PUSHMESSAGEFORMAT_H

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>

// The head of a push frame: eleven numbered fields and "operSys".
class PushAuthHeader
{
public:
    PushAuthHeader();

    void initBizType();
    int init();
    int initHeader(const int &type, const int &biz);
    int setHeaderStr(const QMap<int, QString> &fields);
    int setHeaderStr(int number, const QString &text);
    QJsonObject getHeaderStr();
    QJsonObject getHeaderObj();
    QString getHeaderStr(int number);
    QString getHeaderStrs(int unused);

private:
    QMap<int, QString> m_fields;
    QMap<int, QString> m_bizCodes;
};

// The body of a push frame: "isAck", "msg", "msgId", "time".
class pushMsgBody
{
public:
    int init(QMap<int, QString> &fields);
    int setBody(QMap<int, QString> fields);
    QJsonObject getBodyObj() const { return m_object; }
    QString getBody() const { return m_text; }

private:
    QString m_text;
    QJsonObject m_object;
};

// Parses the server's text frames and hands on the payload carried in "msg".
class PushMsgProc : public QObject
{
    Q_OBJECT
public:
    explicit PushMsgProc(QObject *parent = nullptr);

    int setMsg(const QString &text);
    int msgProc(const QString &text);
    QByteArray createData(const QMap<int, QString> &head, const QMap<int, QString> &body);
    QByteArray getMsg() const { return m_ack; }

signals:
    void pushDataReady(int op_code, int err_code, QJsonObject obj, int param = 1);

private:
    QByteArray m_ack;
    PushAuthHeader m_header;
    pushMsgBody m_body;
};

#endif // PUSHMESSAGEFORMAT_H
