/*
 * Looks up display names for product type, sale status and operation status by number and compares
 * them with a table of expected texts. The data function supplies the rows, and its first column
 * chooses which of the three lookups runs.
 */
#include "commodity/data/commidityCodeNameTrans.h"
#include "tests/support/TestSupport.h"

class StoreCodeNamesTest : public QObject
{
    Q_OBJECT
private slots:
    void namesByCode_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("type 0") << 0 << 0 << QStringLiteral("单一");
        QTest::newRow("type 2") << 0 << 2 << QStringLiteral("子码");
        // Codes just past the end of a table, and -1 below, give an empty name rather than a
        // neighbour's.
        QTest::newRow("type 3") << 0 << 3 << QString();
        QTest::newRow("sale 1") << 1 << 1 << QStringLiteral("立即");
        QTest::newRow("sale 5") << 1 << 5 << QStringLiteral("放入仓库");
        QTest::newRow("sale 6") << 1 << 6 << QString();
        QTest::newRow("sale -1") << 1 << -1 << QString();
        QTest::newRow("status 3") << 2 << 3 << QStringLiteral("上传失败-数据冲突");
        QTest::newRow("status 5") << 2 << 5 << QStringLiteral("上传结果未知");
        QTest::newRow("status 6") << 2 << 6 << QString();
    }

    void namesByCode()
    {
        QFETCH(int, table);
        QFETCH(int, code);
        QFETCH(QString, name);
        commidityCodeNameTrans names;
        const int asked = code;
        // Asking twice on the same object shows that a lookup leaves nothing behind that changes
        // the next answer. The comparison with asked shows that the caller's variable keeps its
        // value too.
        for (int round = 0; round < 2; ++round) {
            QString found = table == 0 ? names.getCmmdtyTypeName(code)
                : table == 1           ? names.getSaleStatusName(code)
                                       : names.getOpStatusName(code);
            QCOMPARE(found, name);
            QCOMPARE(code, asked);
        }
        // A stored type text "00" asks for code 0.
        int fromText = QStringLiteral("00").toInt();
        QCOMPARE(names.getCmmdtyTypeName(fromText), QStringLiteral("单一"));
    }
};

TORAVI_TEST_CLASS(StoreCodeNamesTest)
#include "StoreCodeNamesTest.moc"
