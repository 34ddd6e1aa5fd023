#include "HttpUploadManager.h"

#include "CourierProxy.h"
#include "net/BodyLimit.h"
#include "net/LimitedAccessManager.h"
#include "net/NetworkCookie.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace courier {

namespace {

QByteArray quotedFileName(const QString &name)
{
    QByteArray bytes = name.toUtf8();
    bytes.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return bytes;
}

} // namespace

HttpUploadManager::HttpUploadManager(QObject *parent, const QString &partName)
    : QObject(parent)
    , m_partName(partName)
    , m_manager(new LimitedAccessManager(this))
    , m_jar(new NetworkCookie(this))
{
    m_manager->setCookieJar(m_jar);
    connect(
        m_manager, &QNetworkAccessManager::finished, this, &HttpUploadManager::onUploadFinished);
}

void HttpUploadManager::setRawBody(const QMap<QString, QString> &fields)
{
    m_fields = fields;
}

void HttpUploadManager::uploadCrashInfo(const CrashInfoStruct &record, bool flag)
{
    Q_UNUSED(flag)
    m_jar->setCookies(record.cookies);
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition",
                          QStringLiteral("form-data;name=\"%1\"").arg(it.key()).toUtf8());
        part.setBody(it.value().toUtf8());
        body->append(part);
    }
    QHttpPart info;
    info.setRawHeader("Content-Type", "multipart/form-data");
    info.setRawHeader("Content-Disposition", "form-data;");
    info.setBody("crash info");
    body->append(info);
    send(record, body);
}

void HttpUploadManager::crashCourier(const CrashInfoStruct &record, bool flag)
{
    Q_UNUSED(flag)
    m_jar->setCookies(record.cookies);
    m_filePath = record.filePath;
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition",
                          QStringLiteral("form-data; name=\"%1\"").arg(it.key()).toUtf8());
        part.setBody(it.value().toUtf8());
        body->append(part);
    }
    QHttpPart filePart;
    filePart.setRawHeader("Content-Disposition",
                          "form-data; name = " + m_partName.toUtf8() + "; filename=\""
                              + quotedFileName(QFileInfo(m_filePath).fileName()) + "\"");
    auto *file = new QFile(m_filePath, body);
    if (file->open(QIODevice::ReadOnly))
        filePart.setBodyDevice(file);
    else
        filePart.setBody(QByteArray());
    body->append(filePart);
    send(record, body);
}

void HttpUploadManager::send(const CrashInfoStruct &record, QHttpMultiPart *body)
{
    QNetworkRequest request {QUrl(record.url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("User-Agent", "ZiVeruzivoZaZizovu");
    request.setRawHeader("appVer", record.appVersion.toLatin1());
    request.setRawHeader("clientBrand", "Vesmor");
    request.setRawHeader("clientOs", "pc");
    request.setRawHeader("appName", "zorp");
    request.setRawHeader("clientOsVer", record.systemName.toLatin1());
    // Present with an empty value: a null value would drop the header.
    request.setRawHeader("imei", QByteArray(""));
    request.setRawHeader("isp", QByteArray(""));
    request.setRawHeader("netType", "wifi");
    request.setRawHeader("userName", "UnKnown");
    request.setRawHeader("userNo", "UnKnown");
    request.setRawHeader("operSys", "mac");

    // The answer is a short JSON text.
    BodyLimit::setCap(request, 1024 * 1024);
    const QNetworkProxy proxy = CourierProxy::applyTo(m_manager, request.url());
    // A proxy with a password says first how it wants it: an upload sent before would be
    // refused.
    body->setParent(this);
    LimitedAccessManager::afterSchemeLearned(proxy, request.url(), this, [this, request, body] {
        QNetworkReply *reply = m_manager->post(request, body);
        body->setParent(reply);
        // The request layer ends it if the server falls silent; its failure is an uploadError.
        m_reply = reply;
    });
}

void HttpUploadManager::onUploadFinished(QNetworkReply *reply)
{
    // Only the request in flight may end it; an aborted or replaced one has been answered.
    if (reply != m_reply) {
        reply->deleteLater();
        return;
    }
    m_reply = nullptr;
    const QByteArray body = reply->readAll();
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    qDebug() << "HttpUploadManager::onUploadFinished errormsg="
             << object.value(QStringLiteral("errorMsg")).toString();
    qDebug() << "HttpUploadManager::onUploadFinished status:"
             << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        emit uploadError(m_filePath);
        return;
    }
    const QJsonValue flag = object.value(QStringLiteral("returnFlag"));
    if (flag.isUndefined() || flag.toString() == QLatin1String("N"))
        emit uploadError(m_filePath);
    else
        emit uploadFinished(m_filePath, body);
}

} // namespace courier
