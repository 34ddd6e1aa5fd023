#ifndef LOGINROADFIXTURE_H
#define LOGINROADFIXTURE_H

#include "FakeMarket.h"
#include "LoginRoutes.h"
#include "ShopData.h"
#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "login/DatabaseAccesss.h"
#include "login/LogDataProc.h"
#include "net/NetWorkProc.h"
#include "settings/UpdateVersion.h"
#include "tests/support/TestSupport.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

// One login processor under a stand-in login window, talking to the fake marketplace.
class LoginRoad
{
public:
    static FakeMarket &market()
    {
        static FakeMarket *const fake = [] {
            auto *created = new FakeMarket;
            created->start();
            qputenv("TORAVI_SERVER_OVERRIDE", created->baseUrl().toLatin1());
            CommonData::getInstance()->setBasePath();
            return created;
        }();
        return *fake;
    }

    static QString versionPath() { return FakeMarket::routerPath(LoginRoutes::versionMethod); }

    // A fresh start: no saved accounts, no cookies, nobody logged in, no scripts; the version
    // query fails silently unless a test lets it through.
    static void freshStart()
    {
        freshStartKeepingAccounts();
        DatabaseAccesss::instance()->clear_sqlite_table(QStringLiteral("loginfo"));
    }

    // As a new start of the program: the saved accounts stay.
    static void freshStartKeepingAccounts()
    {
        FakeMarket &fake = market();
        fake.clearScriptedReplies();
        fake.clearRequests();
        fake.setLoginExpired(false);
        fake.login().reset();
        fake.setAlwaysReply(versionPath(), FakeReply::httpStatus(404));
        LogDataProc::resetProcessState();
        CommonData::getInstance()->reloginFlag = false;
        NetWorkProc::getInstance()->setLogFlag(false);
        NetWorkProc::getInstance()->reset();
        NetWorkProc::getInstance()->clearAccessCache();
    }

    LoginRoad()
        : window(std::make_unique<QWidget>())
        , proc(new LogDataProc(window.get()))
        , hints(proc, &LogDataProc::msgHint)
    { }

    // Waits for the next hint of that code; returns its index in `hints`, or -1.
    int waitHint(int code, int timeoutMs = 5000)
    {
        const auto find = [this, code] {
            for (int i = m_seen; i < hints.size(); ++i) {
                if (hints.at(i).at(0).toInt() == code)
                    return i;
            }
            return -1;
        };
        int index = -1;
        TestSupport::waitUntil([&] { return (index = find()) >= 0; }, timeoutMs);
        if (index >= 0)
            m_seen = index + 1;
        return index;
    }
    QString hintText(int index) const { return hints.at(index).at(1).toString(); }
    QByteArray hintData(int index) const { return hints.at(index).at(2).toByteArray(); }
    QList<int> codes() const
    {
        QList<int> list;
        for (const QList<QVariant> &hint : hints)
            list << hint.at(0).toInt();
        return list;
    }

    bool waitForKey()
    {
        proc->getPublickey();
        return TestSupport::waitUntil([this] { return !proc->publicKey().isEmpty(); });
    }

    void login(const QString &account,
               const QString &password,
               const QString &choice = QStringLiteral("0"),
               const QString &code = QString())
    {
        proc->uiRequest(1, {account, password, code, choice, QStringLiteral("0")});
    }

    // Sends the password login of the demo account and waits for the end of the login.
    bool passwordLogin(const QString &choice, const QString &account = QString())
    {
        if (!waitForKey())
            return false;
        FakeMarket &fake = market();
        login(account.isEmpty() ? fake.demoAccount() : account, fake.demoPassword(), choice);
        return waitHint(16) >= 0 && waitHint(17) >= 0;
    }

    std::unique_ptr<QWidget> window;
    LogDataProc *proc;
    QSignalSpy hints;

private:
    int m_seen = 0;
};

// The loginfo row of an account as the table holds it, read over a connection of our own.
inline QVariantMap loginRow(const QString &account)
{
    QVariantMap row;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("loginRowReader"));
        db.setDatabaseName(AppPaths::productDir() + QStringLiteral("/user.db"));
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT username, passwd, autolog, islogged, pid, "
                                         "macaddr, spValue, roleType, logMirelo FROM loginfo "
                                         "WHERE username = ?"));
            query.addBindValue(account);
            if (query.exec() && query.next()) {
                for (int i = 0; i < query.record().count(); ++i)
                    row.insert(query.record().fieldName(i), query.value(i));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("loginRowReader"));
    return row;
}

inline QString accountFolder(const QString &account)
{
    return AppPaths::userDataBaseDir() + QLatin1Char('/') + account;
}

#endif // LOGINROADFIXTURE_H
