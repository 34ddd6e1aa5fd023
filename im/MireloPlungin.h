#ifndef MIRELOPLUNGIN_H
#define MIRELOPLUNGIN_H

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class DesktopProcess;
class QSharedMemory;
class QTcpServer;
class mireloSession;

// The parameters of an order chat.
struct runMQDialogParamStr
{
    QString orderid;
    QString rowno;
    QString shopCode;
    QString memInCardNo;
    QString year;
};

// The link to the messaging client: a loopback server that accepts one client of our own user,
// the client's launcher, and the shared segment with the login data the client reads.
class MireloPlungin : public QObject
{
    Q_OBJECT
public:
    // The launcher, looked up beside our executable.
    static constexpr const char *LauncherPath = "MireloRelease/mqlauncher";
    // Segment creation is tried this often, 100 ms apart, before the launch gives up on it.
    static constexpr int MaxSegmentTries = 10;

    static MireloPlungin *instance();
    ~MireloPlungin() override;

    bool startServer();
    QTcpServer *server() const { return m_server; }
    quint16 serverPort() const;

    void startMirelo();
    void openMQWindows();
    void getTgc();
    void initProcess();
    bool initSharedMemKey();
    bool createSharedMemory();
    bool isCreateSharedMem();
    void mirelotRestartMsg();
    void runMQindepend();
    void setDialgParam(QString web_param);
    void setDialgParam(runMQDialogParamStr params);
    QString dialogParam() const { return m_chatParam; }
    void closeMirelo();

    int getStatus() const { return m_status; }
    int getCloseStatus();
    void resetCloseStatus();
    mireloSession *session() const { return m_session; }
    QString sharedMemKey() const { return m_sharedMemKey; }
    int keyNumber() const { return m_keyNumber; }
    int launcherPid() const { return m_launcherPid; }
    QString launcherArgument() const { return m_launcherArgument; }
    bool launcherRunning() const { return m_process != nullptr; }

signals:
    void mireloInform(int msg_type, int MsgNumber, QString TrayIconFlashing);
    void mireloStatusNotify(int msg_type, int status, QString header_img);
    void mqReponse(QString ExitStatus, QString OperationHint);
    void reStartMirelo();

public slots:
    void receivCmd(int type, QString msg);
    void acceptConnection();
    void mireloWorkStatus(int msg_type, int status, QString header_img);
    void mqReponseProc(QString ExitStatus, QString OperationHint);
    void runMirelo();
    void closeSession();

private slots:
    void mireloExit(int exitCode, int exitStatus);
    void netErrWithUrl(QUrl cur_url, QString err_hint, QString key);
    void dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key);

private:
    MireloPlungin();
    void newKey();
    void detachSegment();
    void stopListening();

    QString m_userName;
    QString m_ticket;
    QString m_sharedMemKey;
    QSharedMemory *m_sharedMem = nullptr;
    QString m_chatParam;
    DesktopProcess *m_process = nullptr;
    int m_launcherPid = -1;
    QTcpServer *m_server = nullptr;
    int m_maxPending = 1;
    int m_keyNumber = 0;
    int m_status = 6;
    int m_closeStatus = 0;
    QString m_ticketKey;
    mireloSession *m_session = nullptr;
    int m_segmentTries = 0;
    QString m_launcherArgument;
};

#endif // MIRELOPLUNGIN_H
