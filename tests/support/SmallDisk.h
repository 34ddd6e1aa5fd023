#ifndef SMALLDISK_H
#define SMALLDISK_H

#include <QString>

class QObject;

// A real file system of a few hundred KiB (tmpfs) for the roads that meet a full disk, wherever
// the tests run. Root mounts it in place. Any other user cannot mount, so the test function runs
// again in a child process of its own: `unshare` gives it a user and mount namespace where it is
// root and mounts the disk, then maps it back to the user's own uid before the test executable
// starts (D-Bus and the keyring check the peer's uid, and would refuse a namespace's root).
// Use it through TORAVI_SMALL_DISK at the top of a test function.
class SmallDisk
{
public:
    enum class State {
        // path() is a small disk of this process.
        Mounted,
        // The function ran in a child with its own disk; passed() and output() tell how.
        RanElsewhere,
        // No road worked here; why() says what failed.
        Unavailable,
    };

    SmallDisk(const QObject *test, int kib = 256);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    State state() const { return m_state; }
    QString path() const { return m_path; }
    bool passed() const { return m_passed; }
    QString why() const { return m_why; }
    // Bytes free on the disk now.
    qint64 freeBytes() const;
    // Takes every byte left but `leave` with a file of its own (with none left even a one-byte
    // file finds no room); freeUp() gives them back.
    bool fillUp(qint64 leave = 0);
    void freeUp();

private:
    void runInChild(const QObject *test, int kib);

    State m_state = State::Unavailable;
    QString m_path;
    QString m_why;
    bool m_passed = false;
    bool m_ownMount = false;
};

// Gives `disk` a small disk in this process, or runs the function in a child that has one and
// ends here with the child's verdict; skips only where neither road works, saying why.
#define TORAVI_SMALL_DISK(disk, kib) \
    SmallDisk disk(this, kib); \
    if (disk.state() == SmallDisk::State::RanElsewhere) { \
        QVERIFY2(disk.passed(), qPrintable(disk.why())); \
        return; \
    } \
    if (disk.state() == SmallDisk::State::Unavailable) \
        QSKIP(qPrintable(disk.why()));

#endif // SMALLDISK_H
