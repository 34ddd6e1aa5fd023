#include "StartUp.h"

#include "DockClickProcess.h"
#include "MacApplication.h"
#include "app/AppPaths.h"
#include "app/ApplicationEnding.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/CreateDefaultConfigHandle.h"
#include "app/LogManage.h"
#include "app/MacSystemInfo.h"
#include "app/PrivateFiles.h"
#include "app/ProcessWebReqire.h"
#include "app/SystemInfoHandle.h"
#include "initSingle.h"
#include "login/LogonWidget.h"
#include "mainframe/MacFrame.h"
#include "mainframe/MenuBar.h"
#include "net/NetWorkProc.h"
#include "net/OnlineLog.h"
#include "net/ProxyInForce.h"
#include "platform/ChildEnvironment.h"
#include "platform/CredentialStore.h"
#include "platform/DesktopMask.h"
#include "platform/DetachedLauncher.h"
#include "platform/FontSubstitution.h"
#include "services/LaunchForwarder.h"
#include "telemetry/CrashInfoHandler.h"
#include "telemetry/CrashSignalRecord.h"
#include "widgets/WidgetResources.h"
#include "widgets/dialogs/UndecoratedPlacement.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <QThreadPool>
#include <QTranslator>
#include <QWebEngineProfile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<int> s_crashPhase {0};
QString s_relaunchProgram;
QStringList s_relaunchArguments;
QString s_crashProgram;
// A worker thread stuck in one job must not keep the program from ending.
const unsigned long kThreadEndMs = 10000;

// Quits the thread once the events posted to it so far are handled, and waits for it.
void quitAfterQueuedWork(QThread *thread)
{
    auto *last = new QObject;
    last->moveToThread(thread);
    QMetaObject::invokeMethod(
        last,
        [last, thread] {
            last->deleteLater();
            thread->quit();
        },
        Qt::QueuedConnection);
    if (!thread->wait(kThreadEndMs))
        qWarning() << "StartUp: the" << thread->objectName() << "thread did not end in time";
}

crashInfoStr buildRecord(const QString &type)
{
    crashInfoStr record;
    record.type = type;
    const QStringList cookies = NetWorkProc::instance()->getKvrInfo();
    record.kvrTGC = cookies.value(0);
    record.kvrAuthId = cookies.value(1);
    record.idsLoginUserIdLastTime = cookies.value(2);
    record.nick = cookies.value(3);
    record.appVersion = CommonData::getInstance()->getSystermInfo();
    return record;
}

} // namespace

int StartUp::crashPhase()
{
    return s_crashPhase.load();
}

void StartUp::setCrashPhase(int phase)
{
    s_crashPhase.store(phase);
    if (phase != 0)
        prepareCrashRecord();
}

void StartUp::setCrashProgram(const QString &path)
{
    s_crashProgram = path;
    prepareCrashRecord();
}

void StartUp::prepareCrashRecord()
{
    const int phase = s_crashPhase.load();
    crashInfoStr record = buildRecord(QString::number(phase));
    record.account = CrashInfoHandler::getInstance()->getAccountName();
    const QString program = s_crashProgram.isEmpty()
        ? CrashInfoHandler::getInstance()->crashProgramPath()
        : s_crashProgram;
    // The courier goes through the proxy in force, as the program's other helpers do.
    CrashSignalRecord::prepare(program,
                               CrashInfoHandler::programArguments(record),
                               CrashInfoHandler::handoverRecord(record),
                               ChildEnvironment::ownPrograms().toStringList());
}

// A change of the proxy in force makes the courier's start again.
static void crashRecordAfterProxy()
{
    if (StartUp::crashPhase() != 0)
        StartUp::prepareCrashRecord();
}

void crashSignalHandler(int signalNumber)
{
    ::sync();
    // Only the record prepared beforehand is handed over: CrashCourier asks for contact data
    // and applies the repeat rules at its start. A second fault hands over nothing. Either way
    // the process then ends by its signal.
    CrashSignalRecord::handOver(signalNumber);
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

void StartUp::installCrashHandlers()
{
    // A stack overflow leaves no stack for the handler: it runs on one of its own, made once for
    // the main thread, where the program's recursions happen.
    static std::vector<char> s_signalStack(std::max<size_t>(64 * 1024, size_t(SIGSTKSZ)));
    stack_t stack;
    std::memset(&stack, 0, sizeof(stack));
    stack.ss_sp = s_signalStack.data();
    stack.ss_size = s_signalStack.size();
    const bool ownStack = ::sigaltstack(&stack, nullptr) == 0;
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = crashSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = ownStack ? SA_ONSTACK : 0;
    ::sigaction(SIGSEGV, &action, nullptr);
    ::sigaction(SIGILL, &action, nullptr);
    ChildEnvironment::setFollower(crashRecordAfterProxy);
}

int StartUp::countInstallers(const QStringList &processNames)
{
    int count = 0;
    for (const QString &name : processNames) {
        if (name == QLatin1String("ToraviAssistUpdate.exe")
            || name.contains(QLatin1String("ToraviAssist_setup"))
            || name.contains(QLatin1String("setupToraviAssist")))
            ++count;
    }
    return count;
}

int checkInstall()
{
    SystemInfoHandle *handle = SystemInfoHandle::getInstance();
    if (!handle || !handle->m_systemInfo)
        return 0;
    const QString product = QStringLiteral("ToraviAssist");
    int result
        = StartUp::countInstallers(handle->m_systemInfo->getTargetProcessInfo(product).values());
    if (result != 0) {
        QThread::msleep(2);
        result = StartUp::countInstallers(
            handle->m_systemInfo->getTargetProcessInfo(product).values());
    }
    qDebug() << "ret: " << result;
    return result;
}

QString StartUp::relaunchProgram()
{
    return s_relaunchProgram;
}

QStringList StartUp::relaunchArguments()
{
    return s_relaunchArguments;
}

void StartUp::setRelaunchProgram(const QString &path)
{
    s_relaunchProgram = path;
}

void StartUp::installTranslations(QCoreApplication &app)
{
    // The translators live as long as the process.
    auto *custom = new QTranslator(&app);
    custom->load(QStringLiteral("://translations/custom/widgets_zh_cn.qm"));
    app.installTranslator(custom);
    // Qt's own dialogs: the system's catalogue (the bundled one is only an index of the others).
    auto *qt = new QTranslator(&app);
    if (!qt->load(QStringLiteral("qtbase_zh_CN"),
                  QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        qWarning() << "Qt's Chinese translations not found; its dialogs stay in English";
    app.installTranslator(qt);
}

void relogin()
{
    DetachedLauncher::closeDescriptorsOnExec();
    // Program and argument stay apart, so a path with blanks needs no quoting.
    // It starts with the desktop's mask and environment, not with those of our own helpers: the
    // browser it starts later gets the desktop's proxy variables, as ours did.
    DesktopMask::relaunch(s_relaunchProgram, s_relaunchArguments);
}

int StartUp::handleEventLoopExit(int code)
{
    if (code == 2) {
        s_relaunchArguments = QStringList {QStringLiteral("relogon")};
        std::atexit(relogin);
    }
    return code;
}

void StartUp::endWork()
{
    static bool ended = false;
    if (ended)
        return;
    ended = true;
    ApplicationEnding::begin();
    OnlineLog::stop();
    // The logic thread hands work to the database thread, so it goes first.
    quitAfterQueuedWork(CommonMethod::getLogicThread());
    quitAfterQueuedWork(CommonMethod::getDatabaseThread());
    QThreadPool::globalInstance()->waitForDone();
}

void StartUp::exitProgram(int code)
{
    endWork();
    std::exit(code);
}

bool StartUp::wantsRelogin(const QStringList &arguments)
{
    return arguments.size() >= 2 && arguments.at(1) == QLatin1String("relogon");
}

QString StartUp::brandUserAgent(QString userAgent)
{
    return userAgent.replace(QStringLiteral("QtWebEngine"), QStringLiteral("VeVevuradeDeVezirEva"));
}

static void initTranslationResources()
{
    Q_INIT_RESOURCE(translations);
}

void StartUp::applySavedProxy()
{
    // The login puts an HTTP proxy in force with its password, read from the keyring then.
    if (SavedProxy::type() != 1)
        ProxyInForce::apply(proxypara_t());
}

void setApplication(QApplication &app)
{
    initSingle::getInstance()->init();
    initTranslationResources();
    WidgetResources::ensureLoaded();

    StartUp::installTranslations(app);

    s_relaunchProgram = QCoreApplication::applicationFilePath();

    if (StartUp::wantsRelogin(app.arguments()))
        CommonData::getInstance()->reloginFlag = true;

    FontSubstitution::install();
    app.setFont(QFont(QStringLiteral("微软雅黑"), 10, QFont::Normal, false));
    app.setQuitOnLastWindowClosed(false);
    app.setOrganizationName(QStringLiteral("Vesmor"));
    app.setApplicationName(QStringLiteral("ToraviAssist"));

    StartUp::applySavedProxy();
}

void StartUp::prepareWebProfile()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    profile->setHttpUserAgent(StartUp::brandUserAgent(profile->httpUserAgent()));
    // The web views get the login cookies from us at every start: none of them is kept on
    // disk, and the file an earlier version left goes.
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    const QDir storage(profile->persistentStoragePath());
    QFile::remove(storage.filePath(QStringLiteral("Cookies")));
    QFile::remove(storage.filePath(QStringLiteral("Cookies-journal")));
}

namespace {
std::unique_ptr<MacFrame> showWorkbench(MenuBar &menuBar)
{
    StartUp::prepareWebProfile();
    menuBar.setLoginOn();
    auto frame = std::make_unique<MacFrame>();
    frame->setApplicationMenu(menuBar.menuBar());
    MacFrame *shown = frame.get();
    QObject::connect(DockClickProcess::getInstance(),
                     &DockClickProcess::dockClicked,
                     shown,
                     [shown](DockClickProcess::ClickType) {
                         qDebug().noquote()
                             << "frame visible: " << (shown->isVisible() ? "true" : "false");
                         shown->needShow();
                     });
    frame->show();
    StartUp::setCrashPhase(3);
    CrashInfoHandler::getInstance()->upLoadCrash(buildRecord(QStringLiteral("3")));
    StartUp::setCrashPhase(2);
    CrashInfoHandler::getInstance()->recordAccountName();
    StartUp::prepareCrashRecord();
    return frame;
}
} // namespace

int toraviMain(int argc, char **argv)
{
    // Files and folders of the program are private from the moment they are made, not only
    // once the next start tightens them.
    PrivateFiles::restrictNewFiles();
    // The environment the programs we start get, taken before any thread runs.
    ChildEnvironment::capture();
    qInstallMessageHandler(myMessageOutput);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    MacApplication app(argc, argv);
    // Every link the program opens starts the desktop's opener with the desktop's mask.
    DesktopMask::handleUrlOpening();
    // Undecorated windows stand where the program placed them, with or without a window manager.
    UndecoratedPlacement::install();
    // A plain second start brings the running instance forward and ends here.
    if (LaunchForwarder::forwardsLaunch(app.arguments()) && LaunchForwarder::forwardToRunning())
        return 0;
    LaunchForwarder launches;
    launches.listen();
    setApplication(app);

    if (argc >= 2) {
        ProcessWebReqire handler;
        handler.parsePramImpl(QString::fromUtf8(argv[1]));
    }

    CrashInfoHandler::getInstance()->deleteLockFile();
    StartUp::installCrashHandlers();
    StartUp::setCrashPhase(1);

    std::unique_ptr<MenuBar> menuBar;
    std::unique_ptr<MacFrame> frame;
    // The start goes on from the login window's answer: the workbench after a login; a closed
    // window, or a quit while it is shown, ends the program once the loop returned.
    QPointer<LogonWidget> logon = new LogonWidget;
    // What the window's first paint does not need comes once it stands: the settings and
    // device files checked (their first write syncs to the disk), the installer check, the web
    // engine (some 50 ms, before the login's own work and before any web view), and the menu's
    // shortcuts.
    QObject::connect(logon, &LogonWidget::firstPainted, &app, [&menuBar, logon] {
        // Before the login reads its proxy from them.
        CreateDefaultConfigHandle::getInstance();
        for (int i = 0; i < 30; ++i) {
            if (checkInstall() == 0)
                break;
            QThread::usleep(100);
        }
        StartUp::prepareWebProfile();
        menuBar = std::make_unique<MenuBar>();
        menuBar->attachTo(logon);
    });
    QObject::connect(logon, &LogonWidget::finished, &app, [&menuBar, &frame, logon](int result) {
        if (menuBar)
            menuBar->attachTo(nullptr);
        logon->hide();
        logon->release();
        // What the start-up found of the keyring held for the login only; later calls ask again.
        CredentialStore::forgetState();
        if (result != 1) {
            QCoreApplication::exit(0);
            return;
        }
        // Once the login window and its processor are gone, as they were before a workbench.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&menuBar, &frame] {
                if (!menuBar)
                    menuBar = std::make_unique<MenuBar>();
                frame = showWorkbench(*menuBar);
            },
            Qt::QueuedConnection);
    });
    logon->start();
    const int code = app.exec();
    if (!frame) {
        delete logon;
        CredentialStore::forgetState();
        StartUp::exitProgram(0);
    }
    StartUp::endWork();
    return StartUp::handleEventLoopExit(code);
}
