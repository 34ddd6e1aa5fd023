/*
 * Sends a GET for a picture address and passes the bytes on if the answer belongs to the latest
 * request. getPicture registers a callback for the reply's key and remembers that key; the
 * callback leads to dataBlock or netErrWithUrl.
 */
#include "ImgDownload.h"

#include "app/LogMask.h"
#include "app/RequestRoad.h"
#include "net/KeyedAnswer.h"

#include <QDebug>
#include <QNetworkReply>
#include <QNetworkRequest>

ImgDownload::ImgDownload(QObject *parent)
    : QObject(parent)
{ }

void ImgDownload::getPicture(QString url)
{
    m_url = url;
    // Cleared before anything can fail: if the new request never starts, an older answer still on
    // its way is dropped as well.
    m_key.clear();
    const QUrl address(url);
    if (address.scheme() != QLatin1String("https") && address.scheme() != QLatin1String("http")) {
        qDebug() << "ImgDownload::getPicture: not a web address";
        return;
    }
    RequestRoad *client = RequestRoad::current();
    if (!client) {
        qWarning() << "ImgDownload::getPicture: no HTTP client yet";
        return;
    }
    QNetworkRequest request;
    client->prepare(request, address, RequestRoad::FormBody);
    // A picture may live on any host: the login cookies stay home, and it sets none.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    QNetworkReply *reply = client->sendGet(request);
    if (!reply)
        return;
    const QString key = client->replyKey(reply);
    const bool waiting = KeyedAnswer::await(key, this, [this](const KeyedAnswer::Reply &answer) {
        if (answer.ok)
            dataBlock(answer.url, answer.data, answer.fileName, answer.key);
        else
            netErrWithUrl(answer.url, answer.error, answer.key);
    });
    // The key is kept only when the wait was registered; otherwise it stays empty and dataBlock
    // lets nothing through.
    if (waiting)
        m_key = key;
}

// An empty key is refused by itself, because m_key is empty too while nothing is awaited and the
// two would compare equal.
void ImgDownload::dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(file_name)
    // A picture asked for before the latest one comes too late.
    if (key.isEmpty() || key != m_key)
        return;
    emit imgData(data);
}

void ImgDownload::netErrWithUrl(QUrl cur_url, QString err_hint, QString key)
{
    // A failure is only logged, with the address masked; no signal goes out.
    qDebug().noquote() << "netErrWithUrl: " << LogMask::maskUrl(cur_url) << err_hint << key;
}
