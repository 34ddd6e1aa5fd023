#ifndef COMMONDATA_H
#define COMMONDATA_H

#include <QJsonArray>
#include <QObject>
#include <QReadWriteLock>
#include <QString>

#include <functional>
#include <memory>

class MacSystemInfo;

// The logged-in account's profile.
struct userinfo_t
{
    QString phoneNo;
    QString supplierType;
    QString result;
    QString isNeedUpdate;
    QString token;
    QString shopName;
    QString accountName;
    QString companyName;
    QString roleType;
    QString ssl;
    QString userType;
    QString userName;
    QString custNum;
    QString inputPassword;
    QString tgcValue;
    QString kvrCoCode;
    QString loginMark;
    int logType = 0;
    int logStatus = 0;
};

// A saved-login choice: 0 nothing, 1 remember the password, 2 automatic login.
struct recordtype
{
    int log_status = 0;
};

// The process-wide store of the version, the server base URLs and the logged-in account.
class CommonData : public QObject
{
    Q_OBJECT
public:
    static CommonData *getInstance();

    userinfo_t getUserInfo();
    void setUserInfo(const userinfo_t &info);
    QString getBasepath(bool siteRoot = false);
    QString getSystermInfo();
    QString getSessionID() const { return m_sessionId; }
    QString pcSystemVersion();
    QString getUserDataBasePath() const { return m_userDataBasePath; }
    QString getCurUserDir();
    static QString processUserAccount(const QString &account);
    // The login store hands us how to make it on first use (it registers itself when the program
    // is linked with it), so an account's databases exist once setUserInfo returns although the
    // shared data does not know the store.
    static void registerAccountStore(std::function<void()> makeStore);
    void createUserDir();
    void createQxcommDir();
    bool isShopLocated();
    void setLogStatus(const recordtype &record);
    void setCurrentModuleId(QString moduleId);
    void setPlugins(QJsonArray &&plugins) { m_plugins = std::move(plugins); }
    const QJsonArray &getPlugins() const { return m_plugins; }
    void setBasePath();
    void setNewBasePath(QString url);
    void createSessionID();
    QString commonDir() const { return s_productDir; }
    QString getFilePath() const;
    QString getUserSpecifiedDataPath(QStringList &names) const;
    void setSystemInfo();
    void initUserInfo();

signals:
    // After setUserInfo, with the folder-safe account name (the login store makes its databases).
    void accountSet(const QString &account);
    // After setLogStatus: 0 forgets the login token, 2 turns the automatic login on, 1 off.
    void logStatusSet(const QString &userName, int logStatus);

public:
    bool reloginFlag = false;
    int netErrState = 0;
    int sessionState = 0;

private:
    CommonData();
    ~CommonData() override;
    void initData();

    QString m_version;
    QReadWriteLock m_lock;
    QString m_routerBase;
    QString m_siteRoot;
    QString m_sessionId;
    QString m_userDataBasePath;
    std::unique_ptr<MacSystemInfo> m_systemInfo;
    userinfo_t m_userInfo;
    QJsonArray m_plugins;

    static QString s_productDir;
};

#endif // COMMONDATA_H
