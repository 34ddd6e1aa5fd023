/*
 * Holds the user's catalogue of menus and bought apps, searches it, and opens what is chosen.
 * Replies arrive queued from APIDistributor and replace the raw lists, from which freshPlugin
 * rebuilds the flat quick-search list. Searches match a name, its pinyin or its first letters.
 * Opening takes one of two ways: a plain address goes to a tab at once, while a bought app with an
 * id first passes pre-validation and confirmation, each answered through a callback. Opening by
 * code also records history and click reports.
 */
#include "PluginSet.h"

#include "PluginSetPinyin.h"
#include "app/CommonMethod.h"
#include "app/StorUsedHisData.h"
#include "appcenter/AppAuth.h"
#include "appcenter/CommonAppData.h"
#include "appcenter/ServiceAuthorityDlg.h"
#include "homepage/QueryNativePlugin.h"
#include "net/APIDistributor.h"
#include "net/APIHepler.h"
#include "net/ServerHosts.h"
#include "net/Url.h"
#include "services/WindowManager.h"
#include "telemetry/BurPointDataManager.h"
#include "telemetry/DataCollection.h"
#include "widgets/QCusToolTip.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMutexLocker>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

PluginSet *PluginSet::instance = nullptr;
QMutex PluginSet::mutex;

namespace {

const QString kDefaultIcon = QStringLiteral(":/res_main/drop_default.png");
const char kOrderFailure[] = "已购应用查询失败，请稍后重试";

// A reply body as text up to its first zero byte, parsed as one JSON object; empty when it
// does not parse (ok tells the two apart).
QJsonObject replyObject(const QByteArray &body, bool *ok = nullptr)
{
    const int zero = body.indexOf('\0');
    const QByteArray text = zero >= 0 ? body.left(zero) : body;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // A body such as [] parses but is no object, so ok turns false although the parser reports no
    // error.
    if (ok)
        *ok = error.error == QJsonParseError::NoError && document.isObject();
    return document.object();
}

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

int number(const QJsonObject &object, const char *key)
{
    // A missing value, a fraction or text such as "12" reads as 0.
    return object.value(QLatin1String(key)).toInt();
}

// A list reply is good when it parses, carries its "resultList" and does not say it failed.
bool goodListReply(const QByteArray &body, QJsonArray &list)
{
    bool ok = false;
    const QJsonObject object = replyObject(body, &ok);
    if (!ok)
        return false;
    const QJsonValue flag = object.value(QLatin1String("returnFlag"));
    // A missing flag is accepted; a flag that is not text, such as true, reads as an empty string
    // and fails the reply.
    if (!flag.isUndefined() && flag.toString() != QLatin1String("Y"))
        return false;
    const QJsonValue result = object.value(QLatin1String("resultList"));
    if (!result.isArray())
        return false;
    list = result.toArray();
    return true;
}

// Only web addresses reach a tab.
bool openWeb(const QString &url, const QString &name = QString())
{
    const QUrl parsed(url);
    const QString scheme = parsed.scheme();
    if (!parsed.isValid()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        qWarning() << "PluginSet: refused to open a non-web address, scheme" << scheme;
        return false;
    }
    // The tab takes the entry's name.
    CommonMethod::getInstance()->addNewTabPage(name, url);
    return true;
}

// The entry address of an authorised app must be https; under the loopback override the
// override's own origin stands in for the marketplace.
bool trustedRedirect(const QString &url)
{
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    if (parsed.scheme() == QLatin1String("https"))
        return true;
    if (!ServerHosts::overrideActive())
        return false;
    const QUrl origin(ServerHosts::overrideOrigin());
    // port(-1) gives -1 where no port is written: an origin on 8080 matches only a redirect that
    // says 8080, and a default port spelled out on one side alone does not match.
    return parsed.scheme() == origin.scheme() && parsed.host() == origin.host()
        && parsed.port(-1) == origin.port(-1);
}

} // namespace

PluginSet *PluginSet::getInstance()
{
    if (!instance) {
        QMutexLocker locker(&mutex);
        if (!instance)
            instance = new PluginSet;
    }
    return instance;
}

void PluginSet::destroy()
{
    QMutexLocker locker(&mutex);
    delete instance;
    instance = nullptr;
}

PluginSet::PluginSet(QObject *parent)
    : QObject(parent)
{
    qDebug() << "init plugin set";
    // Queued delivery handles a reply from the event loop, not inside the relay's emit, so these
    // signals cannot replace the lists under a running loop unless that loop's body runs events
    // itself.
    APIDistributor *relay = APIDistributor::getInstance();
    connect(relay,
            &APIDistributor::commonMenuReady,
            this,
            &PluginSet::onReceiveCommonData,
            Qt::QueuedConnection);
    connect(relay,
            &APIDistributor::orderRelationAndCategoryReady,
            this,
            &PluginSet::onReceiveOrderRelationAndCategory,
            Qt::QueuedConnection);
}

void PluginSet::onReceiveCommonData(QByteArray array)
{
    bool ok = false;
    const QJsonObject reply = replyObject(array, &ok);
    const QJsonObject content = reply.value(QLatin1String("vm_responseContent")).toObject();
    // A failed reply says nothing about the menus: the last good ones stay.
    if (!ok || content.contains(QLatin1String("vm_error"))) {
        qWarning() << "PluginSet: menu reply failed, keeping" << m_menus.size() << "menus";
        return;
    }
    m_menus.clear();
    const QJsonArray list = content.value(QLatin1String("vm_body"))
                                .toObject()
                                .value(QLatin1String("getUserMenu"))
                                .toObject()
                                .value(QLatin1String("menuJsonData"))
                                .toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject item = value.toObject();
        m_menus.append({text(item, "id"), text(item, "menuName"), text(item, "url")});
    }
    freshPlugin();
}

void PluginSet::onReceiveOrderRelationAndCategory(QByteArray array1, QByteArray array2)
{
    if (!setOrderRelationAndCategory(array1, array2)) {
        m_orderFailed = true;
        qWarning() << "PluginSet: bought-app query failed, keeping" << m_orders.size() << "apps";
        emit orderRelationFailed(QString::fromUtf8(kOrderFailure));
        return;
    }
    m_orderFailed = false;
    m_ready = true;
}

QString PluginSet::orderFailureText() const
{
    // The text shows only while no good list has arrived: once one has, a later failure leaves the
    // old apps in view and this stays empty, though orderRelationFailed is still emitted.
    return m_orderFailed && !m_ready ? QString::fromUtf8(kOrderFailure) : QString();
}

bool PluginSet::setOrderRelationAndCategory(QByteArray orderRelation, QByteArray category)
{
    QJsonArray orderList;
    QJsonArray categoryList;
    // Both replies are checked before anything is cleared, so a bad category reply leaves the old
    // orders in place too.
    if (!goodListReply(orderRelation, orderList) || !goodListReply(category, categoryList))
        return false;
    m_orders.clear();
    // m_orderKeys[i] describes m_orders[i], and getOrderList finds the order by that index: the
    // two lists must be cleared together and filled in the same order.
    m_orderKeys.clear();
    for (const QJsonValue &value : qAsConst(orderList)) {
        const QJsonObject item = value.toObject();
        Order order;
        order.memberNo = text(item, "memberNo");
        order.sellerCode = text(item, "sellerCode");
        order.serverName = text(item, "serverName");
        order.releaseId = number(item, "releaseId");
        order.categoryCode = text(item, "categoryCode");
        order.serverUrl = text(item, "serverUrl");
        order.companyName = text(item, "companyName");
        // The id may come as a number or as text; either way it is read as what it says.
        const QJsonValue appId = item.value(QLatin1String("appId"));
        // An absent or null id stays empty, which openOrder takes as a page to open without
        // authorisation; another type, such as true, becomes "0" and goes through it. The cast to
        // qint64 keeps 12345678 as digits, where QString::number of a double would give
        // 1.23457e+07.
        if (appId.isString())
            order.appId = appId.toString();
        else if (appId.isDouble())
            order.appId = QString::number(qint64(appId.toDouble()));
        else if (!appId.isUndefined() && !appId.isNull())
            order.appId = QStringLiteral("0");
        order.serverUseUrl = text(item, "serverUseUrl");
        order.serverVisitUrl = text(item, "serverVisitUrl");
        order.serverStatus = number(item, "serverStatus");
        order.failureTime = text(item, "failureTime");
        order.orderId = number(item, "orderId");
        m_orders.append(order);
    }
    // The keys are made in a pass of their own, each text a copy of its own, so a search
    // walks texts that lie together rather than among the parsed reply's.
    m_orderKeys.reserve(m_orders.size());
    for (const Order &order : qAsConst(m_orders)) {
        const QString name(order.serverName.constData(), order.serverName.size());
        m_orderKeys.append({order.serverStatus,
                            QString(order.categoryCode.constData(), order.categoryCode.size()),
                            name,
                            GetPinyins(name),
                            GetFirstLetters(name)});
    }
    m_categories.clear();
    for (const QJsonValue &value : qAsConst(categoryList)) {
        const QJsonObject item = value.toObject();
        const Category entry {
            number(item, "categoryLayer"), text(item, "categoryCode"), text(item, "categoryName")};
        // Keeps just the categories that some order uses; the break adds an entry once even when
        // three orders share its code.
        for (const Order &order : qAsConst(m_orders)) {
            if (order.categoryCode == entry.categoryCode) {
                m_categories.append(entry);
                break;
            }
        }
    }
    freshPlugin();
    return true;
}

// Rebuilds from both raw lists each time, so menu and order replies may come in either order.
// Menus go in first, and since getPluginList stops at nine matches they take precedence over apps.
void PluginSet::freshPlugin()
{
    m_entries.clear();
    m_keys.clear();
    for (const Menu &menu : qAsConst(m_menus)) {
        if (menu.code.isEmpty() || menu.url.isEmpty() || menu.name.isEmpty())
            continue;
        addPlugin(1,
                  QStringLiteral("commonData:") + menu.code,
                  menu.url,
                  menu.name,
                  QString(),
                  QString(),
                  QString(),
                  QString(),
                  QString());
    }
    for (int i = 0; i < m_orders.size(); ++i) {
        const Order &order = m_orders.at(i);
        // Orders in another status stay out of the quick search but remain in m_orders, where
        // getOrderList can still find them.
        if (order.serverStatus != 2 || order.serverUseUrl.isEmpty())
            continue;
        // The separator keeps release 12 at 34 apart from release 123 at 4.
        const QString key = QStringLiteral("order:%1:%2").arg(order.releaseId).arg(i);
        // serverUrl goes in as the icon address, while serverUseUrl is the page that opens;
        // releaseId becomes the item code passed to pre-validation.
        addPlugin(2,
                  key,
                  order.serverUseUrl,
                  order.serverName,
                  order.serverUrl,
                  order.appId,
                  order.sellerCode,
                  QString::number(order.releaseId),
                  order.companyName);
    }
}

void PluginSet::addPlugin(int type,
                          QString key,
                          QString url,
                          QString name,
                          QString icon,
                          QString appId,
                          QString sellerCode,
                          QString itemCode,
                          QString company)
{
    // Two menus with the same code give the same key and the first wins. An order's key includes
    // its index, so two purchases of one release are both kept.
    if (m_keys.contains(key))
        return;
    m_keys.insert(key);
    Plugin entry;
    entry.type = type;
    entry.url = url;
    entry.name = name;
    entry.pinyin = GetPinyins(name);
    entry.initials = GetFirstLetters(name);
    entry.icon = icon.isEmpty() ? kDefaultIcon : icon;
    entry.company = company;
    entry.appId = appId;
    entry.sellerCode = sellerCode;
    entry.itemCode = itemCode;
    m_entries.append(entry);
}

// Returns at most nine matches plus a closing row for the marketplace, which is there even when
// nothing matches. Empty text is contained in every name, so it yields the first nine entries.
// Only the pinyin forms are compared with the upper-cased text; the name is compared as typed.
QList<PluginSet::Plugin> PluginSet::getPluginList(QString text)
{
    const QString upper = text.toUpper();
    QList<Plugin> result;
    for (const Plugin &entry : qAsConst(m_entries)) {
        if (result.size() >= 9)
            break;
        if (entry.name.contains(text) || entry.pinyin.contains(upper)
            || entry.initials.contains(upper))
            result.append(entry);
    }
    Plugin market;
    market.type = 1;
    market.url = Url::serviceMarket();
    // Twelve characters are shown whole; thirteen become the first nine plus three dots, twelve
    // again.
    const QString shown = text.size() <= 12 ? text : text.left(9) + QStringLiteral("...");
    market.name = QStringLiteral("到服务市场搜索 '") + shown + QLatin1Char('\'');
    market.icon = QStringLiteral(":/res_main/drop_search.png");
    result.append(market);
    return result;
}

// An empty category means all categories, while the status must match exactly. With no words in
// the text all_of is true, so every order passing those two filters is returned. Words match
// independently and in any order: one may hit the name and another the initials.
QList<PluginSet::Order>
PluginSet::getOrderList(QString categoryCode, int serverStatus, QString text)
{
    // Blanks separate words (a pasted "满减⏎工具" comes as "满减 工具"): each word must match.
    const QStringList words
        = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QList<Order> result;
    for (int i = 0; i < m_orderKeys.size(); ++i) {
        const OrderKey &key = m_orderKeys.at(i);
        if (serverStatus != key.serverStatus)
            continue;
        if (!categoryCode.isEmpty() && categoryCode != key.categoryCode)
            continue;
        const bool matches = std::all_of(words.begin(), words.end(), [&key](const QString &word) {
            const QString upper = word.toUpper();
            return key.serverName.contains(word) || key.pinyin.contains(upper)
                || key.initials.contains(upper);
        });
        if (!matches)
            continue;
        result.append(m_orders.at(i));
    }
    return result;
}

// Here type 1 is a bought order, looked up by order id, and type 2 a recommended app, as in
// execPlugin with a code; Plugin::type is numbered differently. If ids repeat, the last match
// wins, and no match gives an empty string rather than the default icon.
QString PluginSet::getPluginIconUrl(QString id, int type)
{
    QString icon;
    if (type == 2) {
        QVector<recommendAppInfo> apps;
        CommonAppData::getInstance()->getRecommendAppList(apps);
        for (const recommendAppInfo &app : qAsConst(apps)) {
            if (app.serverId == id)
                icon = app.serverIcon;
        }
    } else if (type == 1) {
        for (const Order &order : qAsConst(m_orders)) {
            if (QString::number(order.orderId) == id)
                icon = order.serverUrl;
        }
    }
    return icon;
}

QString PluginSet::GetPinyins(const QString &text)
{
    return PluginSetPinyin::GetPinyins(text);
}

QString PluginSet::GetFirstLetters(const QString &text)
{
    return PluginSetPinyin::GetFirstLetters(text);
}

QString PluginSet::GetPinyin(int code)
{
    return PluginSetPinyin::GetPinyin(code);
}

char PluginSet::Convert(int code)
{
    return PluginSetPinyin::Convert(code);
}

QString PluginSet::GetFirstLetter(const QString &text)
{
    return PluginSetPinyin::GetFirstLetter(text);
}

bool PluginSet::In(wchar_t start, wchar_t end, wchar_t code)
{
    return PluginSetPinyin::In(start, end, code);
}

bool PluginSet::execPlugin(const QString &code, int type, const QStringList &report, QObject *page)
{
    // The openers append to the report, so they work on a copy. Its being non-const also selects
    // the overload below; passing report itself would call this function again without end.
    QStringList copy = report;
    return execPlugin(QString(code), type, copy, page);
}

// Type 0 is a menu code, 1 an order id and 2 the server id of a recommended app. The opener fills
// in name, and history is written only when it returns true. For types 1 and 2 that means the code
// was found: an authorisation may still be under way. m_lastReport keeps the report as it was
// before the openers extend it.
bool PluginSet::execPlugin(QString code, int type, QStringList &report, QObject *page)
{
    m_lastReport = report;
    QString name;
    switch (type) {
    case 0:
        if (!openMenu(code, name, report))
            return false;
        StorUsedHisData::getInstance()->addMenuItem(name, code);
        return true;
    case 1:
        if (!openOrderPlugin(code, name, report, page))
            return false;
        StorUsedHisData::getInstance()->addAppItem(name, code, 1);
        return true;
    case 2:
        if (!openRecommondPlugin(code, name, report))
            return false;
        StorUsedHisData::getInstance()->addAppItem(name, code, 2);
        return true;
    default:
        return false;
    }
}

void PluginSet::execPlugin(PluginSet::Plugin plugin)
{
    // Plugin::type has its own numbering: 2 is a bought app, 1 a plain web page, which covers both
    // menus and the marketplace row. This path itself writes no history or click report.
    if (plugin.type == 2)
        openOrder(plugin.name,
                  plugin.url,
                  plugin.appId,
                  plugin.sellerCode,
                  plugin.itemCode,
                  plugin.icon,
                  plugin.company);
    else if (plugin.type == 1)
        openWeb(plugin.url, plugin.name);
}

void PluginSet::openUrl(QString title, QString url)
{
    openWeb(url, title);
}

bool PluginSet::openMenu(const QString &code, QString &name, QStringList &report)
{
    QVector<nativePluginInfo> natives;
    QueryNativePlugin::getInstance()->getNativePlugin(natives);
    const QString page = report.value(0);
    for (const nativePluginInfo &native : qAsConst(natives)) {
        if (native.menucode != code)
            continue;
        pageType kind;
        QString element;
        if (QueryNativePlugin::isCommodityPlugin(code)) {
            kind = PageCommodity;
            if (page == QLatin1String("CKSS"))
                element = QStringLiteral("SS03010001");
            else if (page == QLatin1String("CYWZ"))
                element = QStringLiteral("CY01010001");
        } else if (QueryNativePlugin::isTradePlugin(code)) {
            kind = PageTrade;
            if (page == QLatin1String("CKSS"))
                element = QStringLiteral("SS03010002");
            else if (page == QLatin1String("CYWZ"))
                element = QStringLiteral("CY01010002");
        } else {
            // A native entry of neither kind is passed over, so the web menus below may still
            // serve the code.
            continue;
        }
        CommonMethod::getInstance()->addNewTabPage(kind, native.name);
        BurPointDataManager::getInstance()->clickReportData(
            report.value(0), report.value(1), element, report.value(3), QJsonObject());
        name = native.name;
        return true;
    }
    for (const Menu &menu : qAsConst(m_menus)) {
        if (menu.code != code)
            continue;
        name = menu.name;
        if (!openWeb(menu.url, menu.name))
            return false;
        report.append(name);
        clickReport(report);
        return true;
    }
    return false;
}

bool PluginSet::openOrderPlugin(const QString &code,
                                QString &name,
                                QStringList &report,
                                QObject *page)
{
    for (const Order &listed : qAsConst(m_orders)) {
        if (QString::number(listed.orderId) != code)
            continue;
        // A copy: what is opened may replace the list (a new login's reply) before this returns.
        const Order order = listed;
        // Status 2 opens the app itself, with authorisation if it has an id; any other status
        // opens its visit page in a tab.
        if (order.serverStatus == 2)
            openOrder(order.serverName,
                      order.serverUseUrl,
                      order.appId,
                      order.sellerCode,
                      QString::number(order.releaseId),
                      order.serverUrl,
                      order.companyName,
                      page);
        else
            openWeb(order.serverVisitUrl, order.serverName);
        name = order.serverName;
        // This report goes first because it sends the caller's element; report[2] is replaced by
        // the order id below. Page CKSS skips this one and YYZX skips the other, so any other page
        // sends both.
        if (report.value(0) != QLatin1String("CKSS"))
            BurPointDataManager::getInstance()->clickReportData(
                report.value(0), report.value(1), report.value(2), report.value(3), QJsonObject());
        if (report.value(0) != QLatin1String("YYZX")) {
            // Padding puts the name at index 4, where clickReport reads it: a report of two
            // entries grows to four, index 2 takes the code, and the name is appended fifth.
            while (report.size() < 4)
                report.append(QString());
            report[2] = code;
            report.append(name);
            clickReport(report);
        }
        return true;
    }
    return false;
}

bool PluginSet::openRecommondPlugin(const QString &code, QString &name, QStringList &report)
{
    QVector<recommendAppInfo> apps;
    CommonAppData::getInstance()->getRecommendAppList(apps);
    for (const recommendAppInfo &app : qAsConst(apps)) {
        if (app.serverId != code)
            continue;
        openWeb(app.buyUrl, app.serverName);
        name = app.serverName;
        // Only page QXSY sends both reports, and the caller's element must go out before report[2]
        // is overwritten.
        if (report.value(0) == QLatin1String("QXSY"))
            BurPointDataManager::getInstance()->clickReportData(
                report.value(0), report.value(1), report.value(2), report.value(3), QJsonObject());
        while (report.size() < 4)
            report.append(QString());
        report[2] = code;
        report.append(name);
        clickReport(report);
        return true;
    }
    return false;
}

void PluginSet::openOrder(QString serverName,
                          QString url,
                          QString appId,
                          QString sellerCode,
                          QString itemCode,
                          QString iconUrl,
                          QString company,
                          QObject *page)
{
    qDebug() << "PluginSet::openOrder:" << QUrl(url).host() << "serverName:" << serverName;
    if (appId.isEmpty()) {
        openWeb(url, serverName);
        return;
    }
    // The platform may take up to the request time limit twice: the merchant sees at once that
    // the app opens, and further clicks wait for this one instead of asking again.
    const QString opening = QStringLiteral("正在打开“%1”，请稍候…").arg(serverName);
    QCusToolTip::getInstance()->setShowText(QCursor::pos(), opening, QCusToolTip::FailureMs);
    // The tip above shows on each click, but an app already opening is not asked for again.
    // Another app id is not held back.
    if (m_opening.contains(appId))
        return;
    m_opening.insert(appId);
    // Override cursors stack: each opening pushes one and pops one when its road is destroyed, so
    // with two apps under way the busy cursor stays until both have ended.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The opening's own object: the answers go to it, and it goes with the catalogue or with
    // the page that asked, whichever goes first.
    auto *road = new QObject(this);
    // With road as context the connection ends when road does, so a page closed later does not
    // delete it twice.
    if (page)
        connect(page, &QObject::destroyed, road, [road] { delete road; });
    // However the opening ends, the cursor comes back and the app may be asked for again.
    const QPointer<PluginSet> self(this);
    // When the catalogue itself is deleted, its children go after its own members have been
    // destroyed. The QPointer is already null by then, which keeps the lambda away from m_opening;
    // the instance check covers a deletion after the application object has gone.
    connect(road, &QObject::destroyed, [self, appId] {
        if (QCoreApplication::instance())
            QApplication::restoreOverrideCursor();
        if (self)
            self->m_opening.remove(appId);
    });
    const Opening app {serverName, url, iconUrl, company};
    // The callback holds bare pointers to this and road, so it relies on no answer being delivered
    // once road has gone. The names and addresses travel by value, as the lists may be replaced
    // while waiting.
    APIHepler::execPreValidate(appId,
                               sellerCode,
                               itemCode,
                               road,
                               [this, road, app](const APIHepler::PreValidation &answer) {
                                   onPreValidated(road, app, answer);
                               });
}

namespace {

// No answer, or none that could be read, leaves no reason: the network one stands there.
QString reasonOf(const QString &errorMsg)
{
    return errorMsg.isEmpty() ? AppAuth::noAnswerText() : errorMsg;
}

} // namespace

// Has three outcomes: a failure window, a consent dialog when the app is not yet authorised, or
// the confirmation request. The first two end the opening, so the app can be clicked again even
// while the dialog is up. The third keeps road, and with it the busy cursor and the entry in
// m_opening, for the second answer.
void PluginSet::onPreValidated(QObject *road,
                               const Opening &opening,
                               const APIHepler::PreValidation &answer)
{
    if (!answer.ok) {
        road->deleteLater();
        qDebug() << "PreValidate Failure";
        WindowManager::getInstance()->openAuthorizationFailedWindow(
            opening.serverName, QString(), reasonOf(answer.errorMsg));
        return;
    }
    if (!answer.authStatus) {
        road->deleteLater();
        auto *dialog = new ServiceAuthorityDlg(nullptr);
        // The consent belongs to this login: it goes with the catalogue (quit, 切换账号).
        connect(this, &QObject::destroyed, dialog, [dialog] { delete dialog; });
        dialog->setAppData(opening.iconUrl,
                           opening.serverName,
                           opening.company,
                           answer.clientIdValKey,
                           opening.url);
        dialog->show();
        return;
    }
    APIHepler::execAuthConfirm(
        answer.clientIdValKey,
        road,
        [this, road, opening](const APIHepler::AuthConfirmation &confirmation) {
            onConfirmed(road, opening, confirmation);
        });
}

void PluginSet::onConfirmed(QObject *road,
                            const Opening &opening,
                            const APIHepler::AuthConfirmation &answer)
{
    // Every outcome ends the opening here. deleteLater waits for the event loop, so road outlives
    // the callback that is still running.
    road->deleteLater();
    if (!answer.ok) {
        WindowManager::getInstance()->openAuthorizationFailedWindow(
            opening.serverName, QString(), reasonOf(answer.errorMsg));
        return;
    }
    // The address to open comes from the confirmation reply and takes the place of opening.url, so
    // it is checked before it reaches a tab.
    if (!trustedRedirect(answer.redirectUrl)) {
        qWarning() << "PluginSet: refused an app entry that is not https";
        WindowManager::getInstance()->openAuthorizationFailedWindow(
            opening.serverName, QString(), QStringLiteral("应用入口地址不安全，已拒绝打开"));
        return;
    }
    openWeb(answer.redirectUrl, opening.serverName);
}

// Expects fixed positions: 0 page id, 1 module, 2 element, 3 page title, 4 the clicked name;
// missing ones are sent empty.
void PluginSet::clickReport(QStringList &report)
{
    QMap<QString, QString> event;
    event.insert(QStringLiteral("pageid"), report.value(0));
    event.insert(QStringLiteral("modid"), report.value(1));
    event.insert(QStringLiteral("eleid"), report.value(2));
    // The two-argument arg() fills both markers in one pass, so a %2 inside the page id is kept as
    // text.
    event.insert(QStringLiteral("pageName"),
                 QStringLiteral("pgid=%1;pgtitle=%2").arg(report.value(0), report.value(3)));
    const QJsonObject detail {{QStringLiteral("text"), report.value(4)}};
    event.insert(QStringLiteral("eventDetail"),
                 QString::fromUtf8(QJsonDocument(detail).toJson(QJsonDocument::Compact)));
    DataCollection::getInstance()->collectData(event, 1);
}
