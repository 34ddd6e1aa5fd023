#include "HttpUploadManager.h"

#include "NetWorkProc.h"
#include "RequestTimeLimit.h"
#include "SendOnce.h"
#include "ServerHosts.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>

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

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing file must not go out as an empty part that the server may accept.
        qWarning() << "HttpUploadManager::uploadFile, cannot open the file, error = "
                   << file.errorString();
        m_unanswered = false;
        QMetaObject::invokeMethod(
            this, [this] { emit uploadError(); }, Qt::QueuedConnection);
        return;
    }

    // Built here and sent once: Qt sends a multipart body again by itself when the connection
    // drops before the answer, and the server may have taken the first one.
    const QByteArray boundary = QByteArrayLiteral("boundary_.oOo._")
        + QByteArray::number(QRandomGenerator::global()->generate64(), 36)
        + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    QByteArray body;
    for (auto it = m_fields.constBegin(); it != m_fields.constEnd(); ++it) {
        body += "--" + boundary + "\r\n";
        body += QStringLiteral("Content-Disposition: form-data;name=\"%1\"\r\n\r\n")
                    .arg(it.key())
                    .toUtf8();
        body += it.value().toUtf8() + "\r\n";
    }
    body += "--" + boundary + "\r\n";
    body += "Content-Type: multipart/form-data;\r\n";
    body += QStringLiteral("Content-Disposition: form-data;name=\"%1\";filename=\"%2\"\r\n\r\n")
                .arg(m_fileKey, headerSafeFileName(QFileInfo(filePath).fileName()))
                .toUtf8();
    body += file.readAll() + "\r\n";
    body += "--" + boundary + "--\r\n";
    file.close();

    if (!isRedirect)
        m_redirectBudget = RedirectBudget;

    QNetworkRequest request(ServerHosts::resolve(QUrl(url)));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("multipart/form-data; boundary=\"" + boundary + '"'));
    request.setRawHeader("MIME-Version", "1.0");
    SendOnce::mark(request);
    m_unanswered = false;
    m_reply = SendOnce::post(&m_manager, request, body);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &HttpUploadManager::onUploadProgress);
}

void HttpUploadManager::onUploadProgress(qlonglong bytesSent, qlonglong bytesTotal)
{
    emit uploadProgress(bytesSent, bytesTotal);
}

void HttpUploadManager::onUploadFinished(QNetworkReply *reply)
{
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
        // Sent and never answered: the server may hold the file.
        m_unanswered = RequestTimeLimit::timedOut(reply) || SendOnce::mayHaveArrived(reply);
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
