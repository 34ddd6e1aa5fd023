/*
 * Answers five kinds of GET request with fixed or path-derived replies: an address page, a chosen
 * status, a late answer, a closed connection and a redirect. install() hands the market lambdas
 * that capture nothing, so a reply depends on the request and the static members alone.
 */
#include "DiagRoutes.h"

#include "FakeMarket.h"

const QString DiagRoutes::echoPath = QStringLiteral("/echo/ip");
const QString DiagRoutes::statusPrefix = QStringLiteral("/diag/status/");
const QString DiagRoutes::slowPath = QStringLiteral("/diag/slow");
const QString DiagRoutes::dropPath = QStringLiteral("/diag/drop");
const QString DiagRoutes::redirectPath = QStringLiteral("/diag/redirect");

DiagRoutes::DiagRoutes(FakeMarket &market)
    : m_market(market)
{ }

QByteArray DiagRoutes::echoPage(const QString &address, const QString &location)
{
    // The two-argument arg() fills both places in one pass, so a %2 inside the address would stay
    // as it is.
    return QStringLiteral("<html><head><meta charset=\"utf-8\"><title>IP地址查询</title></head>"
                          "<body><center>您的IP是：[%1] 来自：%2</center></body></html>")
        .arg(address, location)
        .toUtf8();
}

void DiagRoutes::install()
{
    m_market.setHandler("GET", echoPath, [](const FakeRequest &) {
        return FakeReply::raw(echoPage(QStringLiteral("127.0.0.1"), QStringLiteral("本机回环地址")),
                              "text/html; charset=utf-8")
            .withHeader("Set-Cookie", "echo_visit=1; Path=/");
    });
    m_market.setPrefixHandler("GET", statusPrefix, [](const FakeRequest &request) {
        bool ok = false;
        const int status = request.path.mid(statusPrefix.size()).toInt(&ok);
        // 503 is answered as 503; 99, 700 or a tail that is no number, such as abc, becomes 400.
        return FakeReply::httpStatus(ok && status >= 200 && status < 600 ? status : 400, "diag");
    });
    m_market.setHandler("GET", slowPath, [](const FakeRequest &) {
        return FakeReply::raw("slow", "text/plain").withDelay(slowMs);
    });
    m_market.setHandler("GET", dropPath, [](const FakeRequest &) { return FakeReply::dropped(); });
    m_market.setHandler(
        "GET", redirectPath, [](const FakeRequest &) { return FakeReply::redirect(echoPath); });
}
