#include "QueryRemoteSkinInfo.h"

#include "app/CommonData.h"
#include "net/KeyedAnswer.h"

#include <QDebug>
#include <QJsonDocument>

namespace {
// Replies handled in this run, whoever asked.
int s_handledReplies = 0;
} // namespace

QueryRemoteSkinInfo::QueryRemoteSkinInfo()
    : m_basePath(CommonData::getInstance()->getBasepath(true))
{ }

void QueryRemoteSkinInfo::querySKinApi()
{
    KeyedAnswer::get(m_basePath + QStringLiteral("zorpweb/contract/skin/query.action"),
                     this,
                     [this](const KeyedAnswer::Reply &reply) {
                         if (reply.ok)
                             dataBlock(reply.url, reply.data, reply.fileName, reply.key);
                         else
                             netErrWithUrl(reply.url, reply.error, reply.key);
                     });
}

void QueryRemoteSkinInfo::dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(file_name)
    Q_UNUSED(key)
    if (s_handledReplies > 0)
        m_firstReply = false;
    ++s_handledReplies;
    const QJsonObject object = QJsonDocument::fromJson(data).object();
    const QString flag = object.value(QLatin1String("returnFlag")).toString();
    if (flag != QLatin1String("Y")) {
        qDebug() << "skinManagerApi::dataBlock returnFlag" << flag;
        return;
    }
    m_skinList = object.value(QLatin1String("skinTypeList")).toArray();
    if (!m_skinList.isEmpty())
        emit remoteSkinInfo(m_skinList);
}

void QueryRemoteSkinInfo::netErrWithUrl(QUrl cur_url, QString err_hint, QString key)
{
    Q_UNUSED(key)
    if (cur_url.toString().contains(QLatin1String("skin/query.action")))
        qDebug() << "QueryRemoteSkinInfo::netErrWithUrl" << err_hint;
}

QJsonObject QueryRemoteSkinInfo::getRemoteSkinInfo(const QString &code) const
{
    for (const QJsonValue &groupValue : m_skinList) {
        const QJsonObject group = groupValue.toObject();
        if (group.value(QLatin1String("skinType")).toString() == QLatin1String("01"))
            continue;
        for (const QJsonValue &skinValue : group.value(QLatin1String("skinList")).toArray()) {
            const QJsonObject skin = skinValue.toObject();
            if (skin.value(QLatin1String("skinCode")).toString() == code)
                return skin;
        }
    }
    return QJsonObject();
}
