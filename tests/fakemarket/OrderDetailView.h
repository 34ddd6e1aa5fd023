#ifndef ORDERDETAILVIEW_H
#define ORDERDETAILVIEW_H

#include <QJsonObject>

// The order detail as the one-order query answers it: the book's order with the keys of the
// detail pages added (receiver, remark and flag, freight on the lines, delivery of each line),
// derived from what the book keeps, so a change saved through the detail shows on reload.
namespace OrderDetailView {
QJsonObject of(const QJsonObject &bookOrder);
}

#endif // ORDERDETAILVIEW_H
