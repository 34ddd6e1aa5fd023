#ifndef SMALLDISKS_H
#define SMALLDISKS_H

#include "tests/support/TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

// Where a save finds no room: a small tmpfs under the test's HOME (mounting it takes root),
// filled up, and unmounted again when the object goes.
class FullDisk
{
public:
    explicit FullDisk(const QString &name)
        : m_path(TestSupport::home() + QStringLiteral("/full-disks/") + name)
    {
        QDir().mkpath(m_path);
        m_mounted = ::mount("tmpfs", m_path.toLocal8Bit().constData(), "tmpfs", 0, "size=64k") == 0;
        if (!m_mounted)
            return;
        QFile filler(m_path + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) { }
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(m_path.toLocal8Bit().constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_path; }
    // What the merchant may see there, the filler left out.
    QStringList entries() const
    {
        QStringList found
            = QDir(m_path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
        found.removeAll(QStringLiteral("filler"));
        return found;
    }

private:
    QString m_path;
    bool m_mounted = false;
};

// Files of this process may grow to bytes only, as on a file system with a file size limit
// (FAT32 past 4 GiB): a write past it fails with EFBIG, not ENOSPC. Lifted by lift() or when
// the object goes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_previous;
        small.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return m_set; }
    void lift()
    {
        if (!m_set)
            return;
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
        m_set = false;
    }

private:
    rlimit m_previous {};
    void (*m_handler)(int) = SIG_DFL;
    bool m_set = false;
};

#endif // SMALLDISKS_H
