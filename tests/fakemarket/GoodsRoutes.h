#ifndef GOODSROUTES_H
#define GOODSROUTES_H

#include "FakeReply.h"
#include "FakeRequest.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <functional>
#include <memory>

class FakeMarket;
class GoodsData;
class ShopData;

// The goods endpoints under "zorpweb/contract/": the paged product list, child products,
// shop and platform categories, brands, freights, the page-size dictionary and the batch
// changes, served from the demo shop's goods. Pages and products can be scripted one by one.
class GoodsRoutes
{
public:
    explicit GoodsRoutes(FakeMarket &market);
    ~GoodsRoutes();

    void install();

    static const QString listPath;
    static const QString childListPrefix;
    static const QString shopCategoryPrefix;
    static const QString wareTypePath;
    static const QString supplyCatePrefix;
    static const QString supplyBrandPrefix;
    static const QString detailPrefix;
    static const QString batchUpdatePath;
    static const QString batchModifyChildPath;
    static const QString lastUpdatePrefix;
    static const QString freightPath;
    static const QString regionalFreightPrefix;
    static const QString dictPath;
    static const QString sensitivePath;

    // The next `times` answers (-1: every answer) of one list page or of one product's list
    // or child request. A script with `usual` set answers as usual after its delay.
    void scriptListPage(int pageNo, const FakeReply &reply, int times = 1);
    void scriptProduct(const QString &productCode, const FakeReply &reply, int times = 1);
    void scriptChildren(const QString &productCode, const FakeReply &reply, int times = 1);
    void clearScripts();

    void setDictPageSize(int size);
    void setParallelWareType(int type);
    // A change on the server, seen by the next update download.
    bool touchProduct(const QString &productCode, const QString &title, const QString &time);
    // Drops the changes: the goods are those of the shop data again.
    void resetGoods();
    // Changes the goods as served, under the routes' lock.
    void editGoods(const std::function<void(GoodsData &)> &edit);

    // A copy of the goods as served now.
    GoodsData goods() const;

    // The shop's goods data failure as the server writes it.
    static FakeReply pageError(const QString &code = QStringLiteral("errorCode:system.busy"));

private:
    struct Script
    {
        FakeReply reply;
        int times = 1;
    };

    const GoodsData &data() const; // m_mutex held
    FakeReply scripted(QHash<QString, QList<Script>> &scripts,
                       const QString &key,
                       const std::function<FakeReply()> &usual);

    FakeReply list(const FakeRequest &request);
    FakeReply children(const FakeRequest &request);
    FakeReply shopCategories(const FakeRequest &request);
    FakeReply supplyCategories(const FakeRequest &request);
    FakeReply detail(const FakeRequest &request);
    FakeReply lastUpdateTimes(const FakeRequest &request);
    FakeReply sensitive(const FakeRequest &request);

    FakeMarket &m_market;
    mutable QMutex m_mutex;
    mutable std::unique_ptr<GoodsData> m_data;
    mutable const ShopData *m_dataShop = nullptr;
    mutable QDateTime m_dataTime;
    QHash<QString, QList<Script>> m_pageScripts;
    QHash<QString, QList<Script>> m_productScripts;
    QHash<QString, QList<Script>> m_childScripts;
    int m_dictPageSize = 20;
    int m_wareType = 0;
};

#endif // GOODSROUTES_H
