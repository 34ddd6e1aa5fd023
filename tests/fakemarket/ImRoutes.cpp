#include "ImRoutes.h"

#include "FakeMarket.h"

#include <QJsonObject>

const QString ImRoutes::ticketMethod = QStringLiteral("vesmor.custom.kvrTGC.get");
const QString ImRoutes::ticket = QStringLiteral("TGT-fake-mirelo-ticket");
const QString ImRoutes::chatPagePath = QStringLiteral("/sel/ocs/showocspage.htm");
const QString ImRoutes::servicePagePath = QStringLiteral("/fakepage/service.htm");
const QString ImRoutes::chatPageTitle = QStringLiteral("在线客服");
const QString ImRoutes::newWindowLinkId = QStringLiteral("serviceNotes");

ImRoutes::ImRoutes(FakeMarket &market)
    : m_market(market)
{ }

void ImRoutes::install()
{
    FakeMarket &m = m_market;
    m.setRouterHandler(ticketMethod, [](const FakeRequest &, const QJsonObject &) {
        return FakeReply::routerResult(QStringLiteral("getKvrTGC"),
                                       QJsonObject {{QStringLiteral("kvrTGC"), ticket}});
    });
    const auto page = [](const QString &heading) {
        return [heading](const FakeRequest &) {
            const QString html
                = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                 "<title>%1</title></head><body><h1>%2</h1>"
                                 "<p>客服稍后为您服务</p><a id=\"%3\" href=\"%4\" "
                                 "target=\"_blank\">服务说明</a></body></html>")
                      .arg(chatPageTitle, heading, newWindowLinkId, servicePagePath);
            return FakeReply::raw(html.toUtf8(), "text/html; charset=utf-8");
        };
    };
    m.setHandler("GET", chatPagePath, page(QStringLiteral("平台客服")));
    m.setHandler("GET", servicePagePath, page(QStringLiteral("类目客服")));
}
