#ifndef GETOUTINFO_H
#define GETOUTINFO_H

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QNetworkAccessManager;
class QNetworkReply;

// The outside side of the network test: the echo page that tells the machine's outside address
// and its location, and the HTTP status of an address the user types. Each has its own reply;
// a new URL test replaces the one in flight. No cookies go out or are kept.
class GetOutInfo : public QObject
{
    Q_OBJECT
public:
    explicit GetOutInfo(QObject *parent = nullptr);
    ~GetOutInfo() override;

    void getOutIp();
    void testUrl(QString &url);
    void closeHttp();
    void UrlTest(QString &url);
    void httpSetting();
    void vesmorAddrPro(QByteArray data);

    // The address and the location shown by the echo page, or a single empty text.
    static QStringList parseEchoPage(const QString &body);
    static QString echoUrl();

    static const qint64 echoSizeCap = 64 * 1024;

public slots:
    void IpInfProc();
    void requestFinished();

signals:
    void outIpInfo(int info_type, QStringList ip_text);

private:
    QNetworkReply *httpRequire(const QString &url);

    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_echoReply;
    QPointer<QNetworkReply> m_testReply;
};

#endif // GETOUTINFO_H
