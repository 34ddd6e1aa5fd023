#ifndef COMMODITYEXPORTRECORDSQUERY_H
#define COMMODITYEXPORTRECORDSQUERY_H

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

class DataMatch;

// Asks the server how given exports stand: which ended without a file (1 nothing, 4 failed)
// and which have a file ready (3, with its address).
class CommodityExportRecordsQuery : public QObject
{
    Q_OBJECT
public:
    static CommodityExportRecordsQuery *getInstance();

    void exportRecordsQuery(QStringList &ids);

signals:
    void queryResult(QMap<QString, int> resultOtherMap, QMap<QString, QString> resultDownloadMap);

private slots:
    void netErrWithUrl(QUrl cur_url, QString err_hint, QString key);
    void dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key);

private:
    CommodityExportRecordsQuery();
    void exportRecordsQueryResult(QByteArray &data);

    QString basePath;
    DataMatch *dataMatch = nullptr;
    QSet<QString> m_keys;
};

#endif // COMMODITYEXPORTRECORDSQUERY_H
