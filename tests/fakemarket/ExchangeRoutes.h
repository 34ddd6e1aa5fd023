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

#include <functional>

class FakeMarket;

// The commodity import and export endpoints: export requests and their state, the zip of an
// export (several CSV parts), the import template, the spreadsheet upload, the import records
// and their result files. A job ends by itself a moment after it was asked for and its notice
// goes to the authenticated push clients, as the marketplace's own server does.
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
    // For manual runs: the query sets brokenArchive (0/1), exportOutcome, importOutcome, delayMs.
    static const QString controlPath;
    static constexpr int DefaultNoticeDelayMs = 1000;

    explicit ExchangeRoutes(FakeMarket &market);
    void install();
    void reset();

    // The CSV parts of the next export archives; each part is one entry of the zip.
    void setExportParts(const QList<QByteArray> &parts);
    // The next archives are not zip data at all.
    void setBrokenArchive(bool broken);
    // A job's state as the record query reports it: 1 nothing, 3 ready, 4 failed, 2 running.
    void setExportState(const QString &exportId, int state);
    int exportState(const QString &exportId) const; // 0 for an id it never gave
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
    // Off: jobs stay where they are until a test moves them and delivers the notice itself.
    void setFinishByPush(bool on);
    void setNoticeDelay(int ms);
    void setExportOutcome(int dealStatus); // 3 file ready (the default), 1 nothing, 4 failed
    void setImportOutcome(int dealStatus); // 30 finished (the default), 40 failed

    static QByteArray zip(const QList<QPair<QString, QByteArray>> &entries);

private:
    FakeReply apply(const FakeRequest &request);
    FakeReply result(const FakeRequest &request);
    FakeReply archive(const FakeRequest &request);
    FakeReply upload(const FakeRequest &request);
    FakeReply records(const FakeRequest &request);
    FakeReply control(const FakeRequest &request);
    // Runs finish on the market's thread after the notice delay, unless a reset came first, and
    // pushes the notice it returns (none when empty).
    void finishLater(std::function<QJsonObject()> finish);

    FakeMarket &m_market;
    mutable QMutex m_mutex;
    int m_next = 1;
    QMap<QString, int> m_exports; // id -> state
    QList<QByteArray> m_parts;
    bool m_broken = false;
    QList<Upload> m_uploads;
    bool m_finishByPush = true;
    int m_noticeDelay = DefaultNoticeDelayMs;
    int m_exportOutcome = 3;
    int m_importOutcome = 30;
    int m_generation = 0;
};

#endif // EXCHANGEROUTES_H
