/*
 * Runs the goods API against a fake shop server and gives tests the means to wait for, record and
 * inspect what it does. The first request for the market starts the server and hands its address
 * to the program, and login then happens once per process on top of that. Between cases, reset()
 * waits for a running download to end before it empties tables and scripts. Recorders collect
 * signals into lists which the wait helpers poll, while a separate SQLite connection reads the
 * store's file to show what was really written.
 */
#ifndef GOODSROADFIXTURE_H
#define GOODSROADFIXTURE_H

#include "FakeMarket.h"
#include "GoodsData.h"
#include "GoodsRoutes.h"
#include "LoginRoutes.h"
#include "app/CommonData.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/DownloadMainProductList.h"
#include "commodity/data/goodsApi.h"
#include "login/LogDataProc.h"
#include "net/NetWorkProc.h"
#include "tests/support/TestSupport.h"

#include <QTimer>

#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>

// What goodsApi reported, collected on the test thread (its signals leave the logic thread).
class GoodsRecorder : public QObject
{
public:
    struct Result
    {
        int op;
        int err;
        QJsonObject obj;
        int param;
    };
    struct Finish
    {
        QStringList codes;
        QString time;
        int status;
        int type;
    };

    // Each connection names the recorder as its context, so a signal from another thread is queued
    // to the recorder's own thread and the lists need no lock. The recorder therefore has to be
    // created on the thread that reads it, and that thread must run its event loop for anything to
    // arrive.
    explicit GoodsRecorder(goodsApi *api)
    {
        connect(api, &goodsApi::dataReady, this, [this](int op, int err, QJsonObject obj, int p) {
            results.append({op, err, obj, p});
        });
        connect(api,
                &goodsApi::mainProductListFinshed,
                this,
                [this](QStringList codes, QString time, int status, int type) {
                    finishes.append({codes, time, status, type});
                });
        // The text argument of the signal is dropped; an entry keeps three numbers.
        connect(
            api, &goodsApi::operationRunFlag, this, [this](int op, QString, int start, int fin) {
                runFlags.append({op, start, fin});
            });
        connect(api, &goodsApi::fullDownloadRequired, this, [this] { ++fullDownloadQuestions; });
        connect(api, &goodsApi::clearData, this, [this] { ++clears; });
        connect(api, &goodsApi::dataOverLimit, this, [this](int limit) { overLimits << limit; });
        connect(api, &goodsApi::downloadStopped, this, [this](int reason) { stops << reason; });
    }

    // Empties what has arrived so far. A signal still queued in the event loop is appended
    // afterwards, so clear once the API is idle.
    void clear()
    {
        results.clear();
        finishes.clear();
        runFlags.clear();
        fullDownloadQuestions = 0;
        clears = 0;
        overLimits.clear();
        stops.clear();
    }

    QList<Result> resultsOf(int op) const
    {
        QList<Result> found;
        for (const Result &result : results) {
            if (result.op == op)
                found << result;
        }
        return found;
    }

    // Counts from the last clear() and is content with more than count results. A test that needs
    // an exact number has to check the size itself.
    bool waitResult(int op, int count = 1, int timeoutMs = 10000)
    {
        return TestSupport::waitUntil([&] { return resultsOf(op).size() >= count; }, timeoutMs);
    }

    // A finish counts whatever its status, so a true return does not yet mean that the download
    // succeeded.
    bool waitFinish(int count = 1, int timeoutMs = 60000)
    {
        return TestSupport::waitUntil([&] { return finishes.size() >= count; }, timeoutMs);
    }

    QList<Result> results;
    QList<Finish> finishes;
    QList<QList<int>> runFlags; // op, start flag, finish flag
    int fullDownloadQuestions = 0;
    int clears = 0;
    QList<int> overLimits;
    QList<int> stops; // downloadStopped reasons
};

// The paths of the replies the HTTP client finished while it lives. The client's own handler
// was connected first: a listed reply has already been handed to whoever asked for it.
class ReplyWatch : public QObject
{
public:
    ReplyWatch()
    {
        // The path is copied out at once and the reply pointer is not kept, so a reply deleted
        // later leaves nothing dangling in the list.
        connect(NetWorkProc::getInstance()->manager(),
                &QNetworkAccessManager::finished,
                this,
                [this](QNetworkReply *reply) { m_paths << reply->url().path(); });
    }
    // The path must match exactly and without a query string, which QUrl::path() leaves out. A
    // path listed earlier satisfies the wait at once; call clear() first to wait for a new one.
    bool waitFor(const QString &path, int timeoutMs = 10000)
    {
        return TestSupport::waitUntil([&] { return m_paths.contains(path); }, timeoutMs);
    }
    void clear() { m_paths.clear(); }

private:
    QStringList m_paths;
};

// Every debug line of every thread while it lives.
class GoodsLogCapture
{
public:
    // The lock is held until the previous handler is stored, so a line logged meanwhile by another
    // thread waits and lands in the emptied list. Captured lines are not passed on to the previous
    // handler.
    GoodsLogCapture()
    {
        QMutexLocker locker(&mutex());
        lines().clear();
        m_previous = qInstallMessageHandler(&GoodsLogCapture::handle);
    }
    ~GoodsLogCapture() { qInstallMessageHandler(m_previous); }
    // Static, as the lines outlive the capture: they can be read after it ends, until the next
    // capture empties them.
    static QString text()
    {
        QMutexLocker locker(&mutex());
        return lines().join(QLatin1Char('\n'));
    }

private:
    // Qt takes a plain function as message handler, which has no object to reach, so the lock and
    // the lines are static.
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        QMutexLocker locker(&mutex());
        lines() << message;
    }
    QtMessageHandler m_previous = nullptr;
};

// The demo account logged in against a fake shop of a few thousand goods, with the goods API
// and the goods store of that account.
class GoodsRoad
{
public:
    static constexpr int GoodsCount = 2610; // 131 pages of 20, the last one short

    static FakeMarket &market()
    {
        // The order matters: the address is read after the server has started, and the variable is
        // set before setBasePath() runs. The market is never deleted and lives as long as the
        // process.
        static FakeMarket *const fake = [] {
            auto *created = new FakeMarket;
            created->setShopSize(GoodsCount, 20);
            created->start();
            qputenv("TORAVI_SERVER_OVERRIDE", created->baseUrl().toLatin1());
            CommonData::getInstance()->setBasePath();
            return created;
        }();
        return *fake;
    }

    // Logs the demo account in once per process; false when the login road failed.
    static bool loggedIn()
    {
        // The static keeps a failure as well as a success: after a failed login, later calls
        // return false at once without a new try.
        static const bool done = [] {
            FakeMarket &fake = market();
            NetWorkProc::getInstance()->setLogFlag(false);
            // The version query is not part of these tests.
            fake.setAlwaysReply(FakeMarket::routerPath(LoginRoutes::versionMethod),
                                FakeReply::httpStatus(404));
            QWidget window;
            auto *proc = new LogDataProc(&window);
            // Attached before the first request goes out, so no hint is missed.
            QSignalSpy hints(proc, &LogDataProc::msgHint);
            proc->getPublickey();
            // The key arrives asynchronously, and the login request is sent only once it is there.
            if (!TestSupport::waitUntil([proc] { return !proc->publicKey().isEmpty(); }, 10000))
                return false;
            proc->uiRequest(1,
                            {fake.demoAccount(),
                             fake.demoPassword(),
                             QString(),
                             QStringLiteral("0"),
                             QStringLiteral("0")});
            const bool ok = TestSupport::waitUntil(
                [&hints] {
                    // The spy keeps all hints so far; other codes are passed over until 17 turns
                    // up or the time runs out.
                    for (const QList<QVariant> &hint : hints) {
                        if (hint.at(0).toInt() == 17)
                            return true;
                    }
                    return false;
                },
                15000);
            fake.clearScriptedReplies();
            return ok;
        }();
        return done;
    }

    static goodsApi *api() { return goodsApi::getInstance(); }
    static DownloadMainProductList *downloader() { return api()->listDownloader(); }

    static QString dbPath() { return CommonData::getInstance()->getCurUserDir() + "/commidity.db"; }

    // Runs one statement on a connection of the test's own.
    static QList<QVariantList> query(const QString &statement,
                                     const QVariantList &values = QVariantList())
    {
        // Stays empty when opening or running fails, just as when the statement yields no rows.
        QList<QVariantList> rows;
        {
            // The inner block ends the query and the database handle before removeDatabase(),
            // which needs a connection that nobody holds any more.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("goodsRoadReader"));
            db.setDatabaseName(dbPath());
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare(statement);
                for (const QVariant &value : values)
                    q.addBindValue(value);
                if (q.exec()) {
                    while (q.next()) {
                        QVariantList row;
                        for (int i = 0; i < q.record().count(); ++i)
                            row << q.value(i);
                        rows << row;
                    }
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("goodsRoadReader"));
        return rows;
    }
    static int count(const QString &statement, const QVariantList &values = QVariantList())
    {
        // Tells a statement without a row, such as a failed one, from a real count of 0 by
        // returning -1.
        const QList<QVariantList> rows = query(statement, values);
        return rows.isEmpty() ? -1 : rows.first().value(0).toInt();
    }

    // No goods, no download records, no scripts, no requests, no download running.
    static bool reset()
    {
        // Deleting under a running download would let it write new rows behind the reset, so a
        // download that does not end in time makes it give up with nothing touched.
        if (!TestSupport::waitUntil([] { return !api()->getDownloadStatus(); }, 30000))
            return false;
        // SQL cannot bind a table name as a value, hence the joined text.
        for (const char *table :
             {"mainProductInfo", "mainProductInfoModify", "childProductInfo", "updateRecordInfo"})
            query(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        FakeMarket &fake = market();
        fake.goods().clearScripts();
        fake.goods().resetGoods();
        fake.clearScriptedReplies();
        fake.clearRequests();
        api()->setLoaddownFlag(goodsApi::OpDownload, true);
        return true;
    }

    // The page numbers of the list requests received, in order.
    static QList<int> requestedPages()
    {
        // A page asked for twice is listed twice, which is how a test sees a repeated request.
        QList<int> pages;
        for (const FakeRequest &request : market().requestsTo(GoodsRoutes::listPath)) {
            if (request.hasQuery(QStringLiteral("pageNo")))
                pages << request.queryValue(QStringLiteral("pageNo")).toInt();
        }
        return pages;
    }

    static QStringList storedCodes()
    {
        // Sorted by code, whereas shopCodes() keeps the shop's order; comparing the two lists
        // needs a shop whose goods are already in code order.
        QStringList codes;
        for (const QVariantList &row :
             query(QStringLiteral("SELECT productCode FROM mainProductInfo ORDER BY productCode")))
            codes << row.value(0).toString();
        return codes;
    }

    static QStringList shopCodes(int first = 0, int count = -1)
    {
        QStringList codes;
        const GoodsData goods = market().goods().goods();
        // A negative count means up to the last product. shopCodes(4, 1) ends at min(2610, 5) = 5
        // and so gives the one code at index 4; a start past the end gives an empty list.
        const int end
            = count < 0 ? goods.products().size() : qMin(goods.products().size(), first + count);
        for (int i = first; i < end; ++i)
            codes << goods.products().at(i).value(QStringLiteral("productCode")).toString();
        return codes;
    }

    // The newest download record: isFinished, pageNo, pageSize, upddateType, startTime, endTime.
    static QVariantList newestRecord()
    {
        const QList<QVariantList> rows
            = query(QStringLiteral("SELECT isFinished, pageNo, pageSize, upddateType, startTime, "
                                   "endTime FROM updateRecordInfo ORDER BY id DESC LIMIT 1"));
        // Gives an empty list when there is no record, so check the size before using at().
        return rows.value(0);
    }
};

#endif // GOODSROADFIXTURE_H
