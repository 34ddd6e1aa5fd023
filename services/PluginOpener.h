#ifndef PLUGINOPENER_H
#define PLUGINOPENER_H

#include <QString>
#include <QStringList>

#include <functional>

// Opening a web page, a menu entry or an app of the catalogue, for the features below the shell.
// The catalogue (PluginSet) stands above them; the shell installs its roads at start-up. Before
// that nothing opens and nothing is found.
namespace PluginOpener {

using UrlRoad = std::function<void(const QString &title, const QString &url)>;
// type 0 a menu entry, 1 a bought app, 2 a recommended app; the report may be extended.
using PluginRoad = std::function<bool(const QString &code, int type, QStringList &report)>;
using IconRoad = std::function<QString(const QString &id, int type)>;

void install(UrlRoad url, PluginRoad plugin, IconRoad icon);

void openUrl(const QString &title, const QString &url);
bool execPlugin(const QString &code, int type, QStringList &report);
bool execPlugin(const QString &code, int type, const QStringList &report);
QString pluginIconUrl(const QString &id, int type);

} // namespace PluginOpener

#endif // PLUGINOPENER_H
