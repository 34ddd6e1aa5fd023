#ifndef UPLOADFIXTURE_H
#define UPLOADFIXTURE_H

#include "UploadRoutes.h"
#include "commodity/data/CMSaveLocalDate.h"
#include "net/FollowUp.h"
#include "net/RequestTimeLimit.h"
#include "tests/commodity/data/GoodsRoadFixture.h"
#include "tests/support/ShortLimitFor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

// The goods road of the data tests (the demo account against the fake), with local copies of
// chosen products downloaded through the real road and edited through the real saver.
namespace UploadFixture {

inline bool reset()
{
    if (!GoodsRoad::reset())
        return false;
    GoodsRoad::market().uploads().clearScripts();
    // A time-out of an earlier case holds no check of this one back.
    FollowUp::reset();
    return true;
}

// Products of the fake shop: with or without children.
inline QStringList shopProducts(bool withChildren, int count, int skip = 0)
{
    QStringList codes;
    const GoodsData goods = GoodsRoad::market().goods().goods();
    for (const QJsonObject &product : goods.products()) {
        const QString code = product.value(QStringLiteral("productCode")).toString();
        if (goods.children(code).isEmpty() == withChildren)
            continue;
        if (skip-- > 0)
            continue;
        codes << code;
        if (codes.size() == count)
            break;
    }
    return codes;
}

inline QJsonObject serverProduct(const QString &code)
{
    const GoodsData goods = GoodsRoad::market().goods().goods();
    const int index = goods.indexOf(code);
    return index < 0 ? QJsonObject() : goods.products().at(index);
}

inline QJsonArray serverChildren(const QString &code)
{
    return GoodsRoad::market().goods().goods().children(code);
}

// Downloads the products (and their children) into the local store as the goods API does.
inline bool download(const QStringList &codes)
{
    GoodsRecorder recorder(GoodsRoad::api());
    QList<QMap<QString, QString>> rows;
    int children = 0;
    for (const QString &code : codes) {
        rows.append({{QStringLiteral("productCode"), code},
                     {QStringLiteral("updateType"), QStringLiteral("2")}});
        children += serverChildren(code).size();
    }
    const int before = GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM childProductInfo"));
    GoodsRoad::api()->testApi(QStringLiteral("queryMainProductList"), rows);
    if (!recorder.waitFinish(1, 30000))
        return false;
    return TestSupport::waitUntil(
        [&] {
            return GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM childProductInfo"))
                == before + children
                && !GoodsRoad::api()->getDownloadStatus();
        },
        15000);
}

// A local edit of one column of the products, as a batch-edit dialog saves it.
inline bool edit(const QStringList &codes, const QString &column, const QString &value)
{
    CMSaveLocalDate *saver = CMSaveLocalDate::getInstance();
    int saved = -1;
    QObject guard;
    QObject::connect(saver, &CMSaveLocalDate::savedNum, &guard, [&saved](int n) { saved = n; });
    QVector<QStringList> rows;
    for (int i = 0; i < codes.size(); ++i)
        rows.append({value});
    saver->saveMainProductDate(codes, rows, {column});
    return TestSupport::waitUntil([&] { return saved == codes.size(); }, 15000)
        && TestSupport::waitUntil(
               [&] {
                   for (const QString &code : codes) {
                       if (GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM mainProductInfo "
                                                           "WHERE productCode = ? AND "
                                                           "isModified = '1'"),
                                            {code})
                           != 1)
                           return false;
                   }
                   return true;
               },
               15000);
}

inline QString
local(const QString &code, const QString &column, const char *table = "mainProductInfo")
{
    const QList<QVariantList> rows = GoodsRoad::query(
        QStringLiteral("SELECT %1 FROM %2 WHERE productCode = ?").arg(column, QLatin1String(table)),
        {code});
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.first().value(0).toString();
}

inline QString localChild(const QString &childCode, const QString &column)
{
    const QList<QVariantList> rows = GoodsRoad::query(
        QStringLiteral("SELECT %1 FROM childProductInfo WHERE subCmCode = ?").arg(column),
        {childCode});
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.first().value(0).toString();
}

inline bool hasCopy(const QString &code)
{
    return GoodsRoad::count(
               QStringLiteral("SELECT COUNT(*) FROM mainProductInfoModify WHERE productCode = ?"),
               {code})
        > 0;
}

// Sets the local change time of a product, as if it had been downloaded then.
inline void setLocalTime(const QString &code, const QString &time)
{
    GoodsRoad::query(QStringLiteral("UPDATE mainProductInfo SET lastModifyTime = ? WHERE "
                                    "productCode = ?"),
                     {time, code});
}

// The entries of the upload requests received, in order.
inline QList<QJsonArray> sentLists(const QString &path, const QString &member)
{
    QList<QJsonArray> lists;
    for (const FakeRequest &request : GoodsRoad::market().requestsTo(path))
        lists << request.jsonBody().value(member).toArray();
    return lists;
}

// The local records of the products, in the given order.
inline QList<mainCommidityStr> records(const QStringList &codes)
{
    QList<mainCommidityStr> list;
    for (const QString &code : codes) {
        QVector<mainCommidityStr> found;
        CommidityDataStore::getInstance()->getSelectedGoodsData({code}, QStringList(), found);
        if (!found.isEmpty())
            list << found.first();
    }
    return list;
}

// The short limit on the goods road's fake.
class ShortLimitFor : public ::ShortLimitFor
{
public:
    ShortLimitFor(const QString &path, int ms)
        : ::ShortLimitFor(GoodsRoad::market(), path, ms)
    { }
};

// The next request to path gets no answer. how: "taken, dropped" the server applies it and
// closes the connection; "dropped" closes it before applying it; "late" applies it at once and
// answers after the limit; "applied late" applies it only with that late answer. A dropped
// connection is a quick failure, after which the product's detail is read; a server silent past
// the limit is not asked again. detailFails: that read of the detail fails.
inline void loseAnswer(
    const QString &path, const QString &code, const QString &how, bool detailFails, int limitMs)
{
    FakeMarket &fake = GoodsRoad::market();
    if (how == QLatin1String("taken, dropped"))
        fake.queueReply(path, FakeReply::appliedThenDropped());
    else if (how == QLatin1String("dropped"))
        fake.queueReply(path, FakeReply::dropped());
    else if (how == QLatin1String("late"))
        fake.queueReply(path, FakeReply::asUsual().withDelay(8 * limitMs));
    else
        fake.queueReply(path, FakeReply::appliedAfter(8 * limitMs));
    if (detailFails)
        fake.queueReply(GoodsRoutes::detailPrefix + code, FakeReply::httpStatus(500));
}

// The rows of a test of an answer lost: the way it was lost, whether the detail read fails,
// whether the server ends with the change, and whether the detail is read.
inline void lostAnswerColumns()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("detailFails");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<int>("asked");
}

} // namespace UploadFixture

#endif // UPLOADFIXTURE_H
