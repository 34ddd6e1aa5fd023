#ifndef DOWNLOADMANAGER_H
#define DOWNLOADMANAGER_H

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QUrl>

class NetworkCookie;

// Downloads one file with the login cookies into "<target>.download", resumes that partial
// file with a Range request, follows 301/302 itself and renames the file when it is complete.
// objectName() is the id of the download's record.
class DownLoadManager : public QObject
{
    Q_OBJECT
public:
    explicit DownLoadManager(QObject *parent = nullptr);

    void setDownloadInfo(QUrl url, QString filePath, bool nameFromReply);
    void startDownload();
    // Keeps the partial file for a later start.
    void stopDownload();
    QString getDownloadUrl();
    bool renameFile(bool success);
    // Takes the file name from the reply's Content-Disposition.
    void setRecordInfo();
    static QString getCorrectUnicode(const QByteArray &bytes);
    // The file name a Content-Disposition value offers (filename* first), reduced to its last
    // path element; empty when it offers none that is usable.
    static QString dispositionFileName(const QByteArray &value);

    QString targetPath() const { return m_filePath; }
    // Why the last download failed, for the merchant; empty after a success or a plain network
    // failure (the partial file is then kept for a later start).
    QString failureText() const { return m_failure; }
    static constexpr int MaxRequests = 20;
    // A download that declares no length is given up past this size.
    static constexpr qint64 MaxUndeclaredBytes = 4LL * 1024 * 1024 * 1024;

signals:
    void signalDownloadProcess(qlonglong speed, qlonglong bytesRemaining, int percentage);
    void signalDownloadFinished(bool success);
    void signalDownloadError();

private slots:
    void onDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void onReadyRead();
    void onFinished();
    void onError(QNetworkReply::NetworkError code);

private:
    enum class Answer { Undecided, Write, Discard };
    // Judges the reply's status once its head is there: only the body of a 200 or of a 206
    // that continues at the partial file's end is written.
    void decide();
    void finish(bool success);
    // Ends the download for good: the partial file is removed, as a later start could only
    // continue a wrong file.
    void giveUp(const QString &text);
    // One request; redirects and restarts send the next one.
    void startRequest();
    // Starts over from an empty partial file, once per download.
    bool restartFromZero();
    bool redirectAllowed(const QUrl &target) const;
    static QString logUrl(const QUrl &url);

    QNetworkReply *m_reply = nullptr;
    QString m_filePath;
    qint64 m_lastReceived = 0;
    qint64 m_offset = 0;
    qint64 m_total = 0;
    QFile m_file;
    QUrl m_url;
    QElapsedTimer m_clock;
    bool m_nameFromReply = false;
    NetworkCookie *m_jar = nullptr;
    int m_startCount = 0;
    Answer m_answer = Answer::Undecided;
    bool m_restartWanted = false;
    bool m_restarted = false;
    QString m_failure;
};

#endif // DOWNLOADMANAGER_H
