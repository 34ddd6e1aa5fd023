#ifndef PUSHENCODAPI_H
#define PUSHENCODAPI_H

#include <QObject>
#include <QString>
#include <QUrl>

// Fetches the push channel's public key and encrypts the fields of the authentication frame.
class PushEncodApi : public QObject
{
    Q_OBJECT
public:
    static PushEncodApi *getInstance();

    void getEncodeKey();
    // The Base64 RSA text of text, or empty while no key is held.
    QString encodeStr(const QString &text);
    bool hasKey() const { return !m_publicKey.isEmpty(); }

signals:
    void sendData(QString url);
    void hasGetKey();
    void failGetKey();
    void addNewData(QString url, QString data);

public slots:
    int encodeKeyProc(const QUrl &cur_url, const QString &data);
    void netErrProc(QUrl cur_url, QString err_hint);

private:
    explicit PushEncodApi(QObject *parent = nullptr);
    void init();

    QString m_publicKey;
};

#endif // PUSHENCODAPI_H
