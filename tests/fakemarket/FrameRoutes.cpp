#include "FrameRoutes.h"

#include "FakeMarket.h"

#include <QUrl>

namespace {
QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}
} // namespace

FrameRoutes::FrameRoutes(FakeMarket &market)
    : m_market(market)
{ }

QString FrameRoutes::pagePath(const QString &name)
{
    return QStringLiteral("/frame/page/") + name + QStringLiteral(".html");
}

QString FrameRoutes::openerPath(const QString &name)
{
    return QStringLiteral("/frame/opener/") + name + QStringLiteral(".html");
}

void FrameRoutes::install()
{
    // The help site's feedback page, with files to download.
    m_market.setHandler(
        "GET", QStringLiteral("/suppQuestion/toViewSuppQuestion1.action"), [](const FakeRequest &) {
            const QByteArray body
                = "<!DOCTYPE html><html><head><meta "
                  "charset=\"utf-8\"><title>我要反馈</title></head>"
                  "<body><h1>我要反馈</h1><ul>"
                  "<li><a id=\"template\" href=\"/download/range/20480/feedback-form.xlsx\">"
                  "下载反馈模板</a></li>"
                  "<li><a id=\"flaky\" href=\"/download/flaky/409600/screenshots.zip\">"
                  "下载问题截图</a></li>"
                  "<li><a id=\"slow\" href=\"/download/slow/2097152/client.log\">下载日志</a></li>"
                  "<li><a id=\"broken\" href=\"/download/broken/409600/archive.zip\">"
                  "下载归档</a></li>"
                  "</ul></body></html>";
            return FakeReply::raw(body, "text/html; charset=utf-8");
        });
    m_market.setPrefixHandler(
        "GET", QStringLiteral("/frame/opener/"), [](const FakeRequest &request) {
            QString name = request.path.mid(QStringLiteral("/frame/opener/").size());
            if (name.endsWith(QLatin1String(".html")))
                name.chop(5);
            const QByteArray target = "/frame/page/" + QUrl::toPercentEncoding(name) + ".html";
            const QByteArray body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                    "<title>opener</title></head><body><script>window.open('"
                + target + "', '_blank');</script></body></html>";
            return FakeReply::raw(body, "text/html; charset=utf-8");
        });
    m_market.setPrefixHandler(
        "GET", QStringLiteral("/frame/page/"), [](const FakeRequest &request) {
            QString name = request.path.mid(QStringLiteral("/frame/page/").size());
            if (name.endsWith(QLatin1String(".html")))
                name.chop(5);
            const QByteArray title = escaped(name);
            const QByteArray body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>"
                + title + "</title></head><body><h1>" + title + "</h1></body></html>";
            return FakeReply::raw(body, "text/html; charset=utf-8");
        });
}
