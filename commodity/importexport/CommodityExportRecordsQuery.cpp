#include "CommodityExportRecordsQuery.h"

#include "app/CommonData.h"
#include "net/KeyedAnswer.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

CommodityExportRecordsQuery *CommodityExportRecordsQuery::getInstance()
{
    static CommodityExportRecordsQuery *instance = new CommodityExportRecordsQuery;
    return instance;
}

CommodityExportRecordsQuery::CommodityExportRecordsQuery()
{
    qRegisterMetaType<QMap<QString, int>>("QMap<QString,int>");
    qRegisterMetaType<QMap<QString, QString>>("QMap<QString,QString>");
    basePath = CommonData::getInstance()->getBasepath(true);
}

void CommodityExportRecordsQuery::exportRecordsQuery(QStringList &ids)
{
    const QByteArray datas
        = QJsonDocument(QJsonObject {{QStringLiteral("exportId"), QJsonArray::fromStringList(ids)}})
              .toJson(QJsonDocument::Compact);
    const QString root = CommonData::getInstance()->getBasepath(true);
    QUrl url((root.isEmpty() ? basePath : root)
             + QStringLiteral("zorpweb/contract/commodity/exportResult"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("datas"),
                       QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(datas))));
    url.setQuery(query);
    KeyedAnswer::get(
        url.toString(QUrl::FullyEncoded), this, [this](const KeyedAnswer::Reply &reply) {
            // On a failure the next refresh of the history page asks again.
            if (!reply.ok)
                return;
            QByteArray data = reply.data;
            exportRecordsQueryResult(data);
        });
}

void CommodityExportRecordsQuery::exportRecordsQueryResult(QByteArray &data)
{
    const QJsonObject reply = QJsonDocument::fromJson(data).object();
    qDebug() << "CommodityExportRecordsQuery"
             << reply.value(QStringLiteral("fileList")).toArray().size();
    if (reply.value(QStringLiteral("returnFlag")).toString() != QLatin1String("Y"))
        return;
    QMap<QString, int> ended;
    QMap<QString, QString> ready;
    for (const QJsonValue &value : reply.value(QStringLiteral("fileList")).toArray()) {
        const QJsonObject entry = value.toObject();
        const int state = entry.value(QStringLiteral("state")).toVariant().toInt();
        const QString id = entry.value(QStringLiteral("exportId")).toVariant().toString();
        if (state == 1 || state == 4)
            ended.insert(id, state);
        else if (state == 3)
            ready.insert(id, entry.value(QStringLiteral("fileUrl")).toVariant().toString());
    }
    emit queryResult(ended, ready);
}
