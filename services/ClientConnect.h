#ifndef CLIENTCONNECT_H
#define CLIENTCONNECT_H

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>

class QLocalSocket;

// This program's end of the link to the instance server ClientHub: small JSON objects written one
// after another on a local socket in the user's runtime folder.
class ClientConnect : public QObject
{
    Q_OBJECT
public:
    // A message larger than this is dropped (and the stream resynchronised).
    enum { MaxMessageSize = 256 * 1024 };

    explicit ClientConnect(QObject *parent = nullptr);
    ~ClientConnect() override;

    bool connectToServer();
    void sendMessage(const QJsonObject &obj);
    bool getServerPort(unsigned int &port);
    QLocalSocket *socket() const { return m_socket; }

    // The login name (last part of the home folder), "toraviPc" when it is empty.
    static QString serverName(const QString &homePath);
    // Where the server listens: the server name inside the user's runtime folder.
    static QString serverPath();
    // Cuts complete JSON documents off the front of buffer; what is left is an unfinished one.
    static QList<QByteArray> takeDocuments(QByteArray &buffer);
    // Whether the process at the other end of a connected local socket runs as this user.
    static bool peerIsSameUser(qintptr descriptor);

signals:
    void signalFreshList(QStringList list);

private slots:
    void onReadyRead();

private:
    void dispatch(const QByteArray &document);

    QLocalSocket *m_socket = nullptr;
    QByteArray m_buffer;
    bool m_peerChecked = false;
};

#endif // CLIENTCONNECT_H
