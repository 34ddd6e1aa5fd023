#include "OrderFixture.h"

#include "tests/support/TestSupport.h"
#include "trade/data/StoreTransData.h"
#include "trade/data/TransactionAcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

// Where the reader's connections live, and how the store is set up: a thread that reads gets a
// connection for as long as it runs, and pointing the store at a file never makes the GUI thread
// wait for the database thread.
class ReaderConnectionTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void aWorkerThreadsConnectionEndsWithTheThread();
    void settingTheStoreLeavesTheGuiThreadFree();
    void readyTellsWhetherTheWriterOpenedTheFile_data();
    void readyTellsWhetherTheWriterOpenedTheFile();
    void onlyTheLatestSetUpIsAnnounced();
    void keptStatementsFollowTheStoreToItsNextFile();

private:
    QString m_path;
};

namespace {

// Whether this process holds the file open, by its descriptors.
bool heldOpen(const QString &path)
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd :
         fds.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == wanted)
            return true;
    }
    return false;
}

QStringList pageCodes()
{
    tranQueryCondition condition;
    condition.rowCount = 5;
    QVector<basicOrderInfo> rows;
    TransactionAcess::getInstance()->queryOrderInfo(condition, rows);
    QStringList codes;
    for (const basicOrderInfo &row : qAsConst(rows))
        codes.append(row.orderCode);
    return codes;
}

QSet<QString> connections()
{
    const QStringList names = QSqlDatabase::connectionNames();
    return QSet<QString>(names.begin(), names.end());
}

} // namespace

void ReaderConnectionTest::initTestCase()
{
    m_path = OrderFixture::useStandard();
}

void ReaderConnectionTest::cleanup()
{
    OrderFixture::use(m_path);
}

void ReaderConnectionTest::aWorkerThreadsConnectionEndsWithTheThread()
{
    const QSet<QString> before = connections();
    // Two threads one after the other (the second may well get the first one's address).
    for (int round = 0; round < 2; ++round) {
        int result = -2;
        QSet<QString> during;
        // The order API reads its settings so, from the logic thread.
        std::unique_ptr<QThread> worker(QThread::create([&] {
            transUpdateConf conf;
            result = TransactionAcess::getInstance()->readOrWriteConf(conf, false);
            during = connections();
        }));
        worker->start();
        QVERIFY(worker->wait(10000));
        QCOMPARE(result, 0);
        QCOMPARE(during.size(), before.size() + 1);
        QCOMPARE(connections(), before);
    }
}

void ReaderConnectionTest::settingTheStoreLeavesTheGuiThreadFree()
{
    TransactionAcess *access = TransactionAcess::getInstance();
    StoreTransData *writer = access->getStoreTransDataObj();
    QVERIFY(writer);
    // The database thread is busy until an event of the GUI thread lets it go.
    auto entered = std::make_shared<QSemaphore>();
    auto release = std::make_shared<QSemaphore>();
    auto waitedOut = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::invokeMethod(
        writer,
        [entered, release, waitedOut] {
            entered->release();
            waitedOut->store(!release->tryAcquire(1, 10000));
        },
        Qt::QueuedConnection);
    QVERIFY(entered->tryAcquire(1, 10000));
    QTimer::singleShot(0, this, [release] { release->release(); });

    QSignalSpy ready(access, &TransactionAcess::storeReady);
    QCOMPARE(access->setDB(m_path), 0);
    QVERIFY(ready.wait(30000));
    QVERIFY2(!waitedOut->load(), "setDB waited for the busy database thread");
    QCOMPARE(ready.takeFirst(), (QVariantList {m_path, 0}));
}

// Page reads keep their statements prepared; pointing the store at another file must neither
// read the old one through them nor leave it open.
void ReaderConnectionTest::keptStatementsFollowTheStoreToItsNextFile()
{
    QCOMPARE(pageCodes().value(0), OrderFixture::code(1));
    QVERIFY(heldOpen(m_path));
    OrderFixture::Order other;
    other.code = QStringLiteral("OTHER1");
    other.username = QStringLiteral("other");
    other.lines = {OrderFixture::line(QStringLiteral("OTHER1-1"), QStringLiteral("别的商品"))};
    const QString next = TestSupport::home() + QStringLiteral("/orders/other.db");
    QVERIFY(OrderFixture::write(next, {other}));
    QVERIFY(OrderFixture::use(next));
    QCOMPARE(pageCodes(), QStringList {QStringLiteral("OTHER1")});
    QVERIFY2(!heldOpen(m_path), "the previous file is still open");
    QVERIFY(OrderFixture::use(m_path));
    QCOMPARE(pageCodes().value(0), OrderFixture::code(1));
}

void ReaderConnectionTest::readyTellsWhetherTheWriterOpenedTheFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("result");
    const QString text = TestSupport::home() + QStringLiteral("/orders/not-a-store.db");
    QFile file(text);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(4096, 'x'));
    QTest::newRow("order file") << m_path << 0;
    QTest::newRow("folder") << TestSupport::home() << -1;
    QTest::newRow("not a database") << text << -1;
}

void ReaderConnectionTest::readyTellsWhetherTheWriterOpenedTheFile()
{
    QFETCH(QString, path);
    QFETCH(int, result);
    QSignalSpy ready(TransactionAcess::getInstance(), &TransactionAcess::storeReady);
    TransactionAcess::getInstance()->setDB(path);
    QVERIFY(ready.wait(10000));
    QCOMPARE(ready.takeFirst(), (QVariantList {path, result}));
}

void ReaderConnectionTest::onlyTheLatestSetUpIsAnnounced()
{
    TransactionAcess *access = TransactionAcess::getInstance();
    QSignalSpy ready(access, &TransactionAcess::storeReady);
    access->setDB(TestSupport::home());
    access->setDB(m_path);
    QVERIFY(ready.wait(10000));
    // The first set-up's answer came before the second's and was dropped.
    QCOMPARE(ready.size(), 1);
    QCOMPARE(ready.takeFirst(), (QVariantList {m_path, 0}));
}

TORAVI_TEST_CLASS(ReaderConnectionTest)
#include "ReaderConnectionTest.moc"
