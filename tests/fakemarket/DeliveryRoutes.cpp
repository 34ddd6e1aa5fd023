#include "DeliveryRoutes.h"

#include "FakeMarket.h"
#include "OrderRoutes.h"

#include <QJsonObject>
#include <QMutexLocker>

const QString DeliveryRoutes::controlPath = QStringLiteral("/fakecontrol/delivery");

namespace {
const char *const kRefusals[][2] = {
    {"biz.returing.order.cannot.delivery", "退款中的订单不能发货！"},
    {"biz.orderDelivery.default-sendaddress:inexistence", "卖家退货信息不能为空！"},
    {"biz.custom.seaorderdelivery.invalid-biz:expressNo", "该物流单号已存在，请重新输入物流单号！"},
    {"biz.orderDelivery.expressno-value:existence", "该物流单号已存在，请重新输入物流单号！"},
    {"biz.orderDelivery.deliveryphone-format:error", "手机号只能为1至20位的纯数字！"},
    {"biz.orderDelivery.order-status:error", "买家尚未付款！"},
    {"biz.custom.addpackageorderdeliver.invalid-biz: orderLineNumbers",
     "订单行项目数及金额不符合海关规定！"},
    {"biz.custom.addpackageorderdeliver.shutdown.order.cannot.delivery", "交易已关闭，不能发货！"},
};

const int kDefaultSlowMs = 3000;
} // namespace

DeliveryRoutes::DeliveryRoutes(FakeMarket &market)
    : m_market(market)
    , m_state(std::make_shared<State>())
{ }

QStringList DeliveryRoutes::refusalCodes()
{
    QStringList codes;
    for (const auto &row : kRefusals)
        codes.append(QString::fromUtf8(row[0]));
    return codes;
}

QString DeliveryRoutes::refusalMessage(const QString &code)
{
    for (const auto &row : kRefusals) {
        if (code == QString::fromUtf8(row[0]))
            return QString::fromUtf8(row[1]);
    }
    return QString();
}

void DeliveryRoutes::install()
{
    // Installed after the order routes: this handler takes the delivery path over and falls
    // back on the order server's own answer.
    const DeliveryRoutes routes = *this;
    const auto handler = [routes](const FakeRequest &r) {
        return routes.delivery(r);
    };
    m_market.setHandler("GET", OrderRoutes::deliveryPath, handler);
    m_market.setHandler("GET", OrderRoutes::received(OrderRoutes::deliveryPath), handler);
    m_market.setHandler(
        "GET", controlPath, [routes](const FakeRequest &r) { return routes.setOutcome(r); });
}

FakeReply DeliveryRoutes::control(FakeMarket &market, const QString &query)
{
    const FakeRequest request
        = FakeRequest::fromHead("GET", (controlPath + QLatin1Char('?') + query).toUtf8(), {}, {});
    return market.defaultReply(request);
}

FakeReply DeliveryRoutes::setOutcome(const FakeRequest &request) const
{
    QMutexLocker lock(&m_state->mutex);
    if (request.queryValue(QStringLiteral("action")) == QLatin1String("clear")) {
        m_state->outcomes.clear();
        return FakeReply::json({{QStringLiteral("cleared"), true}});
    }
    const QString code = request.queryValue(QStringLiteral("code"));
    const QString kind = request.queryValue(QStringLiteral("outcome"));
    const bool known = kind == QLatin1String("success") || kind == QLatin1String("slow")
        || kind == QLatin1String("dropped") || kind == QLatin1String("usual")
        || !refusalMessage(kind).isEmpty();
    if (code.isEmpty() || !known)
        return FakeReply::json({{QStringLiteral("error"), QStringLiteral("code and outcome")}},
                               400);
    if (kind == QLatin1String("usual")) {
        m_state->outcomes.remove(code);
    } else {
        bool ok = false;
        const int delay = request.queryValue(QStringLiteral("delayMs")).toInt(&ok);
        m_state->outcomes.insert(code, Outcome {kind, ok && delay >= 0 ? delay : kDefaultSlowMs});
    }
    return FakeReply::json({{QStringLiteral("code"), code}, {QStringLiteral("outcome"), kind}});
}

FakeReply DeliveryRoutes::delivery(const FakeRequest &request) const
{
    const QString code = request.queryValue(QStringLiteral("orderCode"));
    Outcome outcome;
    {
        QMutexLocker lock(&m_state->mutex);
        outcome = m_state->outcomes.value(code);
    }
    if (outcome.kind == QLatin1String("dropped"))
        return FakeReply::dropped();
    if (!refusalMessage(outcome.kind).isEmpty())
        return FakeReply::json({{QStringLiteral("error_code"), outcome.kind},
                                {QStringLiteral("error_msg"), refusalMessage(outcome.kind)}});
    if (outcome.kind == QLatin1String("success")) {
        OrderRoutes::ship(m_market.orders().book(), request);
        return FakeReply::json(QJsonObject {{QStringLiteral("returnFlag"), QStringLiteral("Y")}});
    }
    FakeReply reply = m_market.orders().delivery(request);
    if (outcome.kind == QLatin1String("slow"))
        reply.delayMs = qMax(reply.delayMs, outcome.delayMs);
    return reply;
}
