#ifndef EXCHANGEROUTES_H
#define EXCHANGEROUTES_H

#include "FakeReply.h"
#include "FakeRequest.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

class FakeMarket;

// The commodity import and export endpoints: export requests and their state, the zip of an
// export (several CSV parts), the import template, the spreadsheet upload, the import records
// and their result files. The pushed notices that announce a finished job are built here too.
class ExchangeRoutes
{
public:
    static const QString exportApplyPath;
    static const QString exportResultPath;
    static const QString exportFilePrefix;
    static const QString templatePath;
    static const QString uploadExcelPath;
    static const QString importRecordsPath;
    static const QString importResultPrefix;

    explicit ExchangeRoutes(FakeMarket &market);
    void install();
    void reset();

    // The CSV parts of the next export archives; each part is one entry of the zip.
    void setExportParts(const QList<QByteArray> &parts);
    // The next archives are not zip data at all.
    void setBrokenArchive(bool broken);
    // A job's state as the record query reports it: 1 nothing, 3 ready, 4 failed, 2 running.
    void setExportState(const QString &exportId, int state);
    QStringList exportIds() const;
    QString exportUrl(const QString &exportId) const;
    // The notice the push channel carries for an export or an import.
    QJsonObject exportNotice(const QString &exportId, int dealStatus) const;
    static QJsonObject importNotice(const QString &fileId, int dealStatus);

    // The uploaded spreadsheets, oldest first: file id, file name, body.
    struct Upload
    {
        QString fileId;
        QString fileName;
        QByteArray body;
        int dealStatus = 10;
    };
    QList<Upload> uploads() const;
    void setImportState(const QString &fileId, int dealStatus);
    static QByteArray zip(const QList<QPair<QString, QByteArray>> &entries);

private:
    FakeReply apply(const FakeRequest &request);
    FakeReply result(const FakeRequest &request);
    FakeReply archive(const FakeRequest &request);
    FakeReply upload(const FakeRequest &request);
    FakeReply records(const FakeRequest &request);

    FakeMarket &m_market;
    mutable QMutex m_mutex;
    int m_next = 1;
    QMap<QString, int> m_exports; // id -> state
    QList<QByteArray> m_parts;
    bool m_broken = false;
    QList<Upload> m_uploads;
};

#endif // EXCHANGEROUTES_H
