#ifndef SINGLEUSERLOGIN_H
#define SINGLEUSERLOGIN_H

#include <QObject>
#include <QSharedMemory>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>

class DatabaseAccesss;
class MacSystemInfo;
class QBuffer;
class QMutex;

// Tells whether an account is held by another running copy of the program on this machine, and
// carries the shared-memory segment "login_control" with one account name.
class SingleUserLogin : public QObject
{
    Q_OBJECT
public:
    static SingleUserLogin *instance();

    // kind 0 looks the account up by name, kind 1 by its remembered-login value.
    bool isUserLogin(int kind, QString value);
    bool checkProcessExist(int pid, QString name);
    bool check_machine();

    bool createSingleUserControl(QString account);
    void initSharedMemKey();
    // A failed creation is tried again every second, at most kMaxCreateRetries times.
    bool createSharedMemory();
    void addContent(QBuffer &buffer, int count);
    bool readSharedMemory();
    void detach();
    QString createSharedStr();

    // The account and ";" last written or read.
    QString segmentText() const { return shared_text; }
    QTimer *retryTimer() { return &m_retryTimer; }

    static constexpr int kMaxCreateRetries = 5;

private:
    SingleUserLogin();
    ~SingleUserLogin() override;

    QSharedMemory shared_memory;
    QString shared_text;
    QString mac_text;
    std::unique_ptr<MacSystemInfo> m_systemInfo;
    QTimer m_retryTimer;
    int m_retries = 0;

    static std::atomic<SingleUserLogin *> singleUserLogin;
    static QMutex acc_mutex;
    static const QString shared_mem_key;
};

#endif // SINGLEUSERLOGIN_H
