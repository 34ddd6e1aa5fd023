#include "PopMsgProc.h"

#include "MsgCenterProc.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/DataDistribute.h"
#include "net/OnlineLog.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

PopMsgProc *PopMsgProc::instance = nullptr;
QMutex PopMsgProc::instance_mutex;

PopMsgProc *PopMsgProc::getInstance()
{
    if (instance)
        return instance;
    QMutexLocker locker(&instance_mutex);
    if (!instance) {
        instance = new PopMsgProc;
        connect(DataDistribute::getInstance(),
                &DataDistribute::popMsgProc,
                instance,
                &PopMsgProc::popMsgProc);
    }
    return instance;
}

PopMsgProc::PopMsgProc(QObject *parent)
    : QObject(parent)
{
    initData();
    setTypeNms();
}

void PopMsgProc::initData()
{
    root_path = CommonData::getInstance()->getBasepath(true);
    common_api = CommonMethod::getInstance();
}

void PopMsgProc::setTypeNms()
{
    template_codes << QStringLiteral("PCmessageCenter") << QStringLiteral("PCmessagePopout")
                   << QStringLiteral("PCmessageFloatbox");
}

QString PopMsgProc::pageUrl(const QString &root, const QString &secTypeCode, int page_num)
{
    // The code comes from the server's category list: encoded, so it cannot add parameters.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("msgBigTypeId"),
                       QString::fromLatin1(QUrl::toPercentEncoding(secTypeCode)));
    query.addQueryItem(QStringLiteral("pageNo"), QString::number(page_num));
    query.addQueryItem(QStringLiteral("pageSize"), QStringLiteral("10"));
    query.addQueryItem(QStringLiteral("templateTypeCode"), QStringLiteral("PCmessageCenter"));
    return root + QStringLiteral("zorpweb/contract/pc/message/query.action?")
        + query.toString(QUrl::FullyEncoded);
}

int PopMsgProc::queryMsgList(QString secTypeCode, int page_num)
{
    qDebug() << "PopMsgProc::queryMsgList: *: " << secTypeCode;
    // Read per query: the site root follows the server address in use.
    root_path = CommonData::getInstance()->getBasepath(true);
    common_api->sendData(pageUrl(root_path, secTypeCode, page_num));
    return 0;
}

void PopMsgProc::popMsgProc(QString req_type,
                            QUrl cur_url,
                            QJsonValue jv_body,
                            QJsonValue jv_header)
{
    Q_UNUSED(jv_header)
    const QJsonObject result = jv_body.toObject().value(QLatin1String("result")).toObject();
    if (result.isEmpty())
        OnlineLog::getInstance()->addNewData(
            cur_url.toString(), QString::fromUtf8(QJsonDocument(jv_body.toObject()).toJson()));
    const qlonglong total = result.value(QLatin1String("totalRecords")).toVariant().toLongLong();
    if (total != 0) {
        MsgCenterProc::getInstance()->newMsgCenterListProc(req_type, cur_url, result);
        return;
    }
    qDebug() << "empty pop msg";
    emit newMsgNumResult(0, 1, 0);
}

void PopMsgProc::msgNumResult(int query_flag, int msg_type, qlonglong msg_data)
{
    qDebug() << "PopMsgProc::: " << query_flag << msg_type << msg_data;
    category_codes.clear();
    MsgCenterProc::getInstance()->getCategory(category_codes);
    qDebug() << category_codes;
}
