#include "ApiServerFixture.h"
#include "OrderFixture.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "login/DatabaseAccesss.h"
#include "net/NetWorkProc.h"
#include "tests/support/TestSupport.h"
#include "trade/data/StoreTransData.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/TransactionAcess.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QThread>

namespace {
const char kConnection[] = "apiServerFixtureDb";

void runOn(QObject *context, const std::function<void()> &work)
{
    if (context->thread() == QThread::currentThread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(context, work, Qt::BlockingQueuedConnection);
}
} // namespace

ApiServerFixture &ApiServerFixture::get()
{
    static ApiServerFixture fixture;
    return fixture;
}

ApiServerFixture::ApiServerFixture()
{
    // Three pages of 50, days apart, with 2 or 3 lines each.
    market.setShopSize(20, 130);
    market.start();
    qputenv("TORAVI_SERVER_OVERRIDE", market.baseUrl().toLatin1());
    CommonData::getInstance()->setBasePath();
    NetWorkProc::getInstance()->setLogFlag(true);
    userinfo_t user;
    user.userName = account();
    user.custNum = QStringLiteral("70000001");
    CommonData::getInstance()->setUserInfo(user);
    TransactioApi::getInstance();
}

QString ApiServerFixture::account()
{
    return QStringLiteral("orders_demo");
}

QMap<QString, QString> ApiServerFixture::addressSaveParams()
{
    QMap<QString, QString> save;
    for (const char *key : {"provinceName",
                            "cityName",
                            "districtName",
                            "detailAddress",
                            "provinceCode",
                            "cityCode",
                            "districtCode",
                            "zipCode",
                            "phoneNum",
                            "mobNum",
                            "customerName",
                            "townName",
                            "townCode"})
        save.insert(QLatin1String(key), QStringLiteral("1"));
    save.insert(QStringLiteral("orderCode"), QStringLiteral("A1"));
    return save;
}

TransactioApi *ApiServerFixture::api() const
{
    return TransactioApi::getInstance();
}

StoreTransData *ApiServerFixture::writer() const
{
    return TransactionAcess::getInstance()->getStoreTransDataObj();
}

QString ApiServerFixture::dbPath() const
{
    return CommonData::getInstance()->getCurUserDir() + QStringLiteral("/trans.db");
}

QSqlDatabase ApiServerFixture::db() const
{
    QSqlDatabase db = QSqlDatabase::contains(QLatin1String(kConnection))
        ? QSqlDatabase::database(QLatin1String(kConnection), false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnection));
    if (db.databaseName() != dbPath()) {
        db.close();
        db.setDatabaseName(dbPath());
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    if (!db.isOpen())
        db.open();
    return db;
}

bool ApiServerFixture::exec(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query(db());
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

int ApiServerFixture::count(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query(db());
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toInt();
}

QStringList ApiServerFixture::column(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query(db());
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    QStringList result;
    if (!query.exec())
        return result;
    while (query.next())
        result.append(query.value(0).toString());
    return result;
}

void ApiServerFixture::resetStore()
{
    // A run of the case before announces its end a second late: caught by this case, it would
    // pass for one of its own.
    if (!TestSupport::waitUntil([] { return TransactioApi::getInstance()->runsQuiet(); }, 30000))
        qWarning("resetStore: an order run of an earlier case is still going");
    // Other test classes point the store at files of their own.
    OrderFixture::use(dbPath());
    for (const char *table :
         {"settingsInfo", "updateRecordInfo", "basicOrderInfo", "detailOrderInfo"})
        exec(QStringLiteral("DELETE FROM %1;").arg(QLatin1String(table)));
    market.clearScriptedReplies();
    market.clearRequests();
    market.orders().reset();
    TransactioApi::getInstance()->closeDownloadSwitch(false);
}

void ApiServerFixture::addFinishedRun(const QString &endTime, const QString &settingTime)
{
    const QString setting = settingTime.isEmpty()
        ? QDateTime::currentDateTime().addDays(-1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
        : settingTime;
    exec(QStringLiteral(
             "INSERT INTO updateRecordInfo (account, upddateType, startTime, endTime, "
             "settingTime, isFinished, pageNo, pageSize) VALUES (?, 0, ?, ?, ?, 1, 1, 50);"),
         {account(), QStringLiteral("2026-01-01 00:00:00"), endTime, setting});
}

void ApiServerFixture::onLogic(const std::function<void()> &work)
{
    runOn(TransactioApi::getInstance(), work);
}

void ApiServerFixture::onWriter(const std::function<void()> &work)
{
    runOn(TransactionAcess::getInstance()->getStoreTransDataObj(), work);
}
