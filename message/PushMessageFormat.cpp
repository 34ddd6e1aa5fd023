#include "PushMessageFormat.h"

#include "PushEncodApi.h"
#include "app/CommonData.h"
#include "net/NetWorkProc.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QVariant>

namespace {
const char *const kHeadNames[] = {nullptr,
                                  "type",
                                  "biz",
                                  "idsRMe",
                                  "custNo",
                                  "deviceId",
                                  "appName",
                                  "msgVer",
                                  "deviceType",
                                  "mobileType",
                                  "errorCode",
                                  "date"};
const char *const kBodyNames[] = {"isAck", "msg", "msgId", "time"};
} // namespace

PushAuthHeader::PushAuthHeader()
{
    initBizType();
}

void PushAuthHeader::initBizType()
{
    for (int i = 1; i <= 5; ++i)
        m_bizCodes.insert(i, QStringLiteral("000%1").arg(i));
}

int PushAuthHeader::init()
{
    initBizType();
    return 0;
}

int PushAuthHeader::initHeader(const int &type, const int &biz)
{
    NetWorkProc *net = NetWorkProc::getInstance();
    m_fields.insert(1, QString::number(type));
    m_fields.insert(2, m_bizCodes.value(biz));
    m_fields.insert(
        3, PushEncodApi::getInstance()->encodeStr(net->getCookieIterm(QStringLiteral("ids_r_me"))));
    m_fields.insert(4, CommonData::getInstance()->getUserInfo().custNum);
    m_fields.insert(5, net->getImei());
    m_fields.insert(6, QStringLiteral("zorp"));
    m_fields.insert(7, QStringLiteral("1"));
    m_fields.insert(9, QStringLiteral("2"));
    m_fields.insert(10, QString());
    m_fields.insert(11,
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return 0;
}

int PushAuthHeader::setHeaderStr(const QMap<int, QString> &fields)
{
    if (fields.isEmpty())
        initHeader(1, 1);
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        if (m_fields.contains(it.key()))
            m_fields.insert(it.key(), it.value());
    }
    return 0;
}

int PushAuthHeader::setHeaderStr(int number, const QString &text)
{
    if (!m_fields.contains(number))
        return -1;
    m_fields.insert(number, text);
    return 0;
}

QJsonObject PushAuthHeader::getHeaderStr()
{
    QJsonObject head;
    for (int i = 1; i <= 11; ++i)
        head.insert(QLatin1String(kHeadNames[i]), m_fields[i]);
    head.insert(QStringLiteral("operSys"), QStringLiteral("2"));
    return head;
}

QJsonObject PushAuthHeader::getHeaderObj()
{
    return getHeaderStr();
}

QString PushAuthHeader::getHeaderStr(int number)
{
    if (number == 0)
        return QString::fromUtf8(QJsonDocument(getHeaderStr()).toJson());
    return m_fields.value(number);
}

QString PushAuthHeader::getHeaderStrs(int unused)
{
    Q_UNUSED(unused)
    return QString::fromUtf8(QJsonDocument(getHeaderStr()).toJson());
}

int pushMsgBody::init(QMap<int, QString> &fields)
{
    fields.insert(0, QString());
    fields.insert(1, QString());
    fields.insert(2, QString());
    fields.insert(3, QString::number(QDateTime::currentMSecsSinceEpoch()));
    return 0;
}

int pushMsgBody::setBody(QMap<int, QString> fields)
{
    if (fields.isEmpty())
        init(fields);
    QJsonObject body;
    for (int i = 0; i <= 3; ++i)
        body.insert(QLatin1String(kBodyNames[i]), fields.value(i));
    m_object = body;
    m_text = QString::fromUtf8(QJsonDocument(body).toJson());
    return 0;
}

PushMsgProc::PushMsgProc(QObject *parent)
    : QObject(parent)
{ }

int PushMsgProc::setMsg(const QString &text)
{
    return msgProc(text);
}

int PushMsgProc::msgProc(const QString &text)
{
    const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonObject head = frame.value(QLatin1String("head")).toObject();
    if (!head.value(QLatin1String("errorCode")).toString().isEmpty())
        return -1;
    const QJsonObject body = frame.value(QLatin1String("body")).toObject();
    if (body.value(QLatin1String("isAck")).toVariant().toInt() == 1) {
        QMap<int, QString> ack;
        ack.insert(2, body.value(QLatin1String("msgId")).toVariant().toString());
        ack.insert(3, body.value(QLatin1String("time")).toVariant().toString());
        m_ack = createData(QMap<int, QString>(), ack);
    }
    const QString msg = body.value(QLatin1String("msg")).toString();
    const QJsonObject payload = QJsonDocument::fromJson(msg.toUtf8()).object();
    emit pushDataReady(2, 0, payload, 1);
    return 0;
}

QByteArray PushMsgProc::createData(const QMap<int, QString> &head, const QMap<int, QString> &body)
{
    m_header.setHeaderStr(head);
    m_body.setBody(body);
    const QJsonObject frame {{QStringLiteral("head"), m_header.getHeaderObj()},
                             {QStringLiteral("body"), m_body.getBodyObj()}};
    return QJsonDocument(frame).toJson();
}
