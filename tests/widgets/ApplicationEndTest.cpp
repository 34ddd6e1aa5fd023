#include "app/AppPaths.h"
#include "tests/support/TestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

// Pictures in a process of their own. An application that ends while pictures are downloading:
// Qt stops delivering events once the application object is destroyed, yet waits there for the
// pool the downloads run on.
class ApplicationEndTest : public QObject
{
    Q_OBJECT
private slots:
    void endsWhilePicturesAreDownloading();
    void picturesBeforeALoginAreCachedInTheDataFolder();
};

void ApplicationEndTest::endsWhilePicturesAreDownloading()
{
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedChannels);
    probe.start(TestSupport::binDir() + QStringLiteral("/picture_end_probe"), QStringList());
    QVERIFY(probe.waitForStarted());
    const bool ended = probe.waitForFinished(30000);
    if (!ended) {
        probe.kill();
        probe.waitForFinished();
    }
    QVERIFY2(ended, "the application hung in its end while downloads ran");
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
}

// In a fresh process, before any login: the cache once went to "/Commodity" at the root of the
// file system, where an ordinary user may not write.
void ApplicationEndTest::picturesBeforeALoginAreCachedInTheDataFolder()
{
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(TestSupport::binDir() + QStringLiteral("/picture_end_probe"),
                {QStringLiteral("--folder-before-login")});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitCode(), 0);
    const QString folder = QString::fromLocal8Bit(probe.readAllStandardOutput());
    QCOMPARE(folder, AppPaths::userDataBaseDir() + QStringLiteral("/Commodity"));
    QVERIFY(folder.startsWith(TestSupport::home() + QLatin1Char('/')));
    QVERIFY(QFileInfo(folder).isDir());
}

TORAVI_TEST_CLASS(ApplicationEndTest)
#include "ApplicationEndTest.moc"
