#ifndef COMMONUTILS_H
#define COMMONUTILS_H

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

// Static helpers shared by many windows: the account's file folders, unique file names, small
// downloads on the thread pool and a few file and picture operations.
class CommonUtils
{
public:
    using DownloadDone = std::function<void(const QString &filePath)>;
    // The writer's own text when a body came but could not be saved (a full disk...).
    using SaveFailed = std::function<void(const QString &failure)>;

    // The setters are true only once the folder is in the settings file.
    static QString getDownloadDirpath();
    static bool setDownloadDirParh(QString &dir);
    static QString getPersonDirpath();
    static bool setPersonDirParh(QString &dir);

    // A path in dir whose file name is not taken yet: name, name(1), name(2), ...
    static QString replaceNoExistFileName(const QString &dir, const QString &fileName);

    // Downloads url into filePath on the thread pool; done gets the path, or an empty text on
    // failure, on the pool thread. A body that could not be saved is told to saveFailed first.
    static void downloadMinFile(const QString &filePath,
                                const QString &url,
                                DownloadDone done,
                                SaveFailed saveFailed = {});

    static QString byteFotmatString(unsigned long long bytes);
    static QPixmap getRoundImage(const QPixmap &picture, const QPixmap &mask, QSize size);
    static void sleep(int milliseconds);
    static QString getUuid();
    static QString readFileAllData(const QString &filePath);
    static void usesWidgetRectLayout(const QList<QWidget *> &widgets);
    static QString getFileMD5(const QString &filePath);
    static QString getTempPath();
    static QString strToUtf8Unicode(const QString &text);
    static void createDirectory(const QString &path);

    // The account's settings file of the folders above.
    static QString pageInfoFile();

private:
    static QString defaultDownloadDir();
    static QString defaultPersonDir();
};

bool downloadFunction(const QString &filePath,
                      const QString &url,
                      const CommonUtils::DownloadDone &done,
                      const CommonUtils::SaveFailed &saveFailed = {});

#endif // COMMONUTILS_H
