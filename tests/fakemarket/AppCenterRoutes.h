#ifndef APPCENTERROUTES_H
#define APPCENTERROUTES_H

#include <QString>
#include <QStringList>

class FakeMarket;

// The app center's lists: the shop's shortcut apps (kept here between the program's runs and
// replaced by every save) and the recommended apps. The shortcut apps start as one app in use
// and the expired one of the bought apps; "/fakecontrol/appcenter?reset=1" brings that back.
class AppCenterRoutes
{
public:
    explicit AppCenterRoutes(FakeMarket &market);

    void install();

    static const QString commonAppsPath; // "/zorpweb/contract/pcplugin/queryPcPlugin"
    static const QString recommendAppsPath; // "/zorpweb/contract/pcplugin/queryRecommendServer"
    static const QString savePath; // "/zorpweb/contract/pcplugin/updatePcPlugin"
    static const QString controlPath; // "/fakecontrol/appcenter"
    static const QStringList initialShortcuts;
    static const int recommendCount = 6;

private:
    FakeMarket &m_market;
};

#endif // APPCENTERROUTES_H
