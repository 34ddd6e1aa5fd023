#ifndef PUSHTHROUGHPROXY_H
#define PUSHTHROUGHPROXY_H

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

// The push channel is wss wherever a proxy carries it (plain ws is for the loopback alone, which
// Qt never sends through a proxy): a host name of the platform's, a CONNECT tunnel to a TLS end
// on 127.0.0.1 with a certificate made for the run, and from there the fake marketplace's push.

// A self-signed certificate for host and its key, trusted by the program's default TLS setup
// for as long as it lives.
class TrustedIdentity
{
public:
    explicit TrustedIdentity(const QByteArray &host)
        : m_before(QSslConfiguration::defaultConfiguration())
    {
        EVP_PKEY *key = EVP_RSA_gen(2048);
        X509 *cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME *name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name,
                                   "CN",
                                   MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char *>(host.constData()),
                                   -1,
                                   -1,
                                   0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        const QByteArray altName = "DNS:" + host;
        X509_EXTENSION *extension
            = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, altName.constData());
        X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
        X509_sign(cert, key, EVP_sha256());

        BIO *certPem = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(certPem, cert);
        BIO *keyPem = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey_traditional(keyPem, key, nullptr, nullptr, 0, nullptr, nullptr);
        certificate = QSslCertificate(read(certPem), QSsl::Pem);
        this->key = QSslKey(read(keyPem), QSsl::Rsa, QSsl::Pem);
        BIO_free(certPem);
        BIO_free(keyPem);
        X509_free(cert);
        EVP_PKEY_free(key);

        QSslConfiguration trusting = m_before;
        trusting.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~TrustedIdentity() { QSslConfiguration::setDefaultConfiguration(m_before); }
    TrustedIdentity(const TrustedIdentity &) = delete;
    TrustedIdentity &operator=(const TrustedIdentity &) = delete;

    QSslCertificate certificate;
    QSslKey key;

private:
    static QByteArray read(BIO *bio)
    {
        char *data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        return QByteArray(data, int(size));
    }
    QSslConfiguration m_before;
};

// Bytes both ways between two sockets until either closes.
inline void pipe(QTcpSocket *a, QTcpSocket *b)
{
    QPointer<QTcpSocket> left(a);
    QPointer<QTcpSocket> right(b);
    QObject::connect(a, &QIODevice::readyRead, b, [left, right] {
        if (left && right)
            right->write(left->readAll());
    });
    QObject::connect(b, &QIODevice::readyRead, a, [left, right] {
        if (left && right)
            left->write(right->readAll());
    });
    const auto close = [left, right] {
        if (left)
            left->disconnectFromHost();
        if (right)
            right->disconnectFromHost();
    };
    QObject::connect(a, &QAbstractSocket::disconnected, b, close);
    QObject::connect(b, &QAbstractSocket::disconnected, a, close);
}

// The TLS end: takes a connection on 127.0.0.1, speaks TLS with the identity, and carries what
// comes in it to the plain port.
class TlsEnd : public QTcpServer
{
public:
    TlsEnd(const TrustedIdentity &identity, quint16 plainPort)
        : m_identity(identity)
        , m_plainPort(plainPort)
    {
        listen(QHostAddress::LocalHost);
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *secure = new QSslSocket(this);
        if (!secure->setSocketDescriptor(descriptor)) {
            delete secure;
            return;
        }
        secure->setLocalCertificate(m_identity.certificate);
        secure->setPrivateKey(m_identity.key);
        secure->setPeerVerifyMode(QSslSocket::VerifyNone);
        QObject::connect(secure, &QSslSocket::encrypted, secure, [this, secure] {
            auto *plain = new QTcpSocket(secure);
            plain->connectToHost(QHostAddress::LocalHost, m_plainPort);
            QObject::connect(plain, &QTcpSocket::connected, secure, [secure, plain] {
                pipe(secure, plain);
                if (secure->bytesAvailable() > 0)
                    plain->write(secure->readAll());
            });
        });
        QObject::connect(secure, &QAbstractSocket::disconnected, secure, &QObject::deleteLater);
        secure->startServerEncryption();
    }

private:
    const TrustedIdentity &m_identity;
    quint16 m_plainPort;
};

// An HTTP proxy on 127.0.0.1 that opens a CONNECT tunnel to one place (whatever host it names)
// for a head with the Basic credentials of the test's choice, and answers any other with 407.
// It keeps the first line and the credentials of every head, and its tunnels until told to drop
// them (as a proxy that restarts).
class CheckingTunnel : public QTcpServer
{
public:
    explicit CheckingTunnel(quint16 to)
        : m_to(to)
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = nextPendingConnection())
                take(client);
        });
    }
    void setCredentials(const QByteArray &pair) { m_credentials = pair; }
    // The Basic credentials of every CONNECT, in order ("" for one without); the program's
    // question how the password is wanted (a CONNECT without it) is answered but not counted.
    QStringList connects() const { return m_connects; }
    int tunnels() const
    {
        int open = 0;
        for (const QPointer<QTcpSocket> &socket : m_tunnels)
            open += socket && socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
        return open;
    }
    void dropTunnels()
    {
        for (const QPointer<QTcpSocket> &socket : qAsConst(m_tunnels)) {
            if (socket)
                socket->abort();
        }
        m_tunnels.clear();
    }

private:
    void take(QTcpSocket *client)
    {
        connect(client, &QAbstractSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QIODevice::readyRead, client, [this, client] {
            if (client->property("tunnel").toBool())
                return; // the pipe carries it
            m_heads[client] += client->readAll();
            QByteArray head = m_heads.value(client);
            const int end = head.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            m_heads.remove(client);
            const QByteArray rest = head.mid(end + 4);
            head.truncate(end + 2);
            const QByteArray given = credentialsOf(head);
            if (head.startsWith("CONNECT ") && !head.contains("ToraviAssist proxy check"))
                m_connects << QString::fromUtf8(given);
            if (!head.startsWith("CONNECT ") || given.isEmpty() || given != m_credentials) {
                client->write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                              "Proxy-Authenticate: Basic realm=\"shop\"\r\n"
                              "Content-Length: 0\r\nConnection: close\r\n\r\n");
                client->disconnectFromHost();
                return;
            }
            client->setProperty("tunnel", true);
            auto *far = new QTcpSocket(client);
            far->connectToHost(QHostAddress::LocalHost, m_to);
            connect(far, &QTcpSocket::connected, client, [this, client, far, rest] {
                m_tunnels << client;
                pipe(client, far);
                client->write("HTTP/1.1 200 Connection established\r\n\r\n");
                far->write(rest + client->readAll());
            });
        });
    }
    static QByteArray credentialsOf(const QByteArray &head)
    {
        for (const QByteArray &line : head.split('\n')) {
            const QByteArray field = "proxy-authorization: basic ";
            if (line.toLower().startsWith(field))
                return QByteArray::fromBase64(line.mid(field.size()).trimmed());
        }
        return QByteArray();
    }

    quint16 m_to;
    QByteArray m_credentials;
    QStringList m_connects;
    QHash<QTcpSocket *, QByteArray> m_heads;
    QList<QPointer<QTcpSocket>> m_tunnels;
};

#endif // PUSHTHROUGHPROXY_H
