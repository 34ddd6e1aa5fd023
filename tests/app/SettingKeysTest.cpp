/*
 * Checks how settings are laid out on disk: which path a File value resolves to, and which file,
 * INI group and line a Key is written under. The two table-driven tests take their rows from _data
 * functions that carry enum values as int, and the test bodies cast them back. The key test works
 * on a real file in a temporary directory: read it while absent, write and sync, look at the raw
 * text, then read again through a new SettingsFile. Column states are addressed by name instead of
 * by Key and get a similar round trip in a test of their own.
 */
#include "app/SettingKeys.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using SettingKeys::File;
using SettingKeys::Key;

// The key table's spellings are those of the files earlier versions wrote: a value written
// through it lands under the same file, group and key, and an absent one reads as before.
class SettingKeysTest : public QObject
{
    Q_OBJECT
private slots:
    void filesKeepTheirNames_data();
    void filesKeepTheirNames();
    void keysLandWhereStoredFilesHaveThem_data();
    void keysLandWhereStoredFilesHaveThem();
    void columnStatesLandInTheChoosersGroup();
};

void SettingKeysTest::filesKeepTheirNames_data()
{
    // int is a type QTest columns accept without any registration, so the enum needs no meta-type
    // declaration of its own.
    QTest::addColumn<int>("file");
    QTest::addColumn<QString>("path");
    QTest::newRow("print") << int(File::TradePrint) << "D/TradePrintInfo/tradeprintinfo.ini";
    QTest::newRow("page info") << int(File::PageInfo) << "D/PageInfo/commoninfo.ini";
    QTest::newRow("template") << int(File::WaybillTemplate) << "D/WaybillTemplate/template.ini";
    QTest::newRow("order columns") << int(File::TradeColumns) << "D/trademanagerwidgethead.ini";
    QTest::newRow("goods columns") << int(File::GoodsColumns) << "D/commoditywidgethead.ini";
}

void SettingKeysTest::filesKeepTheirNames()
{
    QFETCH(int, file);
    QFETCH(QString, path);
    // "D" serves as the base directory, so the first row expects
    // "D/TradePrintInfo/tradeprintinfo.ini". Just the returned text is compared; nothing is opened
    // or created here.
    QCOMPARE(SettingKeys::pathIn(QStringLiteral("D"), File(file)), path);
}

void SettingKeysTest::keysLandWhereStoredFilesHaveThem_data()
{
    // "group" is the exact first line expected in the written file, "line" the start of its second
    // line, and "absent" what a read gives before anything is stored.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("file");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QVariant>("absent");
    const int print = int(File::TradePrint);
    QTest::newRow("waybill printer") << int(Key::WaybillPrinter) << print << QVariant("P1")
                                     << "[PrintInfo]" << "DefaultOrderAddress=P1" << QVariant("");
    QTest::newRow("list printer") << int(Key::DeliveryListPrinter) << print << QVariant("P2")
                                  << "[PrintInfo]" << "DefaultDeliverAddress=P2" << QVariant("");
    // The value holds non-ASCII text, so the expected line stops after "=" and leaves the encoding
    // in the file open. That the text survives is checked by the read at the end of the test.
    QTest::newRow("template name")
        << int(Key::WaybillTemplateName) << print << QVariant("系统-顺丰") << "[TradeOrderTmplate]"
        << "DefaultTmplateOrder=" << QVariant("");
    QTest::newRow("template index") << int(Key::WaybillTemplateIndex) << print << QVariant(3)
                                    << "[TradeOrderTmplate]" << "DefaultTmplateOrderIndex=3"
                                    << QVariant(0);
    QTest::newRow("waybill left") << int(Key::WaybillOffsetLeft) << print << QVariant(true)
                                  << "[TradeOrderOffsetInfo]" << "OrderdefaultLeft=true"
                                  << QVariant(false);
    QTest::newRow("waybill up") << int(Key::WaybillOffsetUp) << print << QVariant(true)
                                << "[TradeOrderOffsetInfo]" << "OrderdefaultUp=true"
                                << QVariant(false);
    QTest::newRow("waybill across") << int(Key::WaybillOffsetAcross) << print << QVariant(1.5)
                                    << "[TradeOrderOffsetInfo]" << "Orderdefaultlroffset=1.5"
                                    << QVariant(0.0);
    QTest::newRow("waybill down") << int(Key::WaybillOffsetDown) << print << QVariant(2.5)
                                  << "[TradeOrderOffsetInfo]" << "Orderdefaultudoffset=2.5"
                                  << QVariant(0.0);
    QTest::newRow("list left") << int(Key::DeliveryListOffsetLeft) << print << QVariant(true)
                               << "[TradeOrderOffsetInfo]" << "DeliverdefaultLeft=true"
                               << QVariant(false);
    QTest::newRow("list up") << int(Key::DeliveryListOffsetUp) << print << QVariant(true)
                             << "[TradeOrderOffsetInfo]" << "DeliverdefaultUp=true"
                             << QVariant(false);
    QTest::newRow("list across") << int(Key::DeliveryListOffsetAcross) << print << QVariant(0.5)
                                 << "[TradeOrderOffsetInfo]" << "Deliverdefaultlroffset=0.5"
                                 << QVariant(0.0);
    // An int is written here although the absent value is a double. Comparing as text makes that
    // harmless: 4 becomes "4" and 0.0 becomes "0".
    QTest::newRow("list down") << int(Key::DeliveryListOffsetDown) << print << QVariant(4)
                               << "[TradeOrderOffsetInfo]" << "Deliverdefaultudoffset=4"
                               << QVariant(0.0);
    // This row and the next belong to other files than the print settings, so they name their file
    // instead of using the shared constant.
    QTest::newRow("merge") << int(Key::MergeOrders) << int(File::PageInfo) << QVariant(true)
                           << "[TradeMergeSet]" << "merge=true" << QVariant(false);
    QTest::newRow("last template") << int(Key::LastWaybillTemplate) << int(File::WaybillTemplate)
                                   << QVariant(7) << "[Template]" << "lastSelected=7"
                                   << QVariant(0);
}

void SettingKeysTest::keysLandWhereStoredFilesHaveThem()
{
    QFETCH(int, key);
    QFETCH(int, file);
    QFETCH(QVariant, value);
    QFETCH(QString, group);
    QFETCH(QString, line);
    QFETCH(QVariant, absent);
    // The mapping from key to file is checked on its own. The rest of the test uses a path of its
    // own choosing, so a key from any file can go through the same steps.
    QCOMPARE(int(SettingKeys::fileOf(Key(key))), file);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    {
        // Nothing exists at the path yet, so this read shows the key's fallback. The block ends
        // this reader before the writer below opens the same path.
        const SettingsFile empty(path);
        QCOMPARE(empty.value(Key(key)).toString(), absent.toString());
    }
    {
        SettingsFile settings(path);
        settings.setValue(Key(key), value);
        // The raw read below depends on the data being on disk, so a failed sync has to stop the
        // test here.
        QVERIFY(settings.sync());
    }
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'));
    // value() gives an empty string for a missing index, so a file with too few lines fails the
    // comparison instead of reading out of range.
    QCOMPARE(lines.value(0), group);
    // The prefix match is needed for the template name row. For the other rows it would let
    // trailing characters through, for example "merge=trueX", which the read-back below would then
    // catch.
    QVERIFY2(lines.value(1).startsWith(line), qPrintable(lines.value(1)));
    // A new object has to take the value from the file, not from the writer's memory. Both sides
    // are compared as text, so the type read back may differ from the type written.
    QCOMPARE(SettingsFile(path).value(Key(key)).toString(), value.toString());
}

void SettingKeysTest::columnStatesLandInTheChoosersGroup()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("columns.ini"));
    {
        SettingsFile settings(path);
        // An unknown column reads as 0, the same number as a stored 0. The two can be told apart
        // just by the file's text, which is why order_code=0 is looked for there.
        QCOMPARE(settings.columnState(QStringLiteral("waybill")), 0);
        settings.setColumnState(QStringLiteral("waybill"), 1);
        settings.setColumnState(QStringLiteral("order_code"), 0);
        QVERIFY(settings.sync());
    }
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The whole file is compared, so an extra group or entry would fail. The entries are expected
    // in alphabetical order although waybill was set first.
    QCOMPARE(QString::fromUtf8(written.readAll()),
             QStringLiteral("[userdefinelist]\norder_code=0\nwaybill=1\n"));
    // 1 differs from the fallback of 0, so this result must come from the stored entry.
    QCOMPARE(SettingsFile(path).columnState(QStringLiteral("waybill")), 1);
}

TORAVI_TEST_CLASS(SettingKeysTest)
#include "SettingKeysTest.moc"
