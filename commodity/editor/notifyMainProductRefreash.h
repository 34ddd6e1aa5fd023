#ifndef NOTIFYMAINPRODUCTREFREASH_H
#define NOTIFYMAINPRODUCTREFREASH_H

#include <QJsonObject>
#include <QString>

// Brings the product's list row and local row up to a newer server detail, keeping every value
// the merchant edited and has not uploaded. Runs on a thread of its own; touches no widget.
void notifyMainProductRefreash(const QJsonObject &detail, const QString &productCode);

#endif // NOTIFYMAINPRODUCTREFREASH_H
