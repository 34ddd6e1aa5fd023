#ifndef PLUGINOPENER_H
#define PLUGINOPENER_H

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

// Opening a web page, a menu entry or an app of the catalogue, for the features below the shell.
// The catalogue (PluginSet) stands above them; the shell installs its roads at start-up. Before
// that nothing opens and nothing is found.
// One app the shop ordered in the service market, as the catalogue keeps it.
struct PluginOrder
{
    QString memberNo;
    QString sellerCode;
    QString serverName;
    int releaseId = 0;
    QString categoryCode;
    QString serverUrl;
    QString companyName;
    QString appId;
    QString serverUseUrl;
    QString serverVisitUrl;
    int serverStatus = 0; // 2 in use, 3 expired
    QString failureTime;
    int orderId = 0;
};

namespace PluginOpener {

using UrlRoad = std::function<void(const QString &title, const QString &url)>;
// type 0 a menu entry, 1 a bought app, 2 a recommended app; the report may be extended. page:
// the object that asked; an app whose opening waits for the platform opens nothing once it is
// gone.
using PluginRoad
    = std::function<bool(const QString &code, int type, QStringList &report, QObject *page)>;
using IconRoad = std::function<QString(const QString &id, int type)>;

// The ordered apps of a category (empty: all) and state whose name, pinyin or initials hold text.
using OrdersRoad = std::function<QList<PluginOrder>(
    const QString &categoryCode, int serverStatus, const QString &text)>;
using ReadyRoad = std::function<bool()>;
using FailureRoad = std::function<QString()>;

void install(UrlRoad url, PluginRoad plugin, IconRoad icon);
void installOrders(OrdersRoad orders, ReadyRoad ready, FailureRoad failure = FailureRoad());

void openUrl(const QString &title, const QString &url);
bool execPlugin(const QString &code, int type, QStringList &report, QObject *page = nullptr);
bool execPlugin(const QString &code, int type, const QStringList &report, QObject *page = nullptr);
QString pluginIconUrl(const QString &id, int type);
QList<PluginOrder> getOrderList(const QString &categoryCode, int serverStatus, const QString &text);
// True once the catalogue holds the ordered apps of this login.
bool orderIsReady();
// What to tell the merchant while the ordered apps could not be read; empty otherwise.
QString orderFailure();

} // namespace PluginOpener

#endif // PLUGINOPENER_H
