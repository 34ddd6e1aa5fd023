// The app center with 2000 bought apps: a search of the catalogue (name, pinyin and initials,
// the pinyin made once per reply) against the same matching by hand over the same prepared
// strings, and the page's first fill (built lazily, a few rows of cards) against building one
// plain label for every app.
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
        // As after a login: the catalogue holds the apps and says so.
        PluginSet::getInstance()->onReceiveOrderRelationAndCategory(orders, categories);
        return PluginSet::getInstance()->orderIsReady();
    }();
    if (!loaded)
        std::abort();
}

// Both sides look for the same mixed Latin text the merchant might type.
const QString kQuery = QStringLiteral("ZS1");

void search_ours(benchmark::State &state)
{
    loadCatalogue();
    int matches = 0;
    for (auto _ : state) {
        const QList<PluginSet::Order> found
            = PluginSet::getInstance()->getOrderList(QString(), 2, kQuery);
        benchmark::DoNotOptimize(found.size());
        matches = found.size();
    }
    state.counters["found"] = matches;
}

// A bought app as a plain record, with its name's pinyin and initials made once beforehand.
struct RawApp
{
    QString memberNo, sellerCode, serverName, categoryCode, serverUrl, companyName, appId,
        serverUseUrl, serverVisitUrl, failureTime;
    int releaseId = 0;
    int serverStatus = 0;
    int orderId = 0;
    QString pinyin, initials;
};

// The same matching by hand: apps in use whose name holds the text, or whose pinyin or
// initials hold it in capitals, copied out as the result.
void search_raw(benchmark::State &state)
{
    std::vector<RawApp> apps;
    for (int i = 0; i < kApps; ++i) {
        RawApp app;
        app.serverName = appName(i);
        app.categoryCode = QStringLiteral("C01");
        app.companyName = QStringLiteral("服务商");
        app.appId = QString::number(5000 + i);
        app.serverUseUrl = QStringLiteral("https://app.toravi.example/use");
        app.serverVisitUrl = QStringLiteral("https://market.toravi.example/app");
        app.serverStatus = i % 10 == 0 ? 3 : 2;
        app.failureTime = QStringLiteral("2027-06-30 00:00:00");
        app.orderId = 1000 + i;
        app.pinyin = PluginSet::GetPinyins(app.serverName);
        app.initials = PluginSet::GetFirstLetters(app.serverName);
        apps.push_back(app);
    }
    int matches = 0;
    for (auto _ : state) {
        const QString upper = kQuery.toUpper();
        std::vector<RawApp> found;
        for (const RawApp &app : apps) {
            if (app.serverStatus != 2)
                continue;
            if (app.serverName.contains(kQuery) || app.pinyin.contains(upper)
                || app.initials.contains(upper))
                found.push_back(app);
        }
        matches = int(found.size());
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = matches;
}

void firstFill_ours(benchmark::State &state)
{
    loadCatalogue();
    int shown = 0;
    for (auto _ : state) {
        AppCenterWidget page;
        page.resize(1200, 800);
        page.show();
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
        page.show();
        benchmark::DoNotOptimize(page.children().size());
    }
}

} // namespace

BENCHMARK(search_ours)->Name("search2000/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(search_raw)->Name("search2000/raw")->Unit(benchmark::kMicrosecond);
BENCHMARK(firstFill_ours)->Name("firstfill2000/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(firstFill_raw)->Name("firstfill2000/raw")->Unit(benchmark::kMillisecond);

TORAVI_BENCH_MAIN()
