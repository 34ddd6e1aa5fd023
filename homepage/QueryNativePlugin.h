#ifndef QUERYNATIVEPLUGIN_H
#define QUERYNATIVEPLUGIN_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVector>

// One native plug-in of the shop, as the plug-in list names it.
struct nativePluginInfo
{
    QString menucode;
    QString name;
    QString parent_menucode;
    bool isNew = false;
};

// The shop's list of native plug-ins (goods and trade manager pages of the workbench).
class QueryNativePlugin : public QObject
{
    Q_OBJECT
public:
    static QueryNativePlugin *getInstance();

    void refreshNativePlugin();
    void requestNativePlugin();
    void getNativePlugin(QVector<nativePluginInfo> &out) const { out = m_plugins; }
    // Public: the login processor hands over a reply it received itself.
    void analysisNativePluginData(const QByteArray &body);
    void analysisNativePluginType();

    static bool isCommodityPlugin(const QString &code);
    static bool isTradePlugin(const QString &code);

private:
    QueryNativePlugin();

    QString m_basePath;
    QString m_key;
    QVector<nativePluginInfo> m_plugins;
};

#endif // QUERYNATIVEPLUGIN_H
