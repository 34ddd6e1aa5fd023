#ifndef UPDATEFIXTURE_H
#define UPDATEFIXTURE_H

#include "SkinFixture.h"
#include "UpdateRoutes.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUrlQuery>

// Makes the fake answer the version query with this offer (no "version": the no-result answer),
// through its control path.
inline bool serveVersionOffer(const QList<QPair<QString, QString>> &offer)
{
    QUrl url(skinMarket().baseUrl() + UpdateRoutes::versionControlPath);
    QUrlQuery query;
    query.setQueryItems(offer);
    url.setQuery(query);
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    QNetworkReply *reply = manager.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const bool ok = reply->error() == QNetworkReply::NoError;
    delete reply;
    return ok;
}

inline QString versionPath()
{
    return FakeMarket::routerPath(QStringLiteral("vesmor.custom.workbench.versionupdate"));
}

#endif // UPDATEFIXTURE_H
