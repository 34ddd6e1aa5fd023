#include "legacyui/login/newLogWidget.h"
#include "LegacyLoginFixture.h"
#include "app/QuilloDefaultConfig.h"
#include "legacyui/login/CustomDisplayWidget.h"
#include "legacyui/login/DropDownBox.h"
#include "legacyui/login/HintDlg.h"
#include "legacyui/login/LogonAgentSettins.h"
#include "legacyui/login/logShadow.h"
#include "tests/support/PictureWatch.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

class newLogWidgetTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void passwordLoginEndsTheWindowWithOne();
    void closingEndsTheWindowWithZero();
    void rememberedAccountSurvivesARestart();
    void inputChecksSendNothing_data();
    void inputChecksSendNothing();
    void smsCodeLogsIn();
    void countdownRunsSixtySecondsThenOffersAgain();
    void pictureCodeClickAsksForANewPicture();
    void qrCodeLogsIn();
    void qrBlockHoldsForAMinuteFromTheFifthFailure_data();
    void qrBlockHoldsForAMinuteFromTheFifthFailure();
    void deletedAccountLeavesNoPassword();
    void windowIsCentredWithItsShadow();
    void settingsButtonTogglesThePage();
    void serverTextShowsAsPlainText();
    void networkFailureLeavesTheWaitingPage();
    void minimiseWithoutTrayKeepsTheWindowReachable();
    void everyPageFindsItsPictures();

private:
    template<typename T> static T *child(QWidget *widget, const char *name)
    {
        return widget->findChild<T *>(QLatin1String(name));
    }
    static QStackedWidget *pages(QWidget *w) { return child<QStackedWidget>(w, "stackedWidget"); }
    static void typeLogin(QWidget *w, const QString &account, const QString &password)
    {
        child<QLineEdit>(w, "acc_ldt")->setText(account);
        child<QLineEdit>(w, "pw_ldt")->setText(password);
    }
    static void click(QWidget *w, const char *name)
    {
        QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
    }
    // Waits for the processor's reply of that code and returns its index in the spy.
    static bool waitReply(QSignalSpy &spy, int code, int timeoutMs = 8000)
    {
        const auto seen = [&] {
            for (const QList<QVariant> &reply : qAsConst(spy))
                if (reply.at(0).toInt() == code)
                    return true;
            return false;
        };
        return TestSupport::waitUntil(seen, timeoutMs);
    }
    static int requestsOf(const QSignalSpy &spy, int code)
    {
        int count = 0;
        for (const QList<QVariant> &request : spy)
            count += request.at(0).toInt() == code;
        return count;
    }
};

void newLogWidgetTest::initTestCase()
{
    QVERIFY(legacyMarket().isRunning());
    const QString file = QuilloDefaultConfig::settingsFile();
    QDir().mkpath(QFileInfo(file).path());
    QSettings(file, QSettings::IniFormat)
        .setValue(QStringLiteral("Net/proxy"), QStringLiteral("0"));
}

void newLogWidgetTest::init()
{
    legacyFreshStart(true);
    newLogWidget::resetDropToggle();
}

void newLogWidgetTest::passwordLoginEndsTheWindowWithOne()
{
    legacyFreshStart(false);
    FakeMarket &fake = legacyMarket();
    logShadow shadow;
    bool waited = false;
    connect(&shadow, &logShadow::logWidgetCreated, this, [&](newLogWidget *w) {
        QTimer::singleShot(0, w, [&, w] {
            typeLogin(w, fake.demoAccount(), fake.demoPassword());
            click(w, "enter_pb");
            waited = pages(w)->currentWidget()->objectName() == QLatin1String("wait_page");
        });
    });
    QCOMPARE(shadow.exec(), 1);
    QVERIFY(waited);
    QVERIFY(!shadow.logWidget());
    QVERIFY(fake.requestCount(LoginRoutes::passwordLoginPath) >= 1);
}

void newLogWidgetTest::closingEndsTheWindowWithZero()
{
    logShadow shadow;
    connect(&shadow, &logShadow::logWidgetCreated, this, [&](newLogWidget *w) {
        QTimer::singleShot(0, w, [w] { click(w, "log_close"); });
    });
    QCOMPARE(shadow.exec(), 0);
}

void newLogWidgetTest::rememberedAccountSurvivesARestart()
{
    legacyFreshStart(false);
    FakeMarket &fake = legacyMarket();
    {
        newLogWidget w(nullptr);
        QSignalSpy replies(w.logProc(), &LogDataProc::msgHint);
        typeLogin(&w, fake.demoAccount(), fake.demoPassword());
        child<QCheckBox>(&w, "checkBox_rememberpassword")->setChecked(true);
        click(&w, "enter_pb");
        QVERIFY(waitReply(replies, 17));
    }
    legacyFreshStart(true);
    newLogWidget w(nullptr);
    w.show();
    QCOMPARE(w.records().size(), 1);
    QCOMPARE(w.records().at(0).at(0), fake.demoAccount());
    // The merchant picks the account from the list under the account field.
    click(&w, "pw_log_pull_pb");
    DropDownBox *box = w.dropDownBox();
    QVERIFY(box->isVisible());
    auto *row = box->findChild<CustomDisplayWidget *>();
    QCOMPARE(row->text(), fake.demoAccount());
    QTest::mouseClick(row->findChild<QPushButton *>(QStringLiteral("acc_pb")), Qt::LeftButton);
    QVERIFY(!box->isVisible());
    QCOMPARE(child<QLineEdit>(&w, "acc_ldt")->text(), fake.demoAccount());
    QCOMPARE(child<QLineEdit>(&w, "pw_ldt")->text(), LogDataProc::passwordMarker);
    QVERIFY(child<QCheckBox>(&w, "checkBox_rememberpassword")->isChecked());
    QVERIFY(!child<QCheckBox>(&w, "checkBox_autologin")->isChecked());

    QSignalSpy requests(&w, &newLogWidget::uiRequest);
    QSignalSpy replies(w.logProc(), &LogDataProc::msgHint);
    click(&w, "enter_pb");
    QCOMPARE(requests.size(), 1);
    const QStringList sent = requests.at(0).at(1).toStringList();
    QCOMPARE(sent.at(0), fake.demoAccount());
    QCOMPARE(sent.at(1), LogDataProc::passwordMarker);
    QCOMPARE(sent.at(3), QStringLiteral("1"));
    QVERIFY(waitReply(replies, 17));
}

void newLogWidgetTest::inputChecksSendNothing_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("hint");
    QTest::newRow("no account") << ""
                                << "secret"
                                << "请输入用户名!";
    QTest::newRow("no password") << "shop"
                                 << ""
                                 << "请输入密码!";
}

void newLogWidgetTest::inputChecksSendNothing()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(QString, hint);
    legacyFreshStart(false);
    newLogWidget w(nullptr);
    w.show();
    QSignalSpy requests(&w, &newLogWidget::uiRequest);
    typeLogin(&w, account, password);
    click(&w, "enter_pb");
    QVERIFY(requests.isEmpty());
    QVERIFY(child<QWidget>(&w, "bottom_widget")->isVisible());
    QCOMPARE(child<QLabel>(&w, "label_login_error")->text(), hint);
    QCOMPARE(pages(&w)->currentIndex(), 0);
}

void newLogWidgetTest::smsCodeLogsIn()
{
    legacyFreshStart(false);
    FakeMarket &fake = legacyMarket();
    newLogWidget w(nullptr);
    w.show();
    QSignalSpy replies(w.logProc(), &LogDataProc::msgHint);
    QSignalSpy requests(&w, &newLogWidget::uiRequest);
    typeLogin(&w, LoginRoutes::guardedAccount, fake.demoPassword());
    click(&w, "enter_pb");
    QVERIFY(waitReply(replies, 7));
    QTRY_COMPARE(pages(&w)->currentIndex(), 0);
    auto *code = child<QLabel>(&w, "verification_lbl");
    QCOMPARE(code->text(), QStringLiteral("获取验证码"));
    QCOMPARE(w.size(), QSize(350, 585));

    QTest::mouseClick(code, Qt::LeftButton);
    QTest::mouseClick(code, Qt::LeftButton);
    QCOMPARE(requestsOf(requests, 3), 1);
    QVERIFY(w.countdownTimer()->isActive());
    QCOMPARE(w.countdownTimer()->interval(), 1000);
    QTRY_COMPARE(fake.login().smsSent(), 1);

    child<QLineEdit>(&w, "verification_ldt")->setText(fake.smsCode());
    click(&w, "enter_pb");
    QCOMPARE(requests.constLast().at(0).toInt(), 4);
    // Reply 19 clears the code and sends the login again, now in password mode.
    QVERIFY(waitReply(replies, 19));
    QTRY_COMPARE(requestsOf(requests, 1), 2);
    QVERIFY(!w.countdownTimer()->isActive());
    QVERIFY(code->text().isEmpty());
    QCOMPARE(requests.constLast().at(1).toStringList().at(2), QString());
    QVERIFY(waitReply(replies, 17));
}

void newLogWidgetTest::countdownRunsSixtySecondsThenOffersAgain()
{
    newLogWidget w(nullptr);
    QSignalSpy requests(&w, &newLogWidget::uiRequest);
    w.msgHint(7, QStringLiteral("获取短信验证码"));
    auto *code = child<QLabel>(&w, "verification_lbl");
    QTest::mouseClick(code, Qt::LeftButton);
    QCOMPARE(requestsOf(requests, 3), 1);
    w.refreshPhoneVeriHint();
    QCOMPARE(code->text(), QStringLiteral("60秒后重新获取"));
    for (int i = 0; i < 18; ++i)
        w.refreshPhoneVeriHint();
    QCOMPARE(code->text(), QStringLiteral("42秒后重新获取"));
    // Reply 19 stops the countdown where it stands; the next one goes on from there.
    w.msgHint(19, QStringLiteral("请重新输入用户名和密码"));
    QVERIFY(!w.countdownTimer()->isActive());
    w.msgHint(7, QStringLiteral("获取短信验证码"));
    QTest::mouseClick(code, Qt::LeftButton);
    QCOMPARE(requestsOf(requests, 3), 2);
    w.refreshPhoneVeriHint();
    QCOMPARE(code->text(), QStringLiteral("41秒后重新获取"));
    for (int i = 0; i < 41; ++i)
        w.refreshPhoneVeriHint();
    QCOMPARE(code->text(), QStringLiteral("重获校验码"));
    QVERIFY(!w.countdownTimer()->isActive());
    QTest::mouseClick(code, Qt::LeftButton);
    QCOMPARE(requestsOf(requests, 3), 3);
    w.refreshPhoneVeriHint();
    QCOMPARE(code->text(), QStringLiteral("60秒后重新获取"));
}

void newLogWidgetTest::pictureCodeClickAsksForANewPicture()
{
    newLogWidget w(nullptr);
    QSignalSpy requests(&w, &newLogWidget::uiRequest);
    QImage picture(60, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    w.msgHint(4, QStringLiteral("请输入验证码"), jpeg);
    auto *code = child<QLabel>(&w, "verification_lbl");
    QVERIFY(!code->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(w.height(), 585);
    QTest::mouseClick(code, Qt::LeftButton);
    QCOMPARE(requestsOf(requests, 2), 1);
    QCOMPARE(requestsOf(requests, 3), 0);
    QVERIFY(!w.countdownTimer()->isActive());
}

void newLogWidgetTest::qrCodeLogsIn()
{
    legacyFreshStart(false);
    FakeMarket &fake = legacyMarket();
    newLogWidget w(nullptr);
    w.show();
    QSignalSpy replies(w.logProc(), &LogDataProc::msgHint);
    click(&w, "qr__log_pb");
    QVERIFY(waitReply(replies, 10));
    QTRY_COMPARE(pages(&w)->currentWidget()->objectName(), QStringLiteral("qr_logon_page"));
    auto *refresh = child<QPushButton>(&w, "refresh_qrcode_pb");
    QVERIFY(refresh->isHidden());
    QVERIFY(!child<QLabel>(&w, "qr_paint_lbl")->pixmap(Qt::ReturnByValue).isNull());

    fake.login().setQrState(3);
    w.logProc()->uiRequest(6, {});
    QVERIFY(waitReply(replies, 13));
    QTRY_VERIFY(!refresh->isHidden());
    QVERIFY(child<QWidget>(&w, "mask_widget")->styleSheet().contains(QLatin1String("125")));

    replies.clear();
    QTest::mouseClick(refresh, Qt::LeftButton);
    QVERIFY(waitReply(replies, 10));
    QTRY_VERIFY(refresh->isHidden());
    QVERIFY(child<QWidget>(&w, "mask_widget")->styleSheet().contains(QLatin1String("transparent")));
    fake.login().setQrState(2, fake.demoAccount());
    w.logProc()->uiRequest(6, {});
    QVERIFY(waitReply(replies, 12));
    QVERIFY(waitReply(replies, 17));
}

void newLogWidgetTest::qrBlockHoldsForAMinuteFromTheFifthFailure_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<bool>("blocked");
    QTest::newRow("four") << 4 << false;
    QTest::newRow("five") << 5 << true;
    QTest::newRow("six") << 6 << true;
}

void newLogWidgetTest::qrBlockHoldsForAMinuteFromTheFifthFailure()
{
    QFETCH(int, failures);
    QFETCH(bool, blocked);
    newLogWidget w(nullptr);
    w.show();
    for (int i = 0; i < failures; ++i)
        w.msgHint(0, QStringLiteral("用户名或者密码错误！"));
    QSignalSpy requests(&w, &newLogWidget::uiRequest);
    click(&w, "qr__log_pb");
    QCOMPARE(requestsOf(requests, 5), blocked ? 0 : 1);
    if (!blocked)
        return;
    QCOMPARE(child<QLabel>(&w, "label_login_error")->text(), QStringLiteral("请一分钟后登陆"));
    QCOMPARE(pages(&w)->currentIndex(), 0);
    // A minute later the block is over.
    QCOMPARE(w.qrBlockTimer()->interval(), 60000);
    QVERIFY(w.qrBlockTimer()->isActive());
    w.qrBlockTimer()->start(0);
    QTRY_VERIFY(!w.qrBlockTimer()->isActive());
    click(&w, "qr__log_pb");
    QCOMPARE(requestsOf(requests, 5), 1);
}

void newLogWidgetTest::deletedAccountLeavesNoPassword()
{
    legacyFreshStart(false);
    FakeMarket &fake = legacyMarket();
    {
        newLogWidget w(nullptr);
        QSignalSpy replies(w.logProc(), &LogDataProc::msgHint);
        typeLogin(&w, fake.demoAccount(), fake.demoPassword());
        child<QCheckBox>(&w, "checkBox_rememberpassword")->setChecked(true);
        click(&w, "enter_pb");
        QVERIFY(waitReply(replies, 17));
    }
    legacyFreshStart(true);
    newLogWidget w(nullptr);
    w.show();
    QVERIFY(w.hasStoredPassword(fake.demoAccount()));
    QSignalSpy requests(&w, &newLogWidget::uiRequest);
    DropDownBox *box = w.dropDownBox();
    QTimer::singleShot(0, this, [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *prompt = qobject_cast<HintDlg *>(widget);
            if (!prompt || !prompt->isVisible())
                continue;
            QTest::mouseClick(
                prompt->findChild<QRadioButton *>(QStringLiteral("only_delete_acc_rdb")),
                Qt::LeftButton);
            QTest::mouseClick(prompt->findChild<QPushButton *>(QStringLiteral("delete_enter_pb")),
                              Qt::LeftButton);
        }
    });
    auto *row = box->findChild<CustomDisplayWidget *>();
    QTest::mouseClick(row->findChild<QPushButton *>(QStringLiteral("delete_pb")), Qt::LeftButton);
    QCOMPARE(requestsOf(requests, 8), 1);
    QCOMPARE(requests.constLast().at(1).toStringList(),
             (QStringList {fake.demoAccount(), QStringLiteral("false")}));
    QVERIFY(w.records().isEmpty());
    QVERIFY(!w.hasStoredPassword(fake.demoAccount()));
    // With nothing remembered the list does not open.
    newLogWidget::resetDropToggle();
    click(&w, "pw_log_pull_pb");
    QVERIFY(!box->isVisible());
}

void newLogWidgetTest::windowIsCentredWithItsShadow()
{
    QWidget shadow;
    newLogWidget w(&shadow);
    w.show();
    const QRect area = QGuiApplication::screens().first()->availableGeometry();
    const QPoint centred
        = area.topLeft() + QPoint((area.width() - 350) / 2, (area.height() - 525) / 2);
    QTRY_COMPARE(w.pos(), centred);
    QCOMPARE(w.size(), QSize(350, 525));
    QCOMPARE(shadow.size(), QSize(366, 541));
    QCOMPARE(shadow.pos(), centred - QPoint(8, 8));
    w.adjustPwLog(true);
    QCOMPARE(w.size(), QSize(350, 585));
    QCOMPARE(pages(&w)->size(), QSize(350, 585));
    QCOMPARE(shadow.size(), QSize(366, 601));
    w.adjustPwLog(false);
    QCOMPARE(w.size(), QSize(350, 525));
    QCOMPARE(shadow.size(), QSize(366, 541));
}

void newLogWidgetTest::settingsButtonTogglesThePage()
{
    newLogWidget w(nullptr);
    w.show();
    click(&w, "log_settings");
    QVERIFY(w.settingsPage());
    QCOMPARE(pages(&w)->currentWidget(), w.settingsPage());
    QVERIFY(child<QWidget>(&w, "head_widget")->isHidden());
    click(&w, "log_settings");
    QCOMPARE(pages(&w)->currentIndex(), 0);
    QVERIFY(!child<QWidget>(&w, "head_widget")->isHidden());
    // Saving on the page goes back to the login.
    click(&w, "log_settings");
    QTest::mouseClick(w.settingsPage()->findChild<QPushButton *>(QStringLiteral("enter_pb")),
                      Qt::LeftButton);
    QCOMPARE(pages(&w)->currentIndex(), 0);
}

void newLogWidgetTest::serverTextShowsAsPlainText()
{
    newLogWidget w(nullptr);
    w.show();
    const QString text = QStringLiteral("<img src=x>账号<b>异常</b>");
    w.msgHint(8, text);
    auto *label = child<QLabel>(&w, "label_login_error");
    QTRY_VERIFY(child<QWidget>(&w, "bottom_widget")->isVisible());
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->text().startsWith(QStringLiteral("<img")));
}

void newLogWidgetTest::networkFailureLeavesTheWaitingPage()
{
    newLogWidget w(nullptr);
    w.show();
    w.msgHint(16);
    QCOMPARE(pages(&w)->currentWidget()->objectName(), QStringLiteral("wait_page"));
    w.msgHint(23, QStringLiteral("x"));
    QCOMPARE(pages(&w)->currentIndex(), 0);
    QTRY_COMPARE(child<QLabel>(&w, "label_login_error")->text(),
                 QStringLiteral("网络故障，请检查网络设置"));
    w.msgHint(10, QString(), QByteArray(), QImage(10, 10, QImage::Format_RGB32));
    w.msgHint(23, QStringLiteral("x"));
    QCOMPARE(pages(&w)->currentWidget()->objectName(), QStringLiteral("qr_logon_page"));
}

void newLogWidgetTest::minimiseWithoutTrayKeepsTheWindowReachable()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("this display has a tray");
    newLogWidget w(nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    click(&w, "log_min");
    QVERIFY(!w.isHidden());
    QVERIFY(w.isMinimized());
}

void newLogWidgetTest::everyPageFindsItsPictures()
{
    TestSupport::PictureWatch watch;
    QStringList missing;
    {
        logShadow shadow;
        newLogWidget w(&shadow);
        shadow.show();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.adjustPwLog(true);
        w.grab();
        w.msgHint(10, QString(), QByteArray(), QImage(10, 10, QImage::Format_RGB32));
        QCOMPARE(pages(&w)->currentWidget()->objectName(), QStringLiteral("qr_logon_page"));
        w.msgHint(13);
        w.grab();
        w.msgHint(16);
        QCOMPARE(pages(&w)->currentWidget()->objectName(), QStringLiteral("wait_page"));
        w.grab();
        w.msgHint(23, QStringLiteral("x"));
        QTRY_VERIFY(child<QWidget>(&w, "bottom_widget")->isVisible());
        click(&w, "log_settings");
        QVERIFY(w.settingsPage());
        w.grab();
        HintDlg *result = w.settingsPage()->resultDialog();
        result->setProcResult(0);
        result->grab();
        result->setProcResult(1);
        result->grab();
        shadow.grab();
        missing << TestSupport::missingSheetPictures(&w)
                << TestSupport::missingSheetPictures(result);
    }
    // The remembered accounts' list and the delete prompt it asks.
    DropDownBox drop;
    drop.setContent({{QStringLiteral("shop-a")}, {QStringLiteral("shop-b")}});
    drop.show();
    QVERIFY(QTest::qWaitForWindowExposed(&drop));
    drop.grab();
    HintDlg prompt;
    prompt.setHintType(HintDlg::DeleteAccount);
    prompt.grab();
    missing << TestSupport::missingSheetPictures(&drop)
            << TestSupport::missingSheetPictures(&prompt);
    expectNoPictureMissing(missing + watch.missing());
}

TORAVI_TEST_CLASS(newLogWidgetTest)
#include "newLogWidgetTest.moc"
