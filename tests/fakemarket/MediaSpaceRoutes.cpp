#include "MediaSpaceRoutes.h"

#include "FakeMarket.h"

#include <QJsonObject>

#include <algorithm>

const QString MediaSpaceRoutes::picFilesPath
    = QStringLiteral("/zorpweb/contract/resource/pc/querySelPicFiles");
const QString MediaSpaceRoutes::classifyPath
    = QStringLiteral("/zorpweb/contract/resource/pc/queryClassify");
const QString MediaSpaceRoutes::videoCategoryPath
    = QStringLiteral("/zorpweb/contract/resource/pc/getVideoCategory");
const QString MediaSpaceRoutes::videoInfoPath
    = QStringLiteral("/zorpweb/contract/resource/pc/getVideoInfo");
const QString MediaSpaceRoutes::couponPath = QStringLiteral("/zorpweb/contract/product/coupon");
const QString MediaSpaceRoutes::recommendPath
    = QStringLiteral("/zorpweb/contract/product/recommend");

namespace {
QString category(int n)
{
    return n <= 25 ? QStringLiteral("C01") : QStringLiteral("C02");
}
} // namespace

MediaSpaceRoutes::MediaSpaceRoutes(FakeMarket &market)
    : m_market(market)
{ }

QString MediaSpaceRoutes::pictureName(int n)
{
    return QStringLiteral("图片%1").arg(n, 2, 10, QLatin1Char('0'));
}

QJsonArray MediaSpaceRoutes::videos(const FakeMarket &market)
{
    QJsonArray list;
    for (int n = 1; n <= 6; ++n) {
        const QString code = QStringLiteral("V%1").arg(n, 2, 10, QLatin1Char('0'));
        list.append(QJsonObject {
            {QStringLiteral("videoCode"), code},
            {QStringLiteral("videoName"), QStringLiteral("视频%1").arg(n)},
            {QStringLiteral("videoUrl"), market.url(QStringLiteral("/fakevideo/%1.mp4").arg(code))},
            {QStringLiteral("videoCover"),
             market.url(QStringLiteral("/fakeimg/video/%1.png").arg(code))},
            {QStringLiteral("classifyCode"),
             n <= 3 ? QStringLiteral("VC1") : QStringLiteral("VC2")},
            {QStringLiteral("videoStatus"), n == 5 ? QStringLiteral("2") : QStringLiteral("4")},
            {QStringLiteral("videoTime"), 15 * n},
        });
    }
    return list;
}

void MediaSpaceRoutes::install()
{
    FakeMarket *market = &m_market;
    m_market.setHandler("GET", picFilesPath, [market](const FakeRequest &request) {
        if (request.rawQuery.isEmpty())
            return FakeReply::contractOk(
                {{QStringLiteral("result"),
                  QJsonObject {{QStringLiteral("totalNum"), pictureCount}}}});
        const QString classify = request.queryValue(QStringLiteral("classifyCode"));
        const QString search = request.queryValue(QStringLiteral("searchName"));
        QList<int> matches;
        for (int n = 1; n <= pictureCount; ++n) {
            if (!classify.isEmpty() && classify != QLatin1String("0000") && classify != category(n))
                continue;
            if (!search.isEmpty() && !pictureName(n).contains(search))
                continue;
            matches << n;
        }
        const QString order = request.queryValue(QStringLiteral("orderRule"));
        if (order == QLatin1String("0") || order == QLatin1String("4"))
            std::reverse(matches.begin(), matches.end());
        const int size = qMax(1, request.queryValue(QStringLiteral("pageSize")).toInt());
        const int page = qMax(1, request.queryValue(QStringLiteral("pageNum")).toInt());
        QJsonArray files;
        for (int i = (page - 1) * size; i < qMin(matches.size(), page * size); ++i) {
            const int n = matches.at(i);
            files.append(QJsonObject {
                {QStringLiteral("picUrl"),
                 market->url(QStringLiteral("/fakeimg/space/%1.png").arg(n))},
                {QStringLiteral("fileName"), pictureName(n)},
                {QStringLiteral("fileCode"), QStringLiteral("F%1").arg(n)},
                {QStringLiteral("classifysCode"), category(n)},
                {QStringLiteral("picPixel"), 800},
                {QStringLiteral("picSize"), 1000 + n},
                {QStringLiteral("picSuffix"), QStringLiteral("png")},
            });
        }
        return FakeReply::contractOk({{QStringLiteral("result"),
                                       QJsonObject {{QStringLiteral("totalNum"), matches.size()},
                                                    {QStringLiteral("page"), page},
                                                    {QStringLiteral("pageSize"), size},
                                                    {QStringLiteral("fileData"), files}}}});
    });
    m_market.setHandler("GET", classifyPath, [](const FakeRequest &) {
        const QJsonArray children {
            QJsonObject {{QStringLiteral("classifysCode"), QStringLiteral("C01")},
                         {QStringLiteral("parentClassifysCode"), QStringLiteral("0000")},
                         {QStringLiteral("name"), QStringLiteral("主图")}},
            QJsonObject {{QStringLiteral("classifysCode"), QStringLiteral("C02")},
                         {QStringLiteral("parentClassifysCode"), QStringLiteral("0000")},
                         {QStringLiteral("name"), QStringLiteral("详情图")}},
        };
        const QJsonArray roots {
            QJsonObject {{QStringLiteral("classifysCode"), QStringLiteral("0000")},
                         {QStringLiteral("name"), QStringLiteral("全部图片")},
                         {QStringLiteral("open"), true},
                         {QStringLiteral("childrenList"), children}}};
        return FakeReply::contractOk(
            {{QStringLiteral("result"), QJsonObject {{QStringLiteral("key"), roots}}}});
    });
    m_market.setHandler("GET", videoCategoryPath, [](const FakeRequest &) {
        const QJsonArray list {
            QJsonObject {{QStringLiteral("classifysCode"), QStringLiteral("VC1")},
                         {QStringLiteral("classifysName"), QStringLiteral("主图视频")},
                         {QStringLiteral("createDate"), QStringLiteral("2026-01-02 10:00:00")}},
            QJsonObject {{QStringLiteral("classifysCode"), QStringLiteral("VC2")},
                         {QStringLiteral("classifysName"), QStringLiteral("详情视频")},
                         {QStringLiteral("createDate"), QStringLiteral("2026-02-03 10:00:00")}},
        };
        return FakeReply::contractOk({{QStringLiteral("result"),
                                       QJsonObject {{QStringLiteral("videoClassifyList"), list}}}});
    });
    m_market.setHandler("GET", videoInfoPath, [market](const FakeRequest &request) {
        const QString status = request.queryValue(QStringLiteral("videoStatus"));
        const QString classify = request.queryValue(QStringLiteral("classifyCode"));
        const QString name = request.queryValue(QStringLiteral("videoName"));
        QJsonArray matches;
        for (const QJsonValue &value : videos(*market)) {
            const QJsonObject video = value.toObject();
            if (!status.isEmpty()
                && video.value(QStringLiteral("videoStatus")).toString() != status)
                continue;
            if (!classify.isEmpty()
                && video.value(QStringLiteral("classifyCode")).toString() != classify)
                continue;
            if (!name.isEmpty()
                && !video.value(QStringLiteral("videoName")).toString().contains(name))
                continue;
            matches.append(video);
        }
        const int page = qMax(1, request.queryValue(QStringLiteral("page")).toInt());
        const int size = request.hasQuery(QStringLiteral("pageSize"))
            ? request.queryValue(QStringLiteral("pageSize")).toInt()
            : matches.size();
        QJsonArray list;
        for (int i = (page - 1) * size; i >= 0 && i < qMin(matches.size(), page * size); ++i)
            list.append(matches.at(i));
        return FakeReply::contractOk(
            {{QStringLiteral("result"),
              QJsonObject {{QStringLiteral("count"), QString::number(matches.size())},
                           {QStringLiteral("videoInfoList"), list}}}});
    });
    m_market.setHandler("GET", couponPath, [market](const FakeRequest &) {
        QJsonArray list;
        for (int n = 1; n <= 3; ++n) {
            QJsonArray pictures;
            for (int p = 1; p <= n; ++p)
                pictures.append(QJsonObject {
                    {QStringLiteral("couponPic"),
                     market->url(QStringLiteral("/fakeimg/coupon/%1-%2.png").arg(n).arg(p))}});
            list.append(
                QJsonObject {{QStringLiteral("couponId"), 100 + n},
                             {QStringLiteral("couponName"), QStringLiteral("优惠券模板%1").arg(n)},
                             {QStringLiteral("couponInfo"), pictures}});
        }
        return FakeReply::contractOk({{QStringLiteral("coupon"), list}});
    });
    m_market.setHandler("GET", recommendPath, [market](const FakeRequest &) {
        QJsonArray list;
        for (int n = 1; n <= 2; ++n)
            list.append(QJsonObject {
                {QStringLiteral("tuijianId"), QStringLiteral("TJ%1").arg(n)},
                {QStringLiteral("tuijianName"), QStringLiteral("推荐模板%1").arg(n)},
                {QStringLiteral("recommendInfo"),
                 QJsonArray {QJsonObject {
                     {QStringLiteral("imgUrl"),
                      market->url(QStringLiteral("/fakeimg/tuijian/%1.png").arg(n))}}}}});
        return FakeReply::contractOk({{QStringLiteral("recommend"), list}});
    });
}
