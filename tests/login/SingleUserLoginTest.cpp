/*
 * Checks the single-login guard against real second processes, which the tests steer through stdin
 * and stdout. One half writes login rows to the database and asks whether an account is taken and
 * whether its row names this machine. The other half works on the shared memory segment in which a
 * copy leaves its account for the others to read. The guard, the database and the segment outlive
 * each test, so a test that gets a segment created lets go of it before it ends.
 */
#include "login/SingleUserLogin.h"
#include "app/RtSystemInfo.h"
#include "login/DatabaseAccesss.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSharedMemory>
#include <QStandardPaths>

#include <memory>

namespace {

// Must equal the key the guard itself uses, because the tests attach to its segment directly.
const char kKey[] = "login_control";

// Another copy of the program (its name contains the program's), with a HOME of its own.
std::unique_ptr<QProcess> startProbe(const QStringList &arguments)
{
    // start() returns before the program runs; callers read its first line to know that it got
    // there.
    auto probe = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = TestSupport::home() + QStringLiteral("/probe-home");
    QDir().mkpath(home);
    environment.insert(QStringLiteral("HOME"), home);
    probe->setProcessEnvironment(environment);
    probe->start(TestSupport::binDir() + QStringLiteral("/ToraviAssistGuardProbe"), arguments);
    return probe;
}

// Gives an empty string after ten silent seconds, so a probe that hangs fails the comparison and
// not the whole run. Buffered output is checked first because waitForReadyRead() only reports new
// data.
QString firstLine(QProcess &process)
{
    if (!process.canReadLine() && !process.waitForReadyRead(10000))
        return QString();
    return QString::fromUtf8(process.readLine()).trimmed();
}

// End of input is the signal to leave: the probe's read loop stops there, and so does cat. kill()
// is for a process that ignores it.
void stop(QProcess &process)
{
    process.closeWriteChannel();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
}

void recordLogin(const QString &account, int pid, const QString &address)
{
    UserinfoStr record;
    record.username = account;
    record.autolog = 2;
    // The guard judges a row by this pid, so it has to belong to the process that plays the
    // holder.
    record.pid = pid;
    record.macaddr = QStringList {address};
    DatabaseAccesss::instance()->update_userinfo(record, 1);
}

} // namespace

// Qt Test runs the slots in the order declared here, and the last one expects that no segment is
// left.
class SingleUserLoginTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void accountHeldByAnotherCopy_data();
    void accountHeldByAnotherCopy();
    void machineIsRecognisedByItsAddress();
    void segmentHoldsTheAccountForOtherCopies();
    void creationWhileAnotherCopyHoldsTheSegmentIsBounded();
    void readingWithoutASegmentFails();
};

void SingleUserLoginTest::initTestCase()
{
    // A segment left by a copy that died would make every creation fail.
    QSharedMemory stale {QLatin1String(kKey)};
    // On Unix a segment goes away when its last user detaches, so attaching and letting go removes
    // the leftover.
    if (stale.attach())
        stale.detach();
    DatabaseAccesss::instance()->clear_sqlite_table(QStringLiteral("loginfo"));
}

// Only a living process that counts as a copy of the program blocks the account; a row that names
// this process or a foreign one does not.
void SingleUserLoginTest::accountHeldByAnotherCopy_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("no row") << "none" << false;
    QTest::newRow("logged out") << "logout" << false;
    QTest::newRow("this process") << "self" << false;
    QTest::newRow("another program") << "other" << false;
    QTest::newRow("another copy") << "copy" << true;
}

void SingleUserLoginTest::accountHeldByAnotherCopy()
{
    QFETCH(QString, holder);
    QFETCH(bool, loggedIn);
    const QString account = QStringLiteral("guarded_") + holder;
    std::unique_ptr<QProcess> process;
    if (holder == QLatin1String("copy")) {
        process = startProbe({QStringLiteral("wait")});
        // By the time it says ready, the pid belongs to the running probe.
        QCOMPARE(firstLine(*process), QStringLiteral("ready"));
    } else if (holder == QLatin1String("other")) {
        process = std::make_unique<QProcess>();
        // With its input left open cat keeps running, which gives a living pid under a foreign
        // name.
        process->start(QStandardPaths::findExecutable(QStringLiteral("cat")), QStringList());
        QVERIFY(process->waitForStarted());
    }
    if (process)
        recordLogin(account, int(process->processId()), QStringLiteral("77:77:77:77:77:77"));
    else if (holder == QLatin1String("self"))
        recordLogin(account, int(QCoreApplication::applicationPid()), QString());
    else if (holder == QLatin1String("logout")) {
        // The login comes first so that the logout has a row to close; "no row" covers an account
        // never seen.
        recordLogin(account, int(QCoreApplication::applicationPid()), QString());
        UserinfoStr logout;
        logout.username = account;
        DatabaseAccesss::instance()->update_userinfo(logout, 0);
    }

    QCOMPARE(SingleUserLogin::instance()->isUserLogin(0, account), loggedIn);
    if (process)
        stop(*process);
    // Once that copy has ended, the account is free again although its row still names it.
    QVERIFY(!SingleUserLogin::instance()->isUserLogin(0, account));
}

void SingleUserLoginTest::machineIsRecognisedByItsAddress()
{
    const QStringList mine = RtSystemInfo::get_local_mac();
    QVERIFY(!mine.isEmpty());
    // Pid -1 stands for no process, so the two rows differ only in their address.
    recordLogin(QStringLiteral("here"), -1, mine.first());
    recordLogin(QStringLiteral("there"), -1, QStringLiteral("77:77:77:77:77:77"));
    SingleUserLogin *guard = SingleUserLogin::instance();
    // Called for its effect: check_machine() takes no account and answers for the one asked about
    // last.
    guard->isUserLogin(0, QStringLiteral("here"));
    QVERIFY(guard->check_machine());
    guard->isUserLogin(0, QStringLiteral("there"));
    QVERIFY(!guard->check_machine());
}

void SingleUserLoginTest::segmentHoldsTheAccountForOtherCopies()
{
    SingleUserLogin *guard = SingleUserLogin::instance();
    QVERIFY(guard->createSingleUserControl(QStringLiteral("ab")));
    {
        QSharedMemory segment {QLatin1String(kKey)};
        QVERIFY(segment.attach(QSharedMemory::ReadOnly));
        QCOMPARE(segment.size(), 10);
        const QByteArray bytes(static_cast<const char *>(segment.constData()), segment.size());
        // Four bytes of big-endian length, then UTF-16: "ab;" is three characters, so the length
        // is 6 and the segment 4 + 6 = 10 bytes.
        QCOMPARE(bytes, QByteArray::fromHex("0000000600610062003B"));
        segment.detach();
    }
    auto reader = startProbe({QStringLiteral("read")});
    QCOMPARE(firstLine(*reader), QStringLiteral("ab;"));
    stop(*reader);
    guard->detach();
}

void SingleUserLoginTest::creationWhileAnotherCopyHoldsTheSegmentIsBounded()
{
    auto holder = startProbe({QStringLiteral("hold"), QStringLiteral("xy")});
    QCOMPARE(firstLine(*holder), QStringLiteral("created"));

    SingleUserLogin *guard = SingleUserLogin::instance();
    QTimer *retry = guard->retryTimer();
    QVERIFY(!guard->createSingleUserControl(QStringLiteral("ab")));
    QCOMPARE(retry->interval(), 1000);
    // Fires the timer by hand to save a second's wait for each retry. Stopping it first means that
    // an active timer on the next pass was started again by the failed attempt.
    for (int i = 0; i < SingleUserLogin::kMaxCreateRetries; ++i) {
        QVERIFY2(retry->isActive(), qPrintable(QString::number(i)));
        retry->stop();
        QVERIFY(QMetaObject::invokeMethod(retry, "timeout"));
    }
    QVERIFY(!retry->isActive());

    // Giving up on creation does not stop the guard from reading the other copy's account.
    QVERIFY(guard->readSharedMemory());
    QCOMPARE(guard->segmentText(), QStringLiteral("xy;"));

    stop(*holder);
    // Exit code 0 shows that the holder left by itself and ran its detach(), which frees the key
    // for the creation below.
    QCOMPARE(holder->exitCode(), 0);
    QVERIFY(guard->createSingleUserControl(QStringLiteral("ab")));
    QVERIFY(!retry->isActive());
    guard->detach();
}

void SingleUserLoginTest::readingWithoutASegmentFails()
{
    // Has to precede the call; the test also fails if the message never comes.
    QTest::ignoreMessage(QtDebugMsg, "Unable to attach to shared memory segment");
    QVERIFY(!SingleUserLogin::instance()->readSharedMemory());
}

TORAVI_TEST_CLASS(SingleUserLoginTest)
#include "SingleUserLoginTest.moc"
