#ifndef PUSHENCODAPI_H
#define PUSHENCODAPI_H

#include <QObject>
#include <QString>
#include <QUrl>

// Fetches the push channel's public key.
class PushEncodApi : public QObject
{
    Q_OBJECT
public:
public slots:
    void encodeKeyProc(const QUrl &cur_url, const QString &data);
    void netErrProc(QUrl cur_url, QString err_hint);

public:
    explicit PushEncodApi(QObject *parent = nullptr);
};

#endif // PUSHENCODAPI_H
