#ifndef DELIVERYFIXTURE_H
#define DELIVERYFIXTURE_H

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class DeliverGoodsTipsWindow;
class QObject;
class QLineEdit;
class QPushButton;
class QWidget;

// The batch delivery dialog on a trans.db downloaded from the fake marketplace, so that every
// order in the store is one the fake's order server knows and ships.
namespace DeliveryFixture {

// A fresh store holding the fake shop's orders, the express companies stored and every
// delivery outcome forgotten.
void downloadShop();
// count stored orders of exactly this many lines, newest first, made paid (status "10" with
// every line "10") in the store and in the fake's order book alike; fewer when the shop has
// no more.
QStringList paidOrders(int lines, int count);
int lineCount(const QString &orderCode);
// count paid one-line orders in the store only, sold in 2098 so that a condition from
// sameTimeStart() holds them alone; every `run` of them share one sale time, and their codes
// are stored in pairs swapped, so that the store's own order of equal times is neither code
// order. The codes in the order a list of them reads: sale time descending, then as stored.
QStringList sameTimeOrders(int count, int run);
QString sameTimeStart();
// Once the first page of the dialog's select-all load is read, the list changes as it may
// under a download: "leaves" removes the order `leaving`, "arrives" stores a new one among the
// newest, both before the next page; an empty change changes nothing.
void changeAfterFirstPage(QObject *dialog, const QString &change, const QString &leaving);
// Types any text (Chinese too) into the edit.
void typeText(QLineEdit *edit, const QString &text);
// Runs SQL on the test's own connection to trans.db.
bool exec(const QString &sql, const QVariantList &values = QVariantList());

// The dialog as the function bar builds it, shown (not modal), for these ticked codes.
DeliverGoodsTipsWindow *open(const QStringList &codes);
// The express company and the start waybill number of the regular dialog, or of the LP one in
// its batch editing.
void chooseCompany(QWidget *dialog, const QString &name);
void setWaybill(QWidget *dialog, const QString &waybill, int step = 1);
QPushButton *button(QWidget *dialog, const char *name);
// Column 5 (results), 4 (waybill) or another column of the dialog's table, row by row.
QStringList column(DeliverGoodsTipsWindow *dialog, int column);
// Clicks the box of a line row of the table.
void clickLineBox(DeliverGoodsTipsWindow *dialog, int row);
// A delivery outcome of the fake for one order (see DeliveryRoutes).
void setOutcome(const QString &orderCode, const QString &outcome, int delayMs = -1);
// Answers the next question with "是" or "否" through the question call's seam, once ready()
// holds while it is asked; before() runs first. The click that asks can then be made.
void answerWhenAsked(bool yes,
                     const std::function<bool()> &ready = {},
                     const std::function<void()> &before = {});

// Runs action once, from the event loop (a modal loop too), as soon as condition holds.
void whenTrue(const std::function<bool()> &condition, const std::function<void()> &action);
// Codes of the delivery requests the fake received, in order (a client's resends included).
QStringList deliveryRequests();
// The waybill numbers the fake received with more than one order, each with its orders;
// empty when every number went out with one order.
QStringList numbersSentWithTwoOrders();
// Starts the merchant's order update and waits for its end: its status (1 finished), or 0
// when none came within 10 s.
int runUpdate();

} // namespace DeliveryFixture

#endif // DELIVERYFIXTURE_H
