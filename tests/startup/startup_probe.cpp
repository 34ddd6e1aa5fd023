// Runs one piece of the start-up in a process of its own, where the test can watch it end.
//   startup_probe relaunch PROGRAM      -> narrows its mask as the program does, exits 2; the
//                                        restart starts PROGRAM "relogon"
//   startup_probe crash PROGRAM PHASE [locked|overflow] -> dies of SIGSEGV inside the crash
//       handler; with overflow the fault is a recursion without end that uses up the stack
//   startup_probe web-relaunch PROGRAM -> shows a web page, prints "loaded", waits for a line on
//                                        its input, then ends as an account change does
//   startup_probe web-cookies TGC AUTHID -> as the program: its start-up, the login cookies
//       kvrTGC and kvrAuthId (with a lifetime, as the passport sends them) handed to a web tab
//       of a platform page; prints "loaded" once the page was asked for with them, waits for a
//       line on its input, then ends as the program does. Exits 3 when the page never came.
//   startup_probe end return|exit ACCOUNT -> prints the account's trans.db, hands the order
//       writer a download, holds a picture download in the pool, makes the exception log on
//       the logic thread, and ends the program at once: by returning from main after the event
//       loop, or by exiting as after a closed login window. Exits 7 on an end-of-program
//       warning about timers or threads.
//   startup_probe paste-at-start TEXT -> the program's start as main runs it; once the login
//       window shows, TEXT is pasted into its account field with Ctrl+V, and the field's text
//       is printed on a line after "pasted:". Exits 3 when no login window came.
//   startup_probe start-order -> the program's start as main runs it: prints "painted" at the
//       login window's first paint and "keyring" when the keyring is first asked, in the order
//       they come; once both came, ends on a line on its input. Exits 3 when they never came.
//   startup_probe login-wait close|quit -> the program's start as main runs it, against a server
//       that holds every request: once the login window shows and its login went out, prints
//       "waiting", then on a line on its input closes the window, or quits by the tray menu's
//       退出. Exits 3 when no login window came.
#include "FakeMarket.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "app/LogManage.h"
#include "app/PrivateFiles.h"
#include "login/DatabaseAccesss.h"
#include "mainframe/CommonPageWidget.h"
#include "net/NetWorkProc.h"
#include "net/NetworkCookie.h"
#include "net/OnlineLog.h"
#include "net/ServerHosts.h"
#include "platform/CredentialStore.h"
#include "services/SystermTrayMenu.h"
#include "startup/StartUp.h"
#include "telemetry/CrashInfoHandler.h"
#include "trade/data/StoreTransData.h"
#include "trade/data/TransactionAcess.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QNetworkCookie>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

const int kPages = 20;
const int kOrdersPerPage = 500;

// From one moment, so that every page names the same run.
QString at(qint64 secondsFromNow)
{
    static const QDateTime now = QDateTime::currentDateTime();
    return now.addSecs(secondsFromNow).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// One page of a full order download, as the order API hands it to the writer.
QJsonObject ordersPage(int pageNo)
{
    QJsonArray orders;
    for (int i = 0; i < kOrdersPerPage; ++i) {
        const QString code = QStringLiteral("E%1-%2").arg(pageNo).arg(i);
        const QJsonObject line {{QStringLiteral("orderCode"), code},
                                {QStringLiteral("omsitemno"), code + QStringLiteral("-1")},
                                {QStringLiteral("orderLineStatus"), QStringLiteral("10")},
                                {QStringLiteral("productName"), QStringLiteral("商品")},
                                {QStringLiteral("payAmount"), QStringLiteral("9.90")}};
        orders.append(QJsonObject {{QStringLiteral("orderCode"), code},
                                   {QStringLiteral("orderTotalStatus"), QStringLiteral("10")},
                                   {QStringLiteral("saleTime"), at(-3600 - i)},
                                   {QStringLiteral("orderDetail"), QJsonArray {line}}});
    }
    return {{QStringLiteral("returnFlag"), QStringLiteral("Y")},
            {QStringLiteral("pageNo"), QString::number(pageNo)},
            {QStringLiteral("pageSize"), QString::number(kOrdersPerPage)},
            {QStringLiteral("totalRecords"), kPages * kOrdersPerPage},
            {QStringLiteral("updateType"), QStringLiteral("0")},
            {QStringLiteral("startTime"), at(-86400)},
            {QStringLiteral("endTime"), at(60)},
            {QStringLiteral("orderStatus"), QString()},
            {QStringLiteral("settingTime"), at(-7200)},
            {QStringLiteral("pageState"),
             pageNo == kPages ? QStringLiteral("last") : QStringLiteral("more")},
            {QStringLiteral("list"), orders}};
}

void watchTheEnd(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (message.contains(QLatin1String("Timers cannot be stopped"))
        || message.contains(QLatin1String("Destroyed while thread is still running")))
        ::_exit(7);
}

int endWithWorkInFlight(const QString &mode, const QString &account)
{
    qInstallMessageHandler(watchTheEnd);
    DatabaseAccesss::instance();
    userinfo_t user;
    user.userName = account;
    CommonData::getInstance()->setUserInfo(user);
    const QString store = CommonData::getInstance()->getCurUserDir() + QStringLiteral("/trans.db");
    std::fputs(qPrintable(store), stdout);
    std::fflush(stdout);

    // Outlives the application, as the test folders' shared fakes do.
    auto *fake = new FakeMarket;
    if (!fake->start())
        return 2;
    fake->setAlwaysReply(QStringLiteral("/img/held.png"),
                         FakeReply::raw("png", "image/png").withDelay(60000));
    QTemporaryDir folder;
    NetWorkProc::getInstance();
    CommonUtils::downloadMinFile(folder.filePath(QStringLiteral("held.png")),
                                 fake->url(QStringLiteral("/img/held.png")),
                                 nullptr);

    // The goods API makes the log from the logic thread.
    auto *onLogic = new QObject;
    onLogic->moveToThread(CommonMethod::getLogicThread());
    QMetaObject::invokeMethod(
        onLogic, [] { OnlineLog::getInstance(); }, Qt::BlockingQueuedConnection);

    QVector<QJsonObject> pages;
    for (int page = 1; page <= kPages; ++page)
        pages.append(ordersPage(page));
    StoreTransData *writer = TransactionAcess::getInstance()->getStoreTransDataObj();
    if (!writer)
        return 3;
    for (const QJsonObject &page : qAsConst(pages))
        QMetaObject::invokeMethod(
            writer, [writer, page] { writer->dataReady(0, 0, page, 1); }, Qt::QueuedConnection);
    if (!fake->waitForRequests(QStringLiteral("/img/held.png")))
        return 4;

    if (mode == QLatin1String("exit"))
        StartUp::exitProgram(0);
    StartUp::endWork();
    return 0;
}

} // namespace

namespace {

// As toraviMain: the main window (with its web pages) and the application are locals that go
// before main returns; the restart was asked for on the way out.
int webRelaunch(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    StartUp::setRelaunchProgram(QString::fromLocal8Bit(argv[2]));
    int code = 0;
    {
        QWebEngineView view;
        view.resize(200, 100);
        view.show();
        QEventLoop loaded;
        QObject::connect(&view, &QWebEngineView::loadFinished, &loaded, &QEventLoop::quit);
        QTimer::singleShot(30000, &loaded, &QEventLoop::quit);
        view.setHtml(QStringLiteral("<html><body>probe</body></html>"));
        loaded.exec();
        // The test counts the web engine's helpers now, then lets us go.
        std::printf("loaded\n");
        std::fflush(stdout);
        std::getchar();
        QTimer::singleShot(0, [] { QCoreApplication::exit(2); });
        code = app.exec();
    }
    return StartUp::handleEventLoopExit(code);
}

// Cookies as the passport sets them: host cookies of the platform that live for a while.
QNetworkCookie loginCookie(const char *name, const char *value)
{
    QNetworkCookie cookie(name, value);
    cookie.setDomain(ServerHosts::cookieDomain());
    cookie.setPath(QStringLiteral("/"));
    cookie.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(7));
    return cookie;
}

int webCookies(int argc, char **argv)
{
    qInstallMessageHandler(myMessageOutput);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    setApplication(app);
    StartUp::prepareWebProfile();
    // Outlives the application, as the test folders' shared fakes do.
    auto *fake = new FakeMarket;
    if (!fake->start())
        return 2;
    qputenv("TORAVI_SERVER_OVERRIDE", fake->baseUrl().toLatin1());
    const QString path = QStringLiteral("/fakeweb/shop");
    fake->setAlwaysReply(
        path, FakeReply::raw("<html><body>店铺</body></html>", "text/html;charset=UTF-8"));
    NetWorkProc *net = NetWorkProc::getInstance();
    net->cookieJar()->setCookies(
        {loginCookie("kvrTGC", argv[2]), loginCookie("kvrAuthId", argv[3])});
    net->getFormatCookie();
    {
        CommonPageWidget pages;
        pages.resize(400, 300);
        pages.show();
        pages.addWebWidget(fake->url(path), false);
        if (!fake->waitForRequests(path, 1, 30000)
            || fake->lastRequest(path).cookie(QStringLiteral("kvrTGC"))
                != QString::fromLatin1(argv[2]))
            return 3;
        std::printf("loaded\n");
        std::fflush(stdout);
        std::getchar();
    }
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    const int code = app.exec();
    StartUp::endWork();
    return code;
}

// Each call keeps a frame the compiler cannot fold away, until the stack runs out.
int recurseWithoutEnd(volatile int depth)
{
    if (depth < 0)
        return 0;
    volatile char frame[512];
    frame[0] = char(depth);
    return recurseWithoutEnd(depth + 1) + frame[0];
}

QString g_pasted;

// Runs as the application object is made, before anything of the start-up: it only watches for
// the login window, so the rule it meets is the one the start-up installed.
void pasteIntoTheLogin()
{
    auto *watch = new QTimer;
    auto *since = new QElapsedTimer;
    since->start();
    QObject::connect(watch, &QTimer::timeout, [since] {
        QLineEdit *field = nullptr;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("acc_ldt") && widget->isVisible())
                field = qobject_cast<QLineEdit *>(widget);
        }
        if (!field) {
            if (since->elapsed() > 30000)
                ::_exit(3);
            return;
        }
        QGuiApplication::clipboard()->setText(g_pasted);
        field->clear();
        field->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"));
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"));
        QCoreApplication::sendEvent(field, &release);
        std::printf("pasted:\n%s\n", field->text().toUtf8().constData());
        std::fflush(stdout);
        ::_exit(0);
    });
    watch->start(50);
}

QString g_loginWaitAction;

// As pasteIntoTheLogin: only watches, so the road it meets is the start-up's own.
void waitInTheLogin()
{
    auto *watch = new QTimer;
    auto *since = new QElapsedTimer;
    since->start();
    QObject::connect(watch, &QTimer::timeout, [watch, since] {
        QWidget *window = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("LogonWidget") && widget->isVisible())
                window = widget;
        }
        if (!window) {
            if (since->elapsed() > 30000)
                ::_exit(3);
            return;
        }
        watch->stop();
        auto *account = window->findChild<QLineEdit *>(QStringLiteral("acc_ldt"));
        auto *password = window->findChild<QLineEdit *>(QStringLiteral("pw_ldt"));
        auto *enter = window->findChild<QPushButton *>(QStringLiteral("enter_btn"));
        if (!account || !password || !enter)
            ::_exit(4);
        account->setText(QStringLiteral("shop"));
        password->setText(QStringLiteral("secret"));
        enter->click();
        std::printf("waiting\n");
        std::fflush(stdout);
        auto *input = new QSocketNotifier(0, QSocketNotifier::Read);
        QObject::connect(input, &QSocketNotifier::activated, [input, window] {
            input->setEnabled(false);
            auto *tray = window->findChild<SystermTrayMenu *>();
            if (g_loginWaitAction == QLatin1String("close"))
                window->close();
            else if (tray)
                tray->quitAction()->trigger();
            else
                ::_exit(4);
        });
    });
    watch->start(50);
}

// Sees the login window's first paint before the window itself does.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->inherits("LogonWidget")) {
            qApp->removeEventFilter(this);
            said("painted");
        }
        return false;
    }
    static void said(const char *what)
    {
        static int count = 0;
        std::printf("%s\n", what);
        std::fflush(stdout);
        if (++count < 2)
            return;
        auto *input = new QSocketNotifier(0, QSocketNotifier::Read);
        QObject::connect(input, &QSocketNotifier::activated, [] { ::_exit(0); });
    }
};

void watchTheStartOrder()
{
    qApp->installEventFilter(new FirstPaint);
    CredentialStore::setProbe([] {
        static bool asked = false;
        if (!asked) {
            asked = true;
            FirstPaint::said("keyring");
        }
        return CredentialStore::State::Open;
    });
    QTimer::singleShot(30000, [] { ::_exit(3); });
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "start-order") == 0) {
        qAddPreRoutine(watchTheStartOrder);
        static char *programArguments[] = {argv[0], nullptr};
        return toraviMain(1, programArguments);
    }
    if (argc >= 3 && std::strcmp(argv[1], "login-wait") == 0) {
        g_loginWaitAction = QString::fromUtf8(argv[2]);
        qAddPreRoutine(waitInTheLogin);
        static char *programArguments[] = {argv[0], nullptr};
        return toraviMain(1, programArguments);
    }
    if (argc >= 3 && std::strcmp(argv[1], "paste-at-start") == 0) {
        g_pasted = QString::fromUtf8(argv[2]);
        qAddPreRoutine(pasteIntoTheLogin);
        // The program itself starts without arguments.
        static char *programArguments[] = {argv[0], nullptr};
        return toraviMain(1, programArguments);
    }
    if (argc >= 3 && std::strcmp(argv[1], "web-relaunch") == 0)
        return webRelaunch(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "web-cookies") == 0)
        return webCookies(argc, argv);
    QCoreApplication app(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "end") == 0)
        return endWithWorkInFlight(QString::fromLocal8Bit(argv[2]),
                                   QString::fromLocal8Bit(argv[3]));
    if (argc >= 3 && std::strcmp(argv[1], "relaunch") == 0) {
        // As the program starts: its files private from now on.
        PrivateFiles::restrictNewFiles();
        StartUp::setRelaunchProgram(QString::fromLocal8Bit(argv[2]));
        return StartUp::handleEventLoopExit(2);
    }
    if (argc >= 4 && std::strcmp(argv[1], "crash") == 0) {
        CrashInfoHandler::getInstance()->deleteLockFile();
        if (argc >= 5 && std::strcmp(argv[4], "locked") == 0)
            CrashInfoHandler::getInstance()->createLockFile();
        StartUp::setCrashProgram(QString::fromLocal8Bit(argv[2]));
        StartUp::setCrashPhase(QByteArray(argv[3]).toInt());
        StartUp::installCrashHandlers();
        if (argc >= 5 && std::strcmp(argv[4], "overflow") == 0)
            return recurseWithoutEnd(0);
        std::raise(SIGSEGV);
        return 0;
    }
    return 64;
}
