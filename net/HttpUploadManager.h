#ifndef HTTPUPLOADMANAGER_H
#define HTTPUPLOADMANAGER_H

#include "LimitedAccessManager.h"
#include "NetworkCookie.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

class QNetworkReply;

// Uploads one local file as a multipart/form-data POST with the login cookies, extra form
// fields in front of the file and at most three redirects. The POST goes out once (SendOnce): a
// connection that drops after it left is not followed by a second copy. The upload waits until
// the request ends by the request layer's word; it keeps no time limit of its own.
class HttpUploadManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int RedirectBudget = 3;

    HttpUploadManager(QObject *parent, const QString &fileKey);
    ~HttpUploadManager() override;

    void setRawHeader(QMap<QString, QString> headers);
    void setRawBody(QMap<QString, QString> fields);
    void uploadFile(const QString &url, const QString &filePath, bool isRedirect = false);

    // After uploadError: the upload went out and no answer came (the time limit, a dropped
    // connection), so the server may have taken it.
    bool resultUnknown() const { return m_unanswered; }

signals:
    void uploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void uploadFinished(QString fileName, QByteArray result);
    void uploadError();

public slots:
    void onUploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void onUploadFinished(QNetworkReply *reply);

private:
    QNetworkReply *m_reply = nullptr;
    QString m_filePath;
    QString m_fileKey;
    int m_redirectBudget = RedirectBudget;
    bool m_unanswered = false;
    LimitedAccessManager m_manager;
    NetworkCookie m_jar;
    QMap<QString, QString> m_headers;
    QMap<QString, QString> m_fields;
};

#endif // HTTPUPLOADMANAGER_H
