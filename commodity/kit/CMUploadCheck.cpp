#include "CMUploadCheck.h"

#include "commodity/data/goodsApi.h"
#include "commodity/data/mainCommidityStr.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace {
// Upload key of a child -> its key in the product detail's child list, and the key the child
// list of the goods download gives it.
const char *const kChildKeys[][3] = {
    {"price", "subPrice", "subPrice"},
    {"stock", "subInvQty", "subStock"},
    {"supplierCmCode", "subItemCode", "subSupplierCmCode"},
};

// Upload key of the main record -> its key in the product detail.
const char *const kMainKeys[][2] = {
    {"cmTitle", "cmTitle"},
    {"sellPoint", "sellPoint"},
    {"assortCode", "assortCode"},
    {"freightTemplateId", "freightCode"},
    {"itemCode", "supplierCmCode"},
    {"saleSet", "saleStatus"},
    {"saleDate", "saleDate"},
    {"mainPrice", "price"},
    {"mainInv", "invQty"},
};

bool isNumber(const QString &key)
{
    return key == QLatin1String("price") || key == QLatin1String("stock")
        || key == QLatin1String("mainPrice") || key == QLatin1String("mainInv");
}

// The server may write a number otherwise than it was sent ("12.5" for "12.50").
bool sameValue(const QString &key, const QString &sent, const QString &held)
{
    if (sent == held)
        return true;
    if (!isNumber(key))
        return false;
    bool sentOk = false;
    bool heldOk = false;
    const double a = sent.toDouble(&sentOk);
    const double b = held.toDouble(&heldOk);
    return sentOk && heldOk && qAbs(a - b) < 0.005;
}

QString heldValue(const QJsonObject &object, const char *key, const char *otherKey)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return GoodsJson::textOf(value.isUndefined() ? object.value(QLatin1String(otherKey)) : value);
}

QString codeOf(const QMap<QString, QVariant> &record)
{
    return record.value(QStringLiteral("productCode")).toString();
}

// Reads the detail of productCode; onDetail hears an empty object when none could be read.
void readDetail(const QString &productCode,
                QObject *context,
                std::function<void(const QJsonObject &)> onDetail)
{
    // It asks after a request that got no answer: a silent server is not waited on again.
    goodsApi::getInstance()->followUp(
        goodsApi::OpMainProductDetail,
        goodsApi::ParamMap {{QStringLiteral("productCode"), productCode}},
        context,
        [productCode, onDetail](int err_code, const QJsonObject &obj) {
            if (err_code != 0
                || GoodsJson::textOf(obj.value(QStringLiteral("productCode"))) != productCode) {
                qDebug() << "CMUploadCheck: no readable detail, err" << err_code;
                onDetail(QJsonObject());
                return;
            }
            onDetail(obj);
        });
}
} // namespace

namespace CMUploadCheck {

QString unknownText()
{
    return QStringLiteral("上传结果未知，请刷新商品后确认");
}

void children(const QString &productCode,
              const QList<QMap<QString, QVariant>> &sent,
              QObject *context,
              std::function<void(const Results &)> onResult)
{
    readDetail(productCode, context, [sent, onResult](const QJsonObject &detail) {
        const QJsonValue list = detail.value(QStringLiteral("childList"));
        Results results;
        if (!list.isArray()) {
            for (const QMap<QString, QVariant> &child : sent)
                results.insert(codeOf(child), Unknown);
            onResult(results);
            return;
        }
        QMap<QString, QJsonObject> held;
        for (const QJsonValue &value : list.toArray()) {
            const QJsonObject child = value.toObject();
            held.insert(GoodsJson::textOf(child.value(QStringLiteral("subCmCode"))), child);
        }
        int applied = 0;
        for (const QMap<QString, QVariant> &child : sent) {
            const auto found = held.constFind(codeOf(child));
            bool same = found != held.constEnd();
            for (const auto &keys : kChildKeys) {
                const QString key = QLatin1String(keys[0]);
                if (same && child.contains(key))
                    same = sameValue(
                        key, child.value(key).toString(), heldValue(*found, keys[1], keys[2]));
            }
            results.insert(codeOf(child), same ? Applied : NotApplied);
            applied += same ? 1 : 0;
        }
        qDebug() << "CMUploadCheck:" << applied << "of" << sent.size()
                 << "children hold what was sent";
        onResult(results);
    });
}

void product(const QMap<QString, QVariant> &sent,
             QObject *context,
             std::function<void(int result)> onResult)
{
    readDetail(codeOf(sent), context, [sent, onResult](const QJsonObject &detail) {
        if (detail.isEmpty()) {
            onResult(Unknown);
            return;
        }
        bool same = true;
        for (const auto &keys : kMainKeys) {
            const QString key = QLatin1String(keys[0]);
            // An empty price or stock goes with products whose children carry them.
            if (isNumber(key) && sent.value(key).toString().isEmpty())
                continue;
            if (same && sent.contains(key))
                same = sameValue(key,
                                 sent.value(key).toString(),
                                 GoodsJson::textOf(detail.value(QLatin1String(keys[1]))));
        }
        qDebug() << "CMUploadCheck: the main record" << (same ? "holds" : "does not hold")
                 << "what was sent";
        onResult(same ? Applied : NotApplied);
    });
}

} // namespace CMUploadCheck
