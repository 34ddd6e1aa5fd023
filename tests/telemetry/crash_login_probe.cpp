// A ToraviAssist stand-in that a test kills with SIGSEGV at a known moment.
//   crash_login_probe COURIER ACCOUNT PASSWORD  -> the demo login, then the post-login
//       sequence of the start-up; prints "ready" once a crash would be of kind "2"
//   crash_login_probe COURIER                   -> prints "ready" while a crash is of kind "1"
// Either way a line "proxy" on its standard input puts the saved proxy in force, as 代理设置's
// 确认 does, and it prints "applied".
// The server is the one named by TORAVI_SERVER_OVERRIDE.
#include "app/CommonData.h"
#include "app/LogManage.h"
#include "login/LogDataProc.h"
#include "net/NetWorkProc.h"
#include "net/ProxyInForce.h"
#include "startup/StartUp.h"
#include "telemetry/CrashInfoHandler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool demoLogin(const QString &account, const QString &password)
{
    QWidget window;
    auto *proc = new LogDataProc(&window);
    bool loggedIn = false;
    QObject::connect(proc, &LogDataProc::msgHint, [&loggedIn](int code) {
        if (code == 17)
            loggedIn = true;
    });
    proc->getPublickey();
    if (!waitUntil([proc] { return !proc->publicKey().isEmpty(); }, 20000))
        return false;
    proc->uiRequest(1, {account, password, QString(), QStringLiteral("0"), QStringLiteral("0")});
    return waitUntil([&loggedIn] { return loggedIn; }, 30000);
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(myMessageOutput);
    QApplication app(argc, argv);
    if (argc < 2)
        return 64;
    const QString courier = QString::fromLocal8Bit(argv[1]);
    CrashInfoHandler::getInstance()->setCrashProgramPath(courier);
    StartUp::setCrashProgram(courier);
    CrashInfoHandler::getInstance()->deleteLockFile();
    StartUp::installCrashHandlers();
    StartUp::setCrashPhase(1);

    if (argc >= 4) {
        if (!demoLogin(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])))
            return 65;
        // As main does once the main window is shown.
        StartUp::setCrashPhase(3);
        crashInfoStr record;
        record.type = QStringLiteral("3");
        const QStringList cookies = NetWorkProc::getInstance()->getKvrInfo();
        record.kvrTGC = cookies.value(0);
        record.kvrAuthId = cookies.value(1);
        record.idsLoginUserIdLastTime = cookies.value(2);
        record.nick = cookies.value(3);
        record.appVersion = CommonData::getInstance()->getSystermInfo();
        CrashInfoHandler::getInstance()->upLoadCrash(record);
        StartUp::setCrashPhase(2);
        CrashInfoHandler::getInstance()->recordAccountName();
        StartUp::prepareCrashRecord();
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray said;
    QObject::connect(&input, &QSocketNotifier::activated, [&input, &said] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof(buffer));
        if (got <= 0) {
            input.setEnabled(false);
            return;
        }
        said.append(buffer, int(got));
        while (said.contains('\n')) {
            const QByteArray line = said.left(said.indexOf('\n'));
            said.remove(0, line.size() + 1);
            if (line == "proxy") {
                ProxyInForce::applySaved();
                std::printf("applied\n");
                std::fflush(stdout);
            }
        }
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
