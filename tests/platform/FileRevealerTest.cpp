/*
 * Checks FileRevealer against two recorders: a fake file manager on the session bus and a handler
 * that catches file URLs before the real desktop gets them. Before each test the folder is
 * recreated empty and the URL record cleared; the test then makes its files, calls reveal() or
 * open() and compares the records. The fake owns its bus name only while the object lives, so a
 * test that creates none exercises the fallback, where the folder is opened instead.
 */
#include "platform/FileRevealer.h"
#include "tests/support/TestSupport.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>

namespace {
const char kService[] = "org.freedesktop.FileManager1";
const char kPath[] = "/org/freedesktop/FileManager1";
const char kBus[] = "fakeFileManager";
} // namespace

// The file manager's D-Bus service on a connection of its own: records what it was asked to show.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    FakeFileManager()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QLatin1String(kBus)))
    {
        // The object goes on the bus before the name does, so a caller that sees the name can
        // already reach ShowItems. The flag is true only if all three steps succeeded.
        m_registered = m_bus.isConnected()
            && m_bus.registerObject(QLatin1String(kPath), this, QDBusConnection::ExportAllSlots)
            && m_bus.registerService(QLatin1String(kService));
    }
    ~FakeFileManager() override
    {
        m_bus.unregisterService(QLatin1String(kService));
        m_bus.unregisterObject(QLatin1String(kPath));
        QDBusConnection::disconnectFromBus(QLatin1String(kBus));
    }
    bool registered() const { return m_registered; }
    QList<QStringList> shown;
    QStringList startupIds;

public slots:
    // QtDBus derives the remote signature from these parameter types, so changing them changes
    // which calls arrive. Each call adds one entry to both lists, so equal indexes belong to the
    // same call.
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        shown << uris;
        startupIds << startupId;
    }

private:
    QDBusConnection m_bus;
    bool m_registered = false;
};

// Where the desktop was asked to go.
class RevealDesktop : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl &url) { urls << url; }

public:
    QList<QUrl> urls;
};

// Showing a file in the file manager, and opening only plain files with the desktop.
class FileRevealerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void fileManagerShowsTheFileItself();
    void withoutAFileManagerTheFolderOpens();
    void onlyPlainFilesAreOpened_data();
    void onlyPlainFilesAreOpened();

private:
    // Makes a one-byte file in the test's folder and returns its full path. The execute bit is
    // added to the permissions the file already has, so reading and writing stay possible.
    QString make(const QString &name, bool executable = false)
    {
        const QString path = m_folder + QLatin1Char('/') + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }
    QString m_folder;
    RevealDesktop m_desktop;
};

void FileRevealerTest::initTestCase()
{
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    // Qt calls the handler by this slot name with a QUrl, so renaming RevealDesktop::open means
    // changing the string too.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_desktop, "open");
}

void FileRevealerTest::init()
{
    // Blanks and shell characters are part of the names, never a command.
    m_folder = TestSupport::home() + QStringLiteral("/reveal/导出 $(x); a");
    QDir(m_folder).removeRecursively();
    QVERIFY(QDir().mkpath(m_folder));
    m_desktop.urls.clear();
}

void FileRevealerTest::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void FileRevealerTest::fileManagerShowsTheFileItself()
{
    FakeFileManager manager;
    QVERIFY(manager.registered());
    const QString path = make(QStringLiteral("商品 'b'.csv"));
    FileRevealer::reveal(path);
    // The fake lives in this thread and receives calls only while events are processed, hence the
    // retrying check.
    QTRY_COMPARE(manager.shown.size(), 1);
    QCOMPARE(manager.shown.first().size(), 1);
    const QString uri = manager.shown.first().first();
    QVERIFY2(uri.startsWith("file:///") && !uri.contains(' ') && uri.contains("%20"),
             qPrintable(uri));
    QCOMPARE(QUrl(uri, QUrl::StrictMode).toLocalFile(), path);
    QCOMPARE(manager.startupIds, QStringList {QString()});
    QVERIFY(m_desktop.urls.isEmpty());
    // A launcher is shown the same way, never started.
    const QString launcher = make(QStringLiteral("run.sh"), true);
    QVERIFY(FileRevealer::open(launcher));
    QTRY_COMPARE(manager.shown.size(), 2);
    QCOMPARE(QUrl(manager.shown.last().value(0)).toLocalFile(), launcher);
    QVERIFY(m_desktop.urls.isEmpty());
}

void FileRevealerTest::withoutAFileManagerTheFolderOpens()
{
    const QString path = make(QStringLiteral("a.csv"));
    FileRevealer::reveal(path);
    QCOMPARE(m_desktop.urls, QList<QUrl> {QUrl::fromLocalFile(m_folder)});
}

void FileRevealerTest::onlyPlainFilesAreOpened_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("opened"); // "file", "folder" or "" (nothing)
    QTest::newRow("a spreadsheet") << "out.csv" << false << true << "file";
    QTest::newRow("an executable") << "tool" << true << true << "folder";
    QTest::newRow("a desktop entry") << "x.desktop" << false << true << "folder";
    QTest::newRow("a missing file") << "gone.csv" << false << false << "";
}

void FileRevealerTest::onlyPlainFilesAreOpened()
{
    QFETCH(QString, name);
    QFETCH(bool, executable);
    QFETCH(bool, exists);
    QFETCH(QString, opened);
    // A row for a missing file must only build the path, because make() would create the file.
    const QString path = exists ? make(name, executable) : m_folder + QLatin1Char('/') + name;
    // The result is true whenever something was opened, be it the file or its folder.
    QCOMPARE(FileRevealer::open(path), !opened.isEmpty());
    QList<QUrl> expected;
    if (opened == QLatin1String("file"))
        expected << QUrl::fromLocalFile(path);
    else if (opened == QLatin1String("folder"))
        expected << QUrl::fromLocalFile(m_folder);
    QCOMPARE(m_desktop.urls, expected);
}

TORAVI_TEST_CLASS(FileRevealerTest)
#include "FileRevealerTest.moc"
