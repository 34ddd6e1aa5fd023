#include "PluginOpener.h"

namespace PluginOpener {

namespace {
UrlRoad s_url;
PluginRoad s_plugin;
IconRoad s_icon;
OrdersRoad s_orders;
ReadyRoad s_ready;
FailureRoad s_failure;
} // namespace

void install(UrlRoad url, PluginRoad plugin, IconRoad icon)
{
    s_url = std::move(url);
    s_plugin = std::move(plugin);
    s_icon = std::move(icon);
}

void installOrders(OrdersRoad orders, ReadyRoad ready, FailureRoad failure)
{
    s_orders = std::move(orders);
    s_ready = std::move(ready);
    s_failure = std::move(failure);
}

void openUrl(const QString &title, const QString &url)
{
    if (s_url)
        s_url(title, url);
}

bool execPlugin(const QString &code, int type, QStringList &report, QObject *page)
{
    return s_plugin && s_plugin(code, type, report, page);
}

bool execPlugin(const QString &code, int type, const QStringList &report, QObject *page)
{
    QStringList copy = report;
    return execPlugin(code, type, copy, page);
}

QString pluginIconUrl(const QString &id, int type)
{
    return s_icon ? s_icon(id, type) : QString();
}

QList<PluginOrder> getOrderList(const QString &categoryCode, int serverStatus, const QString &text)
{
    return s_orders ? s_orders(categoryCode, serverStatus, text) : QList<PluginOrder>();
}

bool orderIsReady()
{
    return s_ready && s_ready();
}

QString orderFailure()
{
    return s_failure ? s_failure() : QString();
}

} // namespace PluginOpener
