#include "Url.h"

#include "ServerHosts.h"

#include <QUrl>

namespace {

// Production sites of the web pages; every one is https and follows TORAVI_SERVER_OVERRIDE.
const char kOpenHelpSite[] = "https://help.open.toravi.example";
const char kServiceMarketSite[] = "https://market.toravi.example";
const char kDataAnalysisSite[] = "https://data.toravi.example";
const char kShopHealthSite[] = "https://health.toravi.example";
const char kNoticeSite[] = "https://notice.toravi.example";
const char kRulesSite[] = "https://rule.toravi.example";
const char kReportSite[] = "https://report.toravi.example";
const char kProductPageSite[] = "https://product.toravi.example";
const char kCommoditySite[] = "https://goods.toravi.example";
const char kOrderSite[] = "https://order.toravi.example";
const char kMediaSite[] = "https://media.toravi.example";

QString site(const char *production)
{
    return ServerHosts::resolve(QUrl(QString::fromLatin1(production))).toString();
}

QString openSite()
{
    return ServerHosts::origin(ServerHosts::OpenPlatform);
}

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString Url::helpCenter()
{
    return openSite() + QLatin1String("/sel/help/toMain.htm");
}

QString Url::serviceMarket()
{
    return site(kServiceMarketSite);
}

QString Url::moreApp()
{
    return site(kServiceMarketSite) + QLatin1Char('/');
}

QString Url::waitDeal()
{
    return openSite() + QLatin1String("/sel/tradeCenter/showMainTradeCenter.action");
}

QString Url::dataEasy()
{
    return site(kDataAnalysisSite) + QLatin1String("/home/homePage.htm");
}

QString Url::healthCenter()
{
    return openSite()
        + QLatin1String("/sel/help/dispathHelpSelectById.htm?title=&tempvalue=1"
                        "&grade1Name=rules&grade2Name=shop&grade3Name=health"
                        "&grade1Id=10&grade2Id=1020&grade3Id=102030&helpsMenuId=102030"
                        "&callUsUrl=contact%2FhelpContact.html&helpsQuestionId=5301"
                        "&crumbs=&isLeafage=1")
        + QStringLiteral("\">查看详细规则。");
}

QString Url::moreCheckInfo()
{
    return site(kShopHealthSite) + QLatin1String("/wux/medicalExamCenterNew/index.action");
}

QString Url::checkNum()
{
    return moreCheckInfo();
}

QString Url::infoAnnoucement()
{
    return site(kNoticeSite) + QLatin1String("/ruq/noticeMsg/index.action?moduleCode=KVRM01");
}

QString Url::contactUsUrl()
{
    return site(kRulesSite) + QLatin1String("/ruleInfo/ruleInfoDetail/GZ100002899.htm");
}

QString Url::contactUsOnlineReport()
{
    return site(kReportSite) + QLatin1String("/vmjc-web/giftsReport/reportIndex.htm");
}

QString Url::contactUsFeedback()
{
    return site(kOpenHelpSite) + QLatin1String("/suppQuestion/toSuppQuestionAsk.action");
}

QString Url::itemInfo(QString supplierCode, QString productCode)
{
    return site(kProductPageSite)
        + QStringLiteral("/00%1/%2.html").arg(encoded(supplierCode), encoded(productCode));
}

QString Url::itemEdit(QString productCode)
{
    return advancedEditingUrl().arg(encoded(productCode));
}

QString Url::advancedEditingUrl()
{
    return site(kCommoditySite) + QLatin1String("/kemb/cmPublish/queryCmInfo.htm?productCode=%1");
}

QString Url::CommonityAddUrl()
{
    return site(kCommoditySite) + QLatin1String("/kemb/cm/chooseCategory.htm");
}

QString Url::CommonityTmpalteDownloadUrl()
{
    return site(kCommoditySite)
        + QLatin1String("/kemb/batch/downCateTemp.htm?categoryCode=%1&cache=%2");
}

QString Url::setCouponTemp()
{
    return site(kCommoditySite) + QLatin1String("/kemb/mobileCmMgmt/gotoPage.htm");
}

QString Url::setRecommendTemp()
{
    return setCouponTemp();
}

QString Url::historyOrder()
{
    return site(kOrderSite) + QLatin1String("/vrak/delivery/toHaveSoldBabyMain.action?tabtype=8");
}

QString Url::orderInfo(QString orderNo)
{
    return site(kOrderSite) + QLatin1String("/vrak/delivery/orderdetails.action?b2corderno=")
        + encoded(orderNo);
}

QString Url::PrivilegeOrderDetail(QString orderNo)
{
    return site(kOrderSite)
        + QLatin1String("/vrak/delivery/toPrivilegeOrderDetail.action?b2corderno=")
        + encoded(orderNo);
}

QString Url::uploadExcelUrl()
{
    return ServerHosts::url(ServerHosts::MerchantPlatform,
                            QStringLiteral("/zorpweb/contract/pcupload/uploadExcel"));
}

QString Url::uploadPhotoUrl()
{
    return ServerHosts::url(ServerHosts::MerchantPlatform,
                            QStringLiteral("/zorpweb/contract/uploadsps/uploadimg"));
}

QString Url::setPicspace()
{
    return site(kMediaSite) + QLatin1String("/sps/sucai/picspace/goPicturePicasa.action");
}

QString Url::setVideo()
{
    return site(kMediaSite) + QLatin1String("/sps/sucai/video/toVideoManagePage.action");
}
