// Ends its application while picture downloads are still on the way: one whose server holds
// the answer back, one whose body trickles in, and the held ones of the two helpers that wait on
// the request layer's loop. The process must end all the same.
// With "--folder-before-login" it prints where pictures are cached while nobody is logged in.
#include "FakeMarket.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "net/APIHepler.h"
#include "net/NetWorkProc.h"
#include "widgets/controls/PictureCache.h"

#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String("--folder-before-login")) {
        const QString folder = CommonMethod::createCustomPathS(
            {QStringLiteral("Commodity")}, CommonData::getInstance()->getCurUserDir());
        fputs(qPrintable(folder), stdout);
        return 0;
    }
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
    fake->setAlwaysReply(QStringLiteral("/img/held-helper.png"),
                         FakeReply::raw("png", "image/png").withDelay(60000));
    fake->setAlwaysReply(QStringLiteral("/img/held-min.png"),
                         FakeReply::raw("png", "image/png").withDelay(60000));
    NetWorkProc::getInstance();
    APIHepler::downloadImage(folder.filePath(QStringLiteral("helper.png")),
                             fake->url(QStringLiteral("/img/held-helper.png")), nullptr);
    CommonUtils::downloadMinFile(folder.filePath(QStringLiteral("min.png")),
                                 fake->url(QStringLiteral("/img/held-min.png")), nullptr);
    for (const char *path : {"/img/held.png", "/img/trickle.png", "/img/held-helper.png",
                             "/img/held-min.png"})
        if (!fake->waitForRequests(QLatin1String(path)))
            return 3;
    return 0;
}
