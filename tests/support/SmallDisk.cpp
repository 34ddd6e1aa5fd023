/*
 * Provides a tmpfs mount of a given size, and fills and empties it on request. The constructor
 * tries three ways in order: a disk named in the environment, a mount made by this process, then a
 * rerun of the current test function in a child with its own namespaces. That child meets the same
 * constructor again and takes the first way, so it starts no further child. The state then tells
 * the caller whether to go on, to take over the child's verdict or to skip.
 */
#include "SmallDisk.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QMetaObject>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {
// Set in the child: the folder its namespace has the small disk mounted at.
const char kMountedEnv[] = "TORAVI_SMALL_DISK";
constexpr long kTmpfsMagic = 0x01021994;

bool isTmpfs(const QString &path)
{
    struct statfs info
    {
    };
    return ::statfs(QFile::encodeName(path).constData(), &info) == 0
        && long(info.f_type) == kTmpfsMagic;
}

QString newFolder()
{
    // Numbered, so that each disk this process makes gets its own folder.
    static int count = 0;
    const QString path = TestSupport::home() + QStringLiteral("/small-disk-%1").arg(++count);
    QDir().mkpath(path);
    return path;
}
} // namespace

SmallDisk::SmallDisk(const QObject *test, int kib)
{
    const QString given = qEnvironmentVariable(kMountedEnv);
    if (!given.isEmpty()) {
        m_path = given;
        // The folder exists even where the mount does not. Without this check the test would run
        // on the ordinary disk, and fillUp() would write there.
        if (isTmpfs(given)) {
            m_state = State::Mounted;
        } else {
            m_why = QStringLiteral("the child's small disk is not mounted at ") + given;
        }
        return;
    }
    m_path = newFolder();
    const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0700";
    if (::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, options.constData())
        == 0) {
        m_ownMount = true;
        m_state = State::Mounted;
        return;
    }
    // Read at once, before another call can change errno.
    const int error = errno;
    // Only a lack of permission leads to the child; another error is reported as it is.
    if (error != EPERM && error != EACCES) {
        m_why = QStringLiteral("tmpfs not mounted: ") + QString::fromLocal8Bit(strerror(error));
        return;
    }
    runInChild(test, kib);
}

SmallDisk::~SmallDisk()
{
    // Unmounted before the folder is removed, as a mount point cannot be. MNT_DETACH works even
    // while files on the disk are still open.
    if (m_ownMount)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    // In the child the mounted folder is the parent's to remove. The parent finds it empty, since
    // the mount was visible in the child's namespace alone.
    if (m_state != State::Mounted || m_ownMount)
        QDir().rmdir(m_path);
}

qint64 SmallDisk::freeBytes() const
{
    struct statfs info
    {
    };
    if (::statfs(QFile::encodeName(m_path).constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_bsize);
}

bool SmallDisk::fillUp(qint64 leave)
{
    QFile filler(m_path + QStringLiteral("/.filler"));
    // Unbuffered, so that each write reaches the disk before freeBytes() is asked again; appending
    // lets a second call go on from the first.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    // Whole blocks, so `leave` has to be a number of bytes these steps can hit. With 8192 free in
    // 4096-byte blocks and a `leave` of 5000, one write brings it to 4096 and the result is false.
    while (freeBytes() > leave && filler.write(block) == block.size()) { }
    // No free block does not mean a full file: single bytes use up the rest of its last block
    // until a write is refused.
    while (leave == 0 && filler.write("f", 1) == 1) { }
    return freeBytes() == leave;
}

void SmallDisk::freeUp()
{
    QFile::remove(m_path + QStringLiteral("/.filler"));
}

void SmallDisk::runInChild(const QObject *test, int kib)
{
    // The form in which the test executable takes one function and data row:
    // "Class::function:tag".
    QString function = QString::fromLatin1(test->metaObject()->className()) + QStringLiteral("::")
        + QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        function += QLatin1Char(':') + QString::fromLocal8Bit(QTest::currentDataTag());
    // First namespace: root there, so it may mount. Second: the user's own uid again, for the
    // session bus and the keyring, keeping the mount namespace with the disk in it.
    const QString script
        = QStringLiteral("mount -t tmpfs -o size=\"$2\"k,mode=0700 tmpfs \"$1\" || exit 97\n"
                         "u=$3; g=$4; shift 4\n"
                         "exec unshare --user --map-user=\"$u\" --map-group=\"$g\" -- \"$@\"\n");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This is what makes the child's constructor look for the mounted disk instead of mounting
    // one.
    environment.insert(QString::fromLatin1(kMountedEnv), m_path);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // After the script, "sh" is its $0, then come the folder, the size, the uid and the gid as $1
    // to $4. `shift 4` leaves the executable and the function as "$@".
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("--user"),
                 QStringLiteral("--map-root-user"),
                 QStringLiteral("--mount"),
                 QStringLiteral("sh"),
                 QStringLiteral("-c"),
                 script,
                 QStringLiteral("sh"),
                 m_path,
                 QString::number(kib),
                 QString::number(::getuid()),
                 QString::number(::getgid()),
                 QCoreApplication::applicationFilePath(),
                 function});
    if (!child.waitForStarted(10000)) {
        m_why = QStringLiteral("no tmpfs can be mounted here: unshare does not start (")
            + child.errorString() + QLatin1Char(')');
        return;
    }
    child.waitForFinished(10 * 60 * 1000);
    const QString output = QString::fromLocal8Bit(child.readAll());
    // The test executable never started: the namespaces or the mount were refused.
    if (!output.contains(QStringLiteral("Start testing of"))) {
        m_why = QStringLiteral("no tmpfs can be mounted here, as root or in a user namespace: ")
            + output.trimmed();
        return;
    }
    // Sections 0 to 2 cut off the data tag: "Class::function:tag" splits into "Class", "",
    // "function" and "tag", which gives "Class::function".
    const QString skipped = QStringLiteral("SKIP   : ") + function.section(QLatin1Char(':'), 0, 2);
    // A skipped run also exits with 0, so only its output tells it from a pass. The state stays
    // Unavailable and the caller skips too.
    if (output.contains(skipped) && child.exitCode() == 0) {
        m_why = QStringLiteral("skipped in the child: ") + output.trimmed();
        return;
    }
    m_state = State::RanElsewhere;
    m_passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    m_why = QStringLiteral("in a user and mount namespace of its own:\n") + output;
    if (m_passed)
        qInfo().noquote() << function + QStringLiteral(" passed in a user and mount namespace");
    else
        fprintf(stderr, "%s\n", qPrintable(m_why));
}
