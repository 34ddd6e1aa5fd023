#ifndef COMMODITYIMPORTRECORDSQUERY_H
#define COMMODITYIMPORTRECORDSQUERY_H

#include "transResultUploadFile.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVector>

class DataMatch;

// The shop's spreadsheet imports as the server lists them, and the download of an import's
// result file to a path the user chose.
class CommodityImportRecordsQuery : public QObject
{
    Q_OBJECT
public:
    // A result file lists at most a few hundred rows; anything beyond this is not written.
    static constexpr qint64 MaxResultBytes = 32LL * 1024 * 1024;

    static CommodityImportRecordsQuery *getInstance();

    void importRecordsQuery();
    // False when the address is not one of the platform's (nothing is fetched then).
    bool downloadFile(const QString &path, const QString &url);

signals:
    void getRecordsQueryResult(QVector<transResultUploadFile> resultUploadFileList);

private slots:
    void netErrWithUrl(QUrl cur_url, QString err_hint, QString key);
    void dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key);

private:
    CommodityImportRecordsQuery();
    void importRecordsQueryResult(QByteArray &data);
    void downloadFileFinished(const QString &path, const QByteArray &data);

    QString basePath;
    DataMatch *dataMatch = nullptr;
    QVector<transResultUploadFile> uploadFileList;
    QSet<QString> m_statusKeys;
    QMap<QString, QString> downloadPaths;
};

#endif // COMMODITYIMPORTRECORDSQUERY_H
