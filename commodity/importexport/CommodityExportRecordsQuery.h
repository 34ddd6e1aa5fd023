#ifndef COMMODITYEXPORTRECORDSQUERY_H
#define COMMODITYEXPORTRECORDSQUERY_H

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

// Asks the server how given exports stand: which ended without a file (1 nothing, 4 failed,
// also any the server does not know) and which have a file ready (3, with its address).
class CommodityExportRecordsQuery : public QObject
{
    Q_OBJECT
public:
    static CommodityExportRecordsQuery *getInstance();

    void exportRecordsQuery(QStringList &ids);

signals:
    void queryResult(QMap<QString, int> resultOtherMap, QMap<QString, QString> resultDownloadMap);

private:
    CommodityExportRecordsQuery();
    // asked: the ids of the request; one the answer does not list is a lost export.
    void exportRecordsQueryResult(QByteArray &data, const QStringList &asked);

    QString basePath;
};

#endif // COMMODITYEXPORTRECORDSQUERY_H
