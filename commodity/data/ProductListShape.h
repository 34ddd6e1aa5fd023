#ifndef PRODUCTLISTSHAPE_H
#define PRODUCTLISTSHAPE_H

#include <QJsonObject>
#include <QString>

// The shape of a product-list reply that says success ("ret" "Y"): the product array, the
// record total, and for every product its code, texts where texts belong and a price and a
// stock that can be. A reply of another shape is a failed reply: nothing of it is stored.
class ProductListShape
{
public:
    // What is wrong with the reply, for the log; empty when it may be stored.
    static QString pageFault(const QJsonObject &reply);
    static QString productFault(const QJsonObject &product);
};

#endif // PRODUCTLISTSHAPE_H
