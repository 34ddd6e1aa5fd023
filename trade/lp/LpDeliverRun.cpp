/*
 * Turns delivery settings and table cells into one request per order and a status text per line.
 * fillDeliveryData writes the chosen company or deliverer data into the lines, then prepare picks
 * the lines that can go out and builds the request. Once the outcome is known, replyStatuses words
 * it, and markShipped or markUnknown records it on the lines. Nothing is kept here between calls:
 * the shipped and unknown flags carry the result into later runs, where those lines are passed
 * over.
 */
#include "LpDeliverRun.h"

namespace LpDeliverRun {

namespace {

// Shared by prepare, replyStatuses and cancelledStatuses, so a line in one of these states reads
// the same whichever of them wrote it.
const QString kUnsent = QStringLiteral("未发货");
const QString kShipped = QStringLiteral("发货成功");
const QString kUnknown = QStringLiteral("结果未知，请刷新订单后确认");

// A row past the end or without cells gives an empty text. There is no check for a negative row,
// so callers must count from 0.
QString cellText(const QList<QStringList> &cells, int row)
{
    return row < cells.size() && !cells.at(row).isEmpty() ? cells.at(row).at(0) : QString();
}

QStringList one(const QString &text)
{
    return QStringList {text};
}

} // namespace

QString getDeliverCodeNumber(const QString &text)
{
    return WaybillNumbering::digitsOf(text);
}

// Up to 17 characters are converted, which keeps the value well inside qint64. Longer text gives
// 0, as does text that is not a number.
qint64 covertStringtoNumber(const QString &text)
{
    return text.size() < 18 ? text.toLongLong() : 0;
}

// Returns one number per line, not per order, so the result can be indexed by table row. A leader
// with two lines, its member with one and a separate order with one give the first number three
// times, then the second.
QStringList batchNumbers(const DeliverGoodsOrderList &orders,
                         const QString &start,
                         int step,
                         const WaybillNumbering *sent)
{
    // A leader and the members after it go out with one number.
    QVector<WaybillNumbering::Group> groups;
    // A member at the very start has no leader before it and opens a group of its own. The second
    // loop must split groups by the same test, or lines would pick up a neighbour's number.
    for (const DeliverGoodsOrder_t &order : orders) {
        if (!order.isMergedMember || groups.isEmpty())
            groups.append(WaybillNumbering::Group());
        groups.last().orderCodes.append(order.orderCode);
    }
    const WaybillNumbering none;
    const QStringList numbers = (sent ? *sent : none).numbers(start, step, groups);
    QStringList lineNumbers;
    int group = -1;
    for (const DeliverGoodsOrder_t &order : orders) {
        if (!order.isMergedMember || group < 0)
            ++group;
        for (int i = 0; i < order.lines.size(); ++i)
            lineNumbers.append(numbers.value(group));
    }
    return lineNumbers;
}

// Gives 1 for checked, 0 for unchecked and -1 for a row that holds no line. A checkbox row carries
// its state in the title marker itself, while a singleProduct row carries it in the fourth order
// cell, where a missing cell counts as unchecked.
int rowCheckState(const QStringList &orderCell, const QStringList &titleCell)
{
    if (titleCell.size() < 2)
        return -1;
    const QString &marker = titleCell.at(1);
    if (marker.contains(QLatin1String("checkbox")))
        return marker == QLatin1String("checkbox1") ? 1 : 0;
    if (marker.contains(QLatin1String("singleProduct")))
        return orderCell.value(3) == QLatin1String("checkbox1") ? 1 : 0;
    return -1;
}

// Titles and numbers are read with the same row index, which relies on the table having one row
// per order line.
Previews batchPreview(const DeliverGoodsOrderList &orders,
                      const QList<QStringList> &titles,
                      const Settings &settings)
{
    const QStringList numbers = settings.ownLogistics
        ? batchNumbers(orders, settings.startNumber, settings.step, settings.sent)
        : QStringList();
    Previews previews;
    for (int row = 0; row < titles.size(); ++row) {
        const QStringList &title = titles.at(row);
        const bool lineRow = title.size() >= 2
            && (title.at(1).contains(QLatin1String("checkbox"))
                || title.at(1).contains(QLatin1String("singleProduct")));
        if (!lineRow) {
            previews.companies.append(one(QString()));
            previews.numbers.append(one(QString()));
        } else if (settings.ownLogistics) {
            previews.companies.append(one(settings.company));
            previews.numbers.append(one(numbers.value(row)));
        } else {
            previews.companies.append(one(settings.deliverer));
            previews.numbers.append(one(settings.phone));
        }
    }
    return previews;
}

// Works in batch mode from the settings and in manual mode from the cells, and returns what the
// two columns should show. The row counter runs over the lines of all orders, so it must advance
// for skipped lines too.
Previews fillDeliveryData(DeliverGoodsOrderList &orders,
                          const Settings &settings,
                          const QList<QStringList> &orderCells,
                          const QList<QStringList> &titles,
                          const QList<QStringList> &companies,
                          const QList<QStringList> &numbers,
                          const std::function<QString(const QString &)> &expressCodeOf)
{
    const QStringList batch = settings.batchEdit && settings.ownLogistics
        ? batchNumbers(orders, settings.startNumber, settings.step, settings.sent)
        : QStringList();
    const QString type = settings.ownLogistics ? QStringLiteral("2") : QStringLiteral("1");
    Previews previews;
    int row = 0;
    // A merge group's shared cell stands at its leader's first row and spans every line of the
    // group: every line of it is sent with that one cell.
    int groupRow = 0;
    for (int at = 0; at < orders.size(); ++at) {
        DeliverGoodsOrder_t &order = orders[at];
        // A leader is recognised only by the member after it. If a leader fills rows 0 and 1 and
        // its member row 2, all three read their cells from row 0, while a lone order in row 3
        // reads its own.
        const bool inGroup
            = order.isMergedMember || (at + 1 < orders.size() && orders.at(at + 1).isMergedMember);
        if (!order.isMergedMember)
            groupRow = row;
        for (DeliverGoodsLine_t &line : order.lines) {
            const int cellRow = inGroup ? groupRow : row;
            // The stored data of these lines is left alone as well, and the preview is taken from
            // the line's own row rather than the group's.
            if (line.shipped || line.unknown) {
                // What it was sent with stays as it is shown.
                previews.companies.append(one(cellText(companies, row)));
                previews.numbers.append(one(cellText(numbers, row)));
                ++row;
                continue;
            }
            line.logisticsType = type;
            // A run sends what its own way shows, nothing of a way chosen for a run before.
            line.expressCompanyCode.clear();
            line.expressNo.clear();
            line.deliveryPerName.clear();
            line.deliveryPerPhone.clear();
            const int state = rowCheckState(orderCells.value(row), titles.value(row));
            QString first;
            QString second;
            // Unchecked lines are filled in too and are held back later by selected. A row with
            // state -1 keeps its old selected value but has its delivery data emptied.
            if (state >= 0) {
                line.selected = state == 1;
                if (settings.ownLogistics) {
                    if (settings.batchEdit) {
                        first = settings.company;
                        second = batch.value(row);
                        line.expressCompanyCode = settings.companyCode;
                    } else {
                        first = cellText(companies, cellRow);
                        second = cellText(numbers, cellRow);
                        line.expressCompanyCode = expressCodeOf(first);
                    }
                    line.expressNo = second;
                } else {
                    first = settings.batchEdit ? settings.deliverer : cellText(companies, cellRow);
                    second = settings.batchEdit ? settings.phone : cellText(numbers, cellRow);
                    line.deliveryPerName = first;
                    line.deliveryPerPhone = second;
                }
            }
            previews.companies.append(one(first));
            previews.numbers.append(one(second));
            ++row;
        }
    }
    return previews;
}

// Names only the first gap, company before number and name before phone. An empty result means the
// line can be sent. Any logistics type other than 1 or 2 passes without a check.
QString missingDataText(const DeliverGoodsLine_t &line)
{
    if (line.logisticsType == QLatin1String("2")) {
        if (line.expressCompanyCode.isEmpty())
            return QStringLiteral("发货失败, 物流公司未填写");
        if (line.expressNo.isEmpty())
            return QStringLiteral("发货失败, 运单号未填写");
    } else if (line.logisticsType == QLatin1String("1")) {
        if (line.deliveryPerName.isEmpty())
            return QStringLiteral("发货失败, 送货人未填写");
        if (line.deliveryPerPhone.isEmpty())
            return QStringLiteral("发货失败, 联系电话未填写");
    }
    return QString();
}

// Adds one status per line in line order, whether or not the line is sent. The request lists only
// lines that are selected, complete and neither shipped nor unknown: with one line shipped, one
// unchecked and one complete, it holds just the third. If no line qualifies, the step comes back
// with its statuses but without send being set here.
Step prepare(const DeliverGoodsOrder_t &order)
{
    Step step;
    QStringList productCodes;
    QStringList lineNumbers;
    const DeliverGoodsLine_t *joined = nullptr;
    for (const DeliverGoodsLine_t &line : order.lines) {
        if (line.shipped) {
            step.statuses.append(one(kShipped));
            continue;
        }
        if (line.unknown) {
            step.statuses.append(one(kUnknown));
            continue;
        }
        if (!line.selected) {
            step.statuses.append(one(kUnsent));
            continue;
        }
        const QString missing = missingDataText(line);
        if (!missing.isEmpty()) {
            step.statuses.append(one(missing));
            continue;
        }
        step.statuses.append(one(QStringLiteral("发货中…")));
        productCodes.append(line.productCode);
        lineNumbers.append(line.orderLineNumber);
        // A later joining line's data stands for the order.
        joined = &line;
    }
    if (!joined)
        return step;
    step.send = true;
    step.request = {
        {QStringLiteral("orderCode"), joined->orderCode},
        {QStringLiteral("productCodes"), productCodes.join(QLatin1Char(','))},
        {QStringLiteral("orderLineNumbers"), lineNumbers.join(QLatin1Char(','))},
        {QStringLiteral("logisticsType"), joined->logisticsType},
        {QStringLiteral("deliveryPerName"), joined->deliveryPerName},
        {QStringLiteral("deliveryPerPhone"), joined->deliveryPerPhone},
        {QStringLiteral("expressCompanyCode"), joined->expressCompanyCode},
        {QStringLiteral("expressNo"), joined->expressNo},
        {QStringLiteral("isAllFps"), QStringLiteral("false")},
    };
    return step;
}

// Which lines were in the request is not stored; it is worked out again with the same tests as in
// prepare. Selection and delivery data must therefore stay unchanged between sending and this
// call. If delivered and unanswered are both set, delivered wins.
QList<QStringList> replyStatuses(const DeliverGoodsOrder_t &order,
                                 bool delivered,
                                 const QString &errorMessage,
                                 bool unanswered)
{
    // A lost connection or a refusal without a text still tells the merchant why.
    const QString reason
        = errorMessage.isEmpty() ? QStringLiteral("网络异常，请稍后重试") : errorMessage;
    QList<QStringList> statuses;
    for (const DeliverGoodsLine_t &line : order.lines) {
        if (line.shipped) {
            statuses.append(one(kShipped));
            continue;
        }
        if (line.unknown) {
            statuses.append(one(kUnknown));
            continue;
        }
        if (!line.selected) {
            statuses.append(one(kUnsent));
            continue;
        }
        const QString missing = missingDataText(line);
        if (!missing.isEmpty())
            statuses.append(one(missing));
        else if (delivered)
            statuses.append(one(kShipped));
        else if (unanswered)
            statuses.append(one(kUnknown));
        else
            statuses.append(one(QStringLiteral("发货失败, %1").arg(reason)));
    }
    return statuses;
}

// Unknown lines are left out because prepare did not put them in the request, so this success says
// nothing about them.
void markShipped(DeliverGoodsOrder_t &order)
{
    for (DeliverGoodsLine_t &line : order.lines) {
        if (line.selected && !line.unknown && missingDataText(line).isEmpty())
            line.shipped = true;
    }
}

// Once marked, a line is no longer picked by prepare, which keeps a delivery that may have gone
// through from being sent twice.
void markUnknown(DeliverGoodsOrder_t &order)
{
    for (DeliverGoodsLine_t &line : order.lines) {
        if (!line.shipped && line.selected && missingDataText(line).isEmpty())
            line.unknown = true;
    }
}

// Missing data is not looked at here, so a selected line with gaps also reads as cancelled.
QList<QStringList> cancelledStatuses(const DeliverGoodsOrder_t &order)
{
    QList<QStringList> statuses;
    for (const DeliverGoodsLine_t &line : order.lines) {
        if (line.shipped)
            statuses.append(one(kShipped));
        else if (line.unknown)
            statuses.append(one(kUnknown));
        else
            statuses.append(one(line.selected ? QStringLiteral("取消发货") : kUnsent));
    }
    return statuses;
}

// Selection plays no part: an unchecked line still counts as left to ship, while a line with an
// unknown result does not. An empty list gives false.
bool hasUnshipped(const DeliverGoodsOrderList &orders)
{
    for (const DeliverGoodsOrder_t &order : orders) {
        for (const DeliverGoodsLine_t &line : order.lines) {
            if (!line.shipped && !line.unknown)
                return true;
        }
    }
    return false;
}

} // namespace LpDeliverRun
