#ifndef SKINROUTES_H
#define SKINROUTES_H

#include <QJsonArray>
#include <QString>

class FakeMarket;

// The skins the platform offers and their pictures. The list holds the four colour skins, one
// picture skin and one sale-theme skin (not marked as default); script the skin path for others.
class SkinRoutes
{
public:
    explicit SkinRoutes(FakeMarket &market);

    void install();

    static const QString skinPath; // "/zorpweb/contract/skin/query.action"
    static const QString picturePrefix; // "/fakeimg/skin/<code>_<kind>.png"

    // The groups of the list as the fake serves it.
    static QJsonArray defaultSkinTypes(const FakeMarket &market);
    // One skin object with the fake's pictures for a picture skin; colour skins have none.
    static QJsonObject skin(const FakeMarket &market,
                            const QString &type,
                            const QString &code,
                            const QString &name,
                            const QString &begin,
                            const QString &end,
                            const QString &single,
                            bool isDefault = false);
    // The picture's colour: the code's single colour of the default list, else grey.
    static QString pictureColour(const QString &code);

private:
    FakeMarket &m_market;
};

#endif // SKINROUTES_H
