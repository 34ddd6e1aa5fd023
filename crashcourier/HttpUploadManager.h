#ifndef COURIER_HTTPUPLOADMANAGER_H
#define COURIER_HTTPUPLOADMANAGER_H

#include "CrashInfoStruct.h"

#include <QMap>
#include <QObject>
#include <QPointer>

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;
class NetworkCookie;

namespace courier {

// Sends one crash record at a time as a multipart form; every request ends in exactly one
// uploadFinished or uploadError, when the request ends (the request layer's time limit ends a
// silent one).
class HttpUploadManager : public QObject
{
    Q_OBJECT
public:
    HttpUploadManager(QObject *parent, const QString &partName);

    void setRawBody(const QMap<QString, QString> &fields);
    void uploadCrashInfo(const CrashInfoStruct &record, bool flag = false);
    void crashCourier(const CrashInfoStruct &record, bool flag = false);

signals:
    void uploadError(QString fileName);
    void uploadFinished(QString fileName, QByteArray result);

private slots:
    void onUploadFinished(QNetworkReply *reply);

private:
    void send(const CrashInfoStruct &record, QHttpMultiPart *body);

    QPointer<QNetworkReply> m_reply;
    QString m_filePath;
    QString m_partName;
    QNetworkAccessManager *m_manager;
    NetworkCookie *m_jar;
    QMap<QString, QString> m_fields;
};

} // namespace courier

#endif // COURIER_HTTPUPLOADMANAGER_H
