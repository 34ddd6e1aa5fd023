#ifndef EXCHANGESAVE_H
#define EXCHANGESAVE_H

#include <QByteArray>
#include <QString>

class QFileDevice;

// The saves of the goods import and export: "saved" only once the bytes are in the file (a
// commit alone can report success on a full disk), and a failed save named by its cause.
class ExchangeSave
{
public:
    enum class Outcome { Saved, DiskFull, TooLarge, Failed };

    // Writes data to path whole or not at all, making the folders of the path that do not
    // exist yet (a sub-folder typed into a save dialog).
    static Outcome save(const QString &path, const QByteArray &data);
    // Makes folder and any missing folder above it with the mode the desktop gives new ones.
    static bool makeFolder(const QString &folder);
    // Writes all of data, or fails with the cause set on file: a write cut short (at a file
    // size limit) is tried again for the rest, which names why it cannot go on.
    static bool writeAll(QFileDevice &file, const char *data, qint64 size);
    static bool writeAll(QFileDevice &file, const QByteArray &data);
    // Flushes file; a flush cut short is tried again for the same reason.
    static bool flushAll(QFileDevice &file);
    // The cause of a failed write, flush or commit of file.
    static Outcome failureOf(const QFileDevice &file);
    // Whether the file at path, just written and closed or committed, holds bytes bytes; a
    // short file is removed, so that nothing half written stands under the merchant's name.
    static bool holds(const QString &path, qint64 bytes);
    // The cause of a file found short: a disk without room for what was meant, or unknown.
    static Outcome shortFileCause(const QString &path, qint64 bytes);
    // What the merchant reads when a save failed.
    static QString failureText(Outcome outcome);
};

#endif // EXCHANGESAVE_H
