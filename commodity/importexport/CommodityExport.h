#ifndef COMMODITYEXPORT_H
#define COMMODITYEXPORT_H

#include "commodity/kit/CMExchangeService.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <functional>

// The commodity export: asks the server for an export into a CSV file the user chose, logs it,
// follows the pushed notice, downloads the zip archive, joins its parts into the CSV file and
// shows the completion pop-ups (at least 2.5 s apart). Import notices become pop-ups too.
class QTimer;

class CommodityExport : public CMExchangeService
{
    Q_OBJECT
public:
    static constexpr int NoticeSpacingMs = 2500;
    // The state of an export whose file found no room on the disk; the server's states end at 5.
    static constexpr int DiskFullStatus = 6;
    // The state of an export whose archive could not be fetched; 重新下载 in its row asks again.
    static constexpr int FetchFailedStatus = 7;
    // A file too large for the file system it is saved on (FAT32 stops at 4 GiB).
    static constexpr int TooLargeStatus = 8;
    // Exports still in preparation are asked about at this pace, whether or not a push came.
    static constexpr int InFlightPollMs = 60000;
    // Archives and their unpacked parts beyond these are refused.
    static constexpr qint64 MaxArchiveBytes = 256LL * 1024 * 1024;
    static constexpr qint64 MaxUnpackedBytes = 1024LL * 1024 * 1024;

    static CommodityExport *getInstance();
    // Lets the goods manager's function bar hear this service (GoodsPageHooks).
    static void installService();
    // Sends the goods manager's export requests here (GoodsPageHooks).
    static void installExportRequest();

    // Joins the CSV parts of the archive into csvPath; the file there is replaced only when the
    // whole merge succeeded.
    static bool mergeFile(const QString &zipPath, const QString &csvPath);

    // What an export whose file found no room says.
    static QString diskFullText();
    // What an export request that got no answer says: the server may have made the export.
    static QString unknownRequestText();
    // What an export whose archive could not be fetched says.
    static QString fetchFailedText();
    // What an export whose file is too large for its file system says.
    static QString tooLargeText();

    enum class Merge { Done, BadArchive, NotWritten, DiskFull, TooLarge };

    // Asks the server how the exports still in preparation stand (once for all calls of this
    // turn) and finishes those that ended: a push missed while the socket was down is not
    // waited on.
    void askInFlight();
    // 重新下载 of an export whose archive could not be fetched: asked about and fetched again.
    void fetchAgain(const QString &reqID);
    // The regular ask about exports in preparation; tests fire it instead of waiting it out.
    QTimer *inFlightPoll() const { return m_inFlightPoll; }

    // Whether a notice asked for now would be held back to keep the notices apart.
    bool noticeWouldWait() const;

    // The save dialog; tests put a chooser of their own here (an empty path cancels).
    using FileChooser = std::function<QString()>;
    static void setFileChooser(FileChooser chooser);

public slots:
    void exportApi(QString api_name, QMap<QString, QString> req_param);
    void exportApi(QString api_name, QStringList req_list);
    void exportApplySuc(QMap<QString, QStringList> req_param);
    void exportApplyFail(QVector<QStringList> req_param);

signals:
    void addNewExportRecord(QMap<QString, QString> insert_data);

private slots:
    void onPushDataReady(int op_code, int err_code, QJsonObject obj, int param);
    void onRecordsQueryResult(QMap<QString, int> ended, QMap<QString, QString> ready);

private:
    CommodityExport();
    void initData();
    QString defineExportFileName();
    void exportApply(const QString &path, const QByteArray &body);
    void exportApplyResult(const QString &path, QByteArray &data);
    void downloadFile(const QStringList &job, const QString &url);
    void downloadFileFinished(const QByteArray &data, const QStringList &job);
    void finishFailed(const QStringList &job, Merge why);
    void finishWith(const QStringList &job, int status);
    void setStatus(const QString &reqID, int status);
    static Merge merge(const QString &zipPath, const QString &csvPath);
    void openSuspensionWindow(bool isImport, int status, QString path);
    void sendInFlightQuery();

    static CommodityExport *instance;

    QString basePath;
    QElapsedTimer m_clock;
    qint64 lastNoticeTime = 0;
    // Exports whose archive is on its way: a second notice or query of one fetches nothing.
    QSet<QString> m_fetching;
    // Export requests sent and not answered yet.
    int m_applying = 0;
    QTimer *m_ask = nullptr;
    QTimer *m_inFlightPoll = nullptr;
};

#endif // COMMODITYEXPORT_H
