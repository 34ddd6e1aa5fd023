#ifndef DAMAGEDSTORE_H
#define DAMAGEDSTORE_H

#include <QDateTime>
#include <QString>

// A store that SQLite cannot read is moved aside before anything opens it, so that a fresh one
// can be made and filled; the kept file still holds what was stored.
class DamagedStore
{
public:
    struct Outcome
    {
        // The store was damaged and moved aside.
        bool setAside = false;
        // The file name it was kept under (in the same folder).
        QString keptAs;
        // What SQLite said about it; empty when it is sound.
        QString fault;
    };

    // What is wrong with the file at path, or empty when it opens and passes SQLite's quick
    // check. A missing or zero-length file has nothing wrong with it; a file SQLite cannot
    // reach for other reasons (locked, no permission) is not called damaged.
    static QString fault(const QString &path);
    // Moves a damaged file aside with its -wal, -shm and -journal as
    // "<name>.damaged-<yyyyMMdd-HHmmss>" (+ the same suffixes); a sound one stays as it is.
    static Outcome checkAndSetAside(const QString &path,
                                    const QDateTime &now = QDateTime::currentDateTime());
};

#endif // DAMAGEDSTORE_H
