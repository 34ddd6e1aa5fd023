// Runs one piece of the start-up in a process of its own, where the test can watch it end.
//   startup_probe relaunch PROGRAM      -> exits 2; the restart starts PROGRAM "relogon"
//   startup_probe crash PROGRAM PHASE [locked] -> dies of SIGSEGV inside the crash handler
//   startup_probe web-relaunch PROGRAM -> shows a web page, prints "loaded", waits for a line on
//                                        its input, then ends as an account change does
#include "startup/StartUp.h"
#include "telemetry/CrashInfoHandler.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebEngineView>

#include <csignal>
#include <cstdio>
#include <cstring>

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

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "web-relaunch") == 0)
        return webRelaunch(argc, argv);
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "relaunch") == 0) {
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
        std::raise(SIGSEGV);
        return 0;
    }
    return 64;
}
