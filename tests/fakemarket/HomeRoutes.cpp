/*
 * Serves the home page's data from memory: the module layout, contacts, merge rules, the renewal
 * notice, advertising pictures, the HTML data page and two small web pages. install() registers
 * the handlers, and most of them answer from constants. Only the added modules and the renewal can
 * change, through a save request or the setters, and both are guarded by m_mutex because handlers
 * and callers share them. Answers build on one another: the picture answer names image links that
 * the prefix handler draws on demand, and the data page shows modules whose ids come from the same
 * table as the layout.
 */
#include "HomeRoutes.h"

#include "FakeMarket.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLinearGradient>
#include <QMutexLocker>
#include <QPainter>
#include <QUrl>
#include <QUrlQuery>

const QString HomeRoutes::layoutPath
    = QStringLiteral("/zorpweb/contract/pc/searchJurisdiction.action");
const QString HomeRoutes::savePath = QStringLiteral("/zorpweb/contract/pc/saveJurisdiction.action");
const QString HomeRoutes::contactPath = QStringLiteral("/zorpweb/contact/contact.action");
const QString HomeRoutes::mergePath
    = QStringLiteral("/zorpweb/gateway/CombinedShipments/merge/query");
const QString HomeRoutes::renewalPath = QStringLiteral("/zorpweb/gateway/renewal/renewal/query");
const QString HomeRoutes::picturePath = QStringLiteral("/zorpweb/contract/picture/query.action");
const QString HomeRoutes::boughtAppsPath
    = QStringLiteral("/zorpweb/contract/pcplugin/queryPcPlugin");
const QString HomeRoutes::recommendAppsPath
    = QStringLiteral("/zorpweb/contract/pcplugin/queryRecommendServer");
const QString HomeRoutes::dataPagePath = QStringLiteral("/zorpweb/contract/pchomepageH5.htm");
const QString HomeRoutes::accountCentrePath = QStringLiteral("/sel/member/accIndex.action");
const QString HomeRoutes::tradeCentrePath
    = QStringLiteral("/qorn/tradeCenter/showMainTradeCenter.action");

namespace {

// One row of the module table. "order" is sent as show_id and also gives the record id, 100 +
// order, so ZORPC04 has show_id 4 and id 104; two rows with the same order would share both.
// "locked" is sent inverted, as judge_delete "0".
struct Module
{
    const char *id;
    const char *name;
    int order;
    double width;
    double heigh;
    bool locked;
    bool byDefault;
};

// The custom-type modules of a merchant of type "C": three native cards and three H5 modules.
const Module kModules[] = {
    {"ZORPC01", "待办提醒", 1, 1, 1, true, true},
    {"ZORPC02", "常用应用", 2, 1, 1, false, true},
    {"ZORPC03", "联系我们", 3, 0.5, 1, false, false},
    {"ZORPC04", "经营数据", 4, 1, 2, false, true},
    {"ZORPC05", "商家成长", 5, 0.5, 1, false, false},
    {"ZORPC06", "热门活动", 6, 0.5, 1, false, false},
};

// The ids match the rows marked byDefault in kModules. Nothing derives one from the other, so a
// change to that column needs the same change here.
const QStringList kFirstLayout {QStringLiteral("ZORPC01"),
                                QStringLiteral("ZORPC02"),
                                QStringLiteral("ZORPC04")};

// The button link is left relative; the renewal handler puts the market's base in front when it
// answers.
QJsonObject defaultRenewal()
{
    return QJsonObject {
        {QStringLiteral("isDisable"), false},
        {QStringLiteral("buttonValue"), QStringLiteral("立即续签")},
        {QStringLiteral("buttonUrl"), QStringLiteral("/fakepage/renewal/index.htm")},
        {QStringLiteral("renewContent"),
         QStringLiteral("您的店铺合同将于30天后到期，请及时续签，以免影响店铺经营。")}};
}

// Takes the hue from the first MD5 byte of the name, so a picture keeps its colours from run to
// run. The cast keeps bytes above 127 from turning negative where char is signed. With the shifts
// used here, 0 and 60, the hue is at most 255 + 60 = 315; a first byte of 200 gives hues 200 and
// 260.
QColor tone(const QString &name, int shift)
{
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    return QColor::fromHsv((static_cast<quint8>(digest.at(0)) + shift) % 360, 150, 235);
}

} // namespace

HomeRoutes::HomeRoutes(FakeMarket &market)
    : m_market(market)
{
    reset();
}

// Also called by the constructor, so a new object and a reset one start from the same layout and
// renewal. Handlers stay registered; only the answers change.
void HomeRoutes::reset()
{
    QMutexLocker lock(&m_mutex);
    m_added = kFirstLayout;
    m_renewal = defaultRenewal();
    m_renewalPresent = true;
}

// Returns a copy, so the caller can go through the list after the lock is released.
QStringList HomeRoutes::addedModules() const
{
    QMutexLocker lock(&m_mutex);
    return m_added;
}

// Replaces the whole list without checking it against the module table. The order given is the
// order layout() reports. An id the table lacks is still returned by addedModules() but does not
// appear in layout().
void HomeRoutes::setAddedModules(const QStringList &moduleIds)
{
    QMutexLocker lock(&m_mutex);
    m_added = moduleIds;
}

// With `present` false the handler leaves out the "renewal" key altogether, which differs from
// sending a renewal whose isDisable is set. A buttonUrl starting with "/" may be passed, since it
// is completed when answered.
void HomeRoutes::setRenewal(const QJsonObject &renewal, bool present)
{
    QMutexLocker lock(&m_mutex);
    m_renewal = renewal;
    m_renewalPresent = present;
}

// The prefix and ".png" are written out again in the image handler of install(), which strips them
// to get the name back. Change both places together, or the links in the picture answer stop
// leading to images.
QString HomeRoutes::pictureFilePath(const QString &name)
{
    return QStringLiteral("/fakehome/img/") + name + QStringLiteral(".png");
}

QString HomeRoutes::signedNoticeLink(const QString &baseUrl,
                                     const QString &noticeId,
                                     const QString &innerUrl)
{
    const QString status = QStringLiteral("1");
    // The signature is the MD5, in hex, of the Base64 text of id, link and status joined without
    // separators: id "7", link "/n" and status "1" sign "7/n1". It covers the link as given,
    // before percent-encoding, so a checker must decode the query value first.
    const QByteArray digest = QCryptographicHash::hash(
        (noticeId + innerUrl + status).toUtf8().toBase64(), QCryptographicHash::Md5);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("noticeId"), noticeId);
    // Encoding the inner link beforehand keeps its own "&", "=" and "#" from being taken as parts
    // of the outer query.
    query.addQueryItem(QStringLiteral("url"),
                       QString::fromLatin1(QUrl::toPercentEncoding(innerUrl)));
    query.addQueryItem(QStringLiteral("status"), status);
    query.addQueryItem(QStringLiteral("signature"), QString::fromLatin1(digest.toHex()));
    QUrl link(baseUrl + QStringLiteral("/fakepage/notice/showNotice.htm"));
    link.setQuery(query);
    return link.toString(QUrl::FullyEncoded);
}

// Works on one copy of the added list, so a save that arrives meanwhile cannot leave a module in
// both arrays or in neither. After a reset "added" holds ZORPC01, ZORPC02 and ZORPC04, and
// "notadded" holds ZORPC03, ZORPC05 and ZORPC06. The lock is taken inside addedModules(); holding
// m_mutex around that call as well would deadlock if the mutex is not recursive.
QJsonObject HomeRoutes::layout() const
{
    const QStringList added = addedModules();
    QJsonArray addedArray;
    QJsonArray notAdded;
    for (const Module &module : kModules) {
        const QString id = QLatin1String(module.id);
        QJsonObject object {
            {QStringLiteral("show_id"), module.order},
            {QStringLiteral("width"), module.width},
            {QStringLiteral("heigh"), module.heigh},
            {QStringLiteral("id"), 100 + module.order},
            {QStringLiteral("businesstype"), QStringLiteral("C")},
            {QStringLiteral("module_id"), id},
            {QStringLiteral("module_state"), QStringLiteral("1")},
            {QStringLiteral("module_name"), QString::fromUtf8(module.name)},
            {QStringLiteral("default_module"),
             module.byDefault ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("son_account"), QStringLiteral("0")},
            {QStringLiteral("judge_delete"),
             module.locked ? QStringLiteral("0") : QStringLiteral("1")},
        };
        // Modules not added keep the order of the table, as no saved order exists for them.
        if (!added.contains(id))
            notAdded.append(object);
    }
    // Added modules come in the order they were saved.
    for (const QString &id : added) {
        // Looking up the table once per saved id is what keeps the saved order: "ZORPC04,ZORPC01"
        // yields the records 104 and 101 in that order, although their show_id values stay 4 and
        // 1. An id without a row adds nothing, and an id saved twice is listed twice.
        for (const Module &module : kModules) {
            if (id != QLatin1String(module.id))
                continue;
            addedArray.append(QJsonObject {
                {QStringLiteral("show_id"), module.order},
                {QStringLiteral("width"), module.width},
                {QStringLiteral("heigh"), module.heigh},
                {QStringLiteral("id"), 100 + module.order},
                {QStringLiteral("businesstype"), QStringLiteral("C")},
                {QStringLiteral("module_id"), id},
                {QStringLiteral("module_state"), QStringLiteral("1")},
                {QStringLiteral("module_name"), QString::fromUtf8(module.name)},
                {QStringLiteral("default_module"),
                 module.byDefault ? QStringLiteral("1") : QStringLiteral("0")},
                {QStringLiteral("son_account"), QStringLiteral("0")},
                {QStringLiteral("judge_delete"),
                 module.locked ? QStringLiteral("0") : QStringLiteral("1")},
            });
        }
    }
    return QJsonObject {{QStringLiteral("added"), addedArray},
                        {QStringLiteral("notadded"), notAdded}};
}

// Takes position codes separated by commas and answers them in the order asked. Empty parts are
// dropped, so an empty string gives an empty positionList.
QJsonObject HomeRoutes::pictures(const QString &positionCodes) const
{
    QJsonArray positions;
    const auto pictureOf = [this](const QString &name, const char *colour, const QString &link) {
        return QJsonObject {{QStringLiteral("pictureUrl"), m_market.url(pictureFilePath(name))},
                            {QStringLiteral("bkColor"), QLatin1String(colour)},
                            {QStringLiteral("linkUrl"), link}};
    };
    // A code that matches neither branch still gets an entry, with an empty pictureList, so the
    // caller can find every position it asked for. "SY01,XX" gives two entries, the first with two
    // pictures and the second with none.
    for (const QString &code : positionCodes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QJsonArray list;
        if (code == QLatin1String("SY01")) {
            // The second banner has an empty linkUrl, which gives the client a picture without a
            // target beside one that has a target.
            list = {pictureOf(QStringLiteral("banner-1"),
                              "#E8F1FF",
                              m_market.url(QStringLiteral("/fakepage/ad/banner-1.htm"))),
                    pictureOf(QStringLiteral("banner-2"), "#FFF3E5", QString())};
        } else if (code == QLatin1String("SY02")) {
            list = {pictureOf(QStringLiteral("popup-1"),
                              "#FFFFFF",
                              m_market.url(QStringLiteral("/fakepage/ad/popup-1.htm")))};
        }
        positions.append(QJsonObject {{QStringLiteral("positionCode"), code},
                                      {QStringLiteral("pictureList"), list}});
    }
    return QJsonObject {{QStringLiteral("positionList"), positions}};
}

// Draws the PNG from the name alone. Names starting with "banner" give 1200 x 80 and all others
// 660 x 440, so any name yields an image.
QByteArray HomeRoutes::picture(const QString &name)
{
    // Banners are wide strips, the pop-up a large card; drawn without text so that the
    // executable (no GUI application, no fonts) can draw them too.
    const bool banner = name.startsWith(QLatin1String("banner"));
    const QSize size = banner ? QSize(1200, 80) : QSize(660, 440);
    // A new QImage holds undefined pixels. The gradient below covers the whole rectangle with
    // opaque colours, so none of them reach the result.
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, tone(name, 0));
    gradient.setColorAt(1, tone(name, 60));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 70));
    // Six translucent circles spread over the width, each 9 pixels larger in radius than the last.
    // On a banner the radii run from 26 to 71 and the centres from x = 171 to 1028; the larger
    // circles exceed the half height of 40 and are cut off at the edges.
    for (int i = 0; i < 6; ++i) {
        const int r = size.height() / 3 + i * 9;
        painter.drawEllipse(QPoint(size.width() * (i + 1) / 7, size.height() / 2), r, r);
    }
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawRoundedRect(QRect(size.width() / 10, size.height() / 3, size.width() / 3,
                                  size.height() / 3),
                            6,
                            6);
    // Painting has to be finished before the image is encoded, so the painter is ended here and
    // not left to its destructor.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Most handlers capture this object, so it must live as long as the market can still call them.
// State is read at request time, which lets setters and reset() take effect after install()
// without registering anything again.
void HomeRoutes::install()
{
    FakeMarket &m = m_market;
    m.setHandler("GET", layoutPath, [this](const FakeRequest &) {
        return FakeReply::contractOk(layout());
    });
    m.setHandler("GET", savePath, [this](const FakeRequest &request) {
        const QStringList ids = request.queryValue(QStringLiteral("module_id"))
                                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Both parameters must be present, though only module_id is used; the value of "id" is
        // never read. A failed check leaves the stored layout as it was. A module_id of just ","
        // passes and stores an empty list, which moves every module to "notadded".
        if (!request.hasQuery(QStringLiteral("id"))
            || !request.hasQuery(QStringLiteral("module_id")))
            return FakeReply::contractError(QStringLiteral("E_PARAM"), QStringLiteral("参数错误"));
        setAddedModules(ids);
        return FakeReply::contractOk();
    });
    m.setHandler("GET", contactPath, [](const FakeRequest &) {
        return FakeReply::contractOk(
            QJsonObject {{QStringLiteral("sprill"), QStringLiteral("20231888")},
                         {QStringLiteral("qq"), QStringLiteral("61234567")},
                         {QStringLiteral("customerUrl"), QStringLiteral("/fakepage/service.htm")}});
    });
    m.setHandler("GET", mergePath, [](const FakeRequest &) {
        const QJsonObject rules {{QStringLiteral("customername"), QStringLiteral("收件人姓名")},
                                 {QStringLiteral("mobphonenum"), QStringLiteral("收件人手机")},
                                 {QStringLiteral("customerAddress"),
                                  QStringLiteral("收件人地址")}};
        // The rules travel as JSON text inside a string value, not as a nested object, so the
        // client has to parse rulesContent a second time.
        const QString text = QString::fromUtf8(QJsonDocument(rules).toJson(QJsonDocument::Compact));
        return FakeReply::contractOk(QJsonObject {
            {QStringLiteral("meger"), QJsonObject {{QStringLiteral("rulesContent"), text}}}});
    });
    m.setHandler("GET", renewalPath, [this](const FakeRequest &) {
        QMutexLocker lock(&m_mutex);
        // The link is completed in a copy, so the stored renewal stays relative and is completed
        // afresh for each answer. A link that does not start with "/" goes out unchanged. The lock
        // covers both the renewal and its present flag, so they always belong to the same
        // setRenewal() call.
        QJsonObject renewal = m_renewal;
        const QString url = renewal.value(QStringLiteral("buttonUrl")).toString();
        if (url.startsWith(QLatin1Char('/')))
            renewal.insert(QStringLiteral("buttonUrl"), m_market.url(url));
        if (!m_renewalPresent)
            return FakeReply::contractOk();
        return FakeReply::contractOk(QJsonObject {{QStringLiteral("renewal"), renewal}});
    });
    m.setHandler("GET", picturePath, [this](const FakeRequest &request) {
        return FakeReply::contractOk(pictures(request.queryValue(QStringLiteral("positionCodes"))));
    });
    m.setPrefixHandler("GET", QStringLiteral("/fakehome/img/"), [](const FakeRequest &request) {
        // "/fakehome/img/popup-1.png" becomes "popup-1.png" here and "popup-1" after the chop, the
        // name picture() expects. The name is not compared with those that pictures() lists, so
        // any ".png" path is drawn.
        QString name = request.path.mid(QStringLiteral("/fakehome/img/").size());
        if (!name.endsWith(QLatin1String(".png")))
            return FakeReply::httpStatus(404, "No such picture\n");
        name.chop(4);
        return FakeReply::raw(picture(name), "image/png");
    });
    m.setHandler("GET", dataPagePath, [](const FakeRequest &) {
        return FakeReply::raw(dataPage(), "text/html;charset=UTF-8");
    });
    // Makes a handler for a page with the given title. The title is captured by value because the
    // handler is called after install() has returned, and it is escaped since it goes into both
    // the title and the heading.
    const auto webHome = [](const QString &title) {
        return [title](const FakeRequest &) {
            const QByteArray name = title.toHtmlEscaped().toUtf8();
            return FakeReply::raw("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + name
                                      + "</title></head><body><h1>" + name
                                      + "</h1><p><a href=\"/fakepage/web/detail.htm\" "
                                        "target=\"_blank\">详情</a></p></body></html>\n",
                                  "text/html;charset=UTF-8");
        };
    };
    m.setHandler("GET", accountCentrePath, webHome(QStringLiteral("账号中心")));
    m.setHandler("GET", tradeCentrePath, webHome(QStringLiteral("交易中心")));
}

// The script starts with ZORPC04 alone and draws even without a web channel; its messages are then
// dropped because the bridge is null. With a channel it connects the receiver first, then sends
// requestVersion and judgeScroll, and draws. Each drawing ends by reporting the page height. A
// reloadPage message replaces the module list; ids missing from the script's own name table, such
// as ZORPC01, are skipped, so a new H5 module needs a name there too. The raw string needs its
// HTML delimiter, as the script itself contains a bracket followed by a quote.
QByteArray HomeRoutes::dataPage()
{
    // The page draws the modules it is told about and speaks the home page's messages over the
    // web channel object "webData" (the program injects the channel script).
    return QByteArrayLiteral(R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>工作台数据</title>
<style>
body{margin:0;font-family:"Microsoft YaHei",sans-serif;background:transparent;}
.module{background:#fff;border-radius:4px;margin:0 5px 10px 5px;padding:16px 20px;}
.module h2{font-size:16px;margin:0 0 12px 0;color:#333;}
.module h2 i{display:inline-block;width:14px;height:14px;border-radius:3px;margin-right:8px;
  vertical-align:-1px;background:#009AFF;}
.cells{display:flex;gap:10px;}
.cell{flex:1;background:#F8F8F8;border-radius:4px;padding:12px;color:#666;font-size:12px;}
.cell b{display:block;font-size:20px;color:#000;margin-bottom:4px;}
a{color:#0066FF;cursor:pointer;}
</style></head>
<body><div id="modules"></div>
<script>
var bridge = null;
var names = {"ZORPC04":"经营数据","ZORPC05":"商家成长","ZORPC06":"热门活动"};
var modules = ["ZORPC04"];
var colour = "#009AFF";
function send(type, content) {
  if (bridge) bridge.onWebMessage({"origin":"pcHomepageH5","version":"1.0.0","msgType":type,
                                   "msgContent":content || {}});
}
function render() {
  var box = document.getElementById("modules");
  box.innerHTML = "";
  modules.forEach(function (id) {
    if (!names[id]) return;
    var div = document.createElement("div");
    div.className = "module"; div.id = id;
    var h = document.createElement("h2");
    var icon = document.createElement("i"); icon.style.background = colour;
    h.appendChild(icon); h.appendChild(document.createTextNode(names[id]));
    div.appendChild(h);
    var cells = document.createElement("div"); cells.className = "cells";
    [["今日访客", 328], ["今日订单", 46], ["成交金额", "9,820.00"], ["转化率", "14.0%"]]
      .forEach(function (c) {
        var cell = document.createElement("div"); cell.className = "cell";
        var b = document.createElement("b"); b.textContent = c[1];
        cell.appendChild(b); cell.appendChild(document.createTextNode(c[0]));
        cells.appendChild(cell);
      });
    div.appendChild(cells);
    var more = document.createElement("a"); more.textContent = "查看详情";
    more.onclick = function () { send("clickEvent", {"url": location.origin + "/fakepage/data/" + id + ".htm"}); };
    div.appendChild(more);
    box.appendChild(div);
  });
  send("setPageHeight", {"pageHeight": document.documentElement.scrollHeight});
}
function receive(msg) {
  if (!msg || msg.origin !== "pcHomepage") return;
  var content = msg.msgContent || {};
  if (msg.msgType === "reloadPage") { modules = content.moduleList || []; render(); }
  else if (msg.msgType === "getModulePos") {
    var node = document.getElementById(content.moduleId);
    if (node) send("modulePos", {"pos": node.offsetTop});
  } else if (msg.msgType === "iconColour") { colour = content.colour; render(); }
  else if (msg.msgType === "iconGradualColour") {
    colour = "linear-gradient(90deg," + content.colour[0] + "," + content.colour[1] + ")"; render();
  }
}
function start() {
  if (typeof QWebChannel === "undefined" || typeof qt === "undefined") { render(); return; }
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.webData;
    if (!bridge) { render(); return; }
    bridge.sendMsg.connect(receive);
    send("requestVersion", {});
    send("judgeScroll", {"inScrollArea": false});
    render();
  });
}
start();
</script></body></html>
)HTML");
}
