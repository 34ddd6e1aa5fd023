#ifndef DELIVERYROUTES_H
#define DELIVERYROUTES_H

#include "FakeReply.h"
#include "FakeRequest.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>

class FakeMarket;

// The delivery of one order with outcomes chosen per order code. Without a chosen outcome the
// order server answers as usual (its refusals; a paid order's named lines ship, the order
// moving to "20", or to "21" while one of its lines still waits).
//   <base>/fakecontrol/delivery?code=C&outcome=O[&delayMs=N]   O: success (ships the named lines
//     whatever the status), one of the delivery refusal codes, slow (the usual answer after
//     delayMs, 3000 by default), dropped (the connection closes without an answer), usual (forgets
//     C's outcome)
//   <base>/fakecontrol/delivery?action=clear                  forgets every outcome
// Outcomes stay until changed, so a client's resend after a drop meets the same one.
class DeliveryRoutes
{
public:
    explicit DeliveryRoutes(FakeMarket &market);

    void install();

    static const QString controlPath;
    // The refusal codes of the delivery and their messages, as the order server sends them.
    static QStringList refusalCodes();
    static QString refusalMessage(const QString &code);
    // Runs the control route in-process (query as in the URL, e.g. "code=C&outcome=slow").
    static FakeReply control(FakeMarket &market, const QString &query);

private:
    struct Outcome
    {
        QString kind;
        int delayMs = 0;
    };
    struct State
    {
        QMutex mutex;
        QHash<QString, Outcome> outcomes;
    };

    FakeReply delivery(const FakeRequest &request) const;
    FakeReply setOutcome(const FakeRequest &request) const;

    FakeMarket &m_market;
    std::shared_ptr<State> m_state;
};

#endif // DELIVERYROUTES_H
