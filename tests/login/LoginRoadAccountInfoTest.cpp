/*
 * Drives a login processor through a login up to its last step, the request for the account
 * information, and makes that step refuse, break off or arrive unreadable. The scripted cases go
 * through LoginRoad, wait for the hint, and then look at what a refusal must leave as it was: the
 * loginfo table, the account folder and the record in CommonData. The last case calls GetUserInfo
 * directly, without a login, to pin how JSON types land in the record. The fake and the login
 * state are shared by the process, so init() resets them.
 */
#include "LoginRoadFixture.h"
#include "login/GetUserInfo.h"
#include "login/LoginHint.h"

#include <QDir>
#include <QFileInfo>

// The account information that ends every login, and its refusals.
class LoginRoadAccountInfoTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void refusedAccountInformationEndsTheLogin_data();
    void refusedAccountInformationEndsTheLogin();
    void failedAccountInformationShowsHint();
    void profileFieldsKeepTheirTypes();
};

void LoginRoadAccountInfoTest::init()
{
    LoginRoad::freshStart();
}

void LoginRoadAccountInfoTest::refusedAccountInformationEndsTheLogin_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // No script of their own in these two rows: the fake refuses the accounts by itself, and the
    // queued usual reply leaves that as it is.
    QTest::newRow("result N") << LoginRoutes::refusedAccount << FakeReply::asUsual()
                              << int(HintUnsupportedUser) << LoginRoutes::refusedErrorCode;
    QTest::newRow("role type 03") << LoginRoutes::supplierAccount << FakeReply::asUsual()
                                  << int(HintUnsupportedUser) << QStringLiteral("G");
    QTest::newRow("error without N")
        << QStringLiteral("errorless")
        << FakeReply::json(QJsonObject {{QStringLiteral("result"), QStringLiteral("Y")},
                                        {QStringLiteral("error_code"), QStringLiteral("E500")},
                                        {QStringLiteral("error_msg"), QStringLiteral("系统繁忙")}})
        << int(HintUnsupportedUser) << QStringLiteral("系统繁忙");
    // With a null error_msg the hint falls back to error_code, so E500 is shown; in the row
    // before, the message wins over the same code.
    QTest::newRow("error code alone")
        << QStringLiteral("errorless")
        << FakeReply::json(QJsonObject {{QStringLiteral("error_code"), QStringLiteral("E500")},
                                        {QStringLiteral("error_msg"), QJsonValue::Null}})
        << int(HintUnsupportedUser) << QStringLiteral("E500");
    QTest::newRow("unreadable") << QStringLiteral("errorless") << FakeReply::malformed()
                                << int(HintNetworkBusy) << QStringLiteral("网络连接超时");
}

void LoginRoadAccountInfoTest::refusedAccountInformationEndsTheLogin()
{
    QFETCH(QString, account);
    QFETCH(FakeReply, reply);
    QFETCH(int, code);
    QFETCH(QString, text);
    FakeMarket &fake = LoginRoad::market();
    // A scripted profile follows the demo account's login.
    const QString user = account == QLatin1String("errorless") ? fake.demoAccount() : account;
    fake.queueReply(LoginRoutes::accountInfoPath, reply);
    // A folder left by an earlier login would fail the later check that the refused one left none.
    QDir(accountFolder(user)).removeRecursively();
    const QString before = CommonData::getInstance()->getUserInfo().userName;

    LoginRoad road;
    QVERIFY(road.waitForKey());
    road.login(user, fake.demoPassword());
    QVERIFY(road.waitHint(16) >= 0);
    const int index = road.waitHint(code);
    QVERIFY(index >= 0);
    QCOMPARE(road.hintText(index), text);

    // Nothing of the refused account stays behind, and the user may try again.
    QVERIFY(!NetWorkProc::is_logged);
    QVERIFY(!QFileInfo::exists(accountFolder(user)));
    QVERIFY(loginRow(user).isEmpty());
    QCOMPARE(CommonData::getInstance()->getUserInfo().userName, before);
    QCOMPARE(road.codes(), (QList<int> {16, code}));
    // The one scripted reply is used up, so this login meets the usual profile; it must work on
    // the same processor, without a reset.
    road.login(fake.demoAccount(), fake.demoPassword());
    QVERIFY(road.waitHint(17) >= 0);
}

void LoginRoadAccountInfoTest::failedAccountInformationShowsHint()
{
    FakeMarket &fake = LoginRoad::market();
    // Three drops for one request: the first attempt and the two resends.
    fake.queueReply(LoginRoutes::accountInfoPath, FakeReply::dropped(), 3);
    LoginRoad road;
    road.login(fake.demoAccount(), fake.demoPassword());
    QVERIFY(road.waitHint(16) >= 0);
    const int index = road.waitHint(23, 10000);
    QVERIFY(index >= 0);
    QVERIFY(!NetWorkProc::is_logged);
}

void LoginRoadAccountInfoTest::profileFieldsKeepTheirTypes()
{
    // Numbers count only where the profile may send them; other fields want texts.
    QJsonObject reply {{QStringLiteral("userName"), 42},
                       {QStringLiteral("custNum"), 7012345678901.0},
                       {QStringLiteral("roleType"), 2},
                       {QStringLiteral("shopName"), QStringLiteral("小店")},
                       {QStringLiteral("supplierType"), true}};
    userinfo_t record;
    // Filled beforehand, so that the last check can tell an emptied field from one left alone.
    record.accountName = QStringLiteral("copied from userName");
    GetUserInfo info;
    info.setUserInfo(record, reply);
    QCOMPARE(record.userName, QString());
    // The number is a double beyond 32 bits; its text must show all thirteen digits and no
    // exponent.
    QCOMPARE(record.custNum, QStringLiteral("7012345678901"));
    QCOMPARE(record.roleType, QStringLiteral("2"));
    QCOMPARE(record.shopName, QStringLiteral("小店"));
    QCOMPARE(record.supplierType, QStringLiteral("true"));
    // A missing member empties its field.
    QCOMPARE(record.accountName, QString());

    userinfo_t untouched;
    untouched.userName = QStringLiteral("kept");
    QJsonObject refused {{QStringLiteral("error_msg"), QStringLiteral("x")},
                         {QStringLiteral("userName"), QStringLiteral("other")}};
    // An error_msg makes the whole reply count as refused: the userName beside it is not taken
    // over.
    info.setUserInfo(untouched, refused);
    QCOMPARE(untouched.userName, QStringLiteral("kept"));
}

TORAVI_TEST_CLASS(LoginRoadAccountInfoTest)
#include "LoginRoadAccountInfoTest.moc"
