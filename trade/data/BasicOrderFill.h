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
        if (header) {
            row.countFreight = at(values, countFreight);
            row.orderCode = at(values, orderCode);
            row.orderTotalStatus = at(values, orderTotalStatus);
            row.saleTime = at(values, saleTime);
            row.username = at(values, username);
            row.totalPayment = at(values, totalPayment);
            row.mdmregionname = at(values, mdmregionname);
            row.mdmcityname = at(values, mdmcityname);
            row.mdmdistrictname = at(values, mdmdistrictname);
            row.customername = at(values, customername);
        }
        if (line) {
            row.expressno = at(values, expressno);
            row.productName = at(values, productName);
            row.remindshipnum = at(values, remindshipnum);
            row.sendType = at(values, sendType);
            row.expressComany = at(values, expressComany);
            row.multiLine = lineCount >= 0 && at(values, lineCount).toInt() > 1;
        }
        if (overdue)
            row.overduemark = at(values, overduemark);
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
