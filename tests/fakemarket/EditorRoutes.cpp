/*
 * Answers the product editor's questions from three sources: what a test has set, what an accepted
 * upload left behind, and built-in data made from the shop's goods. A detail set for a product
 * wins over the made one, and the made one takes in the kept descriptions. Freight rules and
 * sensitive words have their own setters, and a control route can alter a product or have an
 * upload refused. The maps and the word list are shared between setters and request handlers, so
 * they are touched only under m_mutex, which is not recursive.
 */
#include "EditorRoutes.h"

#include "FakeMarket.h"
#include "GoodsData.h"
#include "GoodsRoutes.h"
#include "UploadRoutes.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QUrl>

namespace {

// The two flags are inserted last, so they replace members of the same name, also those in a
// detail set by a test.
QJsonObject ok(QJsonObject members = QJsonObject())
{
    members.insert(QStringLiteral("returnFlag"), QStringLiteral("Y"));
    members.insert(QStringLiteral("ret"), QStringLiteral("Y"));
    return members;
}

FakeReply notFound(const QString &what)
{
    return FakeReply::json(QJsonObject {
        {QStringLiteral("returnFlag"), QStringLiteral("N")},
        {QStringLiteral("ret"), QStringLiteral("N")},
        {QStringLiteral("errorCode"), QStringLiteral("errorCode:biz.handler.data-get:no-result")},
        {QStringLiteral("errorMsg"), what}});
}

// Gives numbers and strings the same form: 5 and "5" both become "5". A missing member becomes an
// empty text, which the callers treat as not set.
QString text(const QJsonValue &value)
{
    return value.isString() ? value.toString() : value.toVariant().toString();
}

// Builds one regional rule. The type picks the row of keys, 0 for item, 1 for weight and 2 for
// bulk, so it must be one of these. With type 0 the values 1, 8.00, 1, 2.00 become firstItem,
// firstitemFare, continuedItem and continueditemFare, in that order.
QJsonObject rule(const char *type, const char *area, const QStringList &values)
{
    QJsonObject r {{QStringLiteral("valuationtype"), QLatin1String(type)},
                   {QStringLiteral("totetype"), QStringLiteral("快递")},
                   {QStringLiteral("specificarea"), QString::fromUtf8(area)}};
    // Upper and lower case differ from row to row, so the keys are spelled out and not put
    // together from parts.
    static const char *const keys[3][4]
        = {{"firstItem", "firstitemFare", "continuedItem", "continueditemFare"},
           {"firstweight", "firstweightfare", "continuedweight", "continuedweightfare"},
           {"firstbulk", "firstbulkfare", "continuedtbulk", "continuedbulkfare"}};
    const int kind = QByteArray(type).toInt();
    // Fewer than four values leave the later keys out; more than four are ignored.
    for (int i = 0; i < 4 && i < values.size(); ++i)
        r.insert(QLatin1String(keys[kind][i]), values.at(i));
    return r;
}

} // namespace

const QString EditorRoutes::controlPath = QStringLiteral("/fakecontrol/editor");

EditorRoutes::EditorRoutes(FakeMarket &market)
    : m_market(market)
    , m_words {QStringLiteral("最好")}
{ }

// The ids here are the ones rulesOf() tells apart, so a template added here gets zero fares until
// it has a branch there.
QJsonArray EditorRoutes::templates()
{
    return QJsonArray {
        QJsonObject {{QStringLiteral("templateid"), QStringLiteral("FT001")},
                     {QStringLiteral("templatename"), QStringLiteral("包邮")}},
        QJsonObject {{QStringLiteral("templateid"), QStringLiteral("FT002")},
                     {QStringLiteral("templatename"), QStringLiteral("满99包邮")}},
        QJsonObject {{QStringLiteral("templateid"), QStringLiteral("FT003")},
                     {QStringLiteral("templatename"), QStringLiteral("按件计费")}},
    };
}

// FT003 counts by item and has a second rule for two regions, named in one text with a comma
// between them. FT002 counts by weight. Any other id, FT001, an unknown one or an empty one, falls
// through to a weight rule with zero fares, so the result is never empty.
QJsonArray EditorRoutes::rulesOf(const QString &templateId)
{
    if (templateId == QLatin1String("FT003")) {
        return QJsonArray {rule("0", "全国", {"1", "8.00", "1", "2.00"}),
                           rule("0", "新疆,西藏", {"1", "20.00", "1", "10.00"})};
    }
    if (templateId == QLatin1String("FT002"))
        return QJsonArray {rule("1", "全国", {"1", "6.00", "1", "1.00"})};
    return QJsonArray {rule("1", "全国", {"1", "0.00", "1", "0.00"})};
}

// Most handlers capture this, so the object has to live for as long as the market may call them.
void EditorRoutes::install()
{
    FakeMarket &m = m_market;
    m.setPrefixHandler("GET", GoodsRoutes::detailPrefix, [this](const FakeRequest &request) {
        return detail(request);
    });
    m.setHandler("GET", GoodsRoutes::sensitivePath, [this](const FakeRequest &request) {
        return sensitive(request);
    });
    const auto freights = [](const FakeRequest &) {
        return FakeReply::json(
            ok({{QStringLiteral("params"), templates()}, {QStringLiteral("result"), templates()}}));
    };
    // The freight list is registered under its path as it stands and with one more slash in front,
    // so both spellings get the same answer.
    m.setHandler("GET", GoodsRoutes::freightPath, freights);
    m.setHandler("GET", QStringLiteral("/") + GoodsRoutes::freightPath, freights);
    m.setPrefixHandler("GET",
                       GoodsRoutes::regionalFreightPrefix,
                       [this](const FakeRequest &request) { return regional(request); });
    m.setHandler(
        "GET", controlPath, [this](const FakeRequest &request) { return control(request); });
}

// The two commands are independent and may come in one request: touch=A&refuse=B changes A and
// scripts a refusal for B. The answer names what was done; with neither parameter it holds just
// the success flags.
FakeReply EditorRoutes::control(const FakeRequest &request)
{
    QJsonObject done;
    const QString touched = request.queryValue(QStringLiteral("touch"));
    if (!touched.isEmpty()) {
        const QString time
            = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // The new title is fixed and the time is now, so the product differs from what an open
        // editor loaded before.
        done.insert(QStringLiteral("touched"),
                    m_market.goods().touchProduct(touched, QStringLiteral("别处改过的标题"), time));
    }
    const QString refused = request.queryValue(QStringLiteral("refuse"));
    if (!refused.isEmpty()) {
        QString reason = request.queryValue(QStringLiteral("reason"));
        if (reason.isEmpty())
            reason = QStringLiteral("商品信息不合规");
        // The outcome is handed to the upload routes with a count of 1; nothing about it is kept
        // here.
        m_market.uploads().scriptProduct(refused, UploadRoutes::Outcome::refused(reason), 1);
        done.insert(QStringLiteral("refused"), refused);
    }
    return FakeReply::json(ok(done));
}

// A second call for the same code replaces the first detail. An empty object counts as set too and
// is served as a success, whereas an empty result of madeDetail() means that there is no such
// product.
void EditorRoutes::setDetail(const QString &productCode, const QJsonObject &detail)
{
    QMutexLocker lock(&m_mutex);
    m_details.insert(productCode, detail);
}

// Removes just the details set by setDetail(); descriptions kept from uploads, rules and words
// stay until reset().
void EditorRoutes::clearDetails()
{
    QMutexLocker lock(&m_mutex);
    m_details.clear();
}

// Replaces the whole list, the initial word included. With an empty list every well-formed check
// comes back as N.
void EditorRoutes::setSensitiveWords(const QStringList &words)
{
    QMutexLocker lock(&m_mutex);
    m_words = words;
}

// The rules take the place of the built-in ones in regional(). An empty array is served as it is,
// since the lookup asks whether the id is there, not whether it has rules.
void EditorRoutes::setFreightRules(const QString &templateId, const QJsonArray &rules)
{
    QMutexLocker lock(&m_mutex);
    m_rules.insert(templateId, rules);
}

// Each description is kept on its own: an upload without introduction leaves the earlier one, and
// one without modules leaves the earlier modules.
void EditorRoutes::keepDescriptions(const QString &productCode, const QJsonObject &upload)
{
    QMutexLocker lock(&m_mutex);
    if (upload.contains(QStringLiteral("introduction"))) {
        // Base64 is plain ASCII, so Latin-1 loses nothing; the decoded bytes are read as UTF-8. An
        // empty introduction is stored as empty, and madeDetail() then shows its default text.
        const QByteArray encoded = text(upload.value(QStringLiteral("introduction"))).toLatin1();
        m_introductions.insert(productCode, QString::fromUtf8(QByteArray::fromBase64(encoded)));
    }
    const QJsonArray sent = upload.value(QStringLiteral("mobileNew"))
                                .toObject()
                                .value(QStringLiteral("module"))
                                .toArray();
    if (sent.isEmpty())
        return;
    // Written back as the detail serves it: pictures as a list, templates with their pictures.
    QJsonArray modules;
    for (const QJsonValue &value : sent) {
        QJsonObject module = value.toObject();
        if (module.contains(QStringLiteral("imgUrl"))) {
            QJsonArray urls;
            // The upload joins the addresses with semicolons: "a;b;" becomes the list a, b, with
            // no empty entry for the last semicolon.
            for (const QString &url : text(module.value(QStringLiteral("imgUrl")))
                                          .split(QLatin1Char(';'), Qt::SkipEmptyParts))
                urls.append(url);
            module.insert(QStringLiteral("imgUrl"), urls);
        }
        if (module.contains(QStringLiteral("couponId"))) {
            // The coupon number is the id less 100, and it is also the count of pictures: 102
            // gives n = 2 and the pictures 2-1.png and 2-2.png. Ids outside 101 to 103, or texts
            // that are no number, get an empty list.
            const int n = text(module.value(QStringLiteral("couponId"))).toInt() - 100;
            QJsonArray pictures;
            for (int p = 1; p <= n && n <= 3; ++p)
                pictures.append(
                    m_market.url(QStringLiteral("/fakeimg/coupon/%1-%2.png").arg(n).arg(p)));
            module.insert(QStringLiteral("couponContent"), pictures);
        }
        if (module.contains(QStringLiteral("tuijianId"))) {
            // The picture is named by the id without its first two characters, so TJ1 leads to
            // 1.png.
            const QString id = text(module.value(QStringLiteral("tuijianId")));
            module.insert(QStringLiteral("tuijianContent"),
                          QJsonArray {m_market.url(
                              QStringLiteral("/fakeimg/tuijian/%1.png").arg(id.mid(2)))});
        }
        modules.append(module);
    }
    m_mobileModules.insert(productCode, modules);
}

// Returns the modules kept from an upload, else a default set with one module of each kind. It
// takes m_mutex itself, so a caller must not hold it. The default coupon 101 and recommendation
// TJ1 carry the same picture addresses that keepDescriptions() would derive from these ids.
QJsonArray EditorRoutes::mobileModules(const QString &productCode) const
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_mobileModules.contains(productCode))
            return m_mobileModules.value(productCode);
    }
    const auto picture = [&](const QString &name) {
        return m_market.url(QStringLiteral("/fakeimg/detail/%1-%2.png").arg(productCode, name));
    };
    return QJsonArray {
        QJsonObject {{QStringLiteral("moduleId"), QStringLiteral("0002")},
                     {QStringLiteral("moduleName"), QStringLiteral("商品图片")},
                     {QStringLiteral("moduleStatus"), QStringLiteral("1")},
                     {QStringLiteral("imgUrl"), QJsonArray {picture("m1"), picture("m2")}}},
        QJsonObject {{QStringLiteral("moduleId"), QStringLiteral("0003")},
                     {QStringLiteral("moduleName"), QStringLiteral("优惠券")},
                     {QStringLiteral("moduleStatus"), QStringLiteral("1")},
                     {QStringLiteral("couponId"), QStringLiteral("101")},
                     {QStringLiteral("couponContent"),
                      QJsonArray {m_market.url(QStringLiteral("/fakeimg/coupon/1-1.png"))}}},
        QJsonObject {{QStringLiteral("moduleId"), QStringLiteral("0004")},
                     {QStringLiteral("moduleName"), QStringLiteral("店铺推荐")},
                     {QStringLiteral("moduleStatus"), QStringLiteral("1")},
                     {QStringLiteral("tuijianId"), QStringLiteral("TJ1")},
                     {QStringLiteral("tuijianContent"),
                      QJsonArray {m_market.url(QStringLiteral("/fakeimg/tuijian/1.png"))}}},
        QJsonObject {{QStringLiteral("moduleId"), QStringLiteral("0001")},
                     {QStringLiteral("moduleName"), QStringLiteral("售后说明")},
                     {QStringLiteral("moduleStatus"), QStringLiteral("1")}},
    };
}

// Brings back the state after construction, so the word here has to match the one in the
// constructor.
void EditorRoutes::reset()
{
    QMutexLocker lock(&m_mutex);
    m_details.clear();
    m_rules.clear();
    m_introductions.clear();
    m_mobileModules.clear();
    m_words = QStringList {QStringLiteral("最好")};
}

// Starts from the listed product and lays the detail's own members over it, replacing those of the
// same name. The result is empty for an unknown code, which detail() turns into the not-found
// answer. It locks m_mutex for a moment and again through mobileModules(), so it must be called
// without the lock.
QJsonObject EditorRoutes::madeDetail(const QString &productCode) const
{
    const GoodsData goods = m_market.goods().goods();
    const int index = goods.indexOf(productCode);
    if (index < 0)
        return QJsonObject();
    // The detail's scalars are texts, as the platform writes them.
    QJsonObject product;
    const QJsonObject listed = goods.products().at(index);
    // Only numbers are rewritten, 12.5 becoming "12.5"; texts, flags and nested values are copied
    // as they are.
    for (auto it = listed.begin(); it != listed.end(); ++it)
        product.insert(it.key(), it.value().isDouble() ? QJsonValue(text(it.value())) : it.value());
    // The detail page asks for a selling point; the demo goods without one get a default.
    if (text(product.value(QStringLiteral("sellPoint"))).isEmpty())
        product.insert(QStringLiteral("sellPoint"), QStringLiteral("精选好物"));
    const QString freightId = text(product.value(QStringLiteral("freightTemplateId")));
    product.insert(QStringLiteral("freightCode"), freightId);
    product.insert(QStringLiteral("freighttemplatename"),
                   product.value(QStringLiteral("freightTemplateName")));
    product.insert(QStringLiteral("freightTemplateList"), rulesOf(freightId));
    product.insert(QStringLiteral("productName"), product.value(QStringLiteral("cmTitle")));
    // This count has to agree with the loop below, which adds supplierImg1 to supplierImg5.
    product.insert(QStringLiteral("imageNum"), 5);
    for (int n = 1; n <= 5; ++n) {
        product.insert(
            QStringLiteral("supplierImg%1").arg(n),
            m_market.url(QStringLiteral("/fakeimg/pictures/%1-%2.png").arg(productCode).arg(n)));
    }
    product.insert(QStringLiteral("mainPicVedioUrl"), QString());
    product.insert(QStringLiteral("cmPicVedioUrl"), QString());
    product.insert(QStringLiteral("basicList"),
                   QJsonArray {QJsonObject {{QStringLiteral("parName"), QStringLiteral("产地")},
                                            {QStringLiteral("parValue"), QStringLiteral("江苏")},
                                            {QStringLiteral("parUnit"), QString()}},
                               QJsonObject {{QStringLiteral("parName"), QStringLiteral("净含量")},
                                            {QStringLiteral("parValue"), QStringLiteral("500")},
                                            {QStringLiteral("parUnit"), QStringLiteral("g")}}});
    product.insert(QStringLiteral("dynList"), QJsonArray());
    product.insert(QStringLiteral("afterSale"), QStringLiteral("七天无理由退换"));
    product.insert(
        QStringLiteral("packingList"),
        QJsonArray {QJsonObject {{QStringLiteral("packingListName"), QStringLiteral("主商品")},
                                 {QStringLiteral("packingListQty"), QStringLiteral("1")}}});
    product.insert(QStringLiteral("saleDate"), product.value(QStringLiteral("effectiveDate")));
    product.insert(QStringLiteral("alertQty"), QStringLiteral("0"));
    product.insert(QStringLiteral("sellChannel"), QStringLiteral("01"));
    product.insert(QStringLiteral("priceType"), QStringLiteral("01"));
    QJsonArray children;
    // The variants are renamed from the list's keys to the detail's: subStock becomes subInvQty,
    // subSupplierCmCode becomes subItemCode, and subCmName becomes the description of a single
    // item.
    for (const QJsonValue &value : goods.children(productCode)) {
        const QJsonObject child = value.toObject();
        children.append(QJsonObject {
            {QStringLiteral("subCmCode"), child.value(QStringLiteral("subCmCode"))},
            {QStringLiteral("subPic"), QString()},
            {QStringLiteral("itemList"),
             QJsonArray {QJsonObject {
                 {QStringLiteral("itemDesc"), child.value(QStringLiteral("subCmName"))}}}},
            {QStringLiteral("subPrice"), text(child.value(QStringLiteral("subPrice")))},
            {QStringLiteral("subInvQty"), text(child.value(QStringLiteral("subStock")))},
            {QStringLiteral("subAlertQty"), QStringLiteral("0")},
            {QStringLiteral("subItemCode"), child.value(QStringLiteral("subSupplierCmCode"))},
            {QStringLiteral("forbidFlag"), QStringLiteral("00")},
        });
    }
    // A product without variants gets neither key, so childList is never served empty from here.
    if (!children.isEmpty()) {
        product.insert(QStringLiteral("childList"), children);
        product.insert(QStringLiteral("characterDesc1"), QStringLiteral("颜色"));
    }
    // The PC description is one HTML text; the mobile one a list of modules.
    QString introduction;
    {
        // The lock covers just the copy and ends with this block, before mobileModules() takes it
        // again below.
        QMutexLocker lock(&m_mutex);
        introduction = m_introductions.value(productCode);
    }
    if (introduction.isEmpty()) {
        // The title is escaped because it lands inside HTML: A<B is written as A&lt;B. Both places
        // are filled in one pass, so a %2 in a title is not taken for the picture's place.
        introduction
            = QStringLiteral("<p><b>%1</b></p><p>精选材质，做工细致，支持七天无理由退换。</p>"
                             "<p><img src='%2' alt='' /></p>")
                  .arg(text(product.value(QStringLiteral("cmTitle"))).toHtmlEscaped(),
                       m_market.url(QStringLiteral("/fakeimg/detail/%1-pc.png").arg(productCode)));
    }
    product.insert(QStringLiteral("introduction"), introduction);
    product.insert(QStringLiteral("cmIntroduce"),
                   QJsonObject {{QStringLiteral("isMultiModule"), QStringLiteral("N")}});
    product.insert(QStringLiteral("mobileNewDetail"), mobileModules(productCode));
    return product;
}

// The code is all that follows the prefix. The block releases the lock before madeDetail(), which
// takes it itself; holding it across that call would deadlock.
FakeReply EditorRoutes::detail(const FakeRequest &request)
{
    const QString code = request.path.mid(GoodsRoutes::detailPrefix.size());
    {
        QMutexLocker lock(&m_mutex);
        if (m_details.contains(code))
            return FakeReply::json(ok(m_details.value(code)));
    }
    const QJsonObject product = madeDetail(code);
    if (product.isEmpty())
        return notFound(QStringLiteral("商品不存在"));
    return FakeReply::json(ok(product));
}

FakeReply EditorRoutes::sensitive(const FakeRequest &request)
{
    // requestInfo={key:value,...}: the separators are literal and each value is encoded on its
    // own, so the form is read from the raw query.
    QByteArray raw;
    // If the parameter comes more than once, the last one counts; if it is absent, raw stays empty
    // and fails the brace test below.
    for (const QByteArray &item : request.rawQuery.split('&')) {
        if (item.startsWith("requestInfo="))
            raw = item.mid(int(qstrlen("requestInfo=")));
    }
    // Clients may send the outer braces literally or encoded, in either case of the hex digits, so
    // they are brought to one form before the test.
    raw.replace("%7B", "{").replace("%7b", "{").replace("%7D", "}").replace("%7d", "}");
    if (!raw.startsWith('{') || !raw.endsWith('}'))
        return FakeReply::contractError(QStringLiteral("E_PARAM"), QStringLiteral("参数错误"));
    raw = raw.mid(1, raw.size() - 2);
    QJsonObject checked;
    // Splitting comes before decoding, so an encoded separator stays in its value: text:a%2Cb
    // gives the key text with the value "a,b".
    for (const QByteArray &pair : raw.split(',')) {
        const int colon = pair.indexOf(':');
        // A pair needs a colon with a key in front of it. Empty braces fail here as well, because
        // splitting an empty text still yields one empty pair. Only the first colon separates;
        // later ones belong to the value.
        if (colon <= 0)
            return FakeReply::contractError(QStringLiteral("E_PARAM"), QStringLiteral("参数错误"));
        const auto decode = [](const QByteArray &part) {
            return QUrl::fromPercentEncoding(part);
        };
        checked.insert(decode(pair.left(colon)), decode(pair.mid(colon + 1)));
    }
    const QString checkedText = checked.value(QStringLiteral("text")).toString();
    QStringList found;
    QJsonArray words;
    {
        QMutexLocker lock(&m_mutex);
        for (const QString &word : qAsConst(m_words)) {
            // Each text contains the empty string, so an empty word would mark everything as
            // sensitive. The comparison heeds upper and lower case.
            if (!word.isEmpty() && checkedText.contains(word)) {
                found << word;
                words.append(word);
            }
        }
    }
    // The verdict is added to the pairs that were sent, so the caller gets its own keys back with
    // it. The hits are given twice, as one text joined with commas and as an array, both in the
    // order of m_words.
    checked.insert(QStringLiteral("isSensitive"),
                   found.isEmpty() ? QStringLiteral("N") : QStringLiteral("Y"));
    checked.insert(QStringLiteral("sensitiveWord"), found.join(QLatin1Char(',')));
    checked.insert(QStringLiteral("sensitiveWords"), words);
    return FakeReply::json(ok({{QStringLiteral("requestInfo"), QJsonArray {checked}}}));
}

// Serves the rules set for the template, else the built-in ones; an unknown id therefore gets zero
// fares and not an error. rulesOf() takes no lock, so it may be called while this one is held.
FakeReply EditorRoutes::regional(const FakeRequest &request)
{
    const QString id = request.path.mid(GoodsRoutes::regionalFreightPrefix.size());
    QJsonArray rules;
    {
        QMutexLocker lock(&m_mutex);
        rules = m_rules.contains(id) ? m_rules.value(id) : rulesOf(id);
    }
    return FakeReply::json(ok({{QStringLiteral("freightTemplateId"), id},
                               {QStringLiteral("params"), rules},
                               {QStringLiteral("result"), rules}}));
}
