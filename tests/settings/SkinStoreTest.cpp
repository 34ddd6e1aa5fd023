/*
 * Exercises reading, writing, first-start defaulting and list reconciling of the saved skin as
 * QtTest cases. A case begins without a skin file, so what it reads back was either written by
 * that case or made up by the code being tested. Records are built with SkinRecord::sixValues,
 * written with writeHisSettings and read with readHisSetings, while savedValue looks at single
 * keys of the file. The _data functions supply the rows, and init runs again for each row.
 */
#include "tests/support/TestSupport.h"

#include "SkinFixture.h"
#include "settings/ColorManageLogic.h"
#include "settings/DefaultConfig.h"
#include "settings/ReadWriteConfig.h"
#include "settings/SkinRecord.h"
#include "settings/SkinResources.h"
#include "settings/localSkinManage.h"

#include <QFile>
#include <QImage>
#include <QTest>

using Skin = HomeFrameDataStr::skinColorStr;

namespace {
QJsonObject colourSkin(const QString &code, const QString &begin)
{
    return skinObject(QStringLiteral("01"), code, begin);
}
} // namespace

// The account's skin file, the built-in skins and the reconciling with the platform's list,
// on real files in a fresh account folder per case.
class SkinStoreTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void builtInTableKnowsItsFourCodesOnly_data();
    void builtInTableKnowsItsFourCodesOnly();
    void firstStartWritesTheDefaultSkinOnce();
    void missingFileReadsAsTheDefaultSkin();
    void emptyTypeIsGuessedAndWrittenBack_data();
    void emptyTypeIsGuessedAndWrittenBack();
    void writeWithoutSaleThemeKeepsTheSavedOne();
    void mappingTakesTheSaleThemeOfADefaultSaleSkinOnly_data();
    void mappingTakesTheSaleThemeOfADefaultSaleSkinOnly();
    void reconcilingWithTheList_data();
    void reconcilingWithTheList();

private:
    int m_account = 0;
    ReadWriteConfig m_config;
    localSkinManage m_local;
};

void SkinStoreTest::init()
{
    // The counter lives on the one object that QtTest uses for all slots, giving store1, store2
    // and so on. With a repeated name, a file written by an earlier row would make the next check
    // fail.
    useAccount(QStringLiteral("store%1").arg(++m_account));
    QVERIFY(!ReadWriteConfig::fileExists());
}

void SkinStoreTest::builtInTableKnowsItsFourCodesOnly_data()
{
    // An empty normal path marks a code the table must not know. The lookup is by exact text:
    // violet is known although its pictures are named purple, while purple and Blue are not.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("normal");
    QTest::newRow("blue") << "blue"
                          << ":/Resource/NewFrameImg/skin/blue_normal.png";
    QTest::newRow("green") << "green"
                           << ":/Resource/NewFrameImg/skin/green_normal.png";
    QTest::newRow("orange") << "orange"
                            << ":/Resource/NewFrameImg/skin/orange_normal.png";
    QTest::newRow("violet has the purple pictures")
        << "violet"
        << ":/Resource/NewFrameImg/skin/purple_normal.png";
    QTest::newRow("case counts") << "Blue"
                                 << "";
    QTest::newRow("purple is no code") << "purple"
                                       << "";
    QTest::newRow("empty") << ""
                           << "";
}

void SkinStoreTest::builtInTableKnowsItsFourCodesOnly()
{
    QFETCH(QString, code);
    QFETCH(QString, normal);
    SkinResources::ensureLoaded();
    QCOMPARE(m_local.containCode(code), !normal.isEmpty());
    const localSkinStr item = m_local.getSkinItem(code);
    QCOMPARE(item.normalImg, normal);
    if (normal.isEmpty()) {
        QVERIFY(item.hoverImg.isEmpty() && item.selectedImg.isEmpty());
        // Asking did not add a row.
        QVERIFY(!m_local.containCode(code));
        return;
    }
    // A path that cannot be loaded gives a null QImage of size 0 x 0, so the size check also
    // proves that the three resources exist.
    for (const QString &path : {item.normalImg, item.hoverImg, item.selectedImg})
        QCOMPARE(QImage(path).size(), QSize(215, 110));
}

void SkinStoreTest::firstStartWritesTheDefaultSkinOnce()
{
    // Constructing DefaultConfig is the whole first start: with no file present, the constructor
    // writes the default skin.
    DefaultConfig first(&m_config);
    QVERIFY(ReadWriteConfig::fileExists());
    QVERIFY(savedHas(QStringLiteral("saleThemeCode")));
    QCOMPARE(savedValue(QStringLiteral("saleThemeCode")), QString());
    QCOMPARE(savedValue(QStringLiteral("skinCode")), QStringLiteral("blue"));
    QVERIFY(SkinRecord::same(m_config.readHisSetings(m_local), SkinRecord::defaultSkin()));
    QVERIFY(SkinRecord::same(first.defaultSkin(), SkinRecord::defaultSkin()));

    // A later start finds the account's skin and leaves it.
    m_config.writeHisSettings(
        SkinRecord::sixValues("01", "green", "#2BC17B", "#10A35A", "#10A35A", QString()), false);
    // The second construction meets a file holding green. If it wrote the default regardless,
    // skinCode would read blue again.
    DefaultConfig again(&m_config);
    QCOMPARE(savedValue(QStringLiteral("skinCode")), QStringLiteral("green"));
}

void SkinStoreTest::missingFileReadsAsTheDefaultSkin()
{
    const Skin skin = m_config.readHisSetings(m_local);
    QVERIFY(SkinRecord::same(skin, SkinRecord::defaultSkin()));
    // Reading made up no saved skin.
    QVERIFY(!ReadWriteConfig::fileExists());
}

void SkinStoreTest::emptyTypeIsGuessedAndWrittenBack_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("type");
    QTest::newRow("built-in code") << "green"
                                   << "01";
    QTest::newRow("server's code") << "sea"
                                   << "02";
}

void SkinStoreTest::emptyTypeIsGuessedAndWrittenBack()
{
    QFETCH(QString, code);
    QFETCH(QString, type);
    // The order of sixValues is type, code, begin, end and single colour, then sale theme. The
    // checks below follow it: #222222 comes back as the end colour and #333333 as the single one.
    m_config.writeHisSettings(
        SkinRecord::sixValues(
            QString(), code, "#111111", "#222222", "#333333", QStringLiteral("fest")),
        true);
    const Skin skin = m_config.readHisSetings(m_local);
    QCOMPARE(skin.skinType, type);
    QCOMPARE(skin.skinCode, code);
    QCOMPARE(skin.colorNumberEnd, QStringLiteral("#222222"));
    QCOMPARE(skin.saleThemeCode, QStringLiteral("fest"));
    // This looks at the file itself, so a guess made for the returned record alone would not pass.
    QCOMPARE(savedValue(QStringLiteral("skinType")), type);
    QCOMPARE(savedValue(QStringLiteral("singleColorNumber")), QStringLiteral("#333333"));
}

void SkinStoreTest::writeWithoutSaleThemeKeepsTheSavedOne()
{
    // With true as the second argument of writeHisSettings the sale theme is written as well; with
    // false the one in the file stays. So fest outlives a record that carries other, while code
    // and colours change to those of orange.
    Skin skin = SkinRecord::sixValues("03", "fest", "#FF4D4F", "#D4145A", "#D4145A", "fest");
    m_config.writeHisSettings(skin, true);
    skin = SkinRecord::sixValues("01", "orange", "#FF9A3D", "#FF6A00", "#FF6A00", "other");
    m_config.writeHisSettings(skin, false);
    const Skin saved = m_config.readHisSetings(m_local);
    QCOMPARE(saved.skinCode, QStringLiteral("orange"));
    QCOMPARE(saved.colorNumberBegin, QStringLiteral("#FF9A3D"));
    QCOMPARE(saved.saleThemeCode, QStringLiteral("fest"));
}

void SkinStoreTest::mappingTakesTheSaleThemeOfADefaultSaleSkinOnly_data()
{
    // The sale theme becomes the text passed to setData, here fallback, unless the skin is both of
    // type 03 and default; then its own code X is used. The last three rows each break one of the
    // two conditions.
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<QString>("saleTheme");
    QTest::newRow("default sale skin") << "03" << true << "X";
    QTest::newRow("other sale skin") << "03" << false << "fallback";
    QTest::newRow("default picture skin") << "02" << true << "fallback";
    QTest::newRow("default colour skin") << "01" << true << "fallback";
}

void SkinStoreTest::mappingTakesTheSaleThemeOfADefaultSaleSkinOnly()
{
    QFETCH(QString, type);
    QFETCH(bool, isDefault);
    QFETCH(QString, saleTheme);
    const QJsonObject object = skinObject(type, QStringLiteral("X"), "#123456", isDefault);
    Skin out = SkinRecord::defaultSkin();
    ColorManageLogic(&m_config).setData(object, QStringLiteral("fallback"), out);
    QCOMPARE(out.saleThemeCode, saleTheme);
    QCOMPARE(out.skinType, type);
    QCOMPARE(out.skinCode, QStringLiteral("X"));
    QCOMPARE(out.singleColorNumber, QStringLiteral("#123456"));
    QCOMPARE(out.defaultFlag, isDefault ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(out.popImg, object.value(QStringLiteral("popImg")).toString());
    // A key the object lacks empties its field.
    Skin bare = SkinRecord::defaultSkin();
    ColorManageLogic(&m_config).setData(QJsonObject {{"skinCode", "Y"}}, "f", bare);
    QCOMPARE(bare.colorNumberBegin, QString());
    QCOMPARE(bare.skinType, QString());
}

void SkinStoreTest::reconcilingWithTheList_data()
{
    // The columns are the platform's groups, the current skin before the call, then the expected
    // current code, its sale theme and the sale theme in the file.
    QTest::addColumn<QJsonArray>("groups");
    QTest::addColumn<QString>("currentCode");
    QTest::addColumn<QString>("currentSaleTheme");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("saleTheme");
    QTest::addColumn<QString>("savedSaleTheme");

    const QJsonObject colours
        = skinGroup("01", "纯色", {colourSkin("blue", "#009AFF"), colourSkin("green", "#2BC17B")});
    const QJsonObject laterColours = skinGroup("01", "纯色", {colourSkin("orange", "#FF9A3D")});
    // X is the last skin of its group and the default one. Taking over needs both, as the later
    // row that puts Y behind X shows. It also needs a current sale theme other than X, which is
    // why green stays.
    const QJsonObject sale = skinGroup(
        "03", "大促", {skinObject("03", "old", "#111111"), skinObject("03", "X", "#FF4D4F", true)});
    const QJsonObject pictures = skinGroup("02", "图片", {skinObject("02", "sea", "#00B4D8")});

    QTest::newRow("a new default sale theme becomes current")
        << QJsonArray {colours, sale} << "blue"
        << ""
        << "X"
        << "X"
        << "X";
    QTest::newRow("a sale theme taken once is not forced again")
        << QJsonArray {colours, sale} << "green"
        << "X"
        << "green"
        << "X"
        << "X";
    QTest::newRow("a default sale skin that is not the last one forces nothing")
        << QJsonArray {colours,
                       skinGroup("03",
                                 "大促",
                                 {skinObject("03", "X", "#FF4D4F", true),
                                  skinObject("03", "Y", "#FF4D4F")})}
        << "blue"
        << ""
        << "blue"
        << ""
        << "";
    // A picture group stands between two colour groups. The replacement is the last skin of the
    // last colour group, orange, not green from the first one, and the sale theme S is left alone.
    QTest::newRow("a skin the list lost gives way to the last colour skin")
        << QJsonArray {colours, pictures, laterColours} << "gone"
        << "S"
        << "orange"
        << "S"
        << "S";
    // The test saves the current skin with type 01 although sea is in a group of type 02, so
    // whether the list holds a skin is decided without that type.
    QTest::newRow("a picture skin the list holds stays") << QJsonArray {colours, pictures} << "sea"
                                                         << ""
                                                         << "sea"
                                                         << ""
                                                         << "";
    // A replacement comes from a colour group, so with pictures alone the unknown code gone is
    // kept rather than exchanged for sea.
    QTest::newRow("without a colour skin the lost skin stays") << QJsonArray {pictures} << "gone"
                                                               << "S"
                                                               << "gone"
                                                               << "S"
                                                               << "S";
    // X is again last, default and not yet taken, but its colour is the short #FFF instead of six
    // digits, and blue stays.
    QTest::newRow("a default sale skin without colours is not taken")
        << QJsonArray {colours, skinGroup("03", "大促", {skinObject("03", "X", "#FFF", true)})}
        << "blue"
        << ""
        << "blue"
        << ""
        << "";
}

void SkinStoreTest::reconcilingWithTheList()
{
    QFETCH(QJsonArray, groups);
    QFETCH(QString, currentCode);
    QFETCH(QString, currentSaleTheme);
    QFETCH(QString, code);
    QFETCH(QString, saleTheme);
    QFETCH(QString, savedSaleTheme);
    // These colours occur in no group. When another skin takes over, the file has to be rewritten
    // too, or the comparison of the begin colours below would still find #0A0A0A in it.
    Skin current = SkinRecord::sixValues(
        "01", currentCode, "#0A0A0A", "#0B0B0B", "#0C0C0C", currentSaleTheme);
    m_config.writeHisSettings(current, true);
    ColorManageLogic(&m_config).setData(groups, current);
    QCOMPARE(current.skinCode, code);
    QCOMPARE(current.saleThemeCode, saleTheme);
    QVERIFY(SkinRecord::isValid(current));
    const Skin saved = m_config.readHisSetings(m_local);
    // What became current is what the file holds.
    QCOMPARE(saved.skinCode, code);
    QCOMPARE(saved.colorNumberBegin, current.colorNumberBegin);
    QCOMPARE(saved.saleThemeCode, savedSaleTheme);
}

TORAVI_TEST_CLASS(SkinStoreTest)
#include "SkinStoreTest.moc"
