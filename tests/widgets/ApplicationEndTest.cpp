#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QTest>

// An application that ends while pictures are downloading: Qt stops delivering events once the
// application object is destroyed, yet waits there for the pool the downloads run on.
class ApplicationEndTest : public QObject
{
    Q_OBJECT
private slots:
    void endsWhilePicturesAreDownloading();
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

TORAVI_TEST_CLASS(ApplicationEndTest)
#include "ApplicationEndTest.moc"
