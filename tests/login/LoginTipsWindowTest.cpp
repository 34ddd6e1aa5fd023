/*
 * Drives the login prompt dialog through its captcha, SMS code and notice pages and checks their
 * texts, sizes, countdown and signals. A fresh Dialog per test or data row keeps page, countdown
 * and typed text from carrying over. Widgets are found by object name, so those names are part of
 * what is tested. A typical test picks a page through one of the dialog's own methods, shows the
 * window, then types and clicks, while countdown seconds are fired by hand. The define must
 * precede the Qt Test headers, which read it to send mouse events through the window system
 * interface.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/support/TestSupport.h"

#include "login/mac_LogInTipsWidget.h"
#include "widgets/mac_FunctionBtn.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

namespace {

// In the dialog, "page" is the captcha prompt, "page_2" the SMS prompt and "page_3" the notice.
// The helpers use what child() finds without testing it, so a name passed to them must exist with
// the class they ask for.
struct Dialog
{
    mac_LogInTipsWidget dialog;

    // Name and class must both match: asking for a QLabel by the name of a QPushButton gives null.
    template<typename T> T *child(const char *name) const
    {
        return dialog.findChild<T *>(QLatin1String(name));
    }
    QString page() const
    {
        return child<QStackedWidget>("stackedWidget")->currentWidget()->objectName();
    }
    QString text(const char *label) const { return child<QLabel>(label)->text(); }
    void click(const char *button)
    {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }
    void type(const char *edit, const QString &text)
    {
        // Key events go straight to the edit, focused or not, so text can be typed while the
        // dialog is hidden. The captcha and expired countdown tests rely on this.
        QTest::keyClicks(child<QLineEdit>(edit), text);
    }
    void show()
    {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            qWarning("dialog not exposed");
    }
    // QTimer::timeout is a private signal that other classes cannot emit, but a call through the
    // meta object reaches it. One call stands for one elapsed second, and the slots connected to
    // it run before tick() returns.
    void tick() { QMetaObject::invokeMethod(dialog.resendTimer(), "timeout"); }
};

QByteArray png(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix from which Qt could choose one.
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Qt Test runs a slot ending in _data before its namesake and then runs the test once for every
// row. With Q_OBJECT in a .cpp file, the .moc include at the end is needed for these slots to be
// found.
class LoginTipsWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void formStartsHiddenOnTheSmsPage();
    void confirmedCodeClosesBeforeItsSignal_data();
    void confirmedCodeClosesBeforeItsSignal();
    void missingCodeShowsHintAndSendsNothing_data();
    void missingCodeShowsHintAndSendsNothing();
    void sendButtonCountsDownFromSixty();
    void expiredCountdownForgetsTheRequest();
    void captchaPictureIsFittedAndRefreshedByClick();
    void longHintsShowWhole_data();
    void longHintsShowWhole();
    void buttonsAndTitleStripClose_data();
    void buttonsAndTitleStripClose();
};

void LoginTipsWindowTest::formStartsHiddenOnTheSmsPage()
{
    Dialog d;
    QCOMPARE(d.dialog.objectName(), QStringLiteral("mac_LogInTipsWidget"));
    QCOMPARE(d.dialog.size(), QSize(360, 185));
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(d.page(), QStringLiteral("page_2"));
    QVERIFY(d.dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(d.text("label"), QStringLiteral("提示"));
    QCOMPARE(d.child<QPushButton>("pushButton")->text(), QStringLiteral("发送验证码"));
    QCOMPARE(d.dialog.resendTimer()->interval(), 1000);
    QVERIFY(!d.dialog.resendTimer()->isActive());
    d.show();
    // The shadow frame and the light body are painted.
    const QImage shot = d.dialog.grab().toImage();
    QCOMPARE(QColor(shot.pixel(180, 120)).name(), QStringLiteral("#f8f8f8"));
}

void LoginTipsWindowTest::confirmedCodeClosesBeforeItsSignal_data()
{
    QTest::addColumn<bool>("sms");
    QTest::newRow("captcha") << false;
    QTest::newRow("sms code") << true;
}

void LoginTipsWindowTest::confirmedCodeClosesBeforeItsSignal()
{
    QFETCH(bool, sms);
    Dialog d;
    // The login window answers a code by showing a notice at once, as a failed request does.
    QStringList received;
    // Runs inside the click that confirms the code and shows the dialog again. A dialog that
    // closed after sending its signal would hide this notice, and the visibility check below would
    // fail.
    const auto answer = [&](const QString &code) {
        received << code;
        d.dialog.showErrorMsgDlg(QStringLiteral("网络开小差了，请重试。"));
        d.dialog.show();
    };
    connect(&d.dialog, &mac_LogInTipsWidget::sig_Img_Verify, this, answer);
    connect(&d.dialog, &mac_LogInTipsWidget::sig_Phone_Verify, this, answer);
    if (sms) {
        d.dialog.showPhoneVerifyDLg(QStringLiteral("请用密保手机获取短信验证码"));
        d.show();
        // The code must be requested first; without that, confirming it gives a hint and no
        // signal, as the last row of missingCodeShowsHintAndSendsNothing shows.
        d.click("pushButton");
        d.type("lineEdit_2", QStringLiteral("447937"));
        d.click("pushButton_4");
    } else {
        d.dialog.showImgVerifyDlg(png(QSize(100, 32)));
        d.show();
        d.type("lineEdit", QStringLiteral("ab12"));
        d.click("pushButton_2");
    }
    // Both signals feed one list, so a match also means that the code went out once and through
    // one signal.
    QCOMPARE(received, QStringList({sms ? QStringLiteral("447937") : QStringLiteral("ab12")}));
    QVERIFY(d.dialog.isVisible());
    QCOMPARE(d.page(), QStringLiteral("page_3"));
    QCOMPARE(d.text("label_7"), QStringLiteral("网络开小差了，请重试。"));
}

void LoginTipsWindowTest::missingCodeShowsHintAndSendsNothing_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hint");
    QTest::newRow("empty captcha")
        << "page" << false << QString() << QStringLiteral("请输入正确的图片验证码");
    QTest::newRow("empty sms code")
        << "page_2" << true << QString() << QStringLiteral("请输入正确的手机验证码");
    // A code is typed here, yet the hint asks to request one: typing alone is not enough.
    QTest::newRow("sms code never requested")
        << "page_2" << false << QStringLiteral("1234") << QStringLiteral("请获取手机验证码");
}

void LoginTipsWindowTest::missingCodeShowsHintAndSendsNothing()
{
    QFETCH(QString, page);
    QFETCH(bool, requested);
    QFETCH(QString, typed);
    QFETCH(QString, hint);
    Dialog d;
    // Both signals are watched on both pages, so a code sent by the wrong one would be noticed
    // too.
    QSignalSpy captcha(&d.dialog, &mac_LogInTipsWidget::sig_Img_Verify);
    QSignalSpy smsCode(&d.dialog, &mac_LogInTipsWidget::sig_Phone_Verify);
    const bool isCaptcha = page == QLatin1String("page");
    if (isCaptcha)
        d.dialog.showImgVerifyDlg(png(QSize(100, 32)));
    else
        d.dialog.showPhoneVerifyDLg(QStringLiteral("请用密保手机获取短信验证码"));
    d.show();
    if (requested)
        d.click("pushButton");
    d.type(isCaptcha ? "lineEdit" : "lineEdit_2", typed);
    d.click(isCaptcha ? "pushButton_2" : "pushButton_4");
    QVERIFY(captcha.isEmpty());
    QVERIFY(smsCode.isEmpty());
    QVERIFY(d.dialog.isVisible());
    QCOMPARE(d.text(isCaptcha ? "label_2" : "label_4"), hint);
}

void LoginTipsWindowTest::sendButtonCountsDownFromSixty()
{
    Dialog d;
    d.dialog.showPhoneVerifyDLg(QStringLiteral("请用密保手机获取短信验证码"));
    d.show();
    QSignalSpy asked(&d.dialog, &mac_LogInTipsWidget::sig_getPhoneVerifyCode);
    d.click("pushButton");
    // The second click falls into the running countdown and must not ask for another code.
    d.click("pushButton");
    QCOMPARE(asked.size(), 1);
    QVERIFY(d.dialog.resendTimer()->isActive());
    auto *button = d.child<QPushButton>("pushButton");
    d.tick();
    QCOMPARE(button->text(), QStringLiteral("重新发送(59)"));
    // The first tick went from 60 to 59, these 58 go on to 1, and the sixtieth restores the first
    // label and stops the timer.
    for (int i = 0; i < 58; ++i)
        d.tick();
    QCOMPARE(button->text(), QStringLiteral("重新发送(1)"));
    d.tick();
    QCOMPARE(button->text(), QStringLiteral("发送验证码"));
    QVERIFY(!d.dialog.resendTimer()->isActive());
    // A new countdown may start.
    d.click("pushButton");
    QCOMPARE(asked.size(), 2);
    // Reaching 59 again shows that the new countdown starts from sixty and not from where the old
    // one ended.
    d.tick();
    QCOMPARE(button->text(), QStringLiteral("重新发送(59)"));
}

void LoginTipsWindowTest::expiredCountdownForgetsTheRequest()
{
    Dialog d;
    d.dialog.showPhoneVerifyDLg(QString());
    d.show();
    d.click("pushButton");
    // Sixty seconds pass while the dialog is hidden.
    d.dialog.hide();
    // All sixty ticks are used up, so the request made by the click above has expired when the
    // code is confirmed.
    for (int i = 0; i < 60; ++i)
        d.tick();
    // A new prompt keeps what was typed.
    d.type("lineEdit_2", QStringLiteral("447937"));
    d.dialog.showPhoneVerifyDLg(QStringLiteral("请用密保手机获取短信验证码"));
    d.show();
    QCOMPARE(d.child<QLineEdit>("lineEdit_2")->text(), QStringLiteral("447937"));
    QSignalSpy smsCode(&d.dialog, &mac_LogInTipsWidget::sig_Phone_Verify);
    d.click("pushButton_4");
    QVERIFY(smsCode.isEmpty());
    QCOMPARE(d.text("label_4"), QStringLiteral("请获取手机验证码"));
}

void LoginTipsWindowTest::captchaPictureIsFittedAndRefreshedByClick()
{
    Dialog d;
    // Typed before the page is chosen, to show that a new captcha clears the old answer. The SMS
    // page, by contrast, keeps its text.
    d.type("lineEdit", QStringLiteral("old"));
    d.dialog.showImgVerifyDlg(png(QSize(200, 40)));
    d.show();
    QCOMPARE(d.page(), QStringLiteral("page"));
    QCOMPARE(d.text("label_2"), QStringLiteral("请输入图片验证码"));
    QVERIFY(d.child<QLineEdit>("lineEdit")->text().isEmpty());
    auto *picture = d.child<QLabel>("label_3");
    // 200 by 40 halved to a width of 100 gives 100 by 20, so the aspect ratio is kept.
    // Qt::ReturnByValue selects the overload that returns the pixmap itself and not a pointer.
    QCOMPARE(picture->pixmap(Qt::ReturnByValue).size(), QSize(100, 20));

    QSignalSpy refresh(&d.dialog, &mac_LogInTipsWidget::sig_freshImgVerify);
    // QLabel has no click signal, so this exercises the dialog's own handling of a press on the
    // picture.
    QTest::mouseClick(picture, Qt::LeftButton);
    QCOMPARE(refresh.size(), 1);

    // Bytes that are no picture leave the label empty; the page shows all the same.
    d.dialog.showImgVerifyDlg(QByteArray("not a picture"));
    QVERIFY(picture->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(d.page(), QStringLiteral("page"));
}

void LoginTipsWindowTest::longHintsShowWhole_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    const QString proxy = QStringLiteral(
        "代理服务器拒绝了用户名或密码，请点击上方的设置按钮，在“代理设置...”中检查");
    QTest::newRow("short notice") << "label_7" << QStringLiteral("登录信息过期，请重新输入密码！");
    QTest::newRow("proxy notice") << "label_7" << proxy;
    QTest::newRow("four lines") << "label_7" << proxy + proxy;
    QTest::newRow("sms hint") << "label_4" << proxy;
    QTest::newRow("captcha hint") << "label_2" << proxy + proxy;
}

// The proxy hint says where to mend it in its last words: every hint shows whole, on as many
// lines as it takes, above the buttons, inside the dialog.
void LoginTipsWindowTest::longHintsShowWhole()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    Dialog d;
    if (label == QLatin1String("label_7"))
        d.dialog.showErrorMsgDlg(text);
    else if (label == QLatin1String("label_4"))
        d.dialog.setPhoneVerifyErrorMsg(text);
    else
        d.dialog.setImgVerifyErrorMsg(text);
    d.show();
    auto *hint = d.child<QLabel>(label.toLatin1().constData());
    QCOMPARE(hint->text(), text);
    // Measures the height the wrapped text needs at the label's real width. The 10000 is just
    // ample room, so that the height does not limit the result.
    const QRect lines = hint->fontMetrics().boundingRect(
        QRect(0, 0, hint->width(), 10000), Qt::TextWordWrap, text);
    QVERIFY2(
        lines.height() <= hint->height(),
        qPrintable(
            QStringLiteral("%1 px of lines in %2 px").arg(lines.height()).arg(hint->height())));
    // The label's position is relative to its parent, so it is mapped into the dialog before being
    // compared with buttons mapped the same way.
    const QRect shown(hint->mapTo(&d.dialog, QPoint(0, 0)), hint->size());
    // Searching from the hint's parent takes in the buttons that share its page and leaves out
    // those of the other pages.
    const auto buttons = hint->parentWidget()->findChildren<QPushButton *>();
    for (const QPushButton *button : buttons) {
        const QRect place(button->mapTo(&d.dialog, QPoint(0, 0)), button->size());
        QVERIFY2(!place.intersects(shown), qPrintable(button->objectName()));
        QVERIFY2(d.dialog.rect().contains(place), qPrintable(button->objectName()));
    }
    QVERIFY(d.dialog.rect().contains(shown));
    if (QTest::currentDataTag() == QByteArray("short notice"))
        QCOMPARE(d.dialog.size(), QSize(360, 185));
    // A short hint after a long one: the dialog takes its own size again.
    d.dialog.showErrorMsgDlg(QStringLiteral("网络开小差了，请重试。"));
    QCOMPARE(d.dialog.size(), QSize(360, 185));
    // The button moves back along with the size: 99 is its place within its parent when the dialog
    // is 360 by 185.
    QCOMPARE(d.child<QPushButton>("pushButton_6")->y(), 99);
}

void LoginTipsWindowTest::buttonsAndTitleStripClose_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::newRow("captcha cancel") << "page"
                                    << "pushButton_3";
    QTest::newRow("sms cancel") << "page_2"
                                << "pushButton_5";
    QTest::newRow("error ok") << "page_3"
                              << "pushButton_6";
    QTest::newRow("title close") << "page_3"
                                 << "mac_FunctionBtn_close";
}

void LoginTipsWindowTest::buttonsAndTitleStripClose()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    Dialog d;
    if (page == QLatin1String("page"))
        d.dialog.showImgVerifyDlg(png(QSize(100, 32)));
    else if (page == QLatin1String("page_2"))
        d.dialog.showPhoneVerifyDLg(QString());
    else
        d.dialog.showErrorMsgDlg(QStringLiteral("登录失败"));
    d.show();
    auto *strip = d.child<mac_FunctionBtn>("tips_title_btns");
    // The strip has three buttons, but a prompt offers closing alone.
    QVERIFY(!strip->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_min"))->isVisible());
    QVERIFY(!strip->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_zoom"))->isVisible());
    d.click(qPrintable(button));
    QVERIFY(!d.dialog.isVisible());
    // Closing only hides: the dialog can be shown again.
    d.show();
    QCOMPARE(d.page(), page);
}

TORAVI_TEST_CLASS(LoginTipsWindowTest)
#include "LoginTipsWindowTest.moc"
