#include "telemetry/BurPointDataManager.h"
#include "telemetry/DataCollection.h"
#include "telemetry/InsertAppLoadInfo.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QTimer>

// The usage-event builder, its daily timer and the report entry points.
class UsageEventTest : public QObject
{
    Q_OBJECT
private slots:
    void elementCodeFormsTheClickMap();
    void unknownCodeFormsNoEvent();
    void fieldMapKeepsItsKeysAndType();
    void loginEventsShareOneDailyTimer();
    void intervalAimsAtTheNextFiring_data();
    void intervalAimsAtTheNextFiring();
    void firingsAlternateStopAndLogin();
    void reportEntryPointsDoNothing();
    void nothingIsWrittenToDisk();

private:
    static QStringList filesUnder(const QString &folder);
};

void UsageEventTest::elementCodeFormsTheClickMap()
{
    DataCollection *collection = DataCollection::getInstance();
    collection->collectData(QStringLiteral("GZ01010008"), QByteArray());
    QCOMPARE(collection->lastEventType(), 1);
    const QJsonObject expected {{"eleid", "GZ01010008"},
                                {"modid", "GZTCK"},
                                {"pageid", "GZT"},
                                {"pageName", "pgid=GZT;pgtitle=工作台"}};
    QCOMPARE(collection->lastEvent(), expected);

    collection->clickColl(QStringLiteral("DL02010005"), QByteArray());
    QCOMPARE(collection->lastEvent().value("pageName").toString(),
             QStringLiteral("pgid=DLSJDL;pgtitle=登录-手机登录"));
    QCOMPARE(collection->lastEvent().value("modid").toString(), QStringLiteral("SJDL"));
}

void UsageEventTest::unknownCodeFormsNoEvent()
{
    DataCollection *collection = DataCollection::getInstance();
    collection->collectData(QMap<QString, QString> {{"marker", "1"}}, 0);
    collection->collectData(QStringLiteral("SP02010001"), QByteArray());
    collection->collectData(QString(), QByteArray());
    QCOMPARE(collection->lastEventType(), 0);
    QCOMPARE(collection->lastEvent().value("marker").toString(), QStringLiteral("1"));
}

void UsageEventTest::fieldMapKeepsItsKeysAndType()
{
    DataCollection *collection = DataCollection::getInstance();
    const QMap<QString, QString> visit {{"pageName", "pgid=XTWLSZ;pgtitle=系统-网络"},
                                        {"pageUrl", "ToraviAssist://GZT/ZCD/XTSZ/XTWLSZ"},
                                        {"expJson", ""}};
    collection->collectData(visit, 0);
    QCOMPARE(collection->lastEventType(), 0);
    QCOMPARE(collection->lastEvent().size(), 3);
    QCOMPARE(collection->lastEvent().value("pageUrl").toString(),
             QStringLiteral("ToraviAssist://GZT/ZCD/XTSZ/XTWLSZ"));
    collection->collectData(QMap<QString, QString>(), 42);
    QCOMPARE(collection->lastEventType(), 42);
    QVERIFY(collection->lastEvent().isEmpty());
}

void UsageEventTest::loginEventsShareOneDailyTimer()
{
    DataCollection *collection = DataCollection::getInstance();
    const QMap<QString, QString> first {{"loginName", "a"}, {"loginType", "1"}};
    const QMap<QString, QString> second {{"loginName", "b"}, {"loginType", "3"}};
    collection->collectData(first, 5);
    InsertAppLoadInfo *daily = collection->appLoadInfo();
    QVERIFY(daily);
    QTimer *timer = daily->timer();
    collection->collectData(second, 5);
    QCOMPARE(collection->appLoadInfo(), daily);
    QCOMPARE(daily->timer(), timer);
    QCOMPARE(daily->findChildren<QTimer *>().size(), 1);
    QCOMPARE(daily->loginInfo(), second);
    QVERIFY(timer->isActive());
    QVERIFY(!timer->isSingleShot());
    QVERIFY(timer->interval() > 0);
}

void UsageEventTest::intervalAimsAtTheNextFiring_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<int>("seconds");
    QTest::newRow("morning login") << QTime(10, 0, 0) << (13 * 3600 + 50 * 60);
    QTest::newRow("midnight") << QTime(0, 0, 0) << (23 * 3600 + 50 * 60);
    QTest::newRow("milliseconds dropped") << QTime(23, 49, 59, 999) << 1;
    QTest::newRow("at the stop time") << QTime(23, 50, 0) << (10 * 60 + 10 * 60);
    QTest::newRow("between") << QTime(23, 55, 0) << (5 * 60 + 10 * 60);
    QTest::newRow("one second before the last") << QTime(23, 59, 58) << 602;
    // The last second of the day aims at 00:10:00 as well, never at zero.
    QTest::newRow("last second") << QTime(23, 59, 59) << 601;
    QTest::newRow("last millisecond") << QTime(23, 59, 59, 999) << 601;
    QTest::newRow("after midnight") << QTime(0, 10, 0) << (23 * 3600 + 40 * 60);
}

void UsageEventTest::intervalAimsAtTheNextFiring()
{
    QFETCH(QTime, now);
    QFETCH(int, seconds);
    QCOMPARE(InsertAppLoadInfo::secondsToNextFiring(now), seconds);
}

void UsageEventTest::firingsAlternateStopAndLogin()
{
    DataCollection *collection = DataCollection::getInstance();
    const QMap<QString, QString> login {{"loginName", "demo"}, {"memberID", "7"}};
    collection->collectData(login, 5);
    InsertAppLoadInfo *daily = collection->appLoadInfo();
    QVERIFY(daily->stopDue());

    const QJsonObject stop {{"cltstp", "0"}};
    QJsonObject loginEvent;
    for (auto it = login.constBegin(); it != login.constEnd(); ++it)
        loginEvent.insert(it.key(), it.value());
    for (int firing = 0; firing < 4; ++firing) {
        emit daily->timer()->timeout({});
        const bool stopEvent = firing % 2 == 0;
        QCOMPARE(collection->lastEventType(), stopEvent ? 8 : 5);
        QCOMPARE(collection->lastEvent(), stopEvent ? stop : loginEvent);
        QCOMPARE(daily->stopDue(), !stopEvent);
        QVERIFY(daily->timer()->isActive());
        QVERIFY(daily->timer()->interval() >= 1000);
    }
    // The repeated login event stores the same map again.
    QCOMPARE(daily->loginInfo(), login);
    QCOMPARE(collection->appLoadInfo(), daily);
}

void UsageEventTest::reportEntryPointsDoNothing()
{
    BurPointDataManager *manager = BurPointDataManager::getInstance();
    QVERIFY(manager);
    QCOMPARE(BurPointDataManager::getInstance(), manager);
    manager->clickReportData("YYZX", "YYZXCK", "YY01010005", "应用中心", QJsonObject());
    manager->visitReportData("应用中心", "YYZX", "ToraviAssist://GZT/YYZX");
    manager->initCommonInfo();
    QVERIFY(saInitCommonInfo("ToraviPC", "PRD"));
    QVERIFY(saClickReportData("XZGL", "XZGLCK", "XZ01010001", "下载管理", QJsonObject()));
    QVERIFY(saVisitReportData("消息中心", "XXZX", "ToraviAssist://XXZX"));

    DataCollection *collection = DataCollection::getInstance();
    QVERIFY(!collection->sendData(QJsonObject {{"a", "b"}}, 1));
    QVERIFY(!collection->sendData(QStringLiteral("x"), 9));
    QCOMPARE(collection->evalStr("abc"), QByteArray("{\"text\":\"abc\"}"));
    QCOMPARE(
        QJsonDocument::fromJson(collection->evalStr("含\"引号")).object().value("text").toString(),
        QStringLiteral("含\"引号"));
}

QStringList UsageEventTest::filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

void UsageEventTest::nothingIsWrittenToDisk()
{
    DataCollection *collection = DataCollection::getInstance();
    const QStringList before = filesUnder(TestSupport::home());
    collection->collectData(QStringLiteral("GZ01010008"), QByteArray());
    collection->collectData(QMap<QString, QString> {{"cltstp", "0"}}, 8);
    collection->collectWebData(QStringLiteral("{\"a\":1}"), 9);
    BurPointDataManager::getInstance()->clickReportData(
        "SP", "SPCK", "SP01010001", "商品", QJsonObject());
    QCOMPARE(filesUnder(TestSupport::home()), before);
}

TORAVI_TEST_CLASS(UsageEventTest)
#include "UsageEventTest.moc"
