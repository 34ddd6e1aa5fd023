#ifndef HOMEMENUROUTES_H
#define HOMEMENUROUTES_H

#include <QString>

class FakeMarket;

// The home page's menu tree of the custom merchant types and the workbench's title names.
class HomeMenuRoutes
{
public:
    explicit HomeMenuRoutes(FakeMarket &market);

    void install();

    static const QString menuTreePath; // "zorpweb/contract/vmenu/query.action"
    static const QString workbenchPath; // "zorpweb/contract/pc/workbench"

private:
    FakeMarket &m_market;
};

#endif // HOMEMENUROUTES_H
