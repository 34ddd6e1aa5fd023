#ifndef STARTUP_H
#define STARTUP_H

#include <QString>
#include <QStringList>

class QApplication;
class QCoreApplication;

// The entry of ToraviAssist; main.cpp only calls this.
int toraviMain(int argc, char **argv);

void setApplication(QApplication &app);
// The number of installer or updater processes of this product running now.
int checkInstall();
void crashSignalHandler(int signalNumber);
// Registered with atexit when the main window asked for an account change.
void relogin();

namespace StartUp {

// 1 during login, 3 while the post-login record is handed over, 2 afterwards.
int crashPhase();
void setCrashPhase(int phase);

// Counts the installer-like names among the processes of this product.
int countInstallers(const QStringList &processNames);

void installCrashHandlers();
// Builds the record a crash now would carry, ready for the signal handler.
void prepareCrashRecord();
// The crash upload program the signal handler starts.
void setCrashProgram(const QString &path);

QString relaunchProgram();
QStringList relaunchArguments();
void setRelaunchProgram(const QString &path);
// What main does with the event loop's code: 2 asks for a restart with "relogon".
int handleEventLoopExit(int code);

// The end of the program, once: waiting pool tasks give up, the exception log stops, the logic
// and then the database thread quit after the work they were handed, and the pool is waited for.
void endWork();
// endWork, then exit at once with the code (the application object is not destroyed).
[[noreturn]] void exitProgram(int code);

// Case-sensitive: only "relogon" itself as the first argument skips the automatic login.
bool wantsRelogin(const QStringList &arguments);

// Our own and Qt's Chinese translations, before the first window.
void installTranslations(QCoreApplication &app);

// The saved 不使用代理 (or nothing saved) from the first request on, the web engine's and the
// started programs' included; an HTTP proxy follows with its password at the login.
void applySavedProxy();

// The web engine's profile as every web view of ours wants it (our User-Agent, no cookie on
// disk): once, after the login window's first paint and before the first web view.
void prepareWebProfile();

// The web engine's User-Agent with our product token in place of the engine's.
QString brandUserAgent(QString userAgent);

} // namespace StartUp

#endif // STARTUP_H
