#include "MarketRoutes.h"

#include "MessageRoutes.h"

#include "FakeMarket.h"
#include "HomeRoutes.h"
#include "OrderRoutes.h"
#include "ShopData.h"

#include <algorithm>

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QRandomGenerator>

const QString MarketRoutes::secretKeyPath = QStringLiteral("/zorpweb/secretKey.htm");
const QString MarketRoutes::installFlagPath
    = QStringLiteral("/zorpweb/contract/pc/setInstallFlag.action");
const QString MarketRoutes::exceptionUploadPath
    = QStringLiteral("/zorpweb/contract/pc/exception/upload.action");
const QString MarketRoutes::orderRelationPath
    = QStringLiteral("/zorpweb/contract/market/queryOrderRelation/_");
const QString MarketRoutes::categoryPath
    = QStringLiteral("/zorpweb/contract/market/queryCategory/4");
const QString MarketRoutes::preValidatePath
    = QStringLiteral("/zorpweb/contract/market/authPreValidate");
const QString MarketRoutes::authConfirmPath
    = QStringLiteral("/zorpweb/contract/market/authConfirm");
const QString MarketRoutes::uploadExcelPath
    = QStringLiteral("/zorpweb/contract/pcupload/uploadExcel");
const QString MarketRoutes::uploadImagePath
    = QStringLiteral("/zorpweb/contract/uploadsps/uploadimg");

namespace {
const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss";
const QString kAnnouncementCategory = QStringLiteral("Toravi公告");

// A transparent 1x1 GIF, the usual answer of a statistics pixel.
const QByteArray kPixel
    = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");

QString text(const QJsonObject &params, const char *key)
{
    return params.value(QLatin1String(key)).toString();
}

int number(const QJsonObject &params, const char *key, int fallback)
{
    bool ok = false;
    const int value = text(params, key).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

// One page of items, or the empty-result error when the page holds nothing.
FakeReply page(const QString &member, const QJsonArray &items, const QJsonObject &params)
{
    const int pageNo = number(params, "pageNo", 1);
    const int pageSize = number(params, "pageSize", 10);
    const int pageTotal = (items.size() + pageSize - 1) / pageSize;
    if (pageNo > pageTotal)
        return FakeReply::routerNoResult();
    QJsonArray slice;
    for (int i = (pageNo - 1) * pageSize; i < qMin(items.size(), pageNo * pageSize); ++i)
        slice.append(items.at(i));
    return FakeReply::routerResult(
        member,
        slice,
        QJsonObject {{QStringLiteral("pageNo"), pageNo}, {QStringLiteral("pageTotal"), pageTotal}});
}

QByteArray pictureFor(const QString &path)
{
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5);
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(QColor(static_cast<quint8>(digest.at(0)),
                        static_cast<quint8>(digest.at(1)),
                        static_cast<quint8>(digest.at(2))));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

QByteArray typeOfPicture(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("gif"))
        return "image/gif";
    return "image/png";
}

QString randomHex(int length)
{
    QString hex;
    for (int i = 0; i < length; ++i)
        hex += QString::number(QRandomGenerator::system()->bounded(16), 16);
    return hex;
}
} // namespace

MarketRoutes::MarketRoutes(FakeMarket &market)
    : m_market(market)
{ }

void MarketRoutes::install()
{
    installRouter();
    installContracts();
    installFiles();
}

QString MarketRoutes::preValidateSignature(const QString &appId,
                                           const QString &custCodeSeller,
                                           const QString &itemCode)
{
    const QByteArray base64 = (appId + custCodeSeller + itemCode).toUtf8().toBase64();
    return QString::fromLatin1(QCryptographicHash::hash(base64, QCryptographicHash::Md5).toHex());
}

void MarketRoutes::installRouter()
{
    FakeMarket &m = m_market;
    m.setRouterHandler(QStringLiteral("vesmor.custom.shopinfo.get"),
                       [this](const FakeRequest &, const QJsonObject &) { return shopInfo(); });
    m.setRouterHandler(QStringLiteral("vesmor.custom.usermenu.get"),
                       [this](const FakeRequest &, const QJsonObject &) { return userMenu(); });
    m.setRouterHandler(
        QStringLiteral("vesmor.custom.curcoreinfo.get"),
        [this](const FakeRequest &, const QJsonObject &params) {
            const ShopData &shop = m_market.shopData();
            return FakeReply::routerResult(
                QStringLiteral("getCurCoreInfo"),
                QJsonObject {
                    {QStringLiteral("terType"), text(params, "terType")},
                    {QStringLiteral("orderNum"), QString::number(shop.orders().size())},
                    {QStringLiteral("visitorNum"), QString::number(shop.orders().size() * 7)}});
        });
    m.setRouterHandler(QStringLiteral("vesmor.custom.todo.getCommissionAndNum"),
                       [this](const FakeRequest &, const QJsonObject &) { return commissions(); });
    m.setRouterHandler(
        QStringLiteral("vesmor.custom.checkinfo.get"),
        [](const FakeRequest &, const QJsonObject &) {
            return FakeReply::routerResult(
                QStringLiteral("getCheckInfo"),
                QJsonObject {{QStringLiteral("checkScore"), QStringLiteral("96")},
                             {QStringLiteral("checkLevel"), QStringLiteral("优秀")}});
        });
    m.setRouterHandler(
        QStringLiteral("vesmor.custom.announcement.query"),
        [this](const FakeRequest &, const QJsonObject &params) { return announcements(params); });
    m.setRouterHandler(QStringLiteral("vesmor.custom.messagetype.query"),
                       [this](const FakeRequest &, const QJsonObject &) { return messageTypes(); });
    m.setRouterHandler(
        QStringLiteral("vesmor.custom.messagepc.query"),
        [this](const FakeRequest &, const QJsonObject &params) { return messages(params); });
    m.setRouterHandler(QStringLiteral("vesmor.custom.message.update"),
                       [](const FakeRequest &, const QJsonObject &) {
                           return FakeReply::routerResult(
                               QStringLiteral("updateMessage"),
                               QJsonObject {{QStringLiteral("result"), QStringLiteral("Y")}});
                       });
    m.setRouterHandler(QStringLiteral("vesmor.custom.kvrTGC.get"),
                       [this](const FakeRequest &, const QJsonObject &) {
                           QString ticket;
                           for (const QNetworkCookie &cookie : m_market.loginCookies()) {
                               if (cookie.name() == "kvrTGC")
                                   ticket = QString::fromUtf8(cookie.value());
                           }
                           return FakeReply::routerResult(
                               QStringLiteral("getKvrTGC"),
                               QJsonObject {{QStringLiteral("kvrTGC"), ticket}});
                       });
}

void MarketRoutes::installContracts()
{
    FakeMarket &m = m_market;
    m.setHandler("GET", secretKeyPath, [this](const FakeRequest &) {
        return FakeReply::json(
            QJsonObject {{QStringLiteral("resultFlg"), QStringLiteral("Y")},
                         {QStringLiteral("secretKey"), m_market.publicKeyBody()}});
    });
    m.setHandler("GET", installFlagPath, [](const FakeRequest &request) {
        if (request.queryValue(QStringLiteral("token")).isEmpty())
            return FakeReply::contractError(QStringLiteral("E_TOKEN"), QStringLiteral("token为空"));
        return FakeReply::contractOk();
    });
    m.setHandler("*", exceptionUploadPath, [this](const FakeRequest &request) {
        return exceptionUpload(request);
    });
    m.setHandler("GET", orderRelationPath, [this](const FakeRequest &) {
        return FakeReply::contractOk(QJsonObject {{QStringLiteral("resultList"), apps()}});
    });
    m.setHandler("GET", categoryPath, [](const FakeRequest &) {
        const auto category = [](int layer, const char *code, const QString &name) {
            return QJsonObject {{QStringLiteral("categoryLayer"), layer},
                                {QStringLiteral("categoryCode"), QLatin1String(code)},
                                {QStringLiteral("categoryName"), name}};
        };
        // C03 has no bought app; the program drops such categories.
        const QJsonArray list {category(1, "C01", QStringLiteral("订单管理")),
                               category(1, "C02", QStringLiteral("营销推广")),
                               category(1, "C03", QStringLiteral("数据分析"))};
        return FakeReply::contractOk(QJsonObject {{QStringLiteral("resultList"), list}});
    });
    m.setHandler("GET", preValidatePath, [this](const FakeRequest &request) {
        return preValidate(request);
    });
    m.setHandler("GET", authConfirmPath, [this](const FakeRequest &request) {
        return authConfirm(request);
    });
    m.setHandler("POST", uploadExcelPath, [this](const FakeRequest &request) {
        return uploadExcel(request);
    });
    m.setHandler("POST", uploadImagePath, [this](const FakeRequest &request) {
        return uploadImage(request);
    });
}

void MarketRoutes::installFiles()
{
    FakeMarket &m = m_market;
    m.setPrefixHandler("GET", QStringLiteral("/fakeimg/"), [this](const FakeRequest &request) {
        return image(request);
    });
    const auto htmlPage = [](const FakeRequest &request) {
        const QByteArray title = request.path.toHtmlEscaped().toUtf8();
        return FakeReply::raw("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title
                                  + "</title></head><body><h1>" + title + "</h1></body></html>\n",
                              "text/html;charset=UTF-8");
    };
    m.setPrefixHandler("GET", QStringLiteral("/fakepage/"), htmlPage);
    m.setPrefixHandler("GET", QStringLiteral("/fakeapp/"), htmlPage);
    // The statistics pixel lives under a host of its own; any path ending in js.gif answers.
    m.setPrefixHandler("GET", QStringLiteral("/"), [](const FakeRequest &request) {
        if (request.path.endsWith(QLatin1String("/js.gif")))
            return FakeReply::raw(kPixel, "image/gif");
        return FakeReply::httpStatus(404, "Not found on the fake marketplace\n");
    });
}

FakeReply MarketRoutes::shopInfo() const
{
    const ShopData &shop = m_market.shopData();
    const QJsonObject evaluation {{QStringLiteral("quality"), QStringLiteral("4.9")},
                                  {QStringLiteral("qualityPercent"), QStringLiteral("12.50")},
                                  {QStringLiteral("attitude"), QStringLiteral("4.8")},
                                  {QStringLiteral("attitudePercent"), QStringLiteral("-3.20")},
                                  {QStringLiteral("deliverySpeed"), QStringLiteral("4.7")},
                                  {QStringLiteral("deliverySpeedPercent"), QStringLiteral("0")}};
    return FakeReply::routerResult(QStringLiteral("getShopInfo"),
                                   QJsonObject {{QStringLiteral("shopName"), shop.shopName()},
                                                {QStringLiteral("shopCode"), shop.shopCode()},
                                                {QStringLiteral("shopEval"), evaluation}});
}

FakeReply MarketRoutes::userMenu() const
{
    struct Node
    {
        const char *id;
        const char *parent;
        QString name;
    };
    // The first top-level entry becomes the program's shortcut menu.
    const QList<Node> nodes = {
        {"M01", "SEL", QStringLiteral("常用功能")},
        {"M0101", "M01", QStringLiteral("发布商品")},
        {"M0102", "M01", QStringLiteral("已卖出的商品")},
        {"M02", "SEL", QStringLiteral("商品管理")},
        {"M0201", "M02", QStringLiteral("出售中的商品")},
        {"M0202", "M02", QStringLiteral("仓库中的商品")},
        {"M03", "SEL", QStringLiteral("交易管理")},
        {"M0301", "M03", QStringLiteral("订单管理")},
        {"M0302", "M03", QStringLiteral("评价管理")},
        {"M04", "", QStringLiteral("店铺管理")},
        {"M0401", "M04", QStringLiteral("店铺装修")},
    };
    QJsonArray menu;
    for (const Node &node : nodes) {
        const QString id = QLatin1String(node.id);
        menu.append(QJsonObject {
            {QStringLiteral("id"), id},
            {QStringLiteral("parent"), QLatin1String(node.parent)},
            {QStringLiteral("menuName"), node.name},
            {QStringLiteral("picUrl"),
             m_market.url(QStringLiteral("/fakeimg/menu/%1.png").arg(id))},
            {QStringLiteral("url"), m_market.url(QStringLiteral("/fakepage/menu/%1.htm").arg(id))},
        });
    }
    return FakeReply::routerResult(QStringLiteral("getUserMenu"),
                                   QJsonObject {{QStringLiteral("menuJsonData"), menu}});
}

FakeReply MarketRoutes::commissions() const
{
    const ShopData &shop = m_market.shopData();
    // Counted over the orders the order server serves, by the statuses its list shows as the
    // categories: unpaid "5", waiting for delivery "10" and "21", in refund any line flagged.
    int unpaid = 0;
    int waiting = 0;
    int inRefund = 0;
    for (const QJsonObject &order : m_market.orders().book().orders()) {
        const QString status = order.value(QStringLiteral("orderTotalStatus")).toString();
        unpaid += status == QLatin1String("5") ? 1 : 0;
        waiting += status == QLatin1String("10") || status == QLatin1String("21") ? 1 : 0;
        const QJsonArray lines = order.value(QStringLiteral("orderDetail")).toArray();
        inRefund += std::any_of(lines.begin(),
                                lines.end(),
                                [](const QJsonValue &line) {
                                    return line.toObject().value(QStringLiteral("returnFlag"))
                                        == QLatin1String("1");
                                })
            ? 1
            : 0;
    }
    const auto item = [this](const QString &module,
                             const QString &name,
                             int count,
                             const char *type,
                             const char *code) {
        return QJsonObject {
            {QStringLiteral("commissionModuleName"), module},
            {QStringLiteral("commissionName"), name},
            {QStringLiteral("commssionNum"), QString::number(count)},
            {QStringLiteral("commissionAddress"),
             m_market.url(QStringLiteral("/fakepage/todo/%1.htm").arg(QLatin1String(code)))},
            {QStringLiteral("commissionType"), QLatin1String(type)},
            {QStringLiteral("commissionCode"), QLatin1String(code)},
        };
    };
    const QString orders = QStringLiteral("订单提醒");
    const QString goods = QStringLiteral("商品提醒");
    const QJsonArray list {
        item(orders, QStringLiteral("待发货"), waiting, "1", "TD0101"),
        item(orders, QStringLiteral("待付款"), unpaid, "1", "TD0102"),
        item(orders, QStringLiteral("退款中"), inRefund, "1", "TD0103"),
        item(goods, QStringLiteral("库存预警"), shop.goodsBelowInventory(10), "2", "TD0201"),
        item(goods, QStringLiteral("仓库中"), shop.goodsOffSale(), "2", "TD0202"),
    };
    return FakeReply::routerResult(QStringLiteral("getCommission"),
                                   QJsonObject {{QStringLiteral("commissions"), list}});
}

FakeReply MarketRoutes::announcements(const QJsonObject &params) const
{
    const QDateTime now = m_market.shopData().referenceTime();
    QJsonArray list;
    for (int i = 1; i <= 12; ++i) {
        list.append(QJsonObject {
            {QStringLiteral("noticeId"), QStringLiteral("N%1").arg(1000 + i)},
            {QStringLiteral("title"), QStringLiteral("平台公告第%1期：商家服务规则更新").arg(i)},
            {QStringLiteral("sendTime"), now.addDays(-i).toString(kTimeFormat)},
            // Signed as the platform signs notice links; the card opens only those.
            {QStringLiteral("linkUrl"),
             HomeRoutes::signedNoticeLink(
                 m_market.baseUrl(),
                 QStringLiteral("N%1").arg(1000 + i),
                 m_market.url(QStringLiteral("/fakepage/notice/N%1.htm").arg(1000 + i)))},
        });
    }
    return page(QStringLiteral("queryAnnouncement"), list, params);
}

FakeReply MarketRoutes::messageTypes() const
{
    const auto type = [](const QString &name, const char *code, int unread) {
        return QJsonObject {{QStringLiteral("categoryName"), name},
                            {QStringLiteral("categoryCode"), QLatin1String(code)},
                            {QStringLiteral("unReadNum"), unread}};
    };
    // The counts of the message center's own pages, pushed messages and read reports included.
    const MessageRoutes &messages = m_market.messages();
    const QJsonArray types {type(QStringLiteral("交易消息"), "MF01", messages.unreadCount("MF01")),
                            type(QStringLiteral("商品消息"), "MF02", messages.unreadCount("MF02")),
                            type(kAnnouncementCategory, "MF05", 0)};
    return FakeReply::routerResult(QStringLiteral("queryMessageType"),
                                   QJsonObject {{QStringLiteral("typeList"), types}});
}

QJsonArray MarketRoutes::messageList(const QString &code) const
{
    const ShopData &shop = m_market.shopData();
    const QDateTime now = shop.referenceTime();
    QJsonArray list;
    if (code == QLatin1String("MF01")) {
        for (int i = 0; i < qMin(3, shop.orders().size()); ++i) {
            const QJsonObject order = shop.orders().at(i);
            const QString orderCode = order.value(QStringLiteral("orderCode")).toString();
            list.append(QJsonObject {
                {QStringLiteral("typeId"), code},
                {QStringLiteral("msgId"), QStringLiteral("MSG01%1").arg(i)},
                {QStringLiteral("title"), QStringLiteral("您有新的订单")},
                {QStringLiteral("sendTime"), now.addSecs(-600 * (i + 1)).toString(kTimeFormat)},
                {QStringLiteral("detail"),
                 QJsonObject {{QStringLiteral("订单号"), orderCode},
                              {QStringLiteral("金额"), order.value(QStringLiteral("amount"))}}},
            });
        }
    } else if (code == QLatin1String("MF02")) {
        for (int i = 0; i < qMin(2, shop.goods().size()); ++i) {
            const QJsonObject goods = shop.goods().at(i);
            list.append(QJsonObject {
                {QStringLiteral("typeId"), code},
                {QStringLiteral("msgId"), QStringLiteral("MSG02%1").arg(i)},
                {QStringLiteral("title"), QStringLiteral("商品审核通过")},
                {QStringLiteral("sendTime"), now.addSecs(-3600 * (i + 1)).toString(kTimeFormat)},
                {QStringLiteral("detail"),
                 QJsonObject {
                     {QStringLiteral("商品编码"), goods.value(QStringLiteral("productCode"))},
                     {QStringLiteral("商品名称"), goods.value(QStringLiteral("cmTitle"))}}},
            });
        }
    }
    return list;
}

FakeReply MarketRoutes::messages(const QJsonObject &params) const
{
    return page(QStringLiteral("queryMessage"), messageList(text(params, "messageCode")), params);
}

QJsonArray MarketRoutes::boughtApps(const FakeMarket &market)
{
    const ShopData &shop = market.shopData();
    struct App
    {
        int appId;
        int releaseId;
        int orderId;
        const char *category;
        QString name;
        QString company;
        int status; // 2 in use, 3 expired
    };
    const QList<App> apps = {
        {10001, 5001, 880001, "C01", QStringLiteral("快递助手"), QStringLiteral("云途科技"), 2},
        {10002, 5002, 880002, "C02", QStringLiteral("满减工具"), QStringLiteral("青木网络"), 2},
        {10003, 5003, 880003, "C01", QStringLiteral("电子面单"), QStringLiteral("云途科技"), 3},
    };
    QJsonArray list;
    for (const App &app : apps) {
        list.append(QJsonObject {
            {QStringLiteral("memberNo"), shop.custNum()},
            {QStringLiteral("sellerCode"), shop.shopCode()},
            {QStringLiteral("serverName"), app.name},
            {QStringLiteral("releaseId"), app.releaseId},
            {QStringLiteral("categoryCode"), QLatin1String(app.category)},
            {QStringLiteral("serverUrl"),
             market.url(QStringLiteral("/fakeimg/app/%1.png").arg(app.appId))},
            {QStringLiteral("companyName"), app.company},
            {QStringLiteral("appId"), app.appId},
            {QStringLiteral("serverUseUrl"),
             market.url(QStringLiteral("/fakeapp/%1/use.htm").arg(app.appId))},
            {QStringLiteral("serverVisitUrl"),
             market.url(QStringLiteral("/fakepage/market/%1.htm").arg(app.appId))},
            {QStringLiteral("serverStatus"), app.status},
            {QStringLiteral("failureTime"),
             app.status == 2 ? QStringLiteral("2099-12-31 23:59:59")
                             : QStringLiteral("2020-01-01 00:00:00")},
            {QStringLiteral("orderId"), app.orderId},
        });
    }
    return list;
}

QJsonArray MarketRoutes::apps() const
{
    return boughtApps(m_market);
}

FakeReply MarketRoutes::preValidate(const FakeRequest &request)
{
    const QString appId = request.queryValue(QStringLiteral("appId"));
    const QString seller = request.queryValue(QStringLiteral("custCodeSeller"));
    const QString itemCode = request.queryValue(QStringLiteral("itemCode"));
    const auto refuse = [](const char *code, const QString &message) {
        return FakeReply::json(QJsonObject {{QStringLiteral("result"), QStringLiteral("N")},
                                            {QStringLiteral("errorCode"), QLatin1String(code)},
                                            {QStringLiteral("errorMsg"), message}});
    };
    if (appId.isEmpty() || itemCode.isEmpty())
        return refuse("E_PARAM", QStringLiteral("参数不完整"));
    if (request.queryValue(QStringLiteral("signature"))
        != preValidateSignature(appId, seller, itemCode))
        return refuse("E_SIGNATURE", QStringLiteral("签名校验失败"));

    QJsonObject app;
    const QJsonArray bought = apps();
    for (const QJsonValue &value : bought) {
        if (QString::number(value.toObject().value(QStringLiteral("appId")).toInt()) == appId)
            app = value.toObject();
    }
    const bool inUse = app.value(QStringLiteral("serverStatus")).toInt() == 2;
    const QString key = QStringLiteral("CIVK-") + randomHex(16);
    app.insert(QStringLiteral("appId"), appId);
    app.insert(QStringLiteral("itemCode"), itemCode);
    {
        QMutexLocker lock(&m_mutex);
        m_grants.insert(key, app);
    }
    return FakeReply::json(QJsonObject {
        {QStringLiteral("result"), QStringLiteral("Y")},
        {QStringLiteral("clientIdValKey"), key},
        {QStringLiteral("authStatus"), inUse ? QStringLiteral("1") : QStringLiteral("0")}});
}

FakeReply MarketRoutes::authConfirm(const FakeRequest &request) const
{
    QJsonObject app;
    {
        QMutexLocker lock(&m_mutex);
        app = m_grants.value(request.queryValue(QStringLiteral("clientIdValKey")));
    }
    if (app.isEmpty())
        return FakeReply::json(
            QJsonObject {{QStringLiteral("result"), QStringLiteral("N")},
                         {QStringLiteral("errorCode"), QStringLiteral("E_CLIENT_KEY")},
                         {QStringLiteral("errorMsg"), QStringLiteral("授权信息已失效")}});
    const QString appId = app.value(QStringLiteral("appId")).toString();
    const QString itemCode = app.value(QStringLiteral("itemCode")).toString();
    const QString orderId = QString::number(app.value(QStringLiteral("orderId")).toInt());
    return FakeReply::json(QJsonObject {
        {QStringLiteral("result"), QStringLiteral("Y")},
        {QStringLiteral("redirectUri"),
         m_market.url(QStringLiteral("/fakeapp/%1/entry.htm").arg(appId))},
        {QStringLiteral("scope"), QStringLiteral("read_basic")},
        {QStringLiteral("userid"), m_market.shopData().custNum()},
        {QStringLiteral("state"), QStringLiteral("st") + appId},
        {QStringLiteral("code"), randomHex(16)},
        // Both spellings are read by the program's two readers of this reply.
        {QStringLiteral("itemcode"), itemCode},
        {QStringLiteral("itemCode"), itemCode},
        {QStringLiteral("orderId"), orderId},
    });
}

FakeReply MarketRoutes::exceptionUpload(const FakeRequest &request) const
{
    QString msgId = request.jsonBody().value(QStringLiteral("msgID")).toString();
    if (msgId.isEmpty())
        msgId = request.queryValue(QStringLiteral("msgID"));
    if (msgId.isEmpty()) {
        const auto fields = FakeRequest::decodeQuery(request.body);
        for (const auto &field : fields) {
            if (field.first == QLatin1String("msgID"))
                msgId = field.second;
        }
    }
    if (msgId.isEmpty())
        return FakeReply::json(
            QJsonObject {{QStringLiteral("result"), QStringLiteral("0")},
                         {QStringLiteral("errorMsg"), QStringLiteral("msgID为空")}});
    return FakeReply::json(QJsonObject {{QStringLiteral("result"), QStringLiteral("1")},
                                        {QStringLiteral("msgID"), msgId}});
}

FakeReply MarketRoutes::uploadExcel(const FakeRequest &request)
{
    const FakePart file = request.part(QStringLiteral("file"));
    if (!file.hasFileName || file.data.isEmpty())
        return FakeReply::contractError(QStringLiteral("E_FILE"), QStringLiteral("未收到文件"));
    QMutexLocker lock(&m_mutex);
    return FakeReply::contractOk(
        QJsonObject {{QStringLiteral("fileId"),
                      QStringLiteral("F%1").arg(m_nextFile++, 6, 10, QLatin1Char('0'))}});
}

FakeReply MarketRoutes::uploadImage(const FakeRequest &request)
{
    const FakePart picture = request.part(QStringLiteral("img"));
    if (!picture.hasFileName || picture.data.isEmpty())
        return FakeReply::contractError(QStringLiteral("E_FILE"), QStringLiteral("未收到图片"));
    QString id;
    QString path;
    {
        QMutexLocker lock(&m_mutex);
        id = QStringLiteral("IMG%1").arg(m_nextFile++, 6, 10, QLatin1Char('0'));
        const QString suffix = QFileInfo(picture.fileName).suffix().toLower();
        path = QStringLiteral("/fakeimg/upload/%1.%2")
                   .arg(id, suffix.isEmpty() ? QStringLiteral("png") : suffix);
        m_images.insert(path, {typeOfPicture(picture.fileName), picture.data});
    }
    return FakeReply::contractOk(QJsonObject {{QStringLiteral("imagId"), id},
                                              {QStringLiteral("imgUrl"), m_market.url(path)}});
}

FakeReply MarketRoutes::image(const FakeRequest &request) const
{
    {
        QMutexLocker lock(&m_mutex);
        const auto uploaded = m_images.constFind(request.path);
        if (uploaded != m_images.constEnd())
            return FakeReply::raw(uploaded->second, uploaded->first);
    }
    if (request.path.startsWith(QLatin1String("/fakeimg/upload/")))
        return FakeReply::httpStatus(404, "No such picture\n");
    return FakeReply::raw(pictureFor(request.path), "image/png");
}
