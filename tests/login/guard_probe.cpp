// Another running copy of the program, as far as the single-login guard can tell.
//   ToraviAssistGuardProbe wait          -> prints "ready", runs until stdin closes
//   ToraviAssistGuardProbe hold ACCOUNT  -> creates the segment, prints "created" or "failed",
//                                           holds it until stdin closes
//   ToraviAssistGuardProbe read          -> prints the segment's text, or "none"
#include "login/SingleUserLogin.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

void say(const QString &text)
{
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

void waitForStdinToClose()
{
    std::string line;
    while (std::getline(std::cin, line)) { }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "wait") == 0) {
        say(QStringLiteral("ready"));
        waitForStdinToClose();
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "hold") == 0) {
        const bool created
            = SingleUserLogin::instance()->createSingleUserControl(QString::fromUtf8(argv[2]));
        say(created ? QStringLiteral("created") : QStringLiteral("failed"));
        waitForStdinToClose();
        SingleUserLogin::instance()->detach();
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "read") == 0) {
        SingleUserLogin *guard = SingleUserLogin::instance();
        say(guard->readSharedMemory() ? guard->segmentText() : QStringLiteral("none"));
        return 0;
    }
    return 64;
}
