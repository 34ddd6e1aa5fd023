#include "UploadRoutes.h"

#include "EditorRoutes.h"
#include "FakeMarket.h"
#include "GoodsData.h"
#include "GoodsRoutes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QMutexLocker>

namespace {
// Upload key -> field of the product record.
const char *const kMainFields[][2] = {
    {"cmTitle", "cmTitle"},
    {"itemCode", "supplierCmCode"},
    {"mainPrice", "price"},
    {"mainInv", "invQty"},
    {"sellPoint", "sellPoint"},
    {"assortCode", "assortCode"},
    {"saleSet", "saleStatus"},
    {"saleDate", "effectiveDate"},
    {"freightTemplateId", "freightTemplateId"},
};
const char *const kChildFields[][2] = {
    {"price", "subPrice"},
    {"stock", "subStock"},
    {"supplierCmCode", "subSupplierCmCode"},
};

QJsonObject accepted(QJsonObject members)
{
    members.insert(QStringLiteral("returnFlag"), QStringLiteral("Y"));
    members.insert(QStringLiteral("ret"), QStringLiteral("Y"));
    return members;
}

QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    return QString();
}
} // namespace

UploadRoutes::Outcome UploadRoutes::Outcome::refused(const QString &reason)
{
    Outcome outcome;
    outcome.kind = Refuse;
    outcome.reason = reason;
    return outcome;
}

UploadRoutes::Outcome UploadRoutes::Outcome::refusedChild(int flag)
{
    Outcome outcome;
    outcome.kind = Refuse;
    outcome.flag = flag;
    return outcome;
}

UploadRoutes::Outcome UploadRoutes::Outcome::omitted()
{
    Outcome outcome;
    outcome.kind = Omit;
    return outcome;
}

UploadRoutes::Outcome UploadRoutes::Outcome::slow(int delayMs)
{
    Outcome outcome;
    outcome.delayMs = delayMs;
    return outcome;
}

UploadRoutes::UploadRoutes(FakeMarket &market)
    : m_market(market)
{ }

void UploadRoutes::install()
{
    const auto main = [this](const FakeRequest &request) {
        return mainUpdate(request);
    };
    m_market.setHandler("POST", GoodsRoutes::batchUpdatePath, main);
    // Some callers keep the slash after the site root.
    m_market.setHandler("POST", QStringLiteral("/") + GoodsRoutes::batchUpdatePath, main);
    m_market.setHandler("POST", GoodsRoutes::batchModifyChildPath, [this](const FakeRequest &r) {
        return childUpdate(r);
    });
}

void UploadRoutes::scriptProduct(const QString &productCode, const Outcome &outcome, int times)
{
    QMutexLocker lock(&m_mutex);
    m_products[productCode].append({outcome, times});
}

void UploadRoutes::scriptChild(const QString &childCode, const Outcome &outcome, int times)
{
    QMutexLocker lock(&m_mutex);
    m_children[childCode].append({outcome, times});
}

void UploadRoutes::clearScripts()
{
    QMutexLocker lock(&m_mutex);
    m_products.clear();
    m_children.clear();
    m_changeTime.clear();
}

void UploadRoutes::setChangeTime(const QString &time)
{
    QMutexLocker lock(&m_mutex);
    m_changeTime = time;
}

QString UploadRoutes::changeTime() const
{
    QMutexLocker lock(&m_mutex);
    return m_changeTime.isEmpty()
        ? QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
        : m_changeTime;
}

UploadRoutes::Outcome UploadRoutes::next(QHash<QString, QList<Script>> &scripts,
                                         const QString &code)
{
    QMutexLocker lock(&m_mutex);
    auto found = scripts.find(code);
    if (found == scripts.end() || found->isEmpty())
        return Outcome();
    Script &first = found->first();
    const Outcome outcome = first.outcome;
    if (first.times > 0 && --first.times == 0)
        found->removeFirst();
    return outcome;
}

FakeReply UploadRoutes::mainUpdate(const FakeRequest &request)
{
    const QJsonObject body = request.jsonBody();
    if (!body.value(QStringLiteral("queryInfo")).isArray())
        return FakeReply::contractError(QStringLiteral("E_PARAM"), QStringLiteral("参数错误"));
    const QString time = changeTime();
    QJsonArray results;
    int delay = 0;
    for (const QJsonValue &value : body.value(QStringLiteral("queryInfo")).toArray()) {
        const QJsonObject entry = value.toObject();
        const QString code = textOf(entry.value(QStringLiteral("productCode")));
        const Outcome outcome = next(m_products, code);
        delay = qMax(delay, outcome.delayMs);
        if (outcome.kind == Outcome::Omit)
            continue;
        QString reason = outcome.reason;
        bool ok = outcome.kind == Outcome::Accept;
        if (ok) {
            QJsonObject fields {{QStringLiteral("lastModifyTime"), time}};
            for (const auto &pair : kMainFields) {
                const QString key = QLatin1String(pair[0]);
                if (entry.contains(key))
                    fields.insert(QLatin1String(pair[1]), textOf(entry.value(key)));
            }
            m_market.goods().editGoods(
                [&](GoodsData &goods) { ok = goods.updateProduct(code, fields); });
            if (!ok)
                reason = QStringLiteral("商品不存在");
            else
                m_market.editor().keepDescriptions(code, entry);
        }
        results.append(QJsonObject {{QStringLiteral("productCode"), code},
                                    {QStringLiteral("flag"), ok ? "Y" : "N"},
                                    {QStringLiteral("reason"), ok ? QString() : reason}});
    }
    FakeReply reply = FakeReply::json(accepted({{QStringLiteral("resultInfo"), results}}));
    reply.delayMs = delay;
    return reply;
}

FakeReply UploadRoutes::childUpdate(const FakeRequest &request)
{
    const QJsonObject body = request.jsonBody();
    if (!body.value(QStringLiteral("inList")).isArray())
        return FakeReply::contractError(QStringLiteral("E_PARAM"), QStringLiteral("参数错误"));
    const QString time = changeTime();
    QJsonArray results;
    int delay = 0;
    for (const QJsonValue &value : body.value(QStringLiteral("inList")).toArray()) {
        const QJsonObject entry = value.toObject();
        const QString code = textOf(entry.value(QStringLiteral("productCode")));
        const Outcome outcome = next(m_children, code);
        delay = qMax(delay, outcome.delayMs);
        if (outcome.kind == Outcome::Omit)
            continue;
        int flag = outcome.kind == Outcome::Refuse ? outcome.flag : 0;
        if (flag == 0) {
            QJsonObject fields {{QStringLiteral("lastModifyTime"), time}};
            for (const auto &pair : kChildFields) {
                const QString key = QLatin1String(pair[0]);
                if (entry.contains(key))
                    fields.insert(QLatin1String(pair[1]), textOf(entry.value(key)));
            }
            bool known = false;
            m_market.goods().editGoods([&](GoodsData &goods) {
                known = goods.updateChild(code, fields);
                // The parent's change time moves with its children.
                const QString parent = goods.parentOf(code);
                if (known && !parent.isEmpty())
                    goods.updateProduct(parent, {{QStringLiteral("lastModifyTime"), time}});
            });
            if (!known)
                flag = 2; // commodity code invalid
        }
        results.append(
            QJsonObject {{QStringLiteral("productCode"), code}, {QStringLiteral("flag"), flag}});
    }
    FakeReply reply = FakeReply::json(accepted({{QStringLiteral("outList"), results}}));
    reply.delayMs = delay;
    return reply;
}
