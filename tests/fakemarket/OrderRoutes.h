#ifndef ORDERROUTES_H
#define ORDERROUTES_H

#include "FakeReply.h"
#include "FakeRequest.h"
#include "OrderBook.h"

#include <QString>

class FakeMarket;

// The order server: order pages by sale time and by code, the incremental time query, one
// order, express companies, areas, address changes, delivery (with its refusal codes),
// logistics, after-sale links, remarks, delivery changes, freight and sender addresses. Paths
// are the ones the program sends, "//" included. Empty results get the no-result answer.
class OrderRoutes
{
public:
    explicit OrderRoutes(FakeMarket &market);

    void install();
    // Rebuilds the book from the market's shop data.
    void reset();
    OrderBook &book() { return m_book; }

    static const QString listPath;
    static const QString timeQueryPath;
    static const QString orderPath; // + order code
    static const QString expressPath;
    static const QString areasPath;
    static const QString townsPath; // + level "_" district code
    static const QString saveAddressPath; // + fourteen values
    static const QString deliveryPath;
    static const QString logisticsPath; // + order code
    static const QString refundPath;
    static const QString remarkPath;
    static const QString changeDeliveryPath;
    static const QString freightPath;
    static const QString addressPath;
    // Changes the book by hand: action=add (code, status), status (code, status), remove (code).
    static const QString controlPath;

    // The order server's own answer to a delivery; DeliveryRoutes falls back on it.
    FakeReply delivery(const FakeRequest &request);
    // The shipped lines as the order server keeps them: a delivery's "logisticsType" ("2" own
    // logistics, "1" none) becomes the line's "sendType" ("1" own logistics, "2" none).
    static QJsonObject shippedLine(const FakeRequest &request);
    // Ships the delivery's named lines ("orderLineNumbers"; all when none is named) in the
    // book (see OrderBook::shipLines); false when a named line is not the order's.
    static bool ship(OrderBook &book, const FakeRequest &request);

    static FakeReply noResult();
    // The path as the fake receives it ("//" arrives as "/"); scripts and waits use this.
    static QString received(const QString &path);

private:
    FakeReply list(const FakeRequest &request) const;
    FakeReply timeQuery(const FakeRequest &request) const;
    FakeReply oneOrder(const FakeRequest &request) const;
    FakeReply towns(const FakeRequest &request) const;
    FakeReply saveAddress(const FakeRequest &request);
    FakeReply logistics(const FakeRequest &request) const;
    FakeReply refund(const FakeRequest &request) const;
    FakeReply remark(const FakeRequest &request);
    FakeReply freight(const FakeRequest &request);
    FakeReply addresses(const FakeRequest &request) const;
    FakeReply control(const FakeRequest &request);

    FakeMarket &m_market;
    OrderBook m_book;
};

#endif // ORDERROUTES_H
