/*
 * Checks how CommonData turns an account into a folder name, a data folder and a login status,
 * which base paths and session id it hands out, and that CommonMethod::copyFileS() leaves an
 * existing target alone. The slots share the one CommonData instance, so what one of them stores
 * is still there for the next. Qt Test runs slots in declaration order, which is why the check of
 * the state before login stands ahead of those that call setUserInfo(). A slot with a _data
 * partner runs once for each row.
 */
#include "app/CommonData.h"
#include "app/AppPaths.h"
#include "app/CommonMethod.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QThread>

class CommonDataTest : public QObject
{
    Q_OBJECT
private slots:
    void folderSafeAccountNames_data();
    void folderSafeAccountNames();
    // Must stay ahead of the slots that set a user: once setUserInfo() has stored an account, the
    // shared instance returns that account's folder instead of an empty string.
    void userDirIsEmptyBeforeLogin();
    void basePathsHaveTheRouterAndSiteRoot();
    void basePathsAreSafeUnderConcurrentReads();
    void sessionIdStartsWithAnAddress();
    void setUserInfoCreatesTheAccountFolder();
    void unsafeAccountNamesGetNoFolder_data();
    void unsafeAccountNamesGetNoFolder();
    void savedLoginChoiceSetsStatus_data();
    void savedLoginChoiceSetsStatus();
    void currentModuleIsRecorded();
    void copyFileOnlyWhenTargetIsMissing();
};

void CommonDataTest::folderSafeAccountNames_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "shop_01"
                           << "shop_01";
    QTest::newRow("slash and colon") << "a/b:c"
                                     << "a__b__c";
    // Eight reserved characters, each replaced by two underscores, give sixteen.
    QTest::newRow("every reserved character") << "?*/<>:|\""
                                              << "________________";
    // The backslash is not among the replaced characters, so the name comes back as it went in.
    QTest::newRow("backslash stays") << "a\\b"
                                     << "a\\b";
    QTest::newRow("chinese") << "小店:1"
                             << "小店__1";
}

void CommonDataTest::folderSafeAccountNames()
{
    QFETCH(QString, account);
    QFETCH(QString, folder);
    QCOMPARE(CommonData::processUserAccount(account), folder);
}

void CommonDataTest::userDirIsEmptyBeforeLogin()
{
    QCOMPARE(CommonData::getInstance()->getCurUserDir(), QString());
    QVERIFY(QFileInfo(AppPaths::productDir()).isDir());
}

void CommonDataTest::basePathsHaveTheRouterAndSiteRoot()
{
    const QString router = CommonData::getInstance()->getBasepath(false);
    const QString site = CommonData::getInstance()->getBasepath(true);
    QVERIFY(router.endsWith(QStringLiteral("/zorpweb/router/")));
    QVERIFY(router.startsWith(QStringLiteral("https://")));
    // The paths differ only by the router suffix, so the site root must itself end in a slash for
    // this plain concatenation to match.
    QCOMPARE(site + QStringLiteral("zorpweb/router/"), router);
    QVERIFY(site.endsWith(QLatin1Char('/')));
}

void CommonDataTest::basePathsAreSafeUnderConcurrentReads()
{
    const QString expected = CommonData::getInstance()->getBasepath(true);
    // Atomic because four threads may count a mismatch at the same moment. The lambda captures it
    // by reference, and the threads are waited for before the total is read.
    std::atomic<int> wrong {0};
    QList<QThread *> threads;
    for (int t = 0; t < 4; ++t) {
        threads.append(QThread::create([&] {
            for (int i = 0; i < 2000; ++i) {
                if (CommonData::getInstance()->getBasepath(true) != expected)
                    ++wrong;
            }
        }));
        threads.last()->start();
    }
    for (QThread *thread : qAsConst(threads)) {
        QVERIFY(thread->wait(10000));
        delete thread;
    }
    QCOMPARE(wrong.load(), 0);
}

void CommonDataTest::sessionIdStartsWithAnAddress()
{
    const QString id = CommonData::getInstance()->getSessionID();
    // An address of 17 characters, then a UUID without braces.
    QCOMPARE(id.size(), 17 + 36);
    // A UUID has 32 hex digits and 4 hyphens; braces would add two characters and make the id 55
    // long instead of 53.
    QVERIFY(!id.contains(QLatin1Char('{')));
}

void CommonDataTest::setUserInfoCreatesTheAccountFolder()
{
    userinfo_t info;
    info.userName = QStringLiteral("shop:main");
    info.roleType = QStringLiteral("01");
    CommonData::getInstance()->setUserInfo(info);

    // The colon becomes two underscores, so the folder name differs from the account name.
    const QString expected = AppPaths::userDataBaseDir() + QStringLiteral("/shop__main");
    QCOMPARE(CommonData::getInstance()->getCurUserDir(), expected);
    QVERIFY(QFileInfo(expected).isDir());
    QVERIFY(CommonData::getInstance()->isShopLocated());
}

void CommonDataTest::unsafeAccountNamesGetNoFolder_data()
{
    QTest::addColumn<QString>("account");
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
}

void CommonDataTest::unsafeAccountNamesGetNoFolder()
{
    QFETCH(QString, account);
    // As path elements these names mean the directory itself and its parent. Equal listings before
    // and after show that no entry was added under documents.
    const QStringList before = QDir(AppPaths::documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    userinfo_t info;
    info.userName = account;
    CommonData::getInstance()->setUserInfo(info);
    // In declared order shop__main is still the current folder when the first row starts, so an
    // empty result also shows that a refused name drops the earlier account's folder.
    QCOMPARE(CommonData::getInstance()->getCurUserDir(), QString());
    QCOMPARE(QDir(AppPaths::documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void CommonDataTest::savedLoginChoiceSetsStatus_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("status");
    QTest::newRow("automatic") << 2 << 2;
    QTest::newRow("remember password") << 1 << 1;
    QTest::newRow("forget") << 0 << 0;
}

void CommonDataTest::savedLoginChoiceSetsStatus()
{
    QFETCH(int, choice);
    QFETCH(int, status);
    recordtype record;
    record.log_status = choice;
    CommonData::getInstance()->setLogStatus(record);
    QCOMPARE(CommonData::getInstance()->getUserInfo().logStatus, status);
}

void CommonDataTest::currentModuleIsRecorded()
{
    CommonData::getInstance()->setCurrentModuleId(QStringLiteral("MacFrame"));
    // Reading through a separate QSettings object shows that the value went to the ini settings
    // and not just into a member of CommonData.
    QSettings settings(AppPaths::productDir() + QStringLiteral("/module_id.ini"),
                       QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("dpRecord/curMuduleId")).toString(),
             QStringLiteral("MacFrame"));
}

void CommonDataTest::copyFileOnlyWhenTargetIsMissing()
{
    const QString dir = TestSupport::home() + QStringLiteral("/copy/target");
    const QString source = TestSupport::home() + QStringLiteral("/copy-source.txt");
    {
        // The inner block destroys the QFile, which flushes and closes it before copyFileS() reads
        // the source.
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("first");
    }
    QVERIFY(CommonMethod::copyFileS(dir, source, QStringLiteral("/start.txt")));
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("second");
    }
    // The source now says "second", so a target that still says "first" shows that the refused
    // copy did not touch it.
    QVERIFY(!CommonMethod::copyFileS(dir, source, QStringLiteral("/start.txt")));
    QCOMPARE(TestSupport::readFile(dir + QStringLiteral("/start.txt")), QStringLiteral("first"));
    QVERIFY(!CommonMethod::copyFileS(
        dir, source + QStringLiteral(".missing"), QStringLiteral("/other.txt")));
}

TORAVI_TEST_CLASS(CommonDataTest)
#include "CommonDataTest.moc"
