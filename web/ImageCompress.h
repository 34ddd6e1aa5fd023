#ifndef IMAGECOMPRESS_H
#define IMAGECOMPRESS_H

#include <QByteArray>
#include <QString>

// Picks pictures for a web page and hands them over re-saved, at most 1 MiB each.
class ImageCompress
{
public:
    static void compressImage();
    // The picture re-saved as JPEG, with lower quality until it is at most maxBytes.
    static QByteArray compressed(const QString &path, qint64 maxBytes = 1024 * 1024);
};

#endif // IMAGECOMPRESS_H
