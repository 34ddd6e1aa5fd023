#ifndef MIRELOSERVICEPROCESS_H
#define MIRELOSERVICEPROCESS_H

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

// Reads the messaging client's messages of one session, answers its requests and builds our
// commands; every frame is a 4-byte big-endian length and the JSON text.
class MireloServiceProcess : public QObject
{
    Q_OBJECT
public:
    MireloServiceProcess(int &keyNumber, int launcherPid, QObject *parent = nullptr);

    void setIncoming(const QByteArray &text) { m_incoming = text; }
    void businessProcess();
    void connectionBusiness(QJsonObject obj);
    void informBusiness(QJsonObject obj);
    void statusBusiness(QJsonObject obj);
    void commandBusiness(QJsonObject obj);
    void createCmd(const int &code, const QString &text);
    void createCmdImpl(QString version,
                       QString msgId,
                       QString controlCommand,
                       QString extraKey,
                       QString extraValue);

    bool invalid() const { return m_invalid; }
    QByteArray outgoing() const { return m_outgoing; }
    void clearOutgoing() { m_outgoing.clear(); }
    bool keepSession() const { return m_keepSession; }
    void setKeepSession(bool keep) { m_keepSession = keep; }
    QString uuid() const { return m_uuid; }

    // Indented JSON (sorted members) behind its 4-byte big-endian length.
    static QByteArray frame(const QJsonObject &object);

signals:
    void mireloInform(int msg_type, int MsgNumber, QString TrayIconFlashing);
    void mireloStatus(int msg_type, int status, QString header_img);
    void mqReponse(QString ExitStatus, QString OperationHint);

private:
    int &m_keyNumber;
    int m_launcherPid = -1;
    QByteArray m_incoming;
    QByteArray m_outgoing;
    bool m_invalid = false;
    QString m_uuid;
    bool m_keepSession = true;
};

#endif // MIRELOSERVICEPROCESS_H
