// The app center with 2000 bought apps: a search of the catalogue (name, pinyin and initials,
// the pinyin made once per reply) against a plain contains loop over the same names, and the
// page's first fill (built lazily, a few rows of cards) against building one plain label for
// every app.
#include "appcenter/AppCenterWidget.h"
#include "bench/support/RatioReporter.h"
#include "mainframe/FrameHooks.h"
#include "mainframe/PluginSet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

const int kApps = 2000;
const char *const kWords[] = {"快递",
                              "助手",
                              "满减",
                              "工具",
                              "电子",
                              "面单",
                              "营销",
                              "数据",
                              "客服",
                              "打单",
                              "店铺",
                              "装修",
                              "会员",
                              "直播",
                              "评价",
                              "库存"};

QString appName(int i)
{
    const int words = int(sizeof(kWords) / sizeof(kWords[0]));
    return QString::fromUtf8(kWords[i % words]) + QString::fromUtf8(kWords[(i / words) % words])
        + QString::number(i);
}

void loadCatalogue()
{
    static const bool loaded = [] {
        qputenv("TORAVI_SERVER_OVERRIDE", "http://127.0.0.1:9");
        FrameHooks::install();
        QJsonArray list;
        for (int i = 0; i < kApps; ++i)
            list.append(QJsonObject {{"serverName", appName(i)},
                                     {"categoryCode", "C01"},
                                     {"companyName", "服务商"},
                                     {"appId", 5000 + i},
                                     {"serverUseUrl", "https://app.toravi.example/use"},
                                     {"serverVisitUrl", "https://market.toravi.example/app"},
                                     {"serverStatus", i % 10 == 0 ? 3 : 2},
                                     {"failureTime", "2027-06-30 00:00:00"},
                                     {"orderId", 1000 + i}});
        const QByteArray orders
            = QJsonDocument(QJsonObject {{"returnFlag", "Y"}, {"resultList", list}}).toJson();
        const QByteArray categories
            = QJsonDocument(QJsonObject {{"returnFlag", "Y"},
                                         {"resultList",
                                          QJsonArray {QJsonObject {{"categoryLayer", 1},
                                                                   {"categoryCode", "C01"},
                                                                   {"categoryName", "工具"}}}}})
                  .toJson();
        return PluginSet::getInstance()->setOrderRelationAndCategory(orders, categories);
    }();
    if (!loaded)
        std::abort();
}

// Both sides look for the same mixed Latin text the merchant might type.
const QString kQuery = QStringLiteral("ZS1");

void search_ours(benchmark::State &state)
{
    loadCatalogue();
    for (auto _ : state) {
        const QList<PluginSet::Order> found
            = PluginSet::getInstance()->getOrderList(QString(), 2, kQuery);
        benchmark::DoNotOptimize(found.size());
    }
}

void search_raw(benchmark::State &state)
{
    std::vector<QString> names;
    for (int i = 0; i < kApps; ++i)
        names.push_back(appName(i));
    for (auto _ : state) {
        int found = 0;
        for (const QString &name : names)
            found += name.contains(kQuery) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}

void firstFill_ours(benchmark::State &state)
{
    loadCatalogue();
    int shown = 0;
    for (auto _ : state) {
        AppCenterWidget page;
        page.resize(1200, 800);
        // The first tick reads the list at once: the catalogue is ready.
        QMetaObject::invokeMethod(page.firstLoadTimer(), "timeout");
        shown = page.shownCount();
        benchmark::DoNotOptimize(shown);
    }
    state.counters["cards"] = shown;
}

void firstFill_raw(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget page;
        page.resize(1200, 800);
        for (int i = 0; i < kApps; ++i)
            new QLabel(appName(i), &page);
        benchmark::DoNotOptimize(page.children().size());
    }
}

} // namespace

BENCHMARK(search_ours)->Name("search2000/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(search_raw)->Name("search2000/raw")->Unit(benchmark::kMicrosecond);
BENCHMARK(firstFill_ours)->Name("firstfill2000/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(firstFill_raw)->Name("firstfill2000/raw")->Unit(benchmark::kMillisecond);

TORAVI_BENCH_MAIN()
