#ifndef PICTURECACHE_H
#define PICTURECACHE_H

#include <QObject>
#include <QString>

#include <functional>

// Pictures from server URLs kept in a folder of the account: each file is named by a hash of the
// whole URL plus a known picture extension, written to a temporary file and renamed, so two URLs
// never share a file and no name leaves the folder. An error reply is never kept.
//
// fetch() returns at once; the download runs on the shared thread pool. The answer comes back on
// the GUI thread through a queued call, and only while the receiver still exists.
class PictureCache : public QObject
{
    Q_OBJECT
public:
    // path is the cache file, or empty when nothing could be fetched or written.
    using Done = std::function<void(const QString &path)>;
    // As Done; fileNotExist tells that the server answered it has no such file (with or without
    // an error status), which is then not kept.
    using Answer = std::function<void(const QString &path, bool fileNotExist)>;

    // No picture of the platform comes near it.
    static constexpr qint64 MaxPictureBytes = 8 * 1024 * 1024;

    static PictureCache *instance();

    static QString cacheFile(const QString &folder, const QString &url);
    // Whether a server's picture location is a web address (anything else keeps a placeholder).
    static bool isWebAddress(const QString &url);
    // An empty url does nothing; an existing file is reported without a request.
    void fetch(const QString &folder, const QString &url, QObject *receiver, Done done);
    void fetchAnswer(const QString &folder, const QString &url, QObject *receiver, Answer answer);
    // The server's {"error": "file not exist"}.
    static bool isFileNotExist(const QByteArray &body);

private:
    PictureCache();
};

#endif // PICTURECACHE_H
