#ifndef URL_H
#define URL_H

#include <QString>

// The marketplace's web pages and the two upload endpoints; the same in every environment.
// Entries with arguments percent-encode them; the two patterns keep "%1"/"%2" for their callers.
class Url
{
public:
    static QString helpCenter();
    static QString serviceMarket();
    static QString moreApp();
    static QString waitDeal();
    static QString dataEasy();
    static QString healthCenter();
    static QString moreCheckInfo();
    static QString checkNum();
    static QString infoAnnoucement();
    static QString contactUsUrl();
    static QString contactUsOnlineReport();
    static QString contactUsFeedback();
    static QString itemInfo(QString supplierCode, QString productCode);
    static QString itemEdit(QString productCode);
    static QString advancedEditingUrl();
    static QString CommonityAddUrl();
    static QString CommonityTmpalteDownloadUrl();
    static QString setCouponTemp();
    static QString setRecommendTemp();
    static QString historyOrder();
    static QString orderInfo(QString orderNo);
    static QString PrivilegeOrderDetail(QString orderNo);
    static QString uploadExcelUrl();
    static QString uploadPhotoUrl();
    static QString setPicspace();
    static QString setVideo();
};

#endif // URL_H
