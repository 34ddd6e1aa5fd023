#include "LoginRoadFixture.h"
#include "telemetry/DataCollection.h"
#include "telemetry/InsertAppLoadInfo.h"

#include <QImage>

// QR-code login: the picture, the probes every 2 s and what their states show.
class LoginRoadQrTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void confirmedCodeLogsIn();
    void scanIsShownOncePerWaitingSpell();
    void expiredCodeShowsHint();
    void probesAreUsedUpAfterSixty();
    void failedProbeStopsTheProbes();

private:
    // Asks for a new code and waits for its picture.
    static bool showCode(LoginRoad &road);
    static int probes() { return LoginRoad::market().requestCount(LoginRoutes::qrProbePath); }
    // One tick of the probe timer, as its timeout would run it.
    static void tick(LoginRoad &road)
    {
        QMetaObject::invokeMethod(road.proc->qrStatusTimer(), "timeout");
    }
};

void LoginRoadQrTest::init()
{
    LoginRoad::freshStart();
}

bool LoginRoadQrTest::showCode(LoginRoad &road)
{
    road.proc->uiRequest(5, {});
    const int index = road.waitHint(10);
    if (index < 0)
        return false;
    return road.hintText(index) == QLatin1String("qr");
}

void LoginRoadQrTest::confirmedCodeLogsIn()
{
    FakeMarket &fake = LoginRoad::market();
    LoginRoad road;
    road.proc->uiRequest(5, {});
    QTimer *timer = road.proc->qrStatusTimer();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 2000);
    // No probe before the picture has arrived.
    tick(road);
    const int shown = road.waitHint(10);
    QVERIFY(shown >= 0);
    QCOMPARE(probes(), 0);
    const QImage picture = road.hints.at(shown).at(3).value<QImage>();
    QCOMPARE(picture.size(), QSize(198, 198));
    // The code's pattern on white, without transparent pixels.
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            QCOMPARE(pixel.alpha(), 255);
            dark += pixel.lightness() < 64 ? 1 : 0;
        }
    }
    QVERIFY(dark > 1000);
    // The logo covers the code's middle: its opaque pixels are shown there unchanged.
    const QImage logo = QImage(QStringLiteral(":/Resource/NewLogon/qr_logo.png"))
                            .convertToFormat(QImage::Format_ARGB32)
                            .scaled(59, 59, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(logo.size(), QSize(59, 59));
    int opaque = 0;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            const QColor drawn = logo.pixelColor(x, y);
            if (drawn.alpha() < 255)
                continue;
            ++opaque;
            QCOMPARE(picture.pixelColor(69 + x, 69 + y).rgb(), drawn.rgb());
        }
    }
    QVERIFY(opaque > 59 * 59 / 4);
    // Later logins carry the code's cookie as their uuid.
    QCOMPARE(road.proc->deviceUuid(), fake.login().newestQrUuid());

    QSignalSpy answered(NetWorkProc::getInstance(), &NetWorkProc::finished);
    tick(road);
    QVERIFY(answered.wait());
    QCOMPARE(probes(), 1);
    const FakeRequest probe = fake.lastRequest(LoginRoutes::qrProbePath);
    QCOMPARE(probe.rawQuery, QByteArray("rememberMe=true"));
    QCOMPARE(probe.cookie(QString::fromLatin1(LoginRoutes::qrCookieName)),
             fake.login().newestQrUuid());

    fake.login().setQrState(2);
    tick(road);
    QVERIFY(road.waitHint(12) >= 0);
    QVERIFY(!timer->isActive());
    QVERIFY(road.waitHint(17) >= 0);
    QCOMPARE(fake.requestCount(LoginRoutes::accountInfoPath), 1);

    const userinfo_t info = CommonData::getInstance()->getUserInfo();
    QCOMPARE(info.userName, fake.demoAccount());
    QCOMPARE(info.logType, 3);
    QVERIFY(info.inputPassword.isEmpty());
    const QVariantMap row = loginRow(fake.demoAccount());
    QCOMPARE(row.value(QStringLiteral("autolog")).toInt(), 3);
    QCOMPARE(row.value(QStringLiteral("passwd")).toString(), QString());
    const QMap<QString, QString> usage = DataCollection::getInstance()->appLoadInfo()->loginInfo();
    QCOMPARE(usage.value(QStringLiteral("loginType")), QStringLiteral("4"));
    QCOMPARE(usage.value(QStringLiteral("pageName")),
             QStringLiteral("pgid=DLSJDL;pgtitle=登录-手机登录"));
}

void LoginRoadQrTest::scanIsShownOncePerWaitingSpell()
{
    FakeMarket &fake = LoginRoad::market();
    LoginRoad road;
    QVERIFY(showCode(road));
    const auto probeAndWait = [&road] {
        // Connected after the processor, so its slot has run when the spy hears the reply.
        QSignalSpy answered(NetWorkProc::getInstance(), &NetWorkProc::finished);
        road.proc->uiRequest(6, {});
        return answered.wait();
    };
    fake.login().setQrState(1);
    QVERIFY(probeAndWait());
    QVERIFY(road.waitHint(11) >= 0);
    QVERIFY(probeAndWait());
    QVERIFY(probeAndWait());
    fake.login().setQrState(0);
    QVERIFY(probeAndWait());
    fake.login().setQrState(1);
    QVERIFY(probeAndWait());
    QVERIFY(road.waitHint(11) >= 0);
    QTRY_COMPARE(road.codes(), (QList<int> {10, 11, 11}));
    QVERIFY(road.proc->qrStatusTimer()->isActive());
}

void LoginRoadQrTest::expiredCodeShowsHint()
{
    FakeMarket &fake = LoginRoad::market();
    LoginRoad road;
    QVERIFY(showCode(road));
    fake.login().setQrState(3);
    road.proc->uiRequest(6, {});
    QVERIFY(road.waitHint(13) >= 0);
    QVERIFY(!road.proc->qrStatusTimer()->isActive());
    // The code is gone: further probes wait for a new picture.
    const int sent = probes();
    road.proc->uiRequest(6, {});
    QCOMPARE(probes(), sent);
    // A new code starts over.
    QVERIFY(showCode(road));
    QVERIFY(road.proc->qrStatusTimer()->isActive());
}

void LoginRoadQrTest::probesAreUsedUpAfterSixty()
{
    FakeMarket &fake = LoginRoad::market();
    LoginRoad road;
    QVERIFY(showCode(road));
    for (int i = 0; i < LogDataProc::qrProbeLimit; ++i)
        road.proc->uiRequest(6, {});
    QVERIFY(fake.waitForRequests(LoginRoutes::qrProbePath, 60));
    QVERIFY(road.proc->qrStatusTimer()->isActive());
    QCOMPARE(road.codes(), QList<int> {10});

    tick(road);
    QVERIFY(road.waitHint(13) >= 0);
    QVERIFY(!road.proc->qrStatusTimer()->isActive());
    QCOMPARE(probes(), 60);
}

void LoginRoadQrTest::failedProbeStopsTheProbes()
{
    FakeMarket &fake = LoginRoad::market();
    fake.setAlwaysReply(LoginRoutes::qrProbePath, FakeReply::dropped());
    LoginRoad road;
    QVERIFY(showCode(road));
    road.proc->uiRequest(6, {});
    const int index = road.waitHint(23, 10000);
    QVERIFY(index >= 0);
    QVERIFY(!road.proc->qrStatusTimer()->isActive());
}

TORAVI_TEST_CLASS(LoginRoadQrTest)
#include "LoginRoadQrTest.moc"
