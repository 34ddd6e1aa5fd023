#ifndef WEBDOWNLOADRECORD_H
#define WEBDOWNLOADRECORD_H

#include <QObject>

// The record of the web views' downloads; entry point until the download manager exists.
class webDownloadRecord : public QObject
{
    Q_OBJECT
public:
    static webDownloadRecord *getInstance();

    // Stops the running downloads and stores them as failed.
    void stopDownload();
    int stopCount() const { return m_stops; }

private:
    webDownloadRecord() = default;

    int m_stops = 0;
};

#endif // WEBDOWNLOADRECORD_H
