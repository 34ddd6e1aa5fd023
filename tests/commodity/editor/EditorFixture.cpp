/*
 * Prepares and reads back the local goods database and the fake shop for the editor tests. Local
 * reads and writes go through sql(), which opens a connection for one statement; the insert
 * helpers build a map of columns and pass it to insertRow, which adds the account and binds the
 * values. A test calls reset() first, so that rows, scripts and requests of the test before don't
 * reach it. The account name comes from the login state in CommonData, so the login has to precede
 * the inserts.
 */
#include "EditorFixture.h"

#include "GoodsData.h"
#include "LoginRoutes.h"
#include "tests/commodity/data/GoodsRoadFixture.h"

#include "app/CommonData.h"
#include "commodity/data/goodsApi.h"
#include "tests/support/TestSupport.h"
#include "widgets/QCusToolTip.h"

#include <QLabel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace EditorFixture {

FakeMarket &market()
{
    return GoodsRoad::market();
}

bool loggedIn()
{
    return GoodsRoad::loggedIn();
}

void reset()
{
    for (const char *table : {"mainProductInfo", "mainProductInfoModify", "childProductInfo"})
        sql(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    FakeMarket &fake = market();
    fake.goods().clearScripts();
    fake.goods().resetGoods();
    fake.editor().reset();
    fake.clearScriptedReplies();
    fake.clearRequests();
}

QString account()
{
    return CommonData::getInstance()->getUserInfo().userName;
}

QVector<QStringList> sql(const QString &statement, const QVariantList &values)
{
    QVector<QStringList> rows;
    {
        // removeDatabase() below may run only when no QSqlDatabase or QSqlQuery of this connection
        // is left. The inner block ends their lives first; without it Qt warns that the connection
        // is still in use.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("editorTests"));
        db.setDatabaseName(GoodsRoad::dbPath());
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(statement);
            for (const QVariant &value : values)
                q.addBindValue(value);
            // A failed statement logs a warning and gives no rows, which to the caller looks like
            // a SELECT that found nothing.
            if (q.exec()) {
                while (q.next()) {
                    QStringList row;
                    for (int i = 0; i < q.record().count(); ++i)
                        row << q.value(i).toString();
                    rows << row;
                }
            } else {
                qWarning() << "EditorFixture::sql" << q.lastError().text();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("editorTests"));
    return rows;
}

namespace {

// QMap iterates in key order and keys() has the same order, so names, marks and bound values line
// up: price and cmTitle become (account,cmTitle,price) VALUES (?,?,?). Table and column names go
// into the text, since SQL binds only values.
void insertRow(const QString &table, QMap<QString, QString> values)
{
    values.insert(QStringLiteral("account"), CommonData::getInstance()->getUserInfo().userName);
    QStringList marks;
    QVariantList bound;
    for (auto it = values.begin(); it != values.end(); ++it) {
        marks << QStringLiteral("?");
        bound << it.value();
    }
    sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, values.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        bound);
}

} // namespace

void insertProduct(const QString &code, const QMap<QString, QString> &columns)
{
    QMap<QString, QString> values {
        {QStringLiteral("productCode"), code},
        {QStringLiteral("supplierCode"), QStringLiteral("S1")},
        {QStringLiteral("createTime"), QStringLiteral("2026-11-01 08:00:00")},
        {QStringLiteral("cmTitle"), QStringLiteral("商品 ") + code},
        {QStringLiteral("isModified"), QStringLiteral("0")},
        {QStringLiteral("upLoadFail"), QStringLiteral("0")}};
    // Inserting an existing key replaces its value, so the caller's columns win over the defaults
    // above.
    for (auto it = columns.begin(); it != columns.end(); ++it)
        values.insert(it.key(), it.value());
    insertRow(QStringLiteral("mainProductInfo"), values);
}

void insertEditedProduct(const QString &code,
                         const QMap<QString, QString> &current,
                         const QMap<QString, QString> &before)
{
    QMap<QString, QString> now = current;
    // Set after the copy, so the mark is 1 whatever the caller passed.
    now.insert(QStringLiteral("isModified"), QStringLiteral("1"));
    insertProduct(code, now);
    // Without earlier values the product is marked as edited but has no pre-edit row.
    if (before.isEmpty())
        return;
    QMap<QString, QString> old = before;
    old.insert(QStringLiteral("productCode"), code);
    old.insert(QStringLiteral("supplierCode"), QStringLiteral("S1"));
    old.insert(QStringLiteral("createTime"), QStringLiteral("2026-11-01 08:00:00"));
    insertRow(QStringLiteral("mainProductInfoModify"), old);
}

void insertChild(const QString &productCode, const QMap<QString, QString> &columns)
{
    QMap<QString, QString> values {
        {QStringLiteral("subCmName"), QStringLiteral("子码")},
        {QStringLiteral("lastModifyTime"), QStringLiteral("2026-11-01 08:00:00")}};
    for (auto it = columns.begin(); it != columns.end(); ++it)
        values.insert(it.key(), it.value());
    // Put in after the caller's columns, so the argument wins here.
    values.insert(QStringLiteral("productCode"), productCode);
    insertRow(QStringLiteral("childProductInfo"), values);
}

void storeShopProduct(const QString &code)
{
    const QJsonObject detail = market().editor().madeDetail(code);
    insertProduct(
        code,
        {{QStringLiteral("cmTitle"), detail.value(QStringLiteral("cmTitle")).toString()},
         {QStringLiteral("lastModifyTime"),
          detail.value(QStringLiteral("lastModifyTime")).toString()},
         {QStringLiteral("cmmdtyType"), detail.value(QStringLiteral("cmmdtyType")).toString()}});
}

QString shopCode(bool withChildren, int skip)
{
    const GoodsData goods = market().goods().goods();
    for (const QJsonObject &product : goods.products()) {
        const QString code = product.value(QStringLiteral("productCode")).toString();
        // Passes over products of the other kind before skip is counted: skip 2 returns the third
        // match. With fewer than skip + 1 matches the result is an empty string.
        if (goods.children(code).isEmpty() == withChildren)
            continue;
        if (skip-- > 0)
            continue;
        return code;
    }
    return QString();
}

QString toastText()
{
    auto *label = QCusToolTip::getInstance()->findChild<QLabel *>(QStringLiteral("msgLabel"));
    return label ? label->text() : QString();
}

bool twoLaterChecksAnswered()
{
    // The second check is sent only after the first has answered. Any answer counts, whatever its
    // code; each may take 10 seconds.
    for (const QString &text : {QStringLiteral("探一"), QStringLiteral("探二")}) {
        QObject context;
        bool done = false;
        goodsApi::getInstance()->call(goodsApi::OpSensitive,
                                      {{QStringLiteral("text"), text},
                                       {QStringLiteral("isCode"), QStringLiteral("N")},
                                       {QStringLiteral("isTxt"), QStringLiteral("Y")}},
                                      &context,
                                      [&done](int, const QJsonObject &) { done = true; });
        if (!TestSupport::waitUntil([&done] { return done; }, 10000))
            return false;
    }
    return true;
}

QStringList requestOrder(const QStringList &prefixes)
{
    QStringList order;
    for (const FakeRequest &request : market().requests()) {
        for (const QString &prefix : prefixes) {
            if (request.path.startsWith(prefix)) {
                order << prefix;
                // The first prefix that fits is the one recorded, so a longer prefix has to stand
                // before a shorter one that it starts with. Requests /a/1, /b, /a/2 with prefixes
                // /a and /b give /a, /b, /a.
                break;
            }
        }
    }
    return order;
}

} // namespace EditorFixture
