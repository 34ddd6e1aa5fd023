/*
 * Answers two GET requests of the home page with fixed demo data: a two-level menu tree and the
 * workbench's title names. The object keeps no state beyond the market reference, and install()
 * hands the market one handler for each path. The tree is built anew for each request, with every
 * link made through the market's url().
 */
#include "HomeMenuRoutes.h"

#include "FakeMarket.h"

#include <QJsonArray>
#include <QJsonObject>

const QString HomeMenuRoutes::menuTreePath = QStringLiteral("/zorpweb/contract/vmenu/query.action");
const QString HomeMenuRoutes::workbenchPath = QStringLiteral("/zorpweb/contract/pc/workbench");

HomeMenuRoutes::HomeMenuRoutes(FakeMarket &market)
    : m_market(market)
{ }

void HomeMenuRoutes::install()
{
    // The lambdas capture the market through this reference, not the object itself, so they stay
    // valid after install() returns as long as the market lives.
    FakeMarket &m = m_market;
    m.setHandler("GET", menuTreePath, [&m](const FakeRequest &) {
        // The code also names the page: "M0201" leads to "/fakepage/home/M0201.htm". The flag is
        // sent as the text "1" or "0", not as a JSON boolean.
        const auto child = [&m](const char *code, const QString &name, bool isNew) {
            return QJsonObject {
                {QStringLiteral("menuCode"), QLatin1String(code)},
                {QStringLiteral("menuName"), name},
                {QStringLiteral("url"),
                 m.url(QStringLiteral("/fakepage/home/%1.htm").arg(QLatin1String(code)))},
                {QStringLiteral("newFlag"), isNew ? QStringLiteral("1") : QStringLiteral("0")}};
        };
        // A menu without entries still carries its "children" key, as an empty array; "M09" below
        // is that case.
        const auto first = [&m](const char *code, const QString &name, const QJsonArray &children) {
            return QJsonObject {
                {QStringLiteral("menuCode"), QLatin1String(code)},
                {QStringLiteral("menuName"), name},
                {QStringLiteral("picUrl"),
                 m.url(QStringLiteral("/fakeimg/home/%1.png").arg(QLatin1String(code)))},
                {QStringLiteral("children"), children}};
        };
        // M02 and M03 are the parents of the native plug-ins of the plug-in list.
        const QJsonArray list {
            first(
                "M02", QStringLiteral("商品"), {child("M0201", QStringLiteral("发布商品"), true)}),
            first(
                "M03", QStringLiteral("交易"), {child("M0301", QStringLiteral("评价管理"), false)}),
            first("M05",
                  QStringLiteral("营销"),
                  {child("M0501", QStringLiteral("优惠券"), false),
                   child("M0502", QStringLiteral("满减活动"), true)}),
            first("M09", QStringLiteral("空菜单"), QJsonArray())};
        return FakeReply::contractOk(QJsonObject {{QStringLiteral("list"), list}});
    });
    m.setHandler("GET", workbenchPath, [](const FakeRequest &) {
        return FakeReply::contractOk(
            QJsonObject {{QStringLiteral("system"), QStringLiteral("商家后台")},
                         {QStringLiteral("workbench"), QStringLiteral("演示工作台")}});
    });
}
