// The fake marketplace for manual runs: serves until SIGINT or SIGTERM.

#include "FakeMarket.h"
#include "GoodsData.h"
#include "GoodsRoutes.h"
#include "LoginRoutes.h"
#include "ShopData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
// The signal handler writes to index 1 and the event loop reads from index 0. A plain static
// array, because a signal handler gets no argument through which it could reach an object in main.
int s_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here; the event loop reads the pipe.
    [[maybe_unused]] const ssize_t written = ::write(s_signalPipe[1], &byte, 1);
}

// Returns the fallback when the option was not given. A bad value such as "abc", "-1" or
// 4294967296 only ever clears *ok, which is never set back to true, so one flag that starts as
// true collects the outcome of several calls.
quint32
unsignedOption(const QCommandLineParser &parser, const QString &name, quint32 fallback, bool *ok)
{
    if (!parser.isSet(name))
        return fallback;
    bool valid = false;
    const uint value = parser.value(name).toUInt(&valid);
    if (!valid)
        *ok = false;
    return valid ? value : fallback;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fakemarket"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The fake marketplace on 127.0.0.1."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("port"),
         QStringLiteral("Port to listen on; 0 lets the system pick."),
         QStringLiteral("N"),
         QStringLiteral("0")},
        {QStringLiteral("seed"),
         QStringLiteral("Seed of the shop data."),
         QStringLiteral("N"),
         QStringLiteral("1")},
        {QStringLiteral("goods"),
         QStringLiteral("Number of goods."),
         QStringLiteral("N"),
         QStringLiteral("20")},
        {QStringLiteral("orders"),
         QStringLiteral("Number of orders."),
         QStringLiteral("N"),
         QStringLiteral("20")},
        {QStringLiteral("qr-confirm-after"),
         QStringLiteral("A shown QR code is scanned after N probes and confirmed by the demo "
                        "account two probes later; 0 never."),
         QStringLiteral("N"),
         QStringLiteral("3")},
        {QStringLiteral("quiet"), QStringLiteral("Do not log every request on standard error.")},
    });
    // process() ends the program by itself for --help and for an unknown option, so the code below
    // runs only with options from the list above.
    parser.process(app);

    bool valid = true;
    const quint32 port = unsignedOption(parser, QStringLiteral("port"), 0, &valid);
    const quint32 seed = unsignedOption(parser, QStringLiteral("seed"), 1, &valid);
    const quint32 goods = unsignedOption(parser, QStringLiteral("goods"), 20, &valid);
    const quint32 orders = unsignedOption(parser, QStringLiteral("orders"), 20, &valid);
    const quint32 qrConfirmAfter
        = unsignedOption(parser, QStringLiteral("qr-confirm-after"), 3, &valid);
    // The upper limit matters because of the cast to quint16 below: 65536 would wrap to 0 and let
    // the system pick a port instead of being refused. Bad arguments exit with 2, a failed start
    // or pipe with 1.
    if (!valid || port > 65535) {
        std::fprintf(stderr,
                     "fakemarket: --port, --seed, --goods, --orders and --qr-confirm-after take "
                     "whole numbers\n");
        return 2;
    }

    FakeMarket market;
    market.setPort(static_cast<quint16>(port));
    market.setSeed(seed);
    market.setShopSize(static_cast<int>(goods), static_cast<int>(orders));
    if (!market.start()) {
        std::fprintf(stderr, "fakemarket: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }

    // Scripts read these lines from a file, so they must not wait in a buffer.
    std::printf("base url: %s\n", qPrintable(market.baseUrl()));
    std::printf("demo account: %s\n", qPrintable(market.demoAccount()));
    std::printf("demo password: %s\n", qPrintable(market.demoPassword()));
    std::printf("push url: %s\n", qPrintable(market.pushUrl()));
    std::printf("sms code: %s\n", qPrintable(market.smsCode()));
    std::printf("lp account: %s\n", qPrintable(market.lpAccount()));
    std::printf("lp password: %s\n", qPrintable(market.lpPassword()));
    // The counts printed are taken from the goods the market holds, not from the --goods option.
    const GoodsData served = market.goods().goods();
    std::printf("goods: %d products, %d children\n", served.products().size(), served.childCount());
    // One flush hands over the whole block. The goods line comes last, so a reader that has seen
    // it can rely on the lines before it.
    std::fflush(stdout);

    if (!parser.isSet(QStringLiteral("quiet"))) {
        QObject::connect(&market, &FakeMarket::requestReceived, [](const FakeRequest &request) {
            std::fprintf(stderr, "%s %s\n", request.method.constData(), request.target.constData());
        });
    }

    // In a manual run nobody holds a phone to the screen: the fake scans and confirms itself.
    int qrProbes = 0;
    if (qrConfirmAfter > 0) {
        QObject::connect(&market, &FakeMarket::requestReceived, [&](const FakeRequest &request) {
            if (request.path == LoginRoutes::qrPicturePath) {
                // A newly fetched picture starts the count again, so every shown code gets its own
                // N probes.
                qrProbes = 0;
                return;
            }
            if (request.path != LoginRoutes::qrProbePath)
                return;
            ++qrProbes;
            // With the default of 3, the third probe sets state 1 and the fifth sets state 2 with
            // the demo account; the fourth changes nothing. Later probes still count but have no
            // effect until the next picture.
            if (qrProbes == int(qrConfirmAfter))
                market.login().setQrState(1);
            else if (qrProbes == int(qrConfirmAfter) + 2)
                market.login().setQrState(2, market.demoAccount());
        });
    }

    if (::pipe(s_signalPipe) != 0) {
        std::perror("fakemarket: pipe");
        return 1;
    }
    // The byte in the pipe becomes an ordinary event here, so quit() runs in the event loop and
    // not inside a signal handler.
    QSocketNotifier notifier(s_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    // Installed only now that the pipe is open, so the handler cannot write to descriptor -1.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    const int code = app.exec();
    // Reached after SIGINT or SIGTERM as well: the signal only ends exec(), which returns 0 after
    // quit(), so the process exits normally instead of being killed.
    market.stop();
    return code;
}
