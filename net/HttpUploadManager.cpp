#include "HttpUploadManager.h"

#include "NetWorkProc.h"
#include "ServerHosts.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
// A quote or line break would end the header early; browsers escape them the same way.
QString headerSafeFileName(QString name)
{
    name.replace(QLatin1Char('"'), QStringLiteral("%22"));
    name.replace(QLatin1Char('\r'), QStringLiteral("%0D"));
    name.replace(QLatin1Char('\n'), QStringLiteral("%0A"));
    return name;
}
} // namespace

HttpUploadManager::HttpUploadManager(QObject *parent, const QString &fileKey)
    : QObject(parent)
    , m_fileKey(fileKey)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HttpUploadManager::onHttpTimeout);
    connect(
        &m_manager, &QNetworkAccessManager::finished, this, &HttpUploadManager::onUploadFinished);
    m_manager.setCookieJar(&m_jar);
    // The uploader owns the jar, not the manager.
    m_jar.setParent(nullptr);
}

HttpUploadManager::~HttpUploadManager()
{
    disconnect(&m_manager, nullptr, this, nullptr);
    if (m_reply) {
        m_reply->abort();
        delete m_reply;
        m_reply = nullptr;
    }
    m_manager.setCookieJar(nullptr);
}

void HttpUploadManager::setRawHeader(QMap<QString, QString> headers)
{
    m_headers = std::move(headers);
}

void HttpUploadManager::setRawBody(QMap<QString, QString> fields)
{
    m_fields = std::move(fields);
}

void HttpUploadManager::uploadFile(const QString &url, const QString &filePath, bool isRedirect)
{
    m_jar.setCookies(NetWorkProc::getInstance()->getFormatCookie());
    m_filePath = filePath;

    auto *file = new QFile(filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        // A missing file must not go out as an empty part that the server may accept.
        qWarning() << "HttpUploadManager::uploadFile, cannot open the file, error = "
                   << file->errorString();
        delete file;
        m_timer.stop();
        QMetaObject::invokeMethod(
            this, [this] { emit uploadError(); }, Qt::QueuedConnection);
        return;
    }

    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    file->setParent(multiPart);
    for (auto it = m_fields.constBegin(); it != m_fields.constEnd(); ++it) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data;name=\"%1\"").arg(it.key()));
        part.setBody(it.value().toUtf8());
        multiPart->append(part);
    }
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("multipart/form-data;"));
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data;name=\"%1\";filename=\"%2\"")
                           .arg(m_fileKey, headerSafeFileName(QFileInfo(filePath).fileName())));
    filePart.setBodyDevice(file);
    multiPart->append(filePart);

    if (!isRedirect)
        m_redirectBudget = RedirectBudget;

    const QNetworkRequest request(ServerHosts::resolve(QUrl(url)));
    m_reply = m_manager.post(request, multiPart);
    multiPart->setParent(m_reply);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &HttpUploadManager::onUploadProgress);
    m_timer.start(StallTimeout);
}

void HttpUploadManager::onUploadProgress(qlonglong bytesSent, qlonglong bytesTotal)
{
    if (m_timer.isActive())
        m_timer.stop();
    emit uploadProgress(bytesSent, bytesTotal);
}

void HttpUploadManager::onUploadFinished(QNetworkReply *reply)
{
    m_timer.stop();
    if (reply == m_reply)
        m_reply = nullptr;
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (target.isValid() && m_redirectBudget > 0) {
        --m_redirectBudget;
        reply->deleteLater();
        // A relative target is taken against the address that answered.
        uploadFile(reply->url().resolved(target.toUrl()).toString(), m_filePath, true);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qWarning() << " url = " << reply->url().toString(QUrl::RemoveQuery)
                   << " error = " << reply->errorString() << " httpstatus = "
                   << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        emit uploadError();
        return;
    }
    emit uploadFinished(m_filePath, reply->readAll());
    reply->deleteLater();
}

void HttpUploadManager::onHttpTimeout()
{
    if (!m_reply)
        return;
    qWarning() << " url = " << m_reply->url().toString(QUrl::RemoveQuery) << " error = "
               << "time out";
    QNetworkReply *reply = m_reply;
    reply->abort();
    reply->deleteLater();
}
