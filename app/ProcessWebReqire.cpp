#include "ProcessWebReqire.h"

#include "CommonData.h"
#include "CommonMethod.h"
#include "LogMask.h"
#include "RequestRoad.h"

#include <QDebug>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>

namespace {

const char kLaunchPrefix[] = "qxassitant://detectionToken=";
const char kInstallFlagPath[] = "zorpweb/contract/pc/setInstallFlag.action?token=";

// The token never reaches the log.
QString loggableUrl(const QString &siteRoot)
{
    return siteRoot + QLatin1String(kInstallFlagPath) + QStringLiteral("<hidden>");
}

} // namespace

ProcessWebReqire::ProcessWebReqire(QObject *parent)
    : QObject(parent)
{ }

void ProcessWebReqire::parsePramImpl(const QString &argument)
{
    const QStringList parts = argument.split(QRegularExpression(QString::fromLatin1(kLaunchPrefix)),
                                             Qt::KeepEmptyParts);

    // Only what follows a launch prefix is a token; the text before the first one (the whole
    // argument when there is no prefix, "relogon" after an account change) is not.
    QStringList shown;
    shown.reserve(parts.size());
    for (int i = 0; i < parts.size(); ++i)
        shown.append(i == 0 ? parts.at(i) : QStringLiteral("<token %1>").arg(i));
    qDebug() << "ProcessWebReqire::parsePramImpl: " << shown;

    for (int i = 1; i < parts.size(); ++i) {
        QString token = parts.at(i);
        // The browser may add a slash after the token; the token itself ends before it.
        if (token.endsWith(QLatin1Char('/')))
            token.chop(1);
        if (token.isEmpty())
            continue;
        sendWebParam(token);
    }
}

void ProcessWebReqire::sendWebParam(const QString &token)
{
    const QString siteRoot = CommonData::getInstance()->getBasepath(true);
    const QString url = siteRoot + QLatin1String(kInstallFlagPath)
        + QString::fromLatin1(QUrl::toPercentEncoding(token));
    qDebug() << "ProcessWebReqire::sendWebParam: " << loggableUrl(siteRoot);

    // The key is not kept: nobody waits for this copy of the report.
    CommonMethod::getInstance()->sendReq(url);

    RequestRoad *road = RequestRoad::current();
    if (!road)
        return;
    QNetworkRequest request;
    road->prepare(request, QUrl(url), RequestRoad::FormBody);
    QNetworkReply *reply = road->sendGet(request);
    if (!reply)
        return;
    // The reply is its own context: this handler is gone long before the answer comes.
    connect(reply, &QNetworkReply::finished, reply, [reply] {
        qDebug() << "ProcessWebReqire::sendWebParam: "
                 << LogMask::maskText(QString::fromUtf8(reply->readAll()));
        reply->deleteLater();
    });
}
