#include "telemetry/DataCollection.h"
#include "telemetry/dataCollectionMap.h"
#include "tests/support/TestSupport.h"

#include <QSet>

// The fixed code tables the click reports are described from.
class UsageCodeTablesTest : public QObject
{
    Q_OBJECT
private slots:
    void tablesHoldEveryRowInOrder();
    void lookupGivesTheSixFields_data();
    void lookupGivesTheSixFields();
    void unknownCodesGiveNothing_data();
    void unknownCodesGiveNothing();
    void pageTableKeepsItsOwnPages();
    void builderOwnsTheTables();
};

void UsageCodeTablesTest::tablesHoldEveryRowInOrder()
{
    const dataCollectionMap tables;
    QCOMPARE(tables.idBlkMap.size(), 69);
    QCOMPARE(tables.pageMap.size(), 16);
    QCOMPARE(tables.idBlkKeys,
             QStringList({"pageName", "pageid", "modName", "modid", "eleName", "eleid"}));
    QCOMPARE(tables.pageKeys, QStringList({"pageName", "pageUrl", "expJson"}));

    QSet<QString> elementIds;
    for (auto it = tables.idBlkMap.constBegin(); it != tables.idBlkMap.constEnd(); ++it) {
        const QStringList &row = it.value();
        QCOMPARE(row.size(), 6);
        QCOMPARE(row.at(5), it.key());
        QCOMPARE(it.key().size(), 10);
        QVERIFY2(!row.at(0).isEmpty() && !row.at(4).isEmpty(), qPrintable(it.key()));
        elementIds.insert(row.at(5));
    }
    QCOMPARE(elementIds.size(), 69);
    for (const QStringList &row : tables.pageMap)
        QCOMPARE(row.size(), 3);
}

void UsageCodeTablesTest::lookupGivesTheSixFields_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("row");
    QTest::newRow("download entry")
        << "GZ01010013"
        << QStringList({"工作台", "GZT", "工作台窗口", "GZTCK", "下载快捷入口", "GZ01010013"});
    QTest::newRow("phone login proxy")
        << "DL02010005"
        << QStringList({"登录-手机登录", "DLSJDL", "手机登录", "SJDL", "代理设置", "DL02010005"});
    QTest::newRow("skin button")
        << "GZ01010012"
        << QStringList({"工作台", "GZT", "工作台窗口", "GZTCK", "皮肤", "GZ01010012"});
    QTest::newRow("home guide module")
        << "SY03010001"
        << QStringList({"Toravi首页", "QXSY", "信息公告", "SJYD", "更多", "SY03010001"});
    QTest::newRow("last app-center row")
        << "YY01010005"
        << QStringList({"应用中心", "YYZX", "应用中心窗口", "YYZXCK", "搜索", "YY01010005"});
    QTest::newRow("tray slash name")
        << "TP01010004"
        << QStringList(
               {"托盘菜单", "TPCD", "托盘图标右键", "TPYJ", "隐藏/显示悬浮条", "TP01010004"});
}

void UsageCodeTablesTest::lookupGivesTheSixFields()
{
    QFETCH(QString, code);
    QFETCH(QStringList, row);
    const dataCollectionMap tables;
    QCOMPARE(tables.getIdBlkMapValue(code), row);
    QCOMPARE(tables.idBlkMap.size(), 69);
}

void UsageCodeTablesTest::unknownCodesGiveNothing_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("direct report code") << "SP02010001";
    QTest::newRow("wrong case") << "dl01010001";
    QTest::newRow("empty") << "";
    QTest::newRow("page code") << "GZT";
}

void UsageCodeTablesTest::unknownCodesGiveNothing()
{
    QFETCH(QString, code);
    const dataCollectionMap tables;
    QVERIFY(tables.getIdBlkMapValue(code).isEmpty());
    QCOMPARE(tables.idBlkMap.size(), 69);
}

void UsageCodeTablesTest::pageTableKeepsItsOwnPages()
{
    const dataCollectionMap tables;
    QCOMPARE(tables.pageMap.value("CYWZ"), QStringList({"CYWZ", "", ""}));
    QVERIFY(!tables.pageMap.contains("PFSZ"));
    QVERIFY(!tables.getIdBlkMapValue("PF01010003").isEmpty());
}

void UsageCodeTablesTest::builderOwnsTheTables()
{
    const dataCollectionMap *tables = DataCollection::getInstance()->codeTables();
    QVERIFY(tables);
    QCOMPARE(DataCollection::getInstance()->codeTables(), tables);
    QCOMPARE(tables->idBlkMap.size(), 69);
}

TORAVI_TEST_CLASS(UsageCodeTablesTest)
#include "UsageCodeTablesTest.moc"
