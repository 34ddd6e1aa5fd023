#ifndef IMAGECOMPRESS_H
#define IMAGECOMPRESS_H

#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <functional>

class QThread;

// Pictures for web pages, which cannot open a file dialog: the user picks up to 10, each is
// re-encoded towards 1 MiB and handed back as Base64 in one reply for the page that asked.
class ImageCompress : public QObject
{
    Q_OBJECT
public:
    enum : qint64 { TargetSize = 1048576, FiveMiB = 5242880, EightMiB = 8388608 };
    enum { MaxPictures = 10 };

    static ImageCompress *getInstance();

    // The whole exchange: dialog, re-encoding and the reply; an empty object when nothing is
    // to be sent (no pick, or too many).
    QJsonObject compressImage();
    // Steps after the pick, for the given files in order.
    static QJsonObject compressFiles(const QStringList &paths);
    // Replaces the file dialog (tests pick without one).
    void setFilePicker(std::function<QStringList()> picker) { m_picker = std::move(picker); }
    // Replaces the too-many message box; it gets the box's text.
    void setTooManyNotice(std::function<void(const QString &)> notice)
    {
        m_tooMany = std::move(notice);
    }
    static QString tooManyText(int count);

private:
    ImageCompress() = default;
    static QByteArray compressOne(const QString &path, const QString &scratch);

    static ImageCompress *instance;
    static QMutex instance_mutex;
    QThread *m_thread = nullptr;
    std::function<QStringList()> m_picker;
    std::function<void(const QString &)> m_tooMany;
};

#endif // IMAGECOMPRESS_H
