// Ends its application while picture downloads are still on the way: one whose server holds
// the answer back, one whose body trickles in. The process must end all the same.
#include "FakeMarket.h"
#include "widgets/controls/PictureCache.h"

#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Outlives the application, as the test folders' shared fakes do.
    auto *fake = new FakeMarket;
    if (!fake->start())
        return 2;
    fake->setAlwaysReply(QStringLiteral("/img/held.png"),
                         FakeReply::raw("png", "image/png").withDelay(60000));
    FakeReply trickle = FakeReply::raw(QByteArray(200000, 'p'), "image/png");
    trickle.chunkBytes = 100;
    trickle.chunkDelayMs = 30;
    fake->setAlwaysReply(QStringLiteral("/img/trickle.png"), trickle);

    QTemporaryDir folder;
    for (const char *path : {"/img/held.png", "/img/trickle.png"})
        PictureCache::instance()->fetch(
            folder.path(), fake->url(QLatin1String(path)), &app, [](const QString &) { });
    if (!fake->waitForRequests(QStringLiteral("/img/held.png"))
        || !fake->waitForRequests(QStringLiteral("/img/trickle.png")))
        return 3;
    return 0;
}
