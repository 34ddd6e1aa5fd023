/*
 * Answers the order requests of the fake market from one order book that its handlers share.
 * install() ties each path to a handler, and reset() loads the book from the market's shop data,
 * so both are needed before queries find orders. A handler reads its arguments from the query
 * string or from the end of the path, asks or changes the book, and wraps the result in a reply.
 * Changes made by shipping, remark, freight, address or control requests therefore show in later
 * queries. Towns, areas, express companies and sender addresses are made up in the handlers and do
 * not touch the book.
 */
#include "OrderRoutes.h"

#include "FakeMarket.h"
#include "OrderDetailView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

const QString OrderRoutes::listPath = QStringLiteral("/zorpweb/contract/transaction/pc/query/");
const QString OrderRoutes::timeQueryPath
    = QStringLiteral("//zorpweb/contract/transaction/pc/timequery/");
// Registered as a prefix: what follows the last slash is the order code, which tail() cuts off.
// Without the closing slash the code would start with one and match no order.
const QString OrderRoutes::orderPath
    = QStringLiteral("/zorpweb/contract/transaction/pc/queryorder/");
const QString OrderRoutes::expressPath
    = QStringLiteral("/zorpweb/contract/transaction/queryExpressCompany");
const QString OrderRoutes::areasPath = QStringLiteral("/o2oweb/contract/transArea/queryAreas");
const QString OrderRoutes::townsPath
    = QStringLiteral("//zorpweb/contract/transaction/receivingInfo/queryTransArea/");
const QString OrderRoutes::saveAddressPath
    = QStringLiteral("/zorpweb/contract/transaction/receivingInfo/saveModifyInfo/");
const QString OrderRoutes::deliveryPath = QStringLiteral("/zorpweb/contract/transaction/delivery");
const QString OrderRoutes::logisticsPath
    = QStringLiteral("//zorpweb/contract/transaction/getLogisticInfoPC/");
const QString OrderRoutes::refundPath
    = QStringLiteral("/zorpweb/gateway/Transactionmanagement/transaction/query");
const QString OrderRoutes::remarkPath
    = QStringLiteral("/zorpweb/contract/transaction/modifyTradeMemo");
const QString OrderRoutes::changeDeliveryPath
    = QStringLiteral("/zorpweb/contract/transaction/pc/modifyDeliveryGoodsInfo");
const QString OrderRoutes::freightPath
    = QStringLiteral("//zorpweb/contract/transaction/pc/modifyUnpaidFreight");
const QString OrderRoutes::addressPath
    = QStringLiteral("/zorpweb/contract/transaction/pc/queryAddress");
const QString OrderRoutes::controlPath = QStringLiteral("/fakecontrol/orders");

namespace {
// Reads a positive number from the query. Missing, non-numeric, zero and negative values all give
// the fallback, so slice() is not handed a page number or size below 1 from a request:
// "pageSize=0" in the order list means 50.
int number(const FakeRequest &request, const char *key, int fallback)
{
    bool ok = false;
    const int value = request.queryValue(QLatin1String(key)).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

// Cuts out one page, counting pages from 1. With 120 items and a page size of 50, page 2 holds
// indexes 50 to 99, page 3 holds 100 to 119, and page 4 is empty because its start already lies
// past the end.
QJsonArray slice(const QVector<QJsonObject> &items, int pageNo, int pageSize)
{
    QJsonArray page;
    for (int i = (pageNo - 1) * pageSize; i >= 0 && i < qMin(items.size(), pageNo * pageSize); ++i)
        page.append(items.at(i));
    return page;
}

// Returns the part of the path after a prefix, which may have arrived with one leading slash or
// two. A prefix written with "//" is one character longer than its received form, so cutting by
// the wrong length would lose the first character of the argument. The path must start with one of
// the two forms, which holds for handlers registered through install().
QString tail(const FakeRequest &request, const QString &prefix)
{
    const QString single = OrderRoutes::received(prefix);
    return request.path.startsWith(prefix) ? request.path.mid(prefix.size())
                                           : request.path.mid(single.size());
}

// Delivery refusals are a flat object of error_code and error_msg, built here directly instead of
// through contractError() as in the other order handlers.
FakeReply refused(const char *code, const QString &message)
{
    return FakeReply::json(QJsonObject {{QStringLiteral("error_code"), QLatin1String(code)},
                                        {QStringLiteral("error_msg"), message}});
}
} // namespace

// Only keeps hold of the market. Handlers are registered by install() and orders are loaded by
// reset().
OrderRoutes::OrderRoutes(FakeMarket &market)
    : m_market(market)
{ }

void OrderRoutes::reset()
{
    m_book.reset(m_market.shopData());
}

// The two paged order queries answer an empty page with this error and not with an empty list,
// also when the page number lies past the last page.
FakeReply OrderRoutes::noResult()
{
    return FakeReply::contractError(FakeReply::noResultCode, QStringLiteral("查询结果为空"));
}

// Drops one slash from a path that starts with two and leaves others alone. It has to stay static,
// because the local struct in install() and the free function tail() call it without an
// OrderRoutes object.
QString OrderRoutes::received(const QString &path)
{
    return path.startsWith(QLatin1String("//")) ? path.mid(1) : path;
}

// The handlers capture this, so the object must live as long as the market may still call them.
void OrderRoutes::install()
{
    // The program writes four paths with "//"; Qt's HTTP client sends them with one.
    struct Both
    {
        // Registers each handler under the path as written and as received. For a path with a
        // single leading slash the two are equal, and the second call repeats the first.
        FakeMarket &m;
        void setHandler(const char *method, const QString &path, FakeMarket::Handler handler)
        {
            m.setHandler(method, path, handler);
            m.setHandler(method, received(path), handler);
        }
        void setPrefixHandler(const char *method, const QString &path, FakeMarket::Handler handler)
        {
            m.setPrefixHandler(method, path, handler);
            m.setPrefixHandler(method, received(path), handler);
        }
    } m {m_market};
    m.setHandler("GET", listPath, [this](const FakeRequest &r) { return list(r); });
    m.setHandler("GET", timeQueryPath, [this](const FakeRequest &r) { return timeQuery(r); });
    m.setPrefixHandler("GET", orderPath, [this](const FakeRequest &r) { return oneOrder(r); });
    // The columns are name, code and pinyin. Names and pinyin can hold Chinese text and need
    // fromUtf8(), while the codes are plain ASCII.
    m.setHandler("GET", expressPath, [](const FakeRequest &) {
        QJsonArray companies;
        const char *const rows[][3] = {{"顺丰速运", "SF", "S"},
                                       {"中通快递", "ZTO", "Z"},
                                       {"圆通速递", "YTO", "Y"},
                                       {"默认物流公司", "DEF", "默认物流公司"},
                                       {"其他", "OTHER", "其他"}};
        for (const auto &row : rows)
            companies.append(
                QJsonObject {{QStringLiteral("expressCompanyName"), QString::fromUtf8(row[0])},
                             {QStringLiteral("expressCompanyCode"), QLatin1String(row[1])},
                             {QStringLiteral("expresspinyin"), QString::fromUtf8(row[2])}});
        return FakeReply::json(QJsonObject {{QStringLiteral("expresslist"), companies}});
    });
    // The values nest by prefix: province 100 holds city 1001, which holds district 100101.
    m.setHandler("GET", areasPath, [](const FakeRequest &) {
        const auto node = [](const char *text, const char *value, const QJsonArray &children) {
            QJsonObject object {{QStringLiteral("text"), QString::fromUtf8(text)},
                                {QStringLiteral("value"), QLatin1String(value)}};
            // A district has no children key at all, so it reads as a leaf and not as a node with
            // an empty list.
            if (!children.isEmpty())
                object.insert(QStringLiteral("children"), children);
            return object;
        };
        const QJsonArray tree = {
            node("江苏省", "100", {node("南京市", "1001", {node("玄武区", "100101", {})})}),
            node("浙江省", "200", {node("杭州市", "2001", {node("西湖区", "200101", {})})}),
            node("广东省", "300", {node("深圳市", "3001", {node("南山区", "300101", {})})}),
        };
        // The top level is an array, while the json() replies here are built from objects, so the
        // text is serialized by hand and sent with the JSON type.
        return FakeReply::raw(QJsonDocument(tree).toJson(QJsonDocument::Compact),
                              FakeReply::jsonType);
    });
    m.setPrefixHandler("GET", townsPath, [this](const FakeRequest &r) { return towns(r); });
    m.setPrefixHandler(
        "GET", saveAddressPath, [this](const FakeRequest &r) { return saveAddress(r); });
    m.setHandler("GET", deliveryPath, [this](const FakeRequest &r) { return delivery(r); });
    m.setPrefixHandler("GET", logisticsPath, [this](const FakeRequest &r) { return logistics(r); });
    m.setHandler("GET", refundPath, [this](const FakeRequest &r) { return refund(r); });
    m.setHandler("GET", remarkPath, [this](const FakeRequest &r) { return remark(r); });
    // Checks only that a waybill number is given and answers success; the book stays as it was.
    m.setHandler("GET", changeDeliveryPath, [](const FakeRequest &r) {
        if (r.queryValue(QStringLiteral("expressNo")).isEmpty())
            return FakeReply::contractError(QStringLiteral("biz.param.invalid"),
                                            QStringLiteral("物流单号不能为空"));
        return FakeReply::contractOk();
    });
    m.setHandler("GET", freightPath, [this](const FakeRequest &r) { return freight(r); });
    m.setHandler("GET", addressPath, [this](const FakeRequest &r) { return addresses(r); });
    // Goes to the market directly, since this path has one leading slash and needs no second form.
    m_market.setHandler("GET", controlPath, [this](const FakeRequest &r) { return control(r); });
}

// Lets a test change the book from outside the program: "add" makes an order under the given code,
// "status" sets one, "remove" deletes one. A missing code or an unusable action gives 400, and an
// action the book could not carry out gives 404 with done set to false.
FakeReply OrderRoutes::control(const FakeRequest &request)
{
    const QString action = request.queryValue(QStringLiteral("action"));
    const QString code = request.queryValue(QStringLiteral("code"));
    const QString status = request.queryValue(QStringLiteral("status"));
    const auto answer = [&code](bool done) {
        return FakeReply::json(
            QJsonObject {{QStringLiteral("done"), done}, {QStringLiteral("code"), code}},
            done ? 200 : 404);
    };
    if (code.isEmpty())
        return FakeReply::json(QJsonObject {{QStringLiteral("error"), QStringLiteral("code")}},
                               400);
    // For "add" the code is the one the new order will get, not that of an order to copy. Without
    // a status it becomes "10", a status that delivery() accepts.
    if (action == QLatin1String("add"))
        return answer(
            !m_book.addCopy(code, status.isEmpty() ? QStringLiteral("10") : status).isEmpty());
    // The order and its lines are set together, because shipLines() works out the order's status
    // from the lines that still wait. An empty status is not stored: it falls through to the 400
    // below.
    if (action == QLatin1String("status") && !status.isEmpty())
        return answer(m_book.change(code,
                                    QJsonObject {{QStringLiteral("orderTotalStatus"), status}},
                                    QJsonObject {{QStringLiteral("orderLineStatus"), status}}));
    if (action == QLatin1String("remove"))
        return answer(m_book.remove(code));
    return FakeReply::json(QJsonObject {{QStringLiteral("error"), QStringLiteral("action")}}, 400);
}

// Serves the order list in two ways. With "orderno" the comma-separated codes decide alone, and
// time range and status are not looked at; otherwise orders are chosen by sale time and status.
// The total counts the orders found before the page is cut.
FakeReply OrderRoutes::list(const FakeRequest &request) const
{
    const int pageNo = number(request, "pageNo", 1);
    const int pageSize = number(request, "pageSize", 50);
    const QString codes = request.queryValue(QStringLiteral("orderno"));
    QVector<QJsonObject> found;
    if (!codes.isEmpty()) {
        found = m_book.byCodes(codes.split(QLatin1Char(',')));
    } else {
        const QString status = request.queryValue(QStringLiteral("orderstatus"));
        // An empty text must become an empty list, which means all statuses. Splitting it would
        // give a list with one empty status, which is no longer the empty list that selects
        // everything.
        found
            = m_book.bySaleTime(request.queryValue(QStringLiteral("startTime")),
                                request.queryValue(QStringLiteral("endTime")),
                                status.isEmpty() ? QStringList() : status.split(QLatin1Char(',')));
    }
    // A query by code is not paged: the page size becomes the number of orders found, so they all
    // come in one page. The reply still repeats the page number and size from the request.
    const QJsonArray page
        = codes.isEmpty() ? slice(found, pageNo, pageSize) : slice(found, 1, found.size());
    if (page.isEmpty())
        return noResult();
    return FakeReply::contractOk(QJsonObject {{QStringLiteral("totalRecords"), found.size()},
                                              {QStringLiteral("pageNo"), pageNo},
                                              {QStringLiteral("pageSize"), pageSize},
                                              {QStringLiteral("list"), page}});
}

// Pages like the list but selects by modification time, so an order changed through another
// handler turns up here whatever its sale time. The total and the rows have other keys than in the
// list: totalSize and datas instead of totalRecords and list.
FakeReply OrderRoutes::timeQuery(const FakeRequest &request) const
{
    const int pageNo = number(request, "pageNo", 1);
    const int pageSize = number(request, "pageSize", 50);
    const QVector<QJsonObject> found
        = m_book.byModification(request.queryValue(QStringLiteral("startTime")),
                                request.queryValue(QStringLiteral("endTime")));
    const QJsonArray page = slice(found, pageNo, pageSize);
    if (page.isEmpty())
        return noResult();
    return FakeReply::contractOk(QJsonObject {{QStringLiteral("totalSize"), found.size()},
                                              {QStringLiteral("pageNo"), pageNo},
                                              {QStringLiteral("pageSize"), pageSize},
                                              {QStringLiteral("datas"), page}});
}

FakeReply OrderRoutes::oneOrder(const FakeRequest &request) const
{
    const QJsonObject order = m_book.order(tail(request, orderPath));
    // Tested before the view is built, because the view of an empty order is not empty.
    if (order.isEmpty())
        return FakeReply::contractError(QStringLiteral("biz.order.inexistence"),
                                        QStringLiteral("订单不存在"));
    return FakeReply::contractOk(QJsonObject {{QStringLiteral("result"), OrderDetailView::of(order)}});
}

// Expects two parts joined by "_" and makes three towns from the second. With "1001_100101" the
// codes are 1001011, 1001012 and 1001013. The first part is not used, but its separator must be
// there.
FakeReply OrderRoutes::towns(const FakeRequest &request) const
{
    const QStringList parts = tail(request, townsPath).split(QLatin1Char('_'));
    if (parts.size() != 2 || parts.at(1).isEmpty())
        return FakeReply::json(
            QJsonObject {{QStringLiteral("error_code"), QStringLiteral("biz.param.invalid")}});
    QJsonArray towns;
    for (int i = 1; i <= 3; ++i)
        towns.append(
            QJsonObject {{QStringLiteral("TRANSPORT_NAME"), QStringLiteral("第%1街道").arg(i)},
                         {QStringLiteral("TRANSPORT_CODE"), parts.at(1) + QString::number(i)}});
    return FakeReply::json(QJsonObject {{QStringLiteral("transAreaDetail"), towns}});
}

// Takes the whole address from the path as 14 values joined by "_", identified by position alone.
// An underscore inside a value makes a 15th part, and the request is refused before the book is
// touched.
FakeReply OrderRoutes::saveAddress(const FakeRequest &request)
{
    const QStringList values = tail(request, saveAddressPath).split(QLatin1Char('_'));
    if (values.size() != 14)
        return FakeReply::contractError(QStringLiteral("biz.param.invalid"),
                                        QStringLiteral("收货信息不完整"));
    // The order code is value 11, between the receiver's name and the town. The town therefore
    // comes after the other address parts in the path, although customerAddress puts it before the
    // street: province, city, district, town, detail, or values 0, 1, 2, 12 and 3.
    const bool changed = m_book.change(
        values.at(11),
        QJsonObject {{QStringLiteral("mdmregionname"), values.at(0)},
                     {QStringLiteral("mdmcityname"), values.at(1)},
                     {QStringLiteral("mdmdistrictname"), values.at(2)},
                     {QStringLiteral("detailaddress"), values.at(3)},
                     {QStringLiteral("mdmregioncode"), values.at(4)},
                     {QStringLiteral("mdmcitycode"), values.at(5)},
                     {QStringLiteral("mdmdistrictcode"), values.at(6)},
                     {QStringLiteral("zipcode"), values.at(7)},
                     {QStringLiteral("phonenum"), values.at(8)},
                     {QStringLiteral("mobphonenum"), values.at(9)},
                     {QStringLiteral("customername"), values.at(10)},
                     {QStringLiteral("townname"), values.at(12)},
                     {QStringLiteral("mdmtowncode"), values.at(13)},
                     {QStringLiteral("customerAddress"),
                      values.at(0) + values.at(1) + values.at(2) + values.at(12) + values.at(3)}});
    if (!changed)
        return FakeReply::contractError(QStringLiteral("biz.order.inexistence"),
                                        QStringLiteral("订单不存在"));
    return FakeReply::contractOk();
}

// Refuses in a fixed order: unknown order, status, phone, waybill number, line numbers. The first
// failing check decides the message, and the book changes only after the earlier checks have
// passed.
FakeReply OrderRoutes::delivery(const FakeRequest &request)
{
    const QString code = request.queryValue(QStringLiteral("orderCode"));
    const QString expressNo = request.queryValue(QStringLiteral("expressNo"));
    const QString phone = request.queryValue(QStringLiteral("deliveryPerPhone"));
    const QJsonObject order = m_book.order(code);
    // An unknown order gets the same refusal as an unpaid one.
    if (order.isEmpty())
        return refused("biz.orderDelivery.order-status:error", QStringLiteral("买家尚未付款！"));
    const QString status = order.value(QStringLiteral("orderTotalStatus")).toString();
    if (status == QLatin1String("5"))
        return refused("biz.orderDelivery.order-status:error", QStringLiteral("买家尚未付款！"));
    if (status == QLatin1String("40") || status == QLatin1String("0"))
        return refused("biz.custom.addpackageorderdeliver.shutdown.order.cannot.delivery",
                       QStringLiteral("交易已关闭，不能发货！"));
    // A partly shipped order ships the rest of its lines.
    if (status != QLatin1String("10") && status != QLatin1String("21"))
        return refused("biz.returing.order.cannot.delivery",
                       QStringLiteral("退款中的订单不能发货！"));
    // The phone is optional, but a given one must be 1 to 20 digits: 20 digits pass, while 21
    // digits or a number with a hyphen are refused.
    if (!phone.isEmpty()
        && (phone.size() > 20
            || !QRegularExpression(QStringLiteral("^[0-9]+$")).match(phone).hasMatch()))
        return refused("biz.orderDelivery.deliveryphone-format:error",
                       QStringLiteral("手机号只能为1至20位的纯数字！"));
    // One number is shared by the orders of one merged send, never by orders that would not
    // merge.
    if (!expressNo.isEmpty() && m_book.expressNoTakenOutsideGroup(expressNo, code))
        return refused("biz.orderDelivery.expressno-value:existence",
                       QStringLiteral("该物流单号已存在，请重新输入物流单号！"));
    // The order was found above, so a failure here points to a named line that the order does not
    // have.
    if (!ship(m_book, request))
        return refused("biz.custom.addpackageorderdeliver.invalid-biz: orderLineNumbers",
                       QStringLiteral("订单行项目数及金额不符合海关规定！"));
    return FakeReply::json(QJsonObject {{QStringLiteral("returnFlag"), QStringLiteral("Y")}});
}

// Ships the lines named in orderLineNumbers, separated by commas, or every line when none is
// named. The empty text has to become an empty list, since splitting it would name one line with
// an empty number, and shipLines() refuses lines it does not know.
bool OrderRoutes::ship(OrderBook &book, const FakeRequest &request)
{
    const QString named = request.queryValue(QStringLiteral("orderLineNumbers"));
    const QStringList lines = named.isEmpty() ? QStringList() : named.split(QLatin1Char(','));
    return book.shipLines(
        request.queryValue(QStringLiteral("orderCode")), lines, shippedLine(request));
}

// Collects the members that each shipped line takes over from the request. The order's own status
// is left out, because shipLines() chooses between shipped and partly shipped by the lines that
// remain.
QJsonObject OrderRoutes::shippedLine(const FakeRequest &request)
{
    const QString kind = request.queryValue(QStringLiteral("logisticsType"));
    return QJsonObject {
        {QStringLiteral("orderLineStatus"), QStringLiteral("20")},
        {QStringLiteral("expressno"), request.queryValue(QStringLiteral("expressNo"))},
        {QStringLiteral("expresscompanycode"),
         request.queryValue(QStringLiteral("expressCompanyCode"))},
        {QStringLiteral("sendType"),
         kind == QLatin1String("2")   ? QStringLiteral("1")
         : kind == QLatin1String("1") ? QStringLiteral("2")
                                      : kind},
        {QStringLiteral("selfDeliveryName"), request.queryValue(QStringLiteral("deliveryPerName"))},
        {QStringLiteral("selfDeliveryMobile"),
         request.queryValue(QStringLiteral("deliveryPerPhone"))}};
}

// Tells the tracking of an order from its first line. The two steps are fixed and both carry the
// sale time, so the answer is the same on each call until the order changes.
FakeReply OrderRoutes::logistics(const FakeRequest &request) const
{
    const QJsonObject order = m_book.order(tail(request, logisticsPath));
    if (order.isEmpty())
        return FakeReply::contractError(QStringLiteral("biz.order.inexistence"),
                                        QStringLiteral("订单不存在"));
    // at(0) on an empty array gives an undefined value and toObject() then an empty object, so an
    // order without lines does not break the reply.
    const QJsonObject line = order.value(QStringLiteral("orderDetail")).toArray().at(0).toObject();
    const QString sale = order.value(QStringLiteral("saleTime")).toString();
    const QJsonArray steps
        = {QJsonObject {{QStringLiteral("statusTime"), sale},
                        {QStringLiteral("statusContent"), QStringLiteral("卖家已发货")}},
           QJsonObject {{QStringLiteral("statusTime"), sale},
                        {QStringLiteral("statusContent"), QStringLiteral("快件已揽收")}}};
    return FakeReply::contractOk(QJsonObject {
        {QStringLiteral("expressCompanyList"),
         QJsonArray {QJsonObject {
             {QStringLiteral("expressNo"), line.value(QStringLiteral("expressno"))},
             {QStringLiteral("expressCompany"), line.value(QStringLiteral("expressComany"))},
             {QStringLiteral("expressCompanycode"),
              line.value(QStringLiteral("expresscompanycode"))},
             {QStringLiteral("step"), steps}}}}});
}

// The argument is a JSON text inside a query value. Text that does not parse gives an empty
// object, and an omsItemNo that is not a string reads as empty, so both end in the same error as a
// missing one. The item is not looked up in the book; it only goes into the returned link.
FakeReply OrderRoutes::refund(const FakeRequest &request) const
{
    const QJsonObject asked
        = QJsonDocument::fromJson(request.queryValue(QStringLiteral("QuerySingleRefund")).toUtf8())
              .object();
    const QString item = asked.value(QStringLiteral("omsItemNo")).toString();
    if (item.isEmpty())
        return FakeReply::contractError(QStringLiteral("biz.param.invalid"),
                                        QStringLiteral("缺少订单行号"));
    return FakeReply::contractOk(QJsonObject {
        {QStringLiteral("QuerySingleRefund"),
         QJsonObject {{QStringLiteral("returnUrl"),
                       m_market.url(QStringLiteral("/aftersale/detail?item=") + item)}}}});
}

// Stores the seller's remark and its flag in one change. The detail view serves them as
// sellerOrdRemark and colorMarkFlags, and the change also brings the order into the modification
// time query.
FakeReply OrderRoutes::remark(const FakeRequest &request)
{
    if (!m_book.change(request.queryValue(QStringLiteral("orderCode")),
                       QJsonObject {{QStringLiteral("orderremark"),
                                     request.queryValue(QStringLiteral("content"))},
                                    {QStringLiteral("colorMarkFlags"),
                                     request.queryValue(QStringLiteral("flag"))}}))
        return FakeReply::contractError(QStringLiteral("biz.order.inexistence"),
                                        QStringLiteral("订单不存在"));
    return FakeReply::contractOk();
}

FakeReply OrderRoutes::freight(const FakeRequest &request)
{
    const QString code = request.queryValue(QStringLiteral("orderId"));
    const QJsonObject order = m_book.order(code);
    // Only an order with status "5" may change its freight. An unknown order has no status and so
    // gets this same error.
    if (order.value(QStringLiteral("orderTotalStatus")).toString() != QLatin1String("5"))
        return FakeReply::contractError(QStringLiteral("biz.order.status"),
                                        QStringLiteral("只有待付款订单可以修改运费"));
    // The fee is stored as the text that came in. The detail view then shows it as transportFee of
    // the first line, with "0.00" on the others.
    m_book.change(code,
                  QJsonObject {{QStringLiteral("countFreight"),
                                request.queryValue(QStringLiteral("transportFee"))}});
    return FakeReply::contractOk();
}

// Serves three made-up sender addresses, the first with invAddrProp "1" and the others with "2".
// With a page size of 2, page 2 holds the third address alone. A page past the end is a success
// with empty datas, not the no-result error of the order queries.
FakeReply OrderRoutes::addresses(const FakeRequest &request) const
{
    const int pageNo = number(request, "pageNo", 1);
    const int pageSize = number(request, "pageSize", 20);
    QVector<QJsonObject> all;
    for (int i = 0; i < 3; ++i) {
        all.append(QJsonObject {
            {QStringLiteral("invContact"), QStringLiteral("仓库%1").arg(i + 1)},
            {QStringLiteral("streetAddress"), QStringLiteral("仓储路%1号").arg(i + 1)},
            {QStringLiteral("telePhone"), QStringLiteral("025-8000000%1").arg(i)},
            {QStringLiteral("phoneNum"), QStringLiteral("1390000000%1").arg(i)},
            {QStringLiteral("invName"), QStringLiteral("发货仓%1").arg(i + 1)},
            {QStringLiteral("zipCode"), QStringLiteral("210000")},
            {QStringLiteral("remark"), QString()},
            {QStringLiteral("ProvinceName"), QStringLiteral("江苏省")},
            {QStringLiteral("CityName"), QStringLiteral("南京市")},
            {QStringLiteral("RegionName"), QStringLiteral("玄武区")},
            {QStringLiteral("invAddrProp"), i == 0 ? QStringLiteral("1") : QStringLiteral("2")}});
    }
    return FakeReply::contractOk(
        QJsonObject {{QStringLiteral("datas"), slice(all, pageNo, pageSize)},
                     {QStringLiteral("totalSize"), all.size()}});
}
