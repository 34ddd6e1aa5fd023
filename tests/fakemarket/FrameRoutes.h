#ifndef FRAMEROUTES_H
#define FRAMEROUTES_H

#include <QString>

class FakeMarket;

// Plain web pages of the back office for the main window's web tabs: "/frame/page/<name>.html"
// answers a page titled "<name>"; "/frame/opener/<name>.html" opens that page in a new window
// as soon as it loads. The help site's feedback page links files to download.
class FrameRoutes
{
public:
    explicit FrameRoutes(FakeMarket &market);

    void install();

    static QString pagePath(const QString &name);
    static QString openerPath(const QString &name);

private:
    FakeMarket &m_market;
};

#endif // FRAMEROUTES_H
