// A ToraviAssist stand-in for the program that 切换账号 starts: it takes its environment as the
// desktop's at start, as main does, puts a proxy in force as its settings would, and opens a
// link in the desktop's browser.
//   relaunch_probe TYPE HOST:PORT   -> TYPE 1 an HTTP proxy at HOST:PORT, else 不使用代理
#include "net/ProxyInForce.h"
#include "platform/ChildEnvironment.h"
#include "platform/DesktopMask.h"

#include <QGuiApplication>
#include <QUrl>

int main(int argc, char **argv)
{
    ChildEnvironment::capture();
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 64;
    proxypara_t chosen;
    chosen.type = QByteArray(argv[1]).toInt();
    const QString address = QString::fromLocal8Bit(argv[2]);
    chosen.serverip = address.section(QLatin1Char(':'), 0, 0);
    chosen.serverport = address.section(QLatin1Char(':'), 1);
    chosen.username = QStringLiteral("shopuser");
    chosen.password = QStringLiteral("proxy-secret");
    ProxyInForce::apply(chosen);
    DesktopMask::handleUrlOpening();
    return DesktopMask::openUrl(QUrl(QStringLiteral("https://register.toravi.example/"))) ? 0 : 1;
}
