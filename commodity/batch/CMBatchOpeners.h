#ifndef CMBATCHOPENERS_H
#define CMBATCHOPENERS_H

#include <QList>

class QObject;
struct mainCommidityStr;

// Opens the batch-edit dialogs for the goods manager's ticked products; each dialog reports
// the saved products to the receiver's onItemsChanged.
namespace CMBatchOpeners {
// Hands the openers of the four dialogs outside the window registry to the goods manager.
void install();

void openTitle(QObject *receiver, const QList<mainCommidityStr> &items);
void openSellerCode(QObject *receiver, const QList<mainCommidityStr> &items);
void openPrice(QObject *receiver, const QList<mainCommidityStr> &items);
void openSellingPoint(QObject *receiver, const QList<mainCommidityStr> &items);
void openInventory(QObject *receiver, const QList<mainCommidityStr> &items);
void openShopCategory(QObject *receiver, const QList<mainCommidityStr> &items);
void openSaleStatus(QObject *receiver, const QList<mainCommidityStr> &items);
void openFreightTemplate(QObject *receiver, const QList<mainCommidityStr> &items);
} // namespace CMBatchOpeners

#endif // CMBATCHOPENERS_H
