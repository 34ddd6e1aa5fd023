#ifndef WEBDOWNLOADRECORD_H
#define WEBDOWNLOADRECORD_H

#include <QObject>
#include <QString>

// The record of the web views' downloads.
class webDownloadRecord : public QObject
{
    Q_OBJECT
public:
    static webDownloadRecord *getInstance();

    // Stops the running downloads and stores them as failed.
    void stopDownload();
    int stopCount() const { return m_stops; }

    // A path in the download folder that neither a file nor a partial download holds.
    QString getAvailableFilePath(QString &fileName);
    // The same rule for a full path, in place.
    static void setAvailableFileName(QString &filePath);
    void updateDownloadFileInfo(const QString &recordId, const QString &filePath, qint64 fileSize);
    // A download folder setting naming a missing folder falls back to the default.
    void checkCurrentPath();

signals:
    void signalUpdateDownloadFileInfo(QString recordId, QString filePath, qlonglong fileSize);

private:
    webDownloadRecord() = default;

    int m_stops = 0;
};

#endif // WEBDOWNLOADRECORD_H
