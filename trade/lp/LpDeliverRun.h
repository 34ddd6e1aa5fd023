#ifndef LPDELIVERRUN_H
#define LPDELIVERRUN_H

#include "DeliverGoodsOrder_t.h"
#include "trade/kit/WaybillNumbering.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <functional>

// The bookkeeping of an LP delivery run, apart from the dialog that shows it and the order API
// that sends it: batch waybill numbers, the delivery data taken from the table, one request per
// order and the result text of every line.
namespace LpDeliverRun {

struct Settings
{
    bool ownLogistics = true;
    bool batchEdit = false;
    QString company; // batch: the express company edit's text
    QString companyCode; // batch: its chosen code
    QString startNumber; // batch: the start waybill number
    int step = 1;
    QString deliverer; // batch, no logistics
    QString phone;
    // The numbers sent by the runs before, which batch numbers pass over; none when absent.
    const WaybillNumbering *sent = nullptr;
};

struct Previews
{
    QList<QStringList> companies;
    QList<QStringList> numbers;
};

// What one order of the run does: send the request, or show the statuses without sending.
struct Step
{
    bool send = false;
    QMap<QString, QString> request;
    QList<QStringList> statuses; // when nothing is sent
};

// The last run of decimal digits in the text; empty when there is none.
QString getDeliverCodeNumber(const QString &text);
// The text as a number when it has fewer than 18 characters, else 0.
qint64 covertStringtoNumber(const QString &text);
// The batch waybill number of every line row of the orders, in table order: merged members
// take their leader's number, unchecked orders take theirs as well; a number sent with another
// order is passed over.
QStringList batchNumbers(const DeliverGoodsOrderList &orders,
                         const QString &start,
                         int step,
                         const WaybillNumbering *sent = nullptr);

// 1 checked, 0 unchecked, -1 a row without check state.
int rowCheckState(const QStringList &orderCell, const QStringList &titleCell);

// The preview of batch editing for the table rows (check marks not consulted).
Previews batchPreview(const DeliverGoodsOrderList &orders,
                      const QList<QStringList> &titles,
                      const Settings &settings);

// Fills the lines' delivery data from the table rows (manual) or the settings (batch) and gives
// what the table then shows in columns 4 and 5.
Previews fillDeliveryData(DeliverGoodsOrderList &orders,
                          const Settings &settings,
                          const QList<QStringList> &orderCells,
                          const QList<QStringList> &titles,
                          const QList<QStringList> &companies,
                          const QList<QStringList> &numbers,
                          const std::function<QString(const QString &)> &expressCodeOf);

// The failure text of a selected line whose delivery data is incomplete; empty when complete.
QString missingDataText(const DeliverGoodsLine_t &line);
// Lines shipped by an earlier run join no request and keep "发货成功"; the lines that join
// show "发货中…" while the request waits.
Step prepare(const DeliverGoodsOrder_t &order);
// The statuses after the order's reply. Lines that did not join the request keep what kept
// them out (not chosen, or missing data), whatever the reply; unanswered: the request got no
// answer, and the lines that joined it are of unknown result.
QList<QStringList> replyStatuses(const DeliverGoodsOrder_t &order,
                                 bool delivered,
                                 const QString &errorMessage,
                                 bool unanswered = false);
// After a successful reply: the lines that joined the request are shipped.
void markShipped(DeliverGoodsOrder_t &order);
// After no answer: the lines that joined the request are not sent again.
void markUnknown(DeliverGoodsOrder_t &order);
QList<QStringList> cancelledStatuses(const DeliverGoodsOrder_t &order);
// Whether a line of the orders is not shipped yet, nor of unknown result: a run has something
// left to do.
bool hasUnshipped(const DeliverGoodsOrderList &orders);

} // namespace LpDeliverRun

#endif // LPDELIVERRUN_H
