/*
 * Checks saving through SavedFile and the settings writers under real failures: a small disk
 * filled on purpose and a limit on file size. The rule behind most tests is that a save either
 * puts the whole new content under the target's name or reports why not and leaves the old file
 * untouched, with no stray file beside it. Modes of new files, links and missing folders are
 * covered as well. The last test asks for the settings failure text on a separate thread, so that
 * a walk without end shows as a timeout.
 */
#include "app/SavedFile.h"
#include "app/CommonMethod.h"
#include "platform/DesktopMask.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace {
// A file that cannot be opened gives a marker text, so a missing file is not mistaken for an empty
// one in a comparison.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A failed check in here returns from this helper only; the calling test is marked as failed but
// continues.
void writePlain(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Returns the permission bits without the file type, or -1 if the path cannot be examined, which
// no expected mode equals.
int modeOf(const QString &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Hidden entries are included so that a temporary or lock file left behind shows up in the
// comparison.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The failure text, asked on a thread of its own: a walk that never ends fails the test
// instead of holding the whole run.
struct FailureTextAnswer
{
    // Guards ended and text, which the asking thread writes while the test polls them.
    std::mutex mutex;
    bool ended = false;
    QString text;
};

std::shared_ptr<FailureTextAnswer> askFailureText(const QString &file)
{
    // Shared with the thread by copy. If the test gives up and returns, the detached thread still
    // owns the answer it may write to later.
    auto answer = std::make_shared<FailureTextAnswer>();
    std::thread([answer, file] {
        // Worked out before the lock is taken; otherwise a walk that never ends would hold the
        // mutex and block the polling test as well.
        const QString text = SavedFile::settingsFailureText(file);
        const std::lock_guard<std::mutex> lock(answer->mutex);
        answer->text = text;
        answer->ended = true;
    }).detach();
    return answer;
}

} // namespace

// The checked save every road that says "saved" goes through.
class SavedFileTest : public QObject
{
    Q_OBJECT
private slots:
    void savesWholeAndMakesTheMissingFolders_data();
    void savesWholeAndMakesTheMissingFolders();
    void replacedFileKeepsItsModeAndALinkStays();
    void fullDiskIsToldAndTheOldFileStays_data();
    void fullDiskIsToldAndTheOldFileStays();
    void fileTooLargeIsToldApartFromAFullDisk();
    void settingsOnAFullDiskAreNotSaved();
    void settingsChangedOnAFullDiskKeepTheirFile();
    void settingsFailureTextEndsForAnyName_data();
    void settingsFailureTextEndsForAnyName();
};

void SavedFileTest::savesWholeAndMakesTheMissingFolders_data()
{
    QTest::addColumn<int>("place");
    QTest::newRow("program data") << int(SavedFile::Place::ProgramData);
    QTest::newRow("merchant's choice") << int(SavedFile::Place::MerchantChoice);
}

void SavedFileTest::savesWholeAndMakesTheMissingFolders()
{
    QFETCH(int, place);
    // The desktop's mask, then the program's own start.
    const mode_t before = ::umask(022);
    // The mask was set to 022 just before, so the expected modes do not depend on the mask the
    // test run was started with.
    DesktopMask::restrictNewFiles();
    // The mask belongs to the whole process, so it is put back even when a check returns early.
    const auto restore = qScopeGuard([before] { ::umask(before); });
    const int usual = int(DesktopMask::usual());
    const bool merchants = SavedFile::Place(place) == SavedFile::Place::MerchantChoice;
    QTemporaryDir top;
    const QString path = top.path() + QStringLiteral("/新目录/下一层/商品.csv");
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += "600000" + QByteArray::number(i) + ",一件商品\n";
    SavedFile file(path, SavedFile::Place(place));
    QVERIFY(file.open());
    // Nothing under the target's name until the whole is written.
    QVERIFY(!QFileInfo::exists(path));
    // Written in two pieces to show that successive writes join up in the order given.
    QVERIFY(file.write(bytes.left(1000)));
    QVERIFY(file.write(bytes.mid(1000)));
    QCOMPARE(file.commit(), SavedFile::Outcome::Saved);
    QCOMPARE(readAll(path), bytes);
    QCOMPARE(entries(top.path() + QStringLiteral("/新目录/下一层")), QStringList {"商品.csv"});
    // With a usual mask of 022 a file in the merchant's place gets 0666 without 022, that is 0644,
    // and its folders 0755. Program data stays with its owner at 0600 and 0700, whatever the usual
    // mask.
    const int fileMode = merchants ? 0666 & ~usual : 0600;
    const int folderMode = merchants ? 0777 & ~usual : 0700;
    QCOMPARE(modeOf(path), fileMode);
    QCOMPARE(modeOf(top.path() + QStringLiteral("/新目录")), folderMode);
    // Both folders were missing, so the mode has to hold for each level that was made and not just
    // the last one.
    QCOMPARE(modeOf(top.path() + QStringLiteral("/新目录/下一层")), folderMode);
}

void SavedFileTest::replacedFileKeepsItsModeAndALinkStays()
{
    QTemporaryDir top;
    const QString target = top.path() + QStringLiteral("/real.ini");
    writePlain(target, "old");
    // A mode unlike the 0600 of new program data or the 0644 of a new file under a 022 mask, so
    // finding it again means it was taken over from the old file.
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
    const QString link = top.path() + QStringLiteral("/link.ini");
    QVERIFY(QFile::link(target, link));
    QCOMPARE(SavedFile::save(link, "new", SavedFile::Place::MerchantChoice),
             SavedFile::Outcome::Saved);
    // Replacing by rename at the link's own path would turn the link into a plain file and leave
    // the real one old, so both are checked.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readAll(target), QByteArray("new"));
    QCOMPARE(modeOf(target), 0640);
}

void SavedFileTest::fullDiskIsToldAndTheOldFileStays_data()
{
    QTest::addColumn<int>("size");
    // A few bytes are the case QSaveFile::commit() calls saved on a full tmpfs.
    QTest::newRow("a few bytes on a full disk") << 20;
    QTest::newRow("more than the disk holds") << 600 * 1024;
}

void SavedFileTest::fullDiskIsToldAndTheOldFileStays()
{
    QFETCH(int, size);
    TORAVI_SMALL_DISK(disk, 256);
    const QString path = disk.path() + QStringLiteral("/sub/templeteInfo.xml");
    QCOMPARE(SavedFile::save(path, "the old file"), SavedFile::Outcome::Saved);
    // The small case fits unless the disk is filled first; 600 KiB fails without help.
    if (size < 4096)
        QVERIFY(disk.fillUp());
    QString error;
    QCOMPARE(SavedFile::save(path, QByteArray(size, 'x'), SavedFile::Place::ProgramData, &error),
             SavedFile::Outcome::DiskFull);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(path), QByteArray("the old file"));
    // The unfinished new file must be gone too, or it would go on taking up room on a full disk.
    QCOMPARE(entries(disk.path() + QStringLiteral("/sub")), QStringList {"templeteInfo.xml"});
    // With room again the same save goes through.
    disk.freeUp();
    QCOMPARE(SavedFile::save(path, QByteArray(20, 'y')), SavedFile::Outcome::Saved);
    QCOMPARE(readAll(path), QByteArray(20, 'y'));
}

void SavedFileTest::fileTooLargeIsToldApartFromAFullDisk()
{
    QTemporaryDir top;
    const QString path = top.path() + QStringLiteral("/export.csv");
    writePlain(path, "the earlier export\n");
    SavedFile::Outcome outcome = SavedFile::Outcome::Saved;
    {
        // The inner scope ends with the limit and the file both gone, so the checks after it run
        // outside the limited part.
        FileSizeLimit limit(64 * 1024);
        QVERIFY(limit.isSet());
        SavedFile file(path, SavedFile::Place::MerchantChoice);
        QVERIFY(file.open());
        const QByteArray block(16 * 1024, 'z');
        // Eight blocks of 16 KiB make 128 KiB, twice the limit, and the loop stops at the first
        // write that reports failure. The fifth block is the first to pass 64 KiB, but buffering
        // may delay the report, so the outcome is taken from commit().
        for (int i = 0; i < 8 && file.write(block); ++i) { }
        outcome = file.commit();
    }
    QCOMPARE(outcome, SavedFile::Outcome::TooLarge);
    QCOMPARE(readAll(path), QByteArray("the earlier export\n"));
    QCOMPARE(entries(top.path()), QStringList {"export.csv"});
}

void SavedFileTest::settingsOnAFullDiskAreNotSaved()
{
    TORAVI_SMALL_DISK(disk, 256);
    const QString path = disk.path() + QStringLiteral("/settings.ini");
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Net/type"), 2);
        settings.setValue(QStringLiteral("Net/host"), QStringLiteral("proxy.example"));
        // The same check on a disk with room, so that the refusal further down is due to the full
        // disk.
        QVERIFY(SavedFile::settingsReached(settings));
    }
    // One page left: QSettings' lock file takes it, and its own write finds none.
    QVERIFY(disk.fillUp(4096));
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Net/host"), QStringLiteral("another.example"));
    settings.setValue(QStringLiteral("Net/port"), 8080);
    QVERIFY(!SavedFile::settingsReached(settings));
    // The one-key writer of the proxy and folder settings says the same. (The failed write let
    // its old file's page go: one page left again.)
    disk.freeUp();
    QVERIFY(disk.fillUp(4096));
    QVERIFY(CommonMethod::setConfig(path, QStringLiteral("Net/username"), QStringLiteral("shop"))
            != QSettings::NoError);
}

// QSettings' own write can leave an empty file on a full disk; the one-key writer changes a copy.
void SavedFileTest::settingsChangedOnAFullDiskKeepTheirFile()
{
    TORAVI_SMALL_DISK(disk, 256);
    const QString folder = disk.path() + QStringLiteral("/sub");
    const QString path = folder + QStringLiteral("/settings.ini");
    // The folder sub does not exist yet, so the first call has to make it as well as the file.
    QCOMPARE(CommonMethod::setConfig(path, QStringLiteral("Net/type"), QStringLiteral("2")),
             QSettings::NoError);
    QCOMPARE(
        CommonMethod::setConfig(path, QStringLiteral("Net/host"), QStringLiteral("proxy.example")),
        QSettings::NoError);
    // One page left: QSettings' lock file takes it, and its own write finds none.
    QVERIFY(disk.fillUp(4096));
    QVERIFY(CommonMethod::setConfig(path, QStringLiteral("Net/username"), QStringLiteral("shop"))
            != QSettings::NoError);
    // The file is as it was: every value saved before is still in it.
    const QByteArray kept = readAll(path);
    // Looks for the stored lines themselves, since reading through QSettings could answer from
    // memory and hide an emptied file.
    QVERIFY2(kept.contains("type=2") && kept.contains("host=proxy.example"), kept.constData());
    QVERIFY(!kept.contains("username"));
    // Neither the copy nor a lock file may stay behind after the failed change.
    QCOMPARE(entries(folder), QStringList {"settings.ini"});
    // With room again the one key goes in beside the others.
    disk.freeUp();
    QCOMPARE(CommonMethod::setConfig(path, QStringLiteral("Net/username"), QStringLiteral("shop")),
             QSettings::NoError);
    const QByteArray changed = readAll(path);
    QVERIFY2(changed.contains("username=shop") && changed.contains("host=proxy.example"),
             changed.constData());
    QCOMPARE(entries(folder), QStringList {"settings.ini"});
}

void SavedFileTest::settingsFailureTextEndsForAnyName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const QString elsewhere = QStringLiteral("设置未能保存，请检查磁盘后重试");
    // An empty name has a text of its own because there is no folder to start from; the other rows
    // share the general one.
    QTest::newRow("no name") << QString() << QStringLiteral("没有可保存设置的文件，设置未能保存");
    QTest::newRow("folders not made yet") << QStringLiteral("a/b/c/settings.ini") << elsewhere;
    QTest::newRow("a relative name") << QStringLiteral("nowhere/settings.ini") << elsewhere;
    QTest::newRow("a link to a missing folder") << QStringLiteral("link/settings.ini") << elsewhere;
    QTest::newRow("the root") << QStringLiteral("/") << elsewhere;
}

// The text walks up to the nearest folder that exists: every walk ends, whatever the name.
void SavedFileTest::settingsFailureTextEndsForAnyName()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QTemporaryDir top;
    // The link's target is never made, so the link is an entry in the folder while what it points
    // to does not exist.
    QVERIFY(QFile::link(top.filePath(QStringLiteral("gone/deeper")), top.filePath("link")));
    // Only these two names are placed inside the temporary folder. The relative name, the root and
    // the empty name must reach the walk as they are.
    if (name.startsWith(QLatin1String("a/")) || name.startsWith(QLatin1String("link/")))
        name = top.filePath(name);
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process. This guard is declared after top and so
    // runs first, leaving the temporary folder before it is deleted.
    const auto back = qScopeGuard([before] { QDir::setCurrent(before); });
    QVERIFY(QDir::setCurrent(top.path()));
    const std::shared_ptr<FailureTextAnswer> answer = askFailureText(name);
    // Takes the lock just long enough to read the flag, so the asking thread can store its answer
    // between two polls.
    const auto ended = [&answer] {
        const std::lock_guard<std::mutex> lock(answer->mutex);
        return answer->ended;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ended(), 5000);
    // Reached only once the answer is there, as the timed check above returns from the test
    // otherwise.
    const std::lock_guard<std::mutex> lock(answer->mutex);
    QCOMPARE(answer->text, text);
}

TORAVI_TEST_CLASS(SavedFileTest)
#include "SavedFileTest.moc"
