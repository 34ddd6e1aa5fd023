#ifndef COURIER_FILEOPERATION_H
#define COURIER_FILEOPERATION_H

#include <QList>
#include <QNetworkCookie>
#include <QObject>
#include <QStringList>

namespace courier {

// The machine identity of a crash record, the platform's address, the login cookies and the
// file work of the packing.
class FileOperation : public QObject
{
    Q_OBJECT
public:
    explicit FileOperation(QObject *parent = nullptr);

    QString getSN() const;
    QString getSystemID() const;
    QString getMAC() const;
    QString getSystemName() const;
    // The crash-report server's site root, ending in "/".
    QString getBaseUrl() const;
    // kvrTGC, kvrAuthId, idsLoginUserIdLastTime, nick, in this order, for the platform's domain.
    QList<QNetworkCookie> getFormatCookie(const QStringList &values) const;

    // Removes the folder and what it holds, hidden entries excepted.
    bool deleteFolder(const QString &path) const;
    // Zips the folder into a file beside it; returns the zip's path.
    QString zipDir(const QString &path) const;
    // Copies into targetDir (ending in "/") under the source's own name; never overwrites.
    void copyFile(const QString &source, const QString &targetDir) const;
};

} // namespace courier

#endif // COURIER_FILEOPERATION_H
