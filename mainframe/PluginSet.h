#ifndef PLUGINSET_H
#define PLUGINSET_H

#include <QObject>
#include <QStringList>

// The catalogue of menus and apps; so far it opens user-menu entries by id.
class PluginSet : public QObject
{
    Q_OBJECT
public:
    static PluginSet *getInstance();
    static PluginSet *instance;
    static void destroy();

    // type 0: a menu of the user menu; report: page, module, element, title of the click.
    bool execPlugin(const QString &code, int type, const QStringList &report);
    QStringList lastReport() const { return m_lastReport; }

private:
    PluginSet() = default;

    QStringList m_lastReport;
};

#endif // PLUGINSET_H
