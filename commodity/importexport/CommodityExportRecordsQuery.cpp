/*
 * Asks the server in one GET how a set of exports stands and sorts the answer into two maps, ended
 * ids with their state and ready ids with their file address, which leave together through
 * queryResult. An answer is taken whole or not at all: a failed request, a flag other than Y or
 * one unreadable entry ends the call without a signal. The ids asked about travel with the
 * callback, so that the answer can be checked for ones it leaves out.
 */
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
    // Registered by name so that the signal's two maps can also cross a queued connection.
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
    // QUrlQuery takes percent sequences as already encoded, so a brace goes out as %7B and not as
    // %257B.
    query.addQueryItem(QStringLiteral("datas"),
                       QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(datas))));
    url.setQuery(query);
    KeyedAnswer::get(
        url.toString(QUrl::FullyEncoded), this, [this, ids](const KeyedAnswer::Reply &reply) {
            // On a failure the next refresh of the history page asks again.
            if (!reply.ok)
                return;
            QByteArray data = reply.data;
            exportRecordsQueryResult(data, ids);
        });
}

void CommodityExportRecordsQuery::exportRecordsQueryResult(QByteArray &data,
                                                           const QStringList &asked)
{
    const QJsonObject reply = QJsonDocument::fromJson(data).object();
    const QJsonValue list = reply.value(QStringLiteral("fileList"));
    qDebug() << "CommodityExportRecordsQuery" << list.toArray().size();
    if (reply.value(QStringLiteral("returnFlag")).toString() != QLatin1String("Y"))
        return;
    // An answer that lists nothing readable says nothing of the exports asked about.
    if (!list.isArray()) {
        qDebug() << "CommodityExportRecordsQuery: an answer without its list ignored";
        return;
    }
    QMap<QString, int> ended;
    QMap<QString, QString> ready;
    QSet<QString> known;
    for (const QJsonValue &value : list.toArray()) {
        const QJsonObject entry = value.toObject();
        const QString id = entry.value(QStringLiteral("exportId")).toVariant().toString();
        // Skipping just this entry would leave its id out of known, and the loop at the end would
        // then report an export that may still be running as failed.
        if (!value.isObject() || id.isEmpty() || !entry.contains(QStringLiteral("state"))) {
            qDebug() << "CommodityExportRecordsQuery: an answer with an unreadable entry ignored";
            return;
        }
        known.insert(id);
        const int state = entry.value(QStringLiteral("state")).toVariant().toInt();
        // An export in another state lands in neither map but is in known, so nothing is reported
        // of it.
        if (state == 1 || state == 4)
            ended.insert(id, state);
        else if (state == 3)
            ready.insert(id, entry.value(QStringLiteral("fileUrl")).toVariant().toString());
    }
    // An export the server no longer knows (it lost the job while it was away) never ends by
    // itself: it failed.
    for (const QString &id : asked) {
        // Asked about A and B and told only that A is at 3, ready holds A and ended holds B with
        // 4.
        if (!known.contains(id))
            ended.insert(id, 4);
    }
    emit queryResult(ended, ready);
}
