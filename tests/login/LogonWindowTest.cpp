/*
 * Runs the login window against a fake marketplace and checks the requests it sends, the pages and
 * notices that follow, and the value it ends with. Window owns the LogonWidget and spies on
 * uiRequest, whose arguments are a request number and a list of strings. Answers come from the
 * fake server or are injected as the processor's msgHint signal. init() resets shared state before
 * each test; tests that change process-wide things, such as the proxy or the keyring probe, put
 * them back themselves. The define must precede the Qt Test headers, which read it to route mouse
 * events.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "LoginRoadFixture.h"
#include "login/LoginHint.h"

#include "app/AppPaths.h"
#include "app/CommonMethod.h"
#include "app/ProxyPasswordStore.h"
#include "app/RtSystemInfo.h"
#include "login/LogAccountInfoInstance.h"
#include "login/LogonWidget.h"
#include "login/mac_LogInTipsWidget.h"
#include "net/ServerHosts.h"
#include "platform/CredentialStore.h"
#include "services/MenuFunction.h"
#include "services/SystermTrayMenu.h"
#include "services/WindowManager.h"
#include "telemetry/DataCollection.h"
#include "widgets/mac_FunctionBtn.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkProxy>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace {

// Receives the addresses the window hands to the desktop instead of a browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Kept in order of arrival, which linksOpenTheirPages compares as a whole.
    QList<QUrl> urls;
public slots:
    // QDesktopServices finds its handler by name through the meta object, so this has to be a slot
    // in a class with Q_OBJECT.
    void open(const QUrl &url) { urls << url; }
};

// An HTTP proxy on 127.0.0.1 that records the first line of every request and refuses it,
// so that nothing goes further.
class RecordingProxy : public QObject
{
public:
    // The argument is the complete raw reply. The default refuses with 502; a test that needs
    // another refusal, such as a demand for proxy credentials, passes its own text. The empty body
    // and "Connection: close" tell the client that nothing more follows.
    explicit RecordingProxy(
        const QByteArray &answer
        = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
    {
        // Without a port number the system picks a free one, which port() then reports, so no
        // fixed port has to be available.
        m_server.listen(QHostAddress::LocalHost);
        // The reply is captured by copy because the parameter is a reference, possibly to the
        // default temporary, and would be gone when the first connection arrives.
        connect(&m_server, &QTcpServer::newConnection, this, [this, answer] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, answer] {
                    // TCP may deliver the request line in pieces. Until its line end has come
                    // nothing is recorded or answered, and the next readyRead tries again.
                    if (!socket->canReadLine())
                        return;
                    requests.append(QString::fromLatin1(socket->readLine()).trimmed());
                    socket->write(answer);
                    // Closes once the reply has been written out, so the client still receives all
                    // of it.
                    socket->disconnectFromHost();
                });
                // The sockets are children of the server and would otherwise pile up until the
                // proxy is destroyed.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QStringList requests;

private:
    // Declared after the list and therefore destroyed before it: the sockets go with the server
    // while the list their handlers append to still exists.
    QTcpServer m_server;
};

// What the requests for a new captcha, an SMS code or a QR code carry: none of them needs input,
// yet the list keeps its four places.
QStringList fourEmpty()
{
    return {QString(), QString(), QString(), QString()};
}

QByteArray pngBytes(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One login window on the screen, with its processor talking to the fake marketplace.
struct Window
{
    std::unique_ptr<LogonWidget> widget;
    // Must be declared after the widget, since members are initialised in declaration order and
    // the spy needs the widget. It is in place before the window is shown, so a request sent while
    // the window comes up is counted too.
    std::unique_ptr<QSignalSpy> requests;

    // With false the widget stays hidden and nothing is waited for, which lets a test see what
    // start() itself does to the window.
    explicit Window(bool show = true)
        : widget(std::make_unique<LogonWidget>())
        , requests(std::make_unique<QSignalSpy>(widget.get(), &LogonWidget::uiRequest))
    {
        if (show) {
            widget->show();
            // Return reaches the login button as its shortcut only in the active window.
            widget->activateWindow();
            if (!QTest::qWaitForWindowActive(widget.get()))
                qWarning("login window not active");
            // The remembered accounts come once the window stands.
            if (!TestSupport::waitUntil([this] { return widget->accountsRead(); }))
                qWarning("login window read no accounts");
        }
    }

    template<typename T> T *child(const char *name) const
    {
        return widget->findChild<T *>(QLatin1String(name));
    }
    QWidget *page() const { return child<QStackedWidget>("log_stacked_widget")->currentWidget(); }
    QString pageName() const { return page()->objectName(); }
    QString qrPageName() const
    {
        return child<QStackedWidget>("qr_stacked_widget")->currentWidget()->objectName();
    }
    mac_LogInTipsWidget *dialog() const { return widget->verificationDialog(); }
    template<typename T> T *dialogChild(const char *name) const
    {
        return dialog()->findChild<T *>(QLatin1String(name));
    }
    QString dialogPage() const
    {
        return dialogChild<QStackedWidget>("stackedWidget")->currentWidget()->objectName();
    }
    // The text can be read while the dialog is hidden and may then be an old one. A test that
    // means "is shown" has to ask isVisible() as well.
    QString notice() const { return dialogChild<QLabel>("label_7")->text(); }

    void type(const QString &account, const QString &password)
    {
        auto *acc = child<QLineEdit>("acc_ldt");
        auto *pw = child<QLineEdit>("pw_ldt");
        // Both fields are emptied first because a saved account may already have been filled in
        // and typed keys are added to existing text.
        acc->clear();
        pw->clear();
        QTest::keyClicks(acc, account);
        QTest::keyClicks(pw, password);
    }
    // The login button pressed at once.
    void pressReturn() { QTest::mouseClick(child<QPushButton>("enter_btn"), Qt::LeftButton); }
    // Return in the password field reaches the login button as its shortcut, which clicks it
    // animated, a moment later: wait for that click.
    bool pressReturnKey()
    {
        // The spy has to exist before the key is sent, or a click that comes at once would be
        // missed.
        QSignalSpy clicked(child<QPushButton>("enter_btn"), &QPushButton::clicked);
        QTest::keyClick(child<QLineEdit>("pw_ldt"), Qt::Key_Return);
        // The click may already have been recorded. wait() looks for a further signal, so calling
        // it in that case would run the full five seconds and report failure.
        return !clicked.isEmpty() || clicked.wait(5000);
    }
    void click(const char *name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    // Plays the processor's part without any server. Tests check the window on the very next line,
    // so they depend on the hint being handled within the emit.
    void hint(int code, const QString &text = QString(), const QByteArray &data = QByteArray())
    {
        emit widget->processor()->msgHint(code, text, data, QImage());
    }
    // An empty list means that nothing was sent. Callers that index it with at() rely on a request
    // having gone out before.
    QList<QVariant> lastRequest() const
    {
        return requests->isEmpty() ? QList<QVariant>() : requests->last();
    }
    // Starts the window as the program does and runs the steps; gives the window's answer,
    // 0 once the bound closed it.
    int exec(const std::function<void()> &steps, int boundMs = 15000)
    {
        // Set up ahead of start(), so an answer given while the window is starting is recorded as
        // well.
        QSignalSpy answered(widget.get(), &LogonWidget::finished);
        // The zero timer holds the steps back until an event loop runs. Both timers have the
        // widget as context, so neither can fire after it is destroyed.
        QTimer::singleShot(0, widget.get(), steps);
        QTimer::singleShot(boundMs, widget.get(), [this] { widget->close(); });
        widget->start();
        // The wait outlasts the bound: with 15000 ms the close comes first and gives 0, and 5000
        // ms later the result is -1, meaning that the window gave no answer at all.
        if (answered.isEmpty() && !answered.wait(boundMs + 5000))
            return -1;
        // The first answer counts, so a close that follows a finished login does not change the
        // result.
        return answered.first().first().toInt();
    }
    // The processor obtains its key in the background. Tests that need the fake to accept or judge
    // a password wait for it here before typing.
    bool waitForKey()
    {
        return TestSupport::waitUntil(
            [this] { return !widget->processor()->publicKey().isEmpty(); });
    }
};

// A saved login as a login leaves it; `minutesAgo` orders the rows, newest first.
void writeSavedAccount(const QString &account,
                       int autolog,
                       const QString &cookie,
                       int minutesAgo = 0)
{
    UserinfoStr record;
    record.username = account;
    // A marker takes the password's place in the row, and the window later puts that same marker
    // into the password field for a remembered login.
    record.passwd = LogDataProc::passwordMarker;
    record.autolog = autolog;
    record.pid = 1;
    record.macaddr = RtSystemInfo::get_local_mac();
    record.spValue = cookie;
    record.roleType = QStringLiteral("01");
    DatabaseAccesss::instance()->update_userinfo(record, 1);
    {
        // A separately named connection leaves the application's own one alone. The surrounding
        // block ends the life of db before removeDatabase() is called, because Qt warns about a
        // connection that is still in use when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("logonTimeWriter"));
        db.setDatabaseName(AppPaths::productDir() + QStringLiteral("/user.db"));
        if (db.open()) {
            QSqlQuery query(db);
            // The record filled in above gets no login time here, so the time is set in the table
            // afterwards. This is an UPDATE, so the row has to be written first.
            query.prepare(QStringLiteral("UPDATE loginfo SET logonTime = ? WHERE username = ?"));
            // A value of 10 gives a time 600 seconds in the past. Written from year down to
            // second, such times sort as text in the same order as in time.
            query.addBindValue(QDateTime::currentDateTime()
                                   .addSecs(-60 * minutesAgo)
                                   .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            query.addBindValue(account);
            query.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("logonTimeWriter"));
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls init() before every test
// and every data row. pullButtonRound is an ordinary private method, so it runs just when
// pullButtonOpensAndClosesTheOptions calls it.
class LogonWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void formStartsOnThePasswordPage();
    void missingFieldShowsHintAndSendsNothing_data();
    void missingFieldShowsHintAndSendsNothing();
    void returnSendsThePasswordLogin_data();
    void returnSendsThePasswordLogin();
    void demoAccountLogsInAndEndsWithOne();
    void wrongPasswordShowsTheServersHint();
    void qrPageShowsTheFakesPictureAndLogsIn();
    void hintsMoveThePages_data();
    void hintsMoveThePages();
    void qrLoginIsBlockedFromFiveErrorsOn_data();
    void qrLoginIsBlockedFromFiveErrorsOn();
    void qrBlockEndsAfterAMinute();
    void cancelledLoginDoesNotOpenTheWorkbench();
    void captchaCodeGoesIntoTheNextLogin();
    void noticeShownWhileCaptchaIsConfirmedStaysVisible();
    void pendingSmsCodeIsSentWithEmptyFields();
    void savedAccountsFillTheStripAndTheFields_data();
    void savedAccountsFillTheStripAndTheFields();
    // Before closingEndsWithZero: after its runs the test session's keyring answers no more.
    void keyringWithoutTheRememberedLoginIsSaidAtItsPick();
    void removedAvatarDeletesTheSavedLogin();
    void pullButtonOpensAndClosesTheOptions();
    void typedAccountNamesSwitchNoCheckOn();
    void linksOpenTheirPages();
    void qrLinkShowsWholeAndOpensThroughTheProgram();
    void opensCentredOnTheScreen();
    void closingEndsWithZero_data();
    void closingEndsWithZero();
    void trayMenuOffersOnlyQuit();
    void settingsButtonReachesTheProxyThatTheLoginUses();
    void settingsButtonStandsOutOfTheWhiteTitleRow();
    void keyringLockedOrAbsentIsSaidAtTheLogin();
    void proxyPasswordTheKeyringCannotGiveIsNamedWhenTheProxyRefuses();

private:
    void pullButtonRound();
};

void LogonWindowTest::init()
{
    LoginRoad::freshStart();
    // The account strip's data lives in a singleton that outlasts the windows, so accounts shown
    // by an earlier test would still be there.
    LogAccountInfoInstance::getInstance()->setLogAccountInfo({});
}

// Its gear was white on the white title row: the one road to the proxy before the login could
// not be seen. Read from the row as drawn, at rest and under the mouse.
void LogonWindowTest::settingsButtonStandsOutOfTheWhiteTitleRow()
{
    Window window;
    auto *button = window.child<QPushButton>("settings_btn");
    auto *row = window.child<QWidget>("log_title_widget");
    QVERIFY(button && row);
    QCOMPARE(button->toolTip(), QStringLiteral("设置"));
    const QRect place(button->mapTo(row, QPoint(0, 0)), button->size());
    // Cuts the button out of the drawn row together with four extra pixels on its left. Those show
    // the bare row and give the colour to compare with. The picture is handed back as well, so
    // that two states can be compared.
    const auto marked = [row, place](QImage *shot) {
        *shot = row->grab().toImage().copy(place.adjusted(-4, 0, 0, 0));
        // The row's own colour, just left of the button.
        const QColor ground = shot->pixelColor(1, shot->height() / 2);
        int count = 0;
        for (int y = 0; y < shot->height(); ++y) {
            // Starts at 4, the button's left edge within the cut-out, since columns 0 to 3 belong
            // to the row.
            for (int x = 4; x < shot->width(); ++x) {
                const QColor seen = shot->pixelColor(x, y);
                // Lightness runs from 0 to 255, and the absolute difference accepts marks darker
                // than the ground as well as lighter ones. On a white row, at 255, a pixel counts
                // from 194 downwards.
                if (qAbs(seen.lightness() - ground.lightness()) > 60)
                    ++count;
            }
        }
        return count;
    };
    QImage rest;
    const int atRest = marked(&rest);
    QVERIFY2(atRest > 20, qPrintable(QString::number(atRest)));
    // The pointer itself, so that the window system tells of it as of the merchant's.
    const QPoint away = QCursor::pos();
    QCursor::setPos(button->mapToGlobal(button->rect().center()));
    // The enter event arrives through the window system some time after the pointer is moved, so
    // this is polled.
    QTRY_VERIFY(button->underMouse());
    QImage hover;
    int underMouse = 0;
    // Takes a new picture at every try. The look under the mouse must both stand out from the row
    // and differ from the one at rest.
    QTRY_VERIFY2((underMouse = marked(&hover)) > 20 && hover != rest,
                 qPrintable(QString::number(underMouse)));
    // The pointer belongs to the whole desktop; left here, it would hover over whatever window
    // opens next in this place.
    QCursor::setPos(away);
}

void LogonWindowTest::settingsButtonReachesTheProxyThatTheLoginUses()
{
    RecordingProxy proxy;
    // A failed check returns from the test at once, so the undoing sits in a guard. Otherwise
    // later logins would be sent to a proxy that no longer listens, both through the application
    // proxy and through the stored setting.
    const auto restore = qScopeGuard([] {
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        CommonMethod::setConfig(AppPaths::productDir() + QStringLiteral("/.toravi.lib"),
                                QStringLiteral("Net/proxy"),
                                QStringLiteral("0"));
        // Relevant when a check fails while the settings dialog is still open.
        if (QWidget *open
            = WindowManager::getInstance()->findWindowName(QStringLiteral("SystemProxySetWindow")))
            open->close();
    });
    Window window;
    auto *button = window.child<QPushButton>("settings_btn");
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QVERIFY(window.child<QWidget>("log_title_widget")->isAncestorOf(button));
    window.click("settings_btn");
    auto *menu = button->findChild<QMenu *>(QStringLiteral("settings_menu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QStringList entries;
    for (QAction *action : menu->actions())
        entries << action->text();
    // The order matters below, where the first entry is taken to be the proxy settings.
    QCOMPARE(entries, QStringList({"代理设置...", "检测网络"}));
    // Triggering an action from code does not close the popup as a mouse click on it would, so the
    // menu is hidden by hand afterwards.
    menu->actions().first()->trigger();
    menu->hide();

    QWidget *dialog = nullptr;
    // The lookup is repeated at every try, and visibility is asked once a window has been found.
    QTRY_VERIFY((dialog = WindowManager::getInstance()->findWindowName(
                     QStringLiteral("SystemProxySetWindow")))
                && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("代理设置"));
    // Index 1 is the HTTP choice, as the application proxy's type confirms after OK.
    dialog->findChild<QComboBox *>(QStringLiteral("proxystyleBox"))->setCurrentIndex(1);
    dialog->findChild<QLineEdit *>(QStringLiteral("addressEdit"))
        ->setText(QStringLiteral("127.0.0.1"));
    dialog->findChild<QLineEdit *>(QStringLiteral("portEdit"))
        ->setText(QString::number(proxy.port()));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
    // The dialog must also leave the window manager's list, since a new search by name has to come
    // back empty.
    QTRY_VERIFY(
        !WindowManager::getInstance()->findWindowName(QStringLiteral("SystemProxySetWindow")));
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::HttpProxy);
    QCOMPARE(QNetworkProxy::applicationProxy().port(), proxy.port());

    // The next login goes through it. Qt sends loopback addresses past any proxy, so this one
    // goes to the platform's own name, which only the proxy sees (and refuses).
    const QByteArray override = qgetenv("TORAVI_SERVER_OVERRIDE");
    qunsetenv("TORAVI_SERVER_OVERRIDE");
    // The fake's address is put back at every exit from the test. Without it the tests that follow
    // would no longer talk to the fake.
    const auto back = qScopeGuard([override] { qputenv("TORAVI_SERVER_OVERRIDE", override); });
    window.type(QStringLiteral("proxied"), QStringLiteral("pw"));
    window.pressReturn();
    const QString platform
        = QUrl(ServerHosts::productionOrigin(ServerHosts::MerchantPlatform)).host();
    // HTTPS through an HTTP proxy begins with a CONNECT line naming host and port. That line
    // proves that the login took this way, and the 502 reply ends it there.
    QTRY_VERIFY_WITH_TIMEOUT(
        proxy.requests.contains(QStringLiteral("CONNECT %1:443 HTTP/1.1").arg(platform)), 10000);
    window.click("cancel_log_btn");
}

void LogonWindowTest::keyringLockedOrAbsentIsSaidAtTheLogin()
{
    // An empty probe makes the store look at the real keyring again, on a failed check too.
    const auto restore = qScopeGuard([] { CredentialStore::setProbe({}); });
    // A remembered password whose login the locked keyring keeps to itself.
    writeSavedAccount(QStringLiteral("locked-shop"), 2, QString());
    // The state is dictated by the test, so neither a real keyring nor a locked one is needed on
    // the machine.
    CredentialStore::setProbe([] { return CredentialStore::State::Locked; });
    {
        // Each keyring state gets a window of its own, closed by the end of the block, so that
        // nothing shown for one state can pass for the answer to the next.
        Window window;
        // Picks the account from code; the notice is expected by the time the call returns.
        window.widget->setCurrentAccount(QStringLiteral("locked-shop"));
        QVERIFY(window.dialog()->isVisible());
        QCOMPARE(window.notice(), QStringLiteral("钥匙环已锁定，记住的登录未能读取"));
        QCOMPARE(window.dialogChild<QLabel>("label_5")->text(), QStringLiteral("提示"));
        QVERIFY(!window.child<QCheckBox>("rememberpassword_cbox")->isChecked());
        // A failure shown next in the same dialog has its own heading again.
        window.hint(HintRefused, QStringLiteral("密码错误"));
        QCOMPARE(window.dialogChild<QLabel>("label_5")->text(), QStringLiteral("登录失败！"));
        window.dialog()->hide();
    }
    // No keyring (none on this desktop, or stopped since): the remembered password is gone too.
    CredentialStore::setProbe([] { return CredentialStore::State::Absent; });
    {
        Window window;
        window.widget->setCurrentAccount(QStringLiteral("locked-shop"));
        QVERIFY(window.dialog()->isVisible());
        QCOMPARE(window.notice(), LoginTexts::noKeyring());
        QCOMPARE(window.dialogChild<QLabel>("label_5")->text(), LoginTexts::keyringHeading());
        QVERIFY(!window.child<QCheckBox>("rememberpassword_cbox")->isChecked());
        window.dialog()->hide();
    }
    // Asking to be remembered is answered at once, and not kept.
    Window window;
    // The check boxes lie on the options page, which is closed when the window opens, and a mouse
    // click needs them visible.
    window.click("pull_pb");
    for (const char *name : {"rememberpassword_cbox", "autologin_cbox"}) {
        auto *box = window.child<QCheckBox>(name);
        // Clicks eight pixels from the left edge, over the box itself. The default would be the
        // widget's centre, which in a wide check box can lie beyond the part that reacts.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QVERIFY(!box->isChecked());
        QVERIFY(window.dialog()->isVisible());
        QCOMPARE(window.notice(), LoginTexts::noKeyring());
        QCOMPARE(window.dialogChild<QLabel>("label_5")->text(), LoginTexts::keyringHeading());
        // Hidden again so that the visibility check for the next box proves a new notice and not
        // the old one.
        window.dialog()->hide();
    }
}

// The desktop's own keyring, open but without the login it was given (made anew, or emptied):
// the remembered password cannot work, and the merchant hears why before typing one.
void LogonWindowTest::keyringWithoutTheRememberedLoginIsSaidAtItsPick()
{
    // Unlike the test before it, this one writes to and deletes from the real keyring, so it
    // cannot do with a dictated state.
    if (!TestSupport::keyringAvailable())
        QSKIP("needs the desktop's keyring");
    CredentialStore::setProbe({});
    QCOMPARE(CredentialStore::state(), CredentialStore::State::Open);
    writeSavedAccount(QStringLiteral("emptied-shop"), 2, QStringLiteral("remembered-cookie"));
    // Takes away the keyring's part alone. The database row stays and still says that the password
    // is remembered, which is the contradiction the window has to notice.
    QVERIFY(CredentialStore::remove(QStringLiteral("ids_r_me/emptied-shop")));
    // Ends the shared database object used for writing, so that the window reads the saved login
    // through a new one.
    DatabaseAccesss::destroy();
    Window window;
    window.widget->setCurrentAccount(QStringLiteral("emptied-shop"));
    QVERIFY(window.dialog()->isVisible());
    QCOMPARE(window.notice(), QStringLiteral("钥匙环中没有找到记住的登录，请输入密码登录"));
    QCOMPARE(window.dialogChild<QLabel>("label_5")->text(), LoginTexts::keyringHeading());
    QVERIFY(!window.child<QCheckBox>("rememberpassword_cbox")->isChecked());
    // The marker must not be filled in here: with no login behind it, it would look like a usable
    // password.
    QVERIFY(window.child<QLineEdit>("pw_ldt")->text().isEmpty());
    window.dialog()->hide();
    // Said once in the window.
    window.widget->setCurrentAccount(QStringLiteral("emptied-shop"));
    QVERIFY(!window.dialog()->isVisible());
}

void LogonWindowTest::proxyPasswordTheKeyringCannotGiveIsNamedWhenTheProxyRefuses()
{
    // 407 with a Basic challenge asks the client for a name and password, whereas the default 502
    // reply gives no such reason. The window's notice has to tell the two apart.
    RecordingProxy proxy("HTTP/1.1 407 Proxy Authentication Required\r\n"
                         "Proxy-Authenticate: Basic realm=\"shop\"\r\nContent-Length: 0\r\n"
                         "Connection: close\r\n\r\n");
    const QString file = AppPaths::productDir() + QStringLiteral("/.toravi.lib");
    const auto restore = qScopeGuard([file] {
        CredentialStore::setProbe({});
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        CommonMethod::setConfig(file, QStringLiteral("Net/proxy"), QStringLiteral("0"));
    });
    // The proxy is configured through the stored settings, not through the dialog, and before the
    // window exists. A user name is stored but no password, which would have to come from the
    // keyring.
    CommonMethod::setConfig(file, QStringLiteral("Net/proxy"), QStringLiteral("1"));
    CommonMethod::setConfig(file, QStringLiteral("Net/serverip"), QStringLiteral("127.0.0.1"));
    CommonMethod::setConfig(file, QStringLiteral("Net/serverport"), QString::number(proxy.port()));
    CommonMethod::setConfig(file, QStringLiteral("Net/username"), QStringLiteral("shopuser"));
    // With no keyring present the proxy password cannot be read, and this is the cause the notice
    // below must name.
    CredentialStore::setProbe([] { return CredentialStore::State::Absent; });
    Window window;
    // Qt sends loopback addresses past any proxy: the login goes to the platform's own name.
    const QByteArray override = qgetenv("TORAVI_SERVER_OVERRIDE");
    qunsetenv("TORAVI_SERVER_OVERRIDE");
    const auto back = qScopeGuard([override] { qputenv("TORAVI_SERVER_OVERRIDE", override); });
    window.type(QStringLiteral("proxied"), QStringLiteral("pw"));
    window.pressReturn();
    // Visibility and text are polled together, so another notice that happened to appear first
    // would not end the wait.
    QTRY_VERIFY_WITH_TIMEOUT(
        window.dialog()->isVisible() && window.notice() == ProxyPasswordTexts::notRead(), 10000);
    // Shows that a request really reached the proxy, so the notice answers a refusal and was not
    // given in advance.
    QVERIFY(!proxy.requests.isEmpty());
    window.click("cancel_log_btn");
}

void LogonWindowTest::formStartsOnThePasswordPage()
{
    Window window;
    LogonWidget *widget = window.widget.get();
    QCOMPARE(widget->objectName(), QStringLiteral("LogonWidget"));
    QCOMPARE(widget->windowTitle(), QStringLiteral("Toravi助手-登录"));
    QCOMPARE(widget->size(), QSize(336, 426));
    QVERIFY(widget->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(widget->testAttribute(Qt::WA_TranslucentBackground));

    // The slots are bound by these names, so every one of them must exist with its class.
    const QList<QPair<const char *, const char *>> names = {
        {"bg_widget", "logBgFrame"},
        {"content_widget", "QWidget"},
        {"log_title_widget", "QWidget"},
        {"op_title_widget", "mac_FunctionBtn"},
        {"qr_log_btn", "QPushButton"},
        {"log_stacked_widget", "QStackedWidget"},
        {"pw_log_page", "QWidget"},
        {"acc_manage_widget", "mac_logonIconWidget"},
        {"input_windget", "QWidget"},
        {"acc_ldt", "QLineEdit"},
        {"pw_ldt", "QLineEdit"},
        {"enter_btn", "QPushButton"},
        {"pull_pb", "QPushButton"},
        {"hint_stacked_widget", "QStackedWidget"},
        {"rememberpassword_cbox", "QCheckBox"},
        {"autologin_cbox", "QCheckBox"},
        {"label_register", "QLabel"},
        {"get_pw_lbl", "QLabel"},
        {"qr_log_page", "QWidget"},
        {"qr_stacked_widget", "QStackedWidget"},
        {"paint_qr_lbl", "QLabel"},
        {"qx_assistant_lbl", "CopyLinkLabel"},
        {"paint_qr_region_lbl", "QLabel"},
        {"refresh_qr_btn", "QPushButton"},
        {"qr_hint_frame", "QFrame"},
        {"refresh_qrcode_btn", "QPushButton"},
        {"pw_log_btn", "QPushButton"},
        {"download_btn", "QPushButton"},
        {"logging_page", "QWidget"},
        {"acc_header_widget", "AnimationIcon"},
        {"logging_hint_label", "QLabel"},
        {"cancel_log_btn", "QPushButton"},
    };
    for (const auto &name : names) {
        // Searched as a plain QObject, so that a widget of the wrong class is still found and the
        // next check can name the class it has.
        QObject *object = widget->findChild<QObject *>(QLatin1String(name.first));
        QVERIFY2(object, name.first);
        // Compares the exact class name. findChild with a type would also accept a subclass.
        QCOMPARE(QByteArray(object->metaObject()->className()), QByteArray(name.second));
    }

    QCOMPARE(window.pageName(), QStringLiteral("pw_log_page"));
    QVERIFY(window.child<QPushButton>("qr_log_btn")->isVisible());
    QCOMPARE(window.child<QStackedWidget>("hint_stacked_widget")->currentWidget()->objectName(),
             QStringLiteral("empty_page"));
    // A checkbox on the options page is hidden as long as the empty page is the current one.
    QVERIFY(!window.child<QCheckBox>("rememberpassword_cbox")->isVisible());
    QCOMPARE(window.child<QLineEdit>("pw_ldt")->echoMode(), QLineEdit::Password);
    QCOMPARE(window.child<QPushButton>("enter_btn")->shortcut(), QKeySequence(Qt::Key_Return));
    QCOMPARE(window.child<QLineEdit>("acc_ldt")->placeholderText(), QStringLiteral("输入用户账号"));
    // Only the close button is left in the title strip.
    auto *strip = window.child<mac_FunctionBtn>("op_title_widget");
    QVERIFY(strip->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_close"))->isVisible());
    QVERIFY(!strip->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_min"))->isVisible());
    QVERIFY(!strip->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_zoom"))->isVisible());
    // The product link points at the platform's web root, with its own text.
    auto *product = window.child<QLabel>("qx_assistant_lbl");
    QVERIFY(product->text().contains(QStringLiteral("https://mer.toravi.example/")));
    QVERIFY(product->text().contains(QStringLiteral(">Toravi助手</a>")));
    // Opened by the program itself, not by the label.
    QVERIFY(!product->openExternalLinks());
    // The background is painted: the panel is white.
    const QImage shot = widget->grab().toImage();
    // The point lies at half the window's width of 336 and well inside its height of 426, away
    // from the edges.
    QCOMPARE(shot.pixelColor(168, 300).rgb(), QColor(Qt::white).rgb());
    // The spy has been watching since before the window was shown, so opening it must not send
    // anything by itself.
    QVERIFY(window.requests->isEmpty());
}

void LogonWindowTest::missingFieldShowsHintAndSendsNothing_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("hint");
    QTest::newRow("no account") << QString() << QStringLiteral("secret")
                                << QStringLiteral("请输入用户名!");
    QTest::newRow("no password") << QStringLiteral("demo") << QString()
                                 << QStringLiteral("请输入密码!");
}

void LogonWindowTest::missingFieldShowsHintAndSendsNothing()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(QString, hint);
    Window window;
    window.type(account, password);
    window.pressReturn();
    QVERIFY(window.requests->isEmpty());
    QVERIFY(window.dialog()->isVisible());
    QCOMPARE(window.dialogPage(), QStringLiteral("page_3"));
    QCOMPARE(window.notice(), hint);
    // The login button stays usable, so the missing field can be filled in and the login tried
    // again.
    QVERIFY(window.child<QPushButton>("enter_btn")->isEnabled());
    QCOMPARE(window.pageName(), QStringLiteral("pw_log_page"));
}

void LogonWindowTest::returnSendsThePasswordLogin_data()
{
    QTest::addColumn<bool>("remember");
    QTest::addColumn<bool>("autoLogin");
    QTest::addColumn<QString>("mode");
    // The mode sent is 0 for nothing saved, 1 for a remembered password and 2 for automatic login.
    // Automatic login decides by itself: it gives 2 whether or not remembering is ticked.
    QTest::newRow("nothing saved") << false << false << QStringLiteral("0");
    QTest::newRow("remember the password") << true << false << QStringLiteral("1");
    QTest::newRow("automatic login") << true << true << QStringLiteral("2");
    QTest::newRow("automatic login alone") << false << true << QStringLiteral("2");
}

void LogonWindowTest::returnSendsThePasswordLogin()
{
    QFETCH(bool, remember);
    QFETCH(bool, autoLogin);
    QFETCH(QString, mode);
    Window window;
    // Set from code, because the options page with both boxes is closed in a new window.
    window.child<QCheckBox>("rememberpassword_cbox")->setChecked(remember);
    window.child<QCheckBox>("autologin_cbox")->setChecked(autoLogin);
    // The blanks around both values test the trimming: " nobody " must arrive as "nobody" and "
    // typed-pw " as "typed-pw".
    window.type(QStringLiteral(" nobody "), QStringLiteral(" typed-pw "));
    QVERIFY(window.pressReturnKey());

    QCOMPARE(window.requests->size(), 1);
    // Request 1 is the password login. Its list starts with account and password, the third place
    // holds a captcha code, empty here, and the fourth the mode from the data row.
    QCOMPARE(window.lastRequest().at(0).toInt(), 1);
    QCOMPARE(window.lastRequest().at(1).toStringList(),
             QStringList({QStringLiteral("nobody"),
                          QStringLiteral("typed-pw"),
                          QString(),
                          mode,
                          QStringLiteral("0")}));
    QCOMPARE(window.pageName(), QStringLiteral("logging_page"));
    QVERIFY(!window.child<QPushButton>("enter_btn")->isEnabled());
    QVERIFY(!window.child<QPushButton>("qr_log_btn")->isVisible());

    // The logging text runs through its three forms, one every 500 ms.
    QTimer *timer = window.widget->loggingTimer();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 500);
    auto *label = window.child<QLabel>("logging_hint_label");
    QStringList seen;
    // Four ticks for three forms: the fourth shows that the text starts over with a single dot.
    for (int i = 0; i < 4; ++i) {
        QMetaObject::invokeMethod(timer, "timeout");
        seen << label->text();
    }
    // Every window starts its own count (each row has a fresh one).
    QCOMPARE(seen,
             QStringList({QStringLiteral("正在登录."),
                          QStringLiteral("正在登录.."),
                          QStringLiteral("正在登录..."),
                          QStringLiteral("正在登录.")}));
    // The login went out while the key was on its way; its refusal comes back to this window.
    QTRY_VERIFY_WITH_TIMEOUT(window.dialog()->isVisible(), 15000);
}

void LogonWindowTest::demoAccountLogsInAndEndsWithOne()
{
    FakeMarket &fake = LoginRoad::market();
    Window window;
    // The fake has to decrypt the password, so the login waits for the key it is encrypted with.
    QVERIFY(window.waitForKey());
    const int code = window.exec([&] {
        window.type(fake.demoAccount(), fake.demoPassword());
        window.pressReturn();
    });
    // 1 stands for a completed login, while a window that was closed gives 0.
    QCOMPARE(code, 1);
    // The fake decrypted what the window's processor sent.
    QCOMPARE(CommonData::getInstance()->getUserInfo().userName, fake.demoAccount());
    QVERIFY(!window.dialog()->isVisible());
}

void LogonWindowTest::wrongPasswordShowsTheServersHint()
{
    FakeMarket &fake = LoginRoad::market();
    Window window;
    QVERIFY(window.waitForKey());
    window.type(fake.demoAccount(), QStringLiteral("not-the-password"));
    window.pressReturn();
    // Checked without waiting: the window turns to this page by itself, before the server's answer
    // is handled.
    QCOMPARE(window.pageName(), QStringLiteral("logging_page"));
    QTRY_VERIFY(window.dialog()->isVisible());
    QCOMPARE(window.dialogPage(), QStringLiteral("page_3"));
    QCOMPARE(window.notice(), QStringLiteral("用户名或密码错误"));
    QCOMPARE(window.pageName(), QStringLiteral("pw_log_page"));
    QVERIFY(window.child<QPushButton>("enter_btn")->isEnabled());
    // A refused password raises the count that later blocks the QR login.
    QCOMPARE(window.widget->errorCount(), 1);
}

void LogonWindowTest::qrPageShowsTheFakesPictureAndLogsIn()
{
    FakeMarket &fake = LoginRoad::market();
    Window window;
    window.click("qr_log_btn");
    QCOMPARE(window.lastRequest().at(0).toInt(), 5);
    // The page is polled because the click just sends request 5, and the window turns to the QR
    // page when the answer has come.
    QTRY_COMPARE(window.pageName(), QStringLiteral("qr_log_page"));
    QCOMPARE(window.qrPageName(), QStringLiteral("qr_waiting_scanned_page"));
    // The fake's code is drawn black on white into the label.
    auto *label = window.child<QLabel>("paint_qr_lbl");
    QVERIFY(!label->pixmap().isNull());
    // The label is taken as drawn on the screen, which also catches a picture that was set but is
    // not painted.
    const QImage shown = label->grab().toImage();
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += QColor(shown.pixel(x, y)).lightness() < 64 ? 1 : 0;
    // A blank label has hardly any dark pixels, whereas a drawn code must make more than a tenth
    // of the area dark. Dark here means a lightness below 64 of 255.
    QVERIFY2(dark > shown.width() * shown.height() / 10, qPrintable(QString::number(dark)));
    QVERIFY(!window.child<QLabel>("paint_qr_region_lbl")->pixmap().isNull());

    // From now on the fake's status answer leads to a login as the demo account. The next status
    // query is then fired by hand, so the test need not wait for the timer.
    fake.login().setQrState(2, fake.demoAccount());
    const int code = window.exec(
        [&] { QMetaObject::invokeMethod(window.widget->processor()->qrStatusTimer(), "timeout"); });
    QCOMPARE(code, 1);
    QCOMPARE(CommonData::getInstance()->getUserInfo().userName, fake.demoAccount());
}

void LogonWindowTest::hintsMoveThePages_data()
{
    // How a row is read: fromLogging starts a login before the hint arrives, an empty qrPage means
    // the QR part must stay as it was, and an empty dialogPage means that no prompt may be open.
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("fromLogging");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("qrPage");
    QTest::addColumn<QString>("dialogPage");
    QTest::addColumn<QString>("dialogLabel");

    const QByteArray none;
    // Fitted into 100 by 32, an 80 by 30 picture is limited by its height: 80 * 32 / 30 gives 85,
    // so the expected size is 85 by 32.
    const QByteArray image = pngBytes(QSize(80, 30), Qt::blue);
    const QString same; // the page does not change
    QTest::newRow("0 refused") << int(HintRefused) << none << true << "pw_log_page" << same
                               << "page_3"
                               << "label_7";
    QTest::newRow("2 logged in elsewhere")
        << int(HintNotice) << none << true << "pw_log_page" << same << "page_3"
        << "label_7";
    QTest::newRow("5 captcha rejected")
        << int(HintCaptchaWrong) << none << true << "pw_log_page" << same << "page_3"
        << "label_7";
    QTest::newRow("4 captcha image")
        << int(HintNeedCaptcha) << image << true << "pw_log_page" << same << "page"
        << "label_2";
    // Without picture bytes there is nothing to prompt with. The window leaves the logging page
    // all the same, but opens no dialog.
    QTest::newRow("4 no image yet")
        << int(HintNeedCaptcha) << none << true << "pw_log_page" << same << QString() << QString();
    QTest::newRow("6 sms mismatch")
        << int(HintSmsCodeWrong) << none << false << "pw_log_page" << same << "page_2"
        << "label_4";
    QTest::newRow("7 sms needed") << int(HintNeedSmsCode) << none << true << "pw_log_page" << same
                                  << "page_2"
                                  << "label_4";
    QTest::newRow("8 not settled")
        << int(HintNotSettled) << none << true << "pw_log_page" << same << "page_3"
        << "label_7";
    QTest::newRow("20 refused type")
        << int(HintUnsupportedUser) << none << true << "pw_log_page" << same << "page_3"
        << "label_7";
    // The QR part changes although the password page is in front, since the two stacks are
    // independent and this row never opened the QR page.
    QTest::newRow("11 scanned") << int(HintQrScanned) << none << false << "pw_log_page"
                                << "qr_waiting_authorized_page" << QString() << QString();
    QTest::newRow("12 confirmed") << int(HintQrConfirmed) << none << false << "logging_page" << same
                                  << QString() << QString();
    QTest::newRow("16 accepted") << int(HintCredentialsAccepted) << none << false << "logging_page"
                                 << same << QString() << QString();
    // An expired code changes the QR part silently, while code 14 in the next row makes the same
    // change and adds a notice.
    QTest::newRow("13 expired") << int(HintQrExpired) << none << false << "pw_log_page"
                                << "qr_waiting_refreshed_page" << QString() << QString();
    QTest::newRow("14 refresh") << int(HintQrRefresh) << none << false << "pw_log_page"
                                << "qr_waiting_refreshed_page"
                                << "page_3"
                                << "label_7";
    // Of the rows that reach the refresh page, this one also brings the QR page to the front.
    QTest::newRow("15 qr failed") << int(HintQrFailed) << none << false << "qr_log_page"
                                  << "qr_waiting_refreshed_page"
                                  << "page_3"
                                  << "label_7";
    QTest::newRow("23 network") << int(HintNetworkHiccup) << none << true << "pw_log_page" << same
                                << "page_3"
                                << "label_7";
    QTest::newRow("3 time-out") << int(HintNetworkBusy) << none << true << "pw_log_page" << same
                                << "page_3"
                                << "label_7";
    QTest::newRow("24 keyring") << int(HintKeyring) << none << false << "pw_log_page" << same
                                << "page_3"
                                << "label_7";
    // This hint must leave a running login alone, so the logging page stays.
    QTest::newRow("9 nothing") << int(HintNone) << none << true << "logging_page" << same
                               << QString() << QString();
}

void LogonWindowTest::hintsMoveThePages()
{
    QFETCH(int, code);
    QFETCH(QByteArray, data);
    QFETCH(bool, fromLogging);
    QFETCH(QString, page);
    QFETCH(QString, qrPage);
    QFETCH(QString, dialogPage);
    QFETCH(QString, dialogLabel);
    Window window;
    if (fromLogging) {
        // A login from the password page, so the return page is that page.
        window.type(QStringLiteral("nobody"), QStringLiteral("pw"));
        window.pressReturn();
        QCOMPARE(window.pageName(), QStringLiteral("logging_page"));
    }
    // Remembered before the hint, because a row with an empty qrPage expects this very page
    // afterwards.
    const QString qrBefore = window.qrPageName();
    // The text contains the code, for example 提示13, so it cannot be mistaken for a text left from
    // elsewhere.
    const QString text = QStringLiteral("提示%1").arg(code);
    window.hint(code, text, data);

    QCOMPARE(window.pageName(), page);
    QCOMPARE(window.qrPageName(), qrPage.isEmpty() ? qrBefore : qrPage);
    if (dialogPage.isEmpty()) {
        QVERIFY(!window.dialog()->isVisible());
        return;
    }
    QVERIFY(window.dialog()->isVisible());
    QCOMPARE(window.dialogPage(), dialogPage);
    QVERIFY(window.child<QPushButton>("enter_btn")->isEnabled());
    // 4 is HintNeedCaptcha. The captcha page shows its own fixed prompt and not the text of the
    // hint, so it is checked separately.
    if (code == 4) {
        QCOMPARE(window.dialogChild<QLabel>("label_2")->text(), QStringLiteral("请输入图片验证码"));
        // Fitted into 100 x 32 with its aspect ratio kept.
        QCOMPARE(window.dialogChild<QLabel>("label_3")->pixmap().size(), QSize(85, 32));
        return;
    }
    QCOMPARE(window.dialogChild<QLabel>(qPrintable(dialogLabel))->text(), text);
    // A word about the keyring comes before any login: it is no failure.
    if (dialogPage == QLatin1String("page_3"))
        QCOMPARE(window.dialogChild<QLabel>("label_5")->text(),
                 code == HintKeyring ? LoginTexts::keyringHeading() : QStringLiteral("登录失败！"));
}

void LogonWindowTest::qrLoginIsBlockedFromFiveErrorsOn_data()
{
    QTest::addColumn<int>("errors");
    QTest::addColumn<bool>("blocked");
    QTest::newRow("four") << 4 << false;
    QTest::newRow("five") << 5 << true;
    QTest::newRow("six") << 6 << true;
    QTest::newRow("nine") << 9 << true;
}

void LogonWindowTest::qrLoginIsBlockedFromFiveErrorsOn()
{
    QFETCH(int, errors);
    QFETCH(bool, blocked);
    Window window;
    // Each refusal adds one error. The rows with 4 and 5 stand on both sides of the limit, and 6
    // and 9 show that the block does not lift with further errors.
    for (int i = 0; i < errors; ++i)
        window.hint(HintRefused, QStringLiteral("用户名或密码错误"));
    QCOMPARE(window.widget->errorCount(), errors);
    window.dialog()->hide();

    // Three buttons start a QR login, and all of them must respect the block. Their signal is
    // called through the meta object because a mouse click would need the button to be visible.
    for (const char *button : {"qr_log_btn", "refresh_qr_btn", "refresh_qrcode_btn"}) {
        // Cleared for every button, so that each one's own request is counted.
        window.requests->clear();
        QMetaObject::invokeMethod(window.child<QPushButton>(button), "clicked");
        if (blocked) {
            QVERIFY2(window.requests->isEmpty(), button);
            QVERIFY(window.dialog()->isVisible());
            QCOMPARE(window.notice(), QStringLiteral("请一分钟后登陆!"));
        } else {
            QCOMPARE(window.requests->size(), 1);
            QCOMPARE(window.lastRequest().at(0).toInt(), 5);
            QCOMPARE(window.lastRequest().at(1).toStringList(), fourEmpty());
        }
    }
}

void LogonWindowTest::qrBlockEndsAfterAMinute()
{
    Window window;
    QTimer *block = window.widget->qrBlockTimer();
    auto *qrButton = window.child<QPushButton>("qr_log_btn");
    // The second round shows that the count starts from zero after the block; an old count would
    // block at the first new error and fail the timer check in the loop.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 5; ++i) {
            // Checked ahead of each of the five errors, so four of them must not start the timer
            // and the fifth is the one that does.
            QVERIFY(!block->isActive());
            window.hint(HintRefused, QStringLiteral("用户名或密码错误"));
        }
        window.dialog()->hide();
        window.requests->clear();
        QMetaObject::invokeMethod(qrButton, "clicked");
        QVERIFY(window.requests->isEmpty());
        QCOMPARE(window.notice(), QStringLiteral("请一分钟后登陆!"));

        // A further error meanwhile keeps the block; the minute runs from the fifth.
        window.hint(HintRefused, QStringLiteral("用户名或密码错误"));
        QVERIFY(block->isActive());
        QVERIFY(block->isSingleShot());
        QCOMPARE(block->interval(), 60000);
        // Restarts the same single-shot timer with no delay, so the minute ends at the next turn
        // of the event loop and the window's own slot does the rest.
        block->start(0);
        QTRY_VERIFY(!block->isActive());
        window.dialog()->hide();
        QMetaObject::invokeMethod(qrButton, "clicked");
        // The list was cleared before the blocked click, so the one request counted here comes
        // from the click after the block.
        QCOMPARE(window.requests->size(), 1);
        QCOMPARE(window.lastRequest().at(0).toInt(), 5);
        // Five new errors block it again.
    }
}

void LogonWindowTest::cancelledLoginDoesNotOpenTheWorkbench()
{
    Window window;
    window.type(QStringLiteral("nobody"), QStringLiteral("pw"));
    window.pressReturn();
    QCOMPARE(window.pageName(), QStringLiteral("logging_page"));
    window.click("cancel_log_btn");
    QCOMPARE(window.pageName(), QStringLiteral("pw_log_page"));
    QVERIFY(window.child<QPushButton>("enter_btn")->isEnabled());

    // What the cancelled login still reports neither shows the logging page nor ends the window.
    int code = window.exec([&] {
        window.hint(HintCredentialsAccepted);
        // A failing QCOMPARE returns from this lambda and not from the test. The timers below
        // would then not be started, and the bound in exec() would close the window.
        QCOMPARE(window.pageName(), QStringLiteral("pw_log_page"));
        // In a login that was not cancelled this hint ends the window with 1.
        window.hint(HintLoginComplete);
        QTimer::singleShot(50, window.widget.get(), [&] { window.click("pw_log_btn"); });
        // The close comes later than the completion hint, and exec() keeps the first answer. A
        // completion that was obeyed would therefore give 1 and not the expected 0.
        QTimer::singleShot(100, window.widget.get(), [&] { window.widget->close(); });
    });
    QCOMPARE(code, 0);

    // A new login after the cancel ends the window as usual.
    Window second;
    second.type(QStringLiteral("nobody"), QStringLiteral("pw"));
    second.pressReturn();
    second.click("cancel_log_btn");
    code = second.exec([&] {
        // The mark left by the cancel must be gone once a new login starts, or both hints below
        // would be ignored like those of the first window.
        second.pressReturn();
        second.hint(HintCredentialsAccepted);
        QCOMPARE(second.pageName(), QStringLiteral("logging_page"));
        second.hint(HintLoginComplete);
    });
    QCOMPARE(code, 1);
}

void LogonWindowTest::captchaCodeGoesIntoTheNextLogin()
{
    Window window;
    window.type(QStringLiteral("nobody"), QStringLiteral("pw"));
    window.hint(
        HintNeedCaptcha, QStringLiteral("请输入验证码"), pngBytes(QSize(100, 32), Qt::darkGreen));
    QCOMPARE(window.dialogPage(), QStringLiteral("page"));

    // A click on the picture asks for a new one.
    QTest::mouseClick(window.dialogChild<QLabel>("label_3"), Qt::LeftButton);
    // Request 2 asks for another captcha picture and carries no input.
    QCOMPARE(window.lastRequest().at(0).toInt(), 2);
    QCOMPARE(window.lastRequest().at(1).toStringList(), fourEmpty());

    QTest::keyClicks(window.dialogChild<QLineEdit>("lineEdit"), QStringLiteral("4821"));
    QTest::mouseClick(window.dialogChild<QPushButton>("pushButton_2"), Qt::LeftButton);
    // Confirming the captcha starts the login by itself, with the account and password still in
    // the fields and the code in the third place.
    QCOMPARE(window.lastRequest().at(0).toInt(), 1);
    QCOMPARE(window.lastRequest().at(1).toStringList().value(2), QStringLiteral("4821"));

    // The code goes with one login only.
    window.hint(HintCaptchaWrong, QStringLiteral("验证码错误"));
    window.dialog()->hide();
    window.pressReturn();
    // value(2) gives an empty string for a missing entry too, so a shorter list would fail
    // elsewhere and not crash here.
    QCOMPARE(window.lastRequest().at(1).toStringList().value(2), QString());
}

void LogonWindowTest::noticeShownWhileCaptchaIsConfirmedStaysVisible()
{
    Window window;
    // The account field is empty, so the login the captcha starts fails at once with a notice.
    window.hint(
        HintNeedCaptcha, QStringLiteral("请输入验证码"), pngBytes(QSize(100, 32), Qt::darkGreen));
    QTest::keyClicks(window.dialogChild<QLineEdit>("lineEdit"), QStringLiteral("4821"));
    window.requests->clear();
    QTest::mouseClick(window.dialogChild<QPushButton>("pushButton_2"), Qt::LeftButton);
    QVERIFY(window.requests->isEmpty());
    // Holds because the dialog closes before it reports the code. The notice is raised while the
    // click is still being handled, and a later close would take it away.
    QVERIFY(window.dialog()->isVisible());
    QCOMPARE(window.dialogPage(), QStringLiteral("page_3"));
    QCOMPARE(window.notice(), QStringLiteral("请输入用户名!"));
}

void LogonWindowTest::pendingSmsCodeIsSentWithEmptyFields()
{
    Window window;
    window.hint(HintNeedSmsCode, QStringLiteral("请用密保手机138****5678获取短信验证码"));
    QCOMPARE(window.dialogPage(), QStringLiteral("page_2"));
    QTest::mouseClick(window.dialogChild<QPushButton>("pushButton"), Qt::LeftButton);
    // Request 3 asks the server to send the SMS code.
    QCOMPARE(window.lastRequest().at(0).toInt(), 3);
    QCOMPARE(window.lastRequest().at(1).toStringList(), fourEmpty());

    QTest::keyClicks(window.dialogChild<QLineEdit>("lineEdit_2"), QStringLiteral("447937"));
    QTest::mouseClick(window.dialogChild<QPushButton>("pushButton_4"), Qt::LeftButton);
    QCOMPARE(window.lastRequest().at(0).toInt(), 4);
    // Request 4 carries the code alone, in a list of one, and goes out although account and
    // password are empty.
    QCOMPARE(window.lastRequest().at(1).toStringList(), QStringList({QStringLiteral("447937")}));
    QCOMPARE(window.pageName(), QStringLiteral("logging_page"));

    // The code is spent: the next Return checks the fields again.
    window.requests->clear();
    // This hint makes the window try the login again without a key press. With the code used up,
    // the empty account field stops it before a request is sent.
    window.hint(HintLoginAgain, QStringLiteral("请重新输入用户名和密码"));
    QVERIFY(window.requests->isEmpty());
    QCOMPARE(window.notice(), QStringLiteral("请输入用户名!"));
}

void LogonWindowTest::savedAccountsFillTheStripAndTheFields_data()
{
    QTest::addColumn<bool>("autoLogin");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("mode");
    // With automatic login the remembered login cookie logs in: no password goes out.
    QTest::newRow("automatic login") << true << QString() << QStringLiteral("2");
    QTest::newRow("remembered password")
        << false << LogDataProc::passwordMarker << QStringLiteral("1");
}

void LogonWindowTest::savedAccountsFillTheStripAndTheFields()
{
    if (!TestSupport::keyringAvailable())
        QSKIP("the remembered login cookies need the credential store");
    QFETCH(bool, autoLogin);
    QFETCH(QString, password);
    QFETCH(QString, mode);
    // Seven saved logins, the newest last; the newest logs in automatically.
    for (int i = 0; i < 7; ++i) {
        // shop0 is written as ten minutes old and shop6 as four, so the numbering runs from oldest
        // to newest. An autolog of 1 saves an automatic login, 2 a remembered password.
        writeSavedAccount(QStringLiteral("shop%1").arg(i),
                          i == 6 ? 1 : 2,
                          QStringLiteral("cookie%1").arg(i),
                          10 - i);
    }
    Window window;
    const QVector<account_data> strip = LogAccountInfoInstance::getInstance()->getAccountInfo();
    // Seven accounts are saved and the strip takes the five newest, shop6 down to shop2.
    QCOMPARE(strip.size(), 5);
    QCOMPARE(strip.first().account, QStringLiteral("shop6"));
    QCOMPARE(strip.last().account, QStringLiteral("shop2"));
    // At start only the name is taken; the password follows when the processor names it.
    QCOMPARE(window.child<QLineEdit>("acc_ldt")->text(), QStringLiteral("shop6"));
    QVERIFY(window.child<QLineEdit>("pw_ldt")->text().isEmpty());
    QVERIFY(!window.child<QCheckBox>("rememberpassword_cbox")->isChecked());

    // Even an account beyond the strip's five has its saved password.
    window.widget->setCurrentAccount(QStringLiteral("shop0"));
    QCOMPARE(window.child<QLineEdit>("acc_ldt")->text(), QStringLiteral("shop0"));
    QCOMPARE(window.child<QLineEdit>("pw_ldt")->text(), LogDataProc::passwordMarker);
    QVERIFY(window.child<QCheckBox>("rememberpassword_cbox")->isChecked());
    QVERIFY(!window.child<QCheckBox>("autologin_cbox")->isChecked());

    window.widget->setCurrentAccount(QStringLiteral("shop6"));
    QVERIFY(window.child<QCheckBox>("autologin_cbox")->isChecked());
    // The saved row ticks automatic login for shop6, and the data row keeps or removes the tick.
    // Removing it leaves the password remembered, which is why that row expects mode 1.
    window.child<QCheckBox>("autologin_cbox")->setChecked(autoLogin);
    window.pressReturn();
    QCOMPARE(
        window.lastRequest().at(1).toStringList(),
        QStringList({QStringLiteral("shop6"), password, QString(), mode, QStringLiteral("0")}));

    // The add-account avatar empties the fields.
    LogAccountInfoInstance::getInstance()->sendSignal(0, QString());
    QVERIFY(window.child<QLineEdit>("acc_ldt")->text().isEmpty());
    QVERIFY(window.child<QLineEdit>("pw_ldt")->text().isEmpty());
    // An unknown name changes nothing.
    window.type(QStringLiteral("typed"), QStringLiteral("pw"));
    // The typed text has to survive, so a name without a saved row may not clear the fields.
    window.widget->setCurrentAccount(QStringLiteral("unknown"));
    QCOMPARE(window.child<QLineEdit>("acc_ldt")->text(), QStringLiteral("typed"));
}

void LogonWindowTest::removedAvatarDeletesTheSavedLogin()
{
    writeSavedAccount(QStringLiteral("shopgone"), 2, QString());
    Window window;
    // Makes sure that the row exists, since its absence at the end would otherwise prove nothing.
    QVERIFY(!loginRow(QStringLiteral("shopgone")).isEmpty());
    // 2 is the removal of an account, here sent as the avatar strip would send it.
    LogAccountInfoInstance::getInstance()->sendSignal(2, QStringLiteral("shopgone"));
    // The removal is also passed on as request 8, with the account's name.
    QCOMPARE(window.lastRequest().at(0).toInt(), 8);
    QCOMPARE(window.lastRequest().at(1).toStringList(),
             QStringList({QStringLiteral("shopgone"), QStringLiteral("false")}));
    QVERIFY(loginRow(QStringLiteral("shopgone")).isEmpty());
}

void LogonWindowTest::pullButtonOpensAndClosesTheOptions()
{
    // Each window keeps its own state: the second one also opens on its first click.
    for (int round = 0; round < 2; ++round) {
        pullButtonRound();
        // A failed check in the helper returns from the helper alone. Without this question the
        // loop would go on with the next round.
        if (QTest::currentTestFailed())
            return;
    }
}

void LogonWindowTest::pullButtonRound()
{
    Window window;
    auto *options = window.child<QStackedWidget>("hint_stacked_widget");
    auto *pull = window.child<QPushButton>("pull_pb");
    // Loads the expected icon in the same way and at the same size as the button's, so that the
    // two images can be compared pixel by pixel.
    const auto iconOf = [](const QString &name) {
        return QIcon(QStringLiteral(":/Resource/NewLogon/") + name).pixmap(16, 16).toImage();
    };
    window.click("pull_pb");
    QCOMPARE(options->currentWidget()->objectName(), QStringLiteral("op_page"));
    QVERIFY(window.child<QCheckBox>("rememberpassword_cbox")->isVisible());
    QCOMPARE(pull->icon().pixmap(16, 16).toImage(), iconOf(QStringLiteral("pull_up_gray.png")));
    window.click("pull_pb");
    QCOMPARE(options->currentWidget()->objectName(), QStringLiteral("empty_page"));
    QCOMPARE(pull->icon().pixmap(16, 16).toImage(), iconOf(QStringLiteral("pull_down_gray.png")));
}

void LogonWindowTest::typedAccountNamesSwitchNoCheckOn()
{
    if (!TestSupport::keyringAvailable())
        QSKIP("the remembered login cookies need the credential store");
    writeSavedAccount(QStringLiteral("shop_saved"), 2, QStringLiteral("saved-cookie"));
    Window window;
    // Any name may be typed, "account" too; looking it up adds nothing.
    window.type(QStringLiteral("account"), QStringLiteral("pw-1"));
    window.pressReturn();
    QCOMPARE(window.requests->size(), 1);
    // The refusal brings back the password page with its login button, which the second login
    // needs.
    window.hint(HintRefused, QStringLiteral("用户名或密码错误"));
    window.hint(HintEnableLogin);

    // A new password for a saved account is sent as typed.
    window.type(QStringLiteral("shop_saved"), QStringLiteral("new-pw"));
    window.pressReturn();
    QCOMPARE(window.requests->size(), 2);
    // Compares account and password alone. The typed password must go out, not the marker of the
    // saved login.
    QCOMPARE(window.lastRequest().at(1).toStringList().mid(0, 2),
             QStringList({QStringLiteral("shop_saved"), QStringLiteral("new-pw")}));
}

void LogonWindowTest::linksOpenTheirPages()
{
    UrlRecorder recorder;
    // Both schemes are caught, so that an address with either of them is recorded and no browser
    // opens during the test.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
    Window window;
    // Called from code, since the button may lie on a page that is not in front.
    window.child<QPushButton>("download_btn")->click();
    const auto linkOf = [](QLabel *label) {
        const QString text = label->text();
        // The 6 is the length of href=" and moves the start to the address itself, which ends
        // before the next quote. In href="abc" that gives abc. The label has to contain such a
        // link.
        const int start = text.indexOf(QStringLiteral("href=\"")) + 6;
        return text.mid(start, text.indexOf(QLatin1Char('"'), start) - start);
    };
    for (const char *name : {"label_register", "get_pw_lbl"}) {
        auto *label = window.child<QLabel>(name);
        // Emits what QLabel sends when its link is clicked, with the address found in its own
        // text.
        emit label->linkActivated(linkOf(label));
    }
    // The handlers are removed before the comparison, because a failed comparison returns at once
    // and the recorder they point to is a local object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(
        recorder.urls,
        QList<QUrl>(
            {QUrl(QStringLiteral("https://mer.toravi.example/zorpweb/download.htm")),
             QUrl(QStringLiteral("https://passport.toravi.example/sel/member/toRegister.htm")),
             QUrl(QStringLiteral("https://passport.toravi.example/duva/pwdOpt/toForward.htm"))}));
}

// The QR page's product link reads whole, and a click goes through the program's own hand-off
// (the desktop's mask for the browser) and its usage record, not through the label alone.
void LogonWindowTest::qrLinkShowsWholeAndOpensThroughTheProgram()
{
    Window window;
    window.click("qr_log_btn");
    QTRY_COMPARE(window.pageName(), QStringLiteral("qr_log_page"));
    auto *row = window.child<QWidget>("frame_qr_hint");
    auto *link = window.child<QLabel>("qx_assistant_lbl");
    QVERIFY(link->isVisible());
    QLabel *before = window.child<QLabel>("use_lbl");
    QLabel *after = window.child<QLabel>("scan_qr_hint_lbl");
    for (QLabel *label : {before, link, after}) {
        // A label narrower than its size hint would cut off its text.
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        QVERIFY(row->rect().contains(label->geometry()));
    }
    // QRect::right() is the last pixel inside, so a strictly smaller value means that the
    // neighbours do not overlap.
    QVERIFY(before->geometry().right() < link->x());
    QVERIFY(link->geometry().right() < after->x());
    QVERIFY(row->parentWidget()->rect().contains(row->geometry()));

    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    const auto unset
        = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });
    // Records a different event first. The last event checked at the end must then come from the
    // click and cannot be an older one.
    DataCollection::getInstance()->collectData(QStringLiteral("GZ01010008"), QByteArray());
    // Aims at half the width of the text, not of the label: the label may be wider than its link,
    // and a click beside the link opens nothing.
    QTest::mouseClick(
        link, Qt::LeftButton, {}, QPoint(link->sizeHint().width() / 2, link->height() / 2));
    QTRY_COMPARE(recorder.urls, QList<QUrl>({QUrl(QStringLiteral("https://mer.toravi.example/"))}));
    QCOMPARE(DataCollection::getInstance()->lastEvent().value("eleid").toString(),
             QStringLiteral("DL02010001"));
}

void LogonWindowTest::opensCentredOnTheScreen()
{
    // Created hidden, so that start() is what shows and places it.
    Window window(false);
    // The corner is a known wrong place, so the centred position cannot be left over from before.
    window.widget->move(0, 0);
    QPoint shownAt;
    window.exec([&] {
        shownAt = window.widget->pos();
        window.widget->close();
    });
    // The area left free by panels; its origin need not be 0,0, so it is added below. With 1920 by
    // 1040 at the origin, a 336 by 426 window belongs at 792,307.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = window.widget->size();
    QCOMPARE(shownAt,
             QPoint(free.x() + (free.width() - size.width()) / 2,
                    free.y() + (free.height() - size.height()) / 2));
    // Rules out that the centre is the corner itself, in which case the comparison above would say
    // nothing.
    QVERIFY(shownAt != QPoint(0, 0));
}

void LogonWindowTest::closingEndsWithZero_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << QStringLiteral("button");
    QTest::newRow("menu command") << QStringLiteral("menu");
    // The tray's 退出 ends the application, not the window: the start-up tests run it.
}

void LogonWindowTest::closingEndsWithZero()
{
    QFETCH(QString, how);
    Window window;
    auto *strip = window.child<mac_FunctionBtn>("op_title_widget");
    const int code = window.exec([&] {
        // The first way presses the strip's own button; the other sends the signal that the menu
        // command uses to close the login window.
        if (how == QLatin1String("button"))
            QTest::mouseClick(
                strip->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_close")),
                Qt::LeftButton);
        else
            emit MenuFunction::getInstance()->signalCloseLoginWindow();
    });
    QCOMPARE(code, 0);
    QVERIFY(!window.widget->isVisible());
}

void LogonWindowTest::trayMenuOffersOnlyQuit()
{
    Window window;
    SystermTrayMenu *menu = window.widget->trayMenu();
    QVERIFY(menu);
    QVERIFY(!menu->isVisible());
    // Opening the main window and changing the account make sense after a login, so both are off
    // here and quitting is what remains.
    QVERIFY(!menu->openMainWindowAction()->isEnabled());
    QVERIFY(!menu->changeAccountAction()->isEnabled());
    QVERIFY(menu->quitAction()->isEnabled());
    // Without a system tray there is neither a tray icon nor a window icon.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        QVERIFY(!window.widget->trayIcon());
    // The login window stands as the top window of its type.
    QSignalSpy raised(MenuFunction::getInstance(), &MenuFunction::signalActiveWorkbenchWindow);
    // Minimised first, so that activeClient() has something to undo.
    window.widget->showMinimized();
    MenuFunction::getInstance()->activeClient();
    QVERIFY(!window.widget->isMinimized());
    // With the login window in front, the call must restore that window and not ask for the
    // workbench.
    QVERIFY(raised.isEmpty());
}

TORAVI_TEST_CLASS(LogonWindowTest)
#include "LogonWindowTest.moc"
