#include "PictureCache.h"

#include "app/ApplicationEnding.h"
#include "app/SavedFile.h"
#include "net/BodyLimit.h"
#include "net/LimitedAccessManager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

namespace {
const int maxRedirects = 20;

// The body of a 2xx answer; an error answer's body goes to errorBody.
QByteArray download(const QString &url, QByteArray &errorBody)
{
    const QUrl address(url);
    if (address.scheme() != QLatin1String("https") && address.scheme() != QLatin1String("http"))
        return QByteArray();
    LimitedAccessManager manager;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);
    // A body that keeps coming, or says it will be huge, is no picture: it is not read on.
    BodyLimit::setCap(request, PictureCache::MaxPictureBytes);
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    // Keeps the loop waking even where nothing arrives from the server.
    QTimer wake;
    wake.start(ApplicationEnding::checkIntervalMs);
    // The application's end stops all event delivery: give up then.
    while (!reply->isFinished() && !ApplicationEnding::isEnding())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    if (!reply->isFinished()) {
        delete reply;
        return QByteArray();
    }
    if (BodyLimit::ended(reply)) {
        qWarning() << "download image: body over" << PictureCache::MaxPictureBytes << "bytes";
        delete reply;
        return QByteArray();
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray body;
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
        body = reply->readAll();
    else
        errorBody = reply->readAll();
    delete reply;
    return body;
}

bool store(const QString &path, const QByteArray &body)
{
    QString error;
    if (SavedFile::save(path, body, SavedFile::Place::ProgramData, &error)
        != SavedFile::Outcome::Saved) {
        qWarning() << "download image write filePath error = " << error;
        return false;
    }
    return true;
}
} // namespace

PictureCache::PictureCache()
{
    moveToThread(QCoreApplication::instance()->thread());
}

PictureCache *PictureCache::instance()
{
    static PictureCache *cache = new PictureCache;
    return cache;
}

QString PictureCache::cacheFile(const QString &folder, const QString &url)
{
    static const QStringList known {QStringLiteral("png"),
                                    QStringLiteral("jpg"),
                                    QStringLiteral("jpeg"),
                                    QStringLiteral("gif"),
                                    QStringLiteral("bmp"),
                                    QStringLiteral("webp")};
    const QString suffix = QFileInfo(QUrl(url, QUrl::TolerantMode).fileName()).suffix().toLower();
    const QString extension = known.contains(suffix) ? suffix : QStringLiteral("png");
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex());
    return QDir(folder).filePath(hash + QLatin1Char('.') + extension);
}

bool PictureCache::isWebAddress(const QString &url)
{
    return url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://"));
}

bool PictureCache::isFileNotExist(const QByteArray &body)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    return !object.isEmpty()
        && object.value(QLatin1String("error")).toVariant().toString()
        == QLatin1String("file not exist");
}

void PictureCache::fetch(const QString &folder, const QString &url, QObject *receiver, Done done)
{
    if (!done) {
        fetchAnswer(folder, url, receiver, Answer());
        return;
    }
    fetchAnswer(folder, url, receiver, [done](const QString &path, bool) { done(path); });
}

void PictureCache::fetchAnswer(const QString &folder,
                               const QString &url,
                               QObject *receiver,
                               Answer done)
{
    if (url.isEmpty())
        return;
    ApplicationEnding::watch();
    const QString path = cacheFile(folder, url);
    const QPointer<QObject> guard(receiver);
    auto deliver = [guard, done](const QString &result, bool fileNotExist = false) {
        // Runs on the pool thread: only posts; the receiver is looked at on the GUI thread.
        QMetaObject::invokeMethod(
            PictureCache::instance(),
            [guard, done, result, fileNotExist] {
                if (guard && done)
                    done(result, fileNotExist);
            },
            Qt::QueuedConnection);
    };
    QThreadPool::globalInstance()->start([path, url, deliver] {
        if (QFileInfo::exists(path)) {
            deliver(path);
            return;
        }
        QByteArray errorBody;
        const QByteArray body = download(url, errorBody);
        // Said with an error status too: the caller still hears that the file is gone.
        if (isFileNotExist(body.isEmpty() ? errorBody : body)) {
            deliver(QString(), true);
            return;
        }
        if (body.isEmpty() || !store(path, body)) {
            deliver(QString());
            return;
        }
        deliver(path);
    });
}
