#include "PluginOpener.h"

namespace PluginOpener {

namespace {
UrlRoad s_url;
PluginRoad s_plugin;
IconRoad s_icon;
} // namespace

void install(UrlRoad url, PluginRoad plugin, IconRoad icon)
{
    s_url = std::move(url);
    s_plugin = std::move(plugin);
    s_icon = std::move(icon);
}

void openUrl(const QString &title, const QString &url)
{
    if (s_url)
        s_url(title, url);
}

bool execPlugin(const QString &code, int type, QStringList &report)
{
    return s_plugin && s_plugin(code, type, report);
}

bool execPlugin(const QString &code, int type, const QStringList &report)
{
    QStringList copy = report;
    return execPlugin(code, type, copy);
}

QString pluginIconUrl(const QString &id, int type)
{
    return s_icon ? s_icon(id, type) : QString();
}

} // namespace PluginOpener
