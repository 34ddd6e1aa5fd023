#ifndef APPAUTHROUTES_H
#define APPAUTHROUTES_H

#include <QString>

class FakeMarket;

// The sub-accounts of the shop and their grants per ordered app, and how the platform answers
// an app's authorisation. Every order starts with the same four sub-accounts, the first one
// granted; a grant request changes the server's list. For manual runs,
// "/fakecontrol/appauth?confirm=granted|refused|silent" sets the next authConfirm answers
// (silent: the connection closes without one) and "accounts=N" the sub-accounts of orders not
// asked for yet.
class AppAuthRoutes
{
public:
    explicit AppAuthRoutes(FakeMarket &market);

    void install();

    static const QString childAccountPrefix; // "/zorpweb/contract/pcauth/queryChildAccount/"
    static const QString childAccountAuthPath; // "/zorpweb/contract/pcauth/childAccountAuth"
    static const QString controlPath; // "/fakecontrol/appauth"

    // The answers of authConfirm that tests and the control path script.
    static void confirmGranted(FakeMarket &market);
    static void confirmRefused(FakeMarket &market, const QString &message);
    static void confirmSilent(FakeMarket &market);

private:
    FakeMarket &m_market;
};

#endif // APPAUTHROUTES_H
