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

#include <functional>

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
    // Reads the import list once for a requester of its own, without a word on screen; ok is
    // false when no list of the right shape came.
    using RecordsRead = std::function<void(bool ok, const QVector<transResultUploadFile> &records)>;
    static void readRecords(QObject *context, RecordsRead onRead);
    // False when the address is not one of the platform's (nothing is fetched then).
    bool downloadFile(const QString &path, const QString &url);

signals:
    void getRecordsQueryResult(QVector<transResultUploadFile> resultUploadFileList);

private:
    CommodityImportRecordsQuery();
    void netFailed(const QString &err_hint);
    void importRecordsQueryResult(QByteArray &data);
    void downloadFileFinished(const QString &path, const QByteArray &data);

    QString basePath;
    QVector<transResultUploadFile> uploadFileList;
    // The newest list asked for; an older answer that comes after it would show an old list.
    quint64 m_latestQuery = 0;
};

#endif // COMMODITYIMPORTRECORDSQUERY_H
