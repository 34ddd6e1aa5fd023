/*
 * Checks the record that carries the cookies and the proxy login to the courier, along its whole
 * way. encode and decode have to give back any text unchanged and refuse foreign or shortened
 * data; readFrom has to take the record from a pipe or a file without hanging; writeFile has to
 * keep it private on disk. The pipe tests play both ends in one thread, so they write before they
 * read.
 */
#include "telemetry/CrashHandover.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class CrashHandoverTest : public QObject
{
    Q_OBJECT
private slots:
    void recordKeepsAnyCookieValue();
    void proxyLoginTravelsWithTheCookies_data();
    void proxyLoginTravelsWithTheCookies();
    void onlyOurRecordIsTaken_data();
    void onlyOurRecordIsTaken();
    void readsAPipeUntilItsWriterCloses();
    void writerThatNeverClosesIsNotWaitedForLong();
    void readsAFileAndNothingFromADevice();
    void fileIsPrivateToItsOwner();
};

void CrashHandoverTest::recordKeepsAnyCookieValue()
{
    const QStringList values {QStringLiteral("TGT-1\nInjected: x"),
                              QStringLiteral("a;b=c %41"),
                              QString(),
                              QStringLiteral("昵 称")};
    const QByteArray record = CrashHandover::encode(values);
    // Four values give five line ends. The line break inside the first value must therefore be
    // encoded; written raw it would make a sixth and shift the values after it.
    QCOMPARE(record.count('\n'), 5);
    QStringList decoded;
    QVERIFY(CrashHandover::decode(record, &decoded));
    QCOMPARE(decoded, values);
}

void CrashHandoverTest::proxyLoginTravelsWithTheCookies_data()
{
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("no proxy of the merchant's") << false << QString() << QString();
    // Empty user and password with given set must stay different from no proxy at all, so the flag
    // travels by itself.
    QTest::newRow("a proxy without a password") << true << QString() << QString();
    // Holds the characters that could break the format: a colon, line breaks, and a "%0A" that
    // must come back as these three characters and not as a line break.
    QTest::newRow("any password") << true << QStringLiteral("店 user")
                                  << QStringLiteral("p:w\nproxy\n%0A;=");
}

// The courier hears the proxy's password with the cookies; a record without it (no proxy of the
// merchant's, or a program before this one) leaves the courier to its environment.
void CrashHandoverTest::proxyLoginTravelsWithTheCookies()
{
    QFETCH(bool, given);
    QFETCH(QString, user);
    QFETCH(QString, password);
    const QStringList cookies {"TGT-1", "auth", "", "nick"};
    CrashHandover::ProxyLogin sent;
    sent.given = given;
    sent.user = user;
    sent.password = password;
    const QByteArray record = CrashHandover::encode(cookies, sent);
    QStringList decoded;
    CrashHandover::ProxyLogin received;
    // Starts as the opposite of the expected value, so decode has to set the flag in both cases.
    received.given = !given;
    QVERIFY(CrashHandover::decode(record, &decoded, &received));
    QCOMPARE(decoded, cookies);
    QCOMPARE(received.given, given);
    QCOMPARE(received.user, user);
    QCOMPARE(received.password, password);
    // Read by the cookies alone, as before.
    QVERIFY(CrashHandover::decode(record, &decoded));
    QCOMPARE(decoded, cookies);
}

void CrashHandoverTest::onlyOurRecordIsTaken_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("other text") << QByteArray("kvrTGC=x\na\nb\nc\nd\n");
    QTest::newRow("cut short") << CrashHandover::encode({"a", "b", "c", "d"}).left(35);
}

void CrashHandoverTest::onlyOurRecordIsTaken()
{
    QFETCH(QByteArray, data);
    // Filled beforehand to show that a refused record leaves the caller's list as it was.
    QStringList values {QStringLiteral("kept")};
    QVERIFY(!CrashHandover::decode(data, &values));
    QCOMPARE(values, QStringList {QStringLiteral("kept")});
}

void CrashHandoverTest::readsAPipeUntilItsWriterCloses()
{
    int fds[2];
    QCOMPARE(::pipe(fds), 0);
    const QByteArray record = CrashHandover::encode({"a", "b", "c", "d"});
    // The record is small enough for the pipe's buffer, so this write returns although nobody
    // reads yet.
    QCOMPARE(::write(fds[1], record.constData(), size_t(record.size())), ssize_t(record.size()));
    ::close(fds[1]);
    // The write end is already closed, so the read ends at the end of the data and does not use up
    // its limit of 10000.
    QCOMPARE(CrashHandover::readFrom(fds[0], 10000), record);
    ::close(fds[0]);
}

void CrashHandoverTest::writerThatNeverClosesIsNotWaitedForLong()
{
    int fds[2];
    QCOMPARE(::pipe(fds), 0);
    QCOMPARE(::write(fds[1], "part", 4), ssize_t(4));
    QElapsedTimer clock;
    clock.start();
    // The write end stays open and no end of data comes: the limit of 200 has to end the read, and
    // the four bytes received so far are still returned. The 5000 below leaves room for a slow
    // machine.
    QCOMPARE(CrashHandover::readFrom(fds[0], 200), QByteArray("part"));
    QVERIFY(clock.elapsed() < 5000);
    ::close(fds[0]);
    ::close(fds[1]);
}

void CrashHandoverTest::readsAFileAndNothingFromADevice()
{
    const QString path = TestSupport::home() + QStringLiteral("/handover.bin");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("record");
    file.close();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    // A regular file has its data ready, so even a limit of 0 gives the whole content.
    QCOMPARE(CrashHandover::readFrom(fd, 0), QByteArray("record"));
    ::close(fd);
    const int null = ::open("/dev/null", O_RDONLY);
    QCOMPARE(CrashHandover::readFrom(null, 1000), QByteArray());
    ::close(null);
}

void CrashHandoverTest::fileIsPrivateToItsOwner()
{
    QString error;
    const QString path = CrashHandover::writeFile("secret", &error);
    QVERIFY2(!path.isEmpty(), qPrintable(error));
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 0777), 0600);
    QCOMPARE(::stat(QFile::encodeName(CrashHandover::handoverDir()).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 0777), 0700);
    QCOMPARE(TestSupport::readFile(path), QStringLiteral("secret"));
    QFile::remove(path);

    // A folder opened to others is closed again before it is used.
    ::chmod(QFile::encodeName(CrashHandover::handoverDir()).constData(), 0777);
    const QString again = CrashHandover::writeFile("x");
    QCOMPARE(::stat(QFile::encodeName(CrashHandover::handoverDir()).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 0777), 0700);
    QFile::remove(again);

    // A link in its place is refused: the cookies never land in a folder of someone else.
    const QString dir = CrashHandover::handoverDir();
    // The real folder has to go first, as the link takes its name.
    QDir(dir).removeRecursively();
    const QString elsewhere = TestSupport::home() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    QVERIFY(QFile::link(elsewhere, dir));
    QVERIFY(CrashHandover::writeFile("x").isEmpty());
    // An empty result alone would not show that nothing was written through the link, so the
    // target folder is looked at too.
    QCOMPARE(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden).size(), 0);
    // This removes the link itself, not its target; left in place it would make later calls of
    // writeFile fail.
    QFile::remove(dir);
}

TORAVI_TEST_CLASS(CrashHandoverTest)
#include "CrashHandoverTest.moc"
