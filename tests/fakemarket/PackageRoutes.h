#ifndef PACKAGEROUTES_H
#define PACKAGEROUTES_H

#include "FakeReply.h"
#include "FakeRequest.h"

class FakeMarket;

// The order server's package endpoints over the market's order book: the correction of a
// delivered package (express company and waybill number of the lines it names) and the
// logistics trace of an order: its first line's waybill with that line's steps, and every
// other waybill whose line has steps of its own. A line's steps are its member
// "logisticsSteps" (objects with "statusTime" and "statusContent", oldest first); the first
// line without them gets two standard steps. Installed after the order routes, whose two handlers
// it replaces.
class PackageRoutes
{
public:
    explicit PackageRoutes(FakeMarket &market);

    void install();

private:
    // The handlers hold the market, not this object: FakeMarket installs a temporary.
    static FakeReply changeDelivery(FakeMarket &market, const FakeRequest &request);
    static FakeReply logistics(FakeMarket &market, const FakeRequest &request);

    FakeMarket &m_market;
};

#endif // PACKAGEROUTES_H
