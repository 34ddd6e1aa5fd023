#ifndef QUILLODEFAULTCONFIG_H
#define QUILLODEFAULTCONFIG_H

#include "CreateConfigInterface.h"

#include <QMap>
#include <QString>

class QSettings;

// Prepares the main settings file ".toravi.lib".
class QuilloDefaultConfig : public CreateConfigInterface
{
public:
    QuilloDefaultConfig();

    static QString settingsDir();
    static QString settingsFile();
    // The version text this program writes; a file carrying another one was written by an
    // older version and is moved aside.
    static QString settingsVersion();

    void init();
    void createConfig(const QString &path);
    void setLoginConfig(QSettings &settings);
    void setNetConfig(QSettings &settings);
    void setSystemConfig(QSettings &settings);
    void addConnectTestItems(const QString &path);
    void setValue(QSettings &settings, const QString &group, const QMap<QString, QString> &values);
};

#endif // QUILLODEFAULTCONFIG_H
