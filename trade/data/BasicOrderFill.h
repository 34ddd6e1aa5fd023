#ifndef BASICORDERFILL_H
#define BASICORDERFILL_H

#include "basicOrderInfo.h"

#include <QStringList>

// Fills list rows by column name. The positions are found once for a column list, so many
// rows of one statement cost no name look-ups; a group of fields is written only when its
// key column (countFreight, expressno, overduemark) is in the list.
struct BasicOrderFill
{
    explicit BasicOrderFill(const QStringList &columns)
        : header(columns.contains(QLatin1String("countFreight")))
        , line(columns.contains(QLatin1String("expressno")))
        , overdue(columns.contains(QLatin1String("overduemark")))
        , countFreight(columns.indexOf(QLatin1String("countFreight")))
        , orderCode(columns.indexOf(QLatin1String("orderCode")))
        , orderTotalStatus(columns.indexOf(QLatin1String("orderTotalStatus")))
        , saleTime(columns.indexOf(QLatin1String("saleTime")))
        , username(columns.indexOf(QLatin1String("username")))
        , totalPayment(columns.indexOf(QLatin1String("totalPayment")))
        , mdmregionname(columns.indexOf(QLatin1String("mdmregionname")))
        , mdmcityname(columns.indexOf(QLatin1String("mdmcityname")))
        , mdmdistrictname(columns.indexOf(QLatin1String("mdmdistrictname")))
        , customername(columns.indexOf(QLatin1String("customername")))
        , expressno(columns.indexOf(QLatin1String("expressno")))
        , productName(columns.indexOf(QLatin1String("productName")))
        , remindshipnum(columns.indexOf(QLatin1String("remindshipnum")))
        , sendType(columns.indexOf(QLatin1String("sendType")))
        , expressComany(columns.indexOf(QLatin1String("expressComany")))
        , overduemark(columns.indexOf(QLatin1String("overduemark")))
        , lineCount(columns.indexOf(QLatin1String("count(id)")))
    { }

    static QString at(const QStringList &values, int index)
    {
        return index >= 0 && index < values.size() ? values.at(index) : QString();
    }

    void fill(const QStringList &values, basicOrderInfo &row) const
    {
        fillWith([&values](int index) { return at(values, index); }, row);
    }

    // The same from any source of texts by position: value(index) answers a null text for -1.
    // A statement's row so needs no list of values between.
    template<typename Value> void fillWith(const Value &value, basicOrderInfo &row) const
    {
        if (header) {
            row.countFreight = value(countFreight);
            row.orderCode = value(orderCode);
            row.orderTotalStatus = value(orderTotalStatus);
            row.saleTime = value(saleTime);
            row.username = value(username);
            row.totalPayment = value(totalPayment);
            row.mdmregionname = value(mdmregionname);
            row.mdmcityname = value(mdmcityname);
            row.mdmdistrictname = value(mdmdistrictname);
            row.customername = value(customername);
        }
        if (line) {
            row.expressno = value(expressno);
            row.productName = value(productName);
            row.remindshipnum = value(remindshipnum);
            row.sendType = value(sendType);
            row.expressComany = value(expressComany);
            row.multiLine = lineCount >= 0 && value(lineCount).toInt() > 1;
        }
        if (overdue)
            row.overduemark = value(overduemark);
    }

    bool header;
    bool line;
    bool overdue;
    int countFreight;
    int orderCode;
    int orderTotalStatus;
    int saleTime;
    int username;
    int totalPayment;
    int mdmregionname;
    int mdmcityname;
    int mdmdistrictname;
    int customername;
    int expressno;
    int productName;
    int remindshipnum;
    int sendType;
    int expressComany;
    int overduemark;
    int lineCount;
};

#endif // BASICORDERFILL_H
