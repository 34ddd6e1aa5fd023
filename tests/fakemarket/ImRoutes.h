#ifndef IMROUTES_H
#define IMROUTES_H

#include <QString>

class FakeMarket;

// The messaging link's login ticket and the customer-service chat pages.
class ImRoutes
{
public:
    explicit ImRoutes(FakeMarket &market);

    void install();

    static const QString ticketMethod; // "vesmor.custom.kvrTGC.get"
    static const QString ticket; // the ticket the fake hands out
    static const QString chatPagePath; // "/sel/ocs/showocspage.htm", the built-in page
    static const QString servicePagePath; // "/fakepage/service.htm", the contact data's page
    static const QString chatPageTitle; // the <title> of both pages
    // A link of both pages that opens the contact data's page in a new window.
    static const QString newWindowLinkId;

private:
    FakeMarket &m_market;
};

#endif // IMROUTES_H
