/*
 * Prepares the shared state a page test needs and tidies up after it. A case begins with
 * freshStore, may replace the store through useOrders, and ends with closeLeftovers, because the
 * server, the user data and the window registry are singletons that outlive a case.
 */
#include "TradePageFixture.h"

#include "ApiServerFixture.h"
#include "app/CommonData.h"
#include "services/WindowManager.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "widgets/QCusToolTip.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace TradePageFixture {

void freshStore(const QString &supplierType)
{
    TestSupport::clearToast();
    ApiServerFixture &server = ApiServerFixture::get();
    server.resetStore();
    // The user data is read, changed in one field and written back, so the other fields keep their
    // values.
    userinfo_t user = CommonData::getInstance()->getUserInfo();
    user.supplierType = supplierType;
    CommonData::getInstance()->setUserInfo(user);
}

QString at(qint64 secondsFromNow)
{
    return QDateTime::currentDateTime()
        .addSecs(secondsFromNow)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString useOrders(const QVector<OrderFixture::Order> &orders, const QString &runEnd)
{
    TestSupport::clearToast();
    static int counter = 0;
    ApiServerFixture::get().market.clearRequests();
    // The counter gives each call its own file, so no call writes over an earlier store.
    const QString path = TestSupport::home() + QStringLiteral("/page/trans-%1.db").arg(++counter);
    OrderFixture::write(path, orders);
    // An empty runEnd leaves the store without a finished run.
    if (!runEnd.isEmpty()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("pageFixtureRun"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        query.prepare(QStringLiteral(
            "INSERT INTO updateRecordInfo (account, upddateType, startTime, endTime, "
            "settingTime, isFinished, pageNo, pageSize) VALUES (?, 0, ?, ?, ?, 1, 1, 50);"));
        // The order follows the placeholders; runEnd fills both endTime and settingTime.
        for (const QString &value :
             {ApiServerFixture::account(), QStringLiteral("2026-01-01 00:00:00"), runEnd, runEnd})
            query.addBindValue(value);
        query.exec();
        db.close();
    }
    // Runs after the block has destroyed the handle and query; without a run there is nothing to
    // remove.
    QSqlDatabase::removeDatabase(QStringLiteral("pageFixtureRun"));
    OrderFixture::use(path);
    return path;
}

QString toastText()
{
    return TestSupport::shownToastText();
}

void hideToast()
{
    TestSupport::clearToast();
}

void closeLeftovers()
{
    // A page opened on a recent run starts an update that outlives the page: its sections and
    // its end would reach the next case.
    if (!TestSupport::waitUntil([] { return TransactioApi::getInstance()->runsQuiet(); }, 30000))
        qWarning("closeLeftovers: an order update is still running");
    if (QWidget *overlay = WindowManager::getInstance()->findWindowName(
            QStringLiteral("TradeManagerFullDownloadWindow")))
        delete overlay;
    hideToast();
    QApplication::processEvents();
}

} // namespace TradePageFixture
