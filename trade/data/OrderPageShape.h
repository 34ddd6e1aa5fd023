#ifndef ORDERPAGESHAPE_H
#define ORDERPAGESHAPE_H

#include <QJsonObject>
#include <QString>

// The shape of an order page that says success ("returnFlag" "Y"): the order array under
// listKey ("list" for the order list, "datas" for the time query), the order total under
// totalKey when the run pages by it, and for every order and line its code, texts where texts
// belong and amounts and counts that can be. A page of another shape is a failed page.
class OrderPageShape
{
public:
    // What is wrong with the page, for the log; empty when it may be stored.
    static QString
    pageFault(const QJsonObject &reply, const QString &listKey, const QString &totalKey);
    static QString orderFault(const QJsonObject &order);
    static QString lineFault(const QJsonObject &line);
};

#endif // ORDERPAGESHAPE_H
