/*
 * Carries the filter texts, display texts and paging numbers of one commodity query as a plain
 * value that can be copied freely.
 */
#ifndef QUERYCONDITIONSTR_H
#define QUERYCONDITIONSTR_H

#include <QMetaType>
#include <QString>
#include <QStringList>

// The commodity list's filter and page window.
struct queryConditionStr
{
    QString keyword;
    QString cmmdtyType;
    QString categoryCode;
    QString brandCode;
    // The limits are texts, so an unset limit (empty) stays distinct from a limit of "0".
    QString price_lower_limit;
    QString price_upper_limit;
    QString invQty_lower_limit;
    QString invQty_upper_limit;
    // A list, so several codes can be held at once; it starts empty.
    QStringList assortCodes;
    QString saleStatus;
    QString isModified;
    QStringList upLoadFails;
    // Display texts of the advanced search; no clause.
    QString categoryName;
    QString brandName;
    QString priceText;
    QString invQtyText;
    QString firstCategoryCode;
    QString secondCategoryCode;
    QString thirdCategoryCode;
    QString spareText1;
    QString spareText2;
    QString spareText3;
    QString spareText4;
    QString spareText5;
    QString spareText6;
    QString spareText7;
    QString spareText8;
    QString spareText9;
    QString spareText10;
    int pageOffset = 0;
    int pageCount = 10;
    int startId = 0;
    int endId = 0;
    int spareCount = 10;
    int sortByModifyTime = 0;
};

// Lets the struct be held in a QVariant; the macro needs the complete type, so it must follow the
// definition.
Q_DECLARE_METATYPE(queryConditionStr)

#endif // QUERYCONDITIONSTR_H
