#include "app/PrivateFiles.h"
#include "tests/support/TestSupport.h"
#include "widgets/dialogs/FileDialogs.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/stat.h>

// The program makes its own files private from the moment they exist, and gives what the
// merchant saves in a folder of their choice the desktop's usual mode.
class PrivateFilesTest : public QObject
{
    Q_OBJECT
private slots:
    void ownFilesArePrivateAndSavedOnesUsual();
};

namespace {
int modeOf(const QString &path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}
} // namespace

void PrivateFilesTest::ownFilesArePrivateAndSavedOnesUsual()
{
    // The desktop's mask, then the program's own start.
    const mode_t before = ::umask(022);
    PrivateFiles::restrictNewFiles();
    const auto restore = qScopeGuard([before] { ::umask(before); });
    QCOMPARE(PrivateFiles::usualMask(), 022u);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("cache/pictures"));
    QVERIFY(QDir().mkpath(folder));
    QFile own(folder + QStringLiteral("/a.png"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("x");
    own.close();
    QCOMPARE(modeOf(folder), 0700);
    QCOMPARE(modeOf(own.fileName()), 0600);

    // An export the merchant saved, told as saved; a folder given the usual mode; a link left
    // alone.
    const QString exported = dir.filePath(QStringLiteral("商品导出.csv"));
    QFile file(exported);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(modeOf(exported), 0600);
    FileDialogs::tellSaved(exported);
    QCOMPARE(modeOf(exported), 0644);
    QVERIFY(PrivateFiles::giveUsualMode(folder));
    QCOMPARE(modeOf(folder), 0755);
    const QString link = dir.filePath(QStringLiteral("link"));
    QVERIFY(QFile::link(own.fileName(), link));
    QVERIFY(!PrivateFiles::giveUsualMode(link));
    QCOMPARE(modeOf(own.fileName()), 0600);
}

TORAVI_TEST_CLASS(PrivateFilesTest)
#include "PrivateFilesTest.moc"
