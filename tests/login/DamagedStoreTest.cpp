/*
 * Fills the two SQLite stores of a pattern account once, copies them into a new account for the
 * tests that need them, damages or alters one copy, and logs that account in through CommonData.
 * The outcome is then read from outside the application: files beside the store, rows through a
 * separate SQLite connection, visible notice windows and file modes. A store has to be altered
 * before the login, since the login is the step that examines and prepares it. A running counter
 * keeps the copied accounts apart, and notices are deleted after each test so that the next one
 * does not count them.
 */
#include "app/DamagedStore.h"
#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/GoodsSchema.h"
#include "login/DatabaseAccesss.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QVariant>

#include <sys/stat.h>

namespace {

// Runs statements on a connection of its own; the first column of every row, or the error.
QStringList run(const QString &path, const QStringList &statements)
{
    // A failed open or statement becomes a row that begins with "error: ", and the remaining
    // statements still run. A caller can therefore take first() of a single failing query without
    // meeting an empty list.
    QStringList rows;
    {
        // The connection and its queries live in this inner block because removeDatabase() below
        // must find nothing still using the name; otherwise Qt warns and the queries left over
        // stop working.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage-probe"));
        db.setDatabaseName(path);
        if (!db.open())
            rows << QStringLiteral("error: ") + db.lastError().text();
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                rows << QStringLiteral("error: ") + query.lastError().text();
                continue;
            }
            while (query.next())
                rows << query.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage-probe"));
    return rows;
}

// Logs the account in as the login window does: its folder and stores are made.
void logIn(const QString &account)
{
    userinfo_t info;
    info.userName = account;
    info.accountName = account;
    CommonData::getInstance()->setUserInfo(info);
}

QString folderOf(const QString &account)
{
    return AppPaths::accountFolder(account);
}

// Rows enough for the file to span many pages, every one written into the file itself.
void fill(const QString &path, bool goods)
{
    // 300 rows of 300 letters come to about 90,000 bytes, more than 21 pages of 4096 bytes, which
    // leaves damaged() plenty of pages between the ones it spares.
    QStringList statements {QStringLiteral("CREATE TABLE IF NOT EXISTS filler (x TEXT)")};
    for (int i = 0; i < 300; ++i)
        statements << QStringLiteral("INSERT INTO filler VALUES ('%1')")
                          .arg(QString(300, QLatin1Char('a' + i % 26)));
    // These rows need mainProductInfo, so a login must have made the goods store first. They also
    // mean that isManiProductInfoEmpty() can be true later only if the old rows are gone.
    if (goods) {
        for (int i = 0; i < 50; ++i)
            statements << QStringLiteral("INSERT INTO mainProductInfo (account, productCode) "
                                         "VALUES ('a', 'P%1')")
                              .arg(i);
    }
    // The checkpoint moves what is still in the write-ahead log into the main file.
    // accountWithFilledStores() copies the main files alone, so rows left in a log would be
    // missing from the copies.
    statements << QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)");
    run(path, statements);
}

QByteArray damaged(QByteArray bytes, const QString &damage)
{
    const int page = 4096;
    if (damage == QLatin1String("cut in half"))
        return bytes.left(bytes.size() / 2);
    // A fixed seed gives the same noise on every run, so a failing case can be repeated.
    QRandomGenerator noise(58);
    // With a file of 40 pages (163,840 bytes), "garbage pages" overwrites bytes 8192 to 159,743:
    // the first two pages and the last one stay, so the header still reads well and the harm lies
    // deeper. "garbage header" overwrites bytes 0 to 99, the length of SQLite's file header.
    const int from = damage == QLatin1String("garbage header") ? 0 : 2 * page;
    const int to = damage == QLatin1String("garbage header") ? 100 : bytes.size() - page;
    for (int i = from; i < to; ++i)
        bytes[i] = char(noise.bounded(256));
    return bytes;
}

// A file that cannot be opened gives the same empty result as a file of zero length.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content; a short write counts as failure. An empty array leaves an existing
// file of zero length and still returns true.
bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

// Sorting by name puts the store before its companions, since a name sorts ahead of the same name
// with "-shm" or "-wal" added. The tests rely on this when they take first().
QStringList keptFiles(const QString &folder, const QString &store)
{
    return QDir(folder).entryList({store + QStringLiteral(".damaged-*")}, QDir::Files, QDir::Name);
}

QList<QWidget *> notices()
{
    QList<QWidget *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("damagedStoreNotice") && widget->isVisible())
            shown << widget;
    }
    return shown;
}

void closeNotices()
{
    // notices() returns a list of its own, so deleting windows inside the loop does not disturb
    // it. A plain delete removes them at once, without waiting for the event loop.
    for (QWidget *notice : notices())
        delete notice;
}

int modeOf(const QString &path)
{
    struct stat info
    {
    };
    // lstat() describes a link itself, not its target. A path that cannot be examined gives -1,
    // which equals no expected mode.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                    : -1;
}

int s_accounts = 0;

// A new account whose two stores are copies of a filled pair that nothing has open.
QString accountWithFilledStores()
{
    // The lambda runs on the first call only. Its login must come before fill(), because the login
    // creates the tables that fill() adds goods rows to.
    static const QString pattern = [] {
        const QString name = QStringLiteral("store_pattern");
        logIn(name);
        const QString folder = folderOf(name);
        fill(folder + QStringLiteral("/commidity.db"), true);
        fill(folder + QStringLiteral("/trans.db"), false);
        return folder;
    }();
    // The names run stored_shop_1, stored_shop_2 and so on. A new name matters because
    // QFile::copy() does not overwrite an existing file.
    const QString account = QStringLiteral("stored_shop_%1").arg(++s_accounts);
    const QString folder = folderOf(account);
    QDir().mkpath(folder);
    for (const char *store : {"/commidity.db", "/trans.db"})
        QFile::copy(pattern + QLatin1String(store), folder + QLatin1String(store));
    return account;
}

} // namespace

// The two stores of an account at login: a damaged one is kept aside and made again, a sound,
// empty or newer one is used as it is; and the account's files are its user's alone.
class DamagedStoreTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also when a failed check has
    // returned early.
    void cleanup() { closeNotices(); }
    void damagedStoreIsKeptAsideAndMadeAfresh_data();
    void damagedStoreIsKeptAsideAndMadeAfresh();
    void noticeStaysAboveTheWorkbenchShownAfterIt();
    void emptyOrNewerStoreIsUsedAsItIs_data();
    void emptyOrNewerStoreIsUsedAsItIs();
    void dataFoldersOfEarlierVersionsAreClosedAtStartAndLogin();
};

// Two stores times three kinds of damage make six rows.
void DamagedStoreTest::damagedStoreIsKeptAsideAndMadeAfresh_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("damage");
    for (const char *store : {"commidity.db", "trans.db"}) {
        for (const char *damage : {"cut in half", "garbage pages", "garbage header"}) {
            QTest::addRow("%s, %s", store, damage)
                << QString::fromLatin1(store) << QString::fromLatin1(damage);
        }
    }
}

void DamagedStoreTest::damagedStoreIsKeptAsideAndMadeAfresh()
{
    QFETCH(QString, store);
    QFETCH(QString, damage);
    const QString account = accountWithFilledStores();
    const QString folder = folderOf(account);
    const bool goods = store == QLatin1String("commidity.db");
    const QString other = goods ? QStringLiteral("trans.db") : QStringLiteral("commidity.db");
    const QString path = folder + QLatin1Char('/') + store;
    const QByteArray broken = damaged(contents(path), damage);
    QVERIFY(write(path, broken));
    // An unreadable file keeps its log and index with it: left behind, they would be read into
    // the fresh store.
    const bool companions = damage == QLatin1String("garbage header");
    if (companions) {
        QVERIFY(write(path + QStringLiteral("-wal"), QByteArray(4096, 'w')));
        QVERIFY(write(path + QStringLiteral("-shm"), QByteArray(4096, 's')));
    }
    // Confirms before the login that this damage is noticed at all; without it a kept file could
    // not be put down to the damage.
    QVERIFY(!DamagedStore::fault(path).isEmpty());

    logIn(account);

    // The damaged file is kept as it was, beside the fresh store.
    const QStringList kept = keptFiles(folder, store);
    // The name must end in eight digits, a dash and six digits. The closing anchor also makes sure
    // that the first entry is the store and not its "-shm" or "-wal" companion.
    QVERIFY2(!kept.isEmpty()
                 && QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(store)
                                       + QStringLiteral("\\.damaged-\\d{8}-\\d{6}$"))
                        .match(kept.first())
                        .hasMatch(),
             qPrintable(kept.join(QLatin1Char(' '))));
    QCOMPARE(contents(folder + QLatin1Char('/') + kept.first()), broken);
    // Whatever is kept shares the one stamp, so the companions can be matched to their store.
    for (const QString &name : kept)
        QVERIFY2(name.startsWith(kept.first()), qPrintable(name));
    if (companions) {
        QCOMPARE(kept,
                 (QStringList {kept.first(),
                               kept.first() + QStringLiteral("-shm"),
                               kept.first() + QStringLiteral("-wal")}));
        QCOMPARE(contents(folder + QLatin1Char('/') + kept.first() + QStringLiteral("-wal")),
                 QByteArray(4096, 'w'));
        // The fresh store may have a log of its own under this name, so the content is compared
        // and the file is not required to be absent.
        QVERIFY(contents(path + QStringLiteral("-wal")) != QByteArray(4096, 'w'));
    }

    // A fresh store, sound and empty: it is filled as at a first login.
    QCOMPARE(DamagedStore::fault(path), QString());
    QCOMPARE(run(path, {QStringLiteral("PRAGMA quick_check")}), QStringList {"ok"});
    if (goods) {
        QCOMPARE(run(path, {QStringLiteral("PRAGMA user_version")}),
                 QStringList {QString::number(GoodsSchema::currentVersion())});
        QVERIFY(CommidityDataStore::getInstance()->isManiProductInfoEmpty());
    } else {
        QVERIFY(run(path, {QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")})
                    .contains(QStringLiteral("basicOrderInfo")));
    }
    // Only fill() creates this table, so on a fresh store the count fails and run() returns an
    // error row.
    QVERIFY(run(path, {QStringLiteral("SELECT count(*) FROM filler")})
                .first()
                .startsWith(QStringLiteral("error")));
    // The other store is left as it is.
    QCOMPARE(
        run(folder + QLatin1Char('/') + other, {QStringLiteral("SELECT count(*) FROM filler")}),
        QStringList {"300"});
    QVERIFY(keptFiles(folder, other).isEmpty());

    // The merchant is told once, in words, and where the old data is.
    const QList<QWidget *> shown = notices();
    QCOMPARE(shown.size(), 1);
    const QString said
        = shown.first()->findChild<QLabel *>(QStringLiteral("label_content_hint"))->text();
    QVERIFY2(said.contains(goods ? QStringLiteral("商品数据文件已损坏")
                                 : QStringLiteral("订单数据文件已损坏")),
             qPrintable(said));
    QVERIFY2(said.contains(kept.first()), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("保存着此前的数据")), qPrintable(said));
    closeNotices();

    // The store is sound by now, so another login must neither show a notice nor set a second file
    // aside.
    logIn(account);
    QCOMPARE(notices().size(), 0);
    QCOMPARE(keptFiles(folder, store), kept);
}

void DamagedStoreTest::noticeStaysAboveTheWorkbenchShownAfterIt()
{
    const QString account = accountWithFilledStores();
    const QString path = folderOf(account) + QStringLiteral("/commidity.db");
    QVERIFY(write(path, damaged(contents(path), QStringLiteral("garbage header"))));
    logIn(account);
    QCOMPARE(notices().size(), 1);
    QWidget *notice = notices().first();
    QVERIFY(QTest::qWaitForWindowExposed(notice));

    // The login is followed by the workbench, a window over the whole screen.
    QWidget workbench;
    workbench.setAutoFillBackground(true);
    QPalette red = workbench.palette();
    red.setColor(QPalette::Window, Qt::red);
    workbench.setPalette(red);
    workbench.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    workbench.show();
    QVERIFY(QTest::qWaitForWindowExposed(&workbench));

    // Reads one pixel from the screen at the middle of the notice, so the answer is what is really
    // displayed there.
    const auto atNotice = [notice] {
        const QPoint centre = notice->geometry().center();
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, centre.x(), centre.y(), 1, 1)
            .toImage()
            .pixelColor(0, 0);
    };
    // QTRY_VERIFY2 passes at the first sample that is not red. The wait gives the workbench time
    // to be painted, or the check could pass before it covers anything.
    QTest::qWait(300);
    QTRY_VERIFY2(atNotice() != QColor(Qt::red), qPrintable(atNotice().name()));
}

void DamagedStoreTest::emptyOrNewerStoreIsUsedAsItIs_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("state");
    QTest::newRow("empty goods store") << "commidity.db"
                                       << "zero length";
    QTest::newRow("empty order store") << "trans.db"
                                       << "zero length";
    QTest::newRow("goods store of a later release") << "commidity.db"
                                                    << "newer version";
}

void DamagedStoreTest::emptyOrNewerStoreIsUsedAsItIs()
{
    QFETCH(QString, store);
    QFETCH(QString, state);
    const QString account = accountWithFilledStores();
    const QString folder = folderOf(account);
    const QString path = folder + QLatin1Char('/') + store;
    // If the current version were 3, this would be 8: a number the goods schema has not reached.
    const QString later = QString::number(GoodsSchema::currentVersion() + 5);
    if (state == QLatin1String("zero length"))
        QVERIFY(write(path, QByteArray()));
    else
        run(path, {QStringLiteral("PRAGMA user_version = ") + later});

    logIn(account);

    // In either state nothing may be set aside or announced. The newer store must keep its version
    // number, while the one of zero length must have received its tables.
    QVERIFY(keptFiles(folder, store).isEmpty());
    QCOMPARE(notices().size(), 0);
    if (state == QLatin1String("newer version"))
        QCOMPARE(run(path, {QStringLiteral("PRAGMA user_version")}), QStringList {later});
    else
        QVERIFY(!run(path, {QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'")})
                     .isEmpty());
}

void DamagedStoreTest::dataFoldersOfEarlierVersionsAreClosedAtStartAndLogin()
{
    const QString account = QStringLiteral("open_shop");
    logIn(account);
    const QString folder = folderOf(account);
    const QString nested = folder + QStringLiteral("/DownloadFile");
    QVERIFY(QDir().mkpath(nested));
    const QString outside = TestSupport::home() + QStringLiteral("/elsewhere.txt");
    QVERIFY(write(outside, "x"));
    // The mode is set outright so that the umask does not decide it; closed() later expects
    // exactly this value.
    QVERIFY(::chmod(QFile::encodeName(outside).constData(), 0644) == 0);
    // QFile::link() fails if the name is taken, so a leftover link goes first.
    QFile::remove(folder + QStringLiteral("/link.txt"));
    QVERIFY(QFile::link(outside, folder + QStringLiteral("/link.txt")));
    QVERIFY(write(nested + QStringLiteral("/template.xls"), "t"));

    // As an earlier version left them: readable to every user.
    const QStringList folders {AppPaths::productDir(), AppPaths::userDataBaseDir(), folder, nested};
    const QStringList files {AppPaths::productDir() + QStringLiteral("/user.db"),
                             folder + QStringLiteral("/trans.db"),
                             folder + QStringLiteral("/commidity.db"),
                             nested + QStringLiteral("/template.xls")};
    // A failed QVERIFY inside a lambda leaves only the lambda; the failure is recorded and the
    // test goes on.
    const auto openAll = [&] {
        for (const QString &path : folders)
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0755) == 0);
        for (const QString &path : files)
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    };
    // Folders must be 0700 and files 0600. The message prints the mode found in octal, to be read
    // like the constants.
    const auto closed = [&](const char *when) {
        for (const QString &path : folders)
            QVERIFY2(
                modeOf(path) == 0700,
                qPrintable(QStringLiteral("%1: %2 is %3").arg(when, path).arg(modeOf(path), 0, 8)));
        for (const QString &path : files)
            QVERIFY2(
                modeOf(path) == 0600,
                qPrintable(QStringLiteral("%1: %2 is %3").arg(when, path).arg(modeOf(path), 0, 8)));
        // A link is not followed out of the folder.
        QCOMPARE(modeOf(outside), 0644);
    };

    openAll();
    logIn(account);
    closed("at login");

    // The login has just closed everything, so the modes are opened again; otherwise the check
    // after the start would pass on the login's work. The account's folder is in the list too, so
    // a start must reach existing accounts.
    openAll();
    // The start of the program.
    DatabaseAccesss::destroy();
    DatabaseAccesss::instance();
    closed("at start");
    QFile::remove(folder + QStringLiteral("/link.txt"));
}

TORAVI_TEST_CLASS(DamagedStoreTest)
#include "DamagedStoreTest.moc"
