/*
 * Checks how a menu name becomes the two keys the search tests: GetPinyins closes a syllable with
 * an apostrophe, GetFirstLetters strings initials together. Whole texts come first, then the
 * pieces below them: GetPinyin, Convert, gbkBytes, initialCode and the ranges of PinyinTable. Two
 * numberings meet here. Syllables go by zone number, (first byte - 160) * 100 + (second byte -
 * 160), while initials go by the raw two-byte GBK code. 啊, bytes B0 A1, is therefore 1601 for its
 * syllable and 45217 for its initial.
 */
#include "tests/support/TestSupport.h"

#include "mainframe/PinyinTable.h"
#include "mainframe/PluginSetPinyin.h"

#include <QTest>
#include <QTextCodec>

// Q_OBJECT sits in a source file, so the .moc include at the end has to stay. QtTest pairs a slot
// with its rows by name: renaming a test without its _data slot would leave QFETCH with no data.
class PinyinTest : public QObject
{
    Q_OBJECT
private slots:
    void keysOfText_data();
    void keysOfText();
    void searchFindsByPinyinAndInitials_data();
    void searchFindsByPinyinAndInitials();
    void syllableByNumber_data();
    void syllableByNumber();
    void initialByCode_data();
    void initialByCode();
    void level1RangesAgreeWithInitials();
    void unmappableUnitsBecomeQuestionMark();
    void firstLetterAndIn();
};

// Rows run from plain ASCII through level 1 and level 2 characters to units GBK cannot hold. The
// two expected keys differ on purpose, as one may be empty while the other is not.
void PinyinTest::keysOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QString>("initials");
    QTest::newRow("empty") << QString() << QString() << QString();
    // ASCII has no syllable and adds nothing to the pinyin, not even an apostrophe, but passes
    // into the initials unchanged, blanks and signs included.
    QTest::newRow("ascii only") << QStringLiteral("ERP 1.0-x") << QString()
                                << QStringLiteral("ERP 1.0-x");
    QTest::newRow("goods manager")
        << QStringLiteral("商品管理") << QStringLiteral("SHANG'PIN'GUAN'LI'")
        << QStringLiteral("SPGL");
    QTest::newRow("upper ascii") << QStringLiteral("ERP设置") << QStringLiteral("SHE'ZHI'")
                                 << QStringLiteral("ERPSZ");
    QTest::newRow("lower ascii keeps case")
        << QStringLiteral("erp设置") << QStringLiteral("SHE'ZHI'") << QStringLiteral("erpSZ");
    // Full-width parenthesis: zone 3, no syllable, no initial.
    QTest::newRow("full-width punctuation")
        << QStringLiteral("订单（新）") << QStringLiteral("DING'DAN''XIN''")
        << QStringLiteral("DDX");
    // Level 2 has syllables but never initials; 丌 (5602) has no syllable.
    QTest::newRow("level 2 listed") << QStringLiteral("亍") << QStringLiteral("CHU'") << QString();
    // The apostrophe is written even where the syllable is empty, so an unlisted character still
    // leaves one mark. The same rule gives the doubled marks around XIN in the row with
    // parentheses.
    QTest::newRow("level 2 unlisted") << QStringLiteral("丌") << QStringLiteral("'") << QString();
    QTest::newRow("level 2 last") << QStringLiteral("齄") << QStringLiteral("ZHA'") << QString();
    // Thai and an emoji are outside GBK: each unit becomes "?", an ASCII initial.
    QTest::newRow("outside gbk") << QStringLiteral("กA") << QString() << QStringLiteral("?A");
    // A QString keeps this emoji as two surrogate units. Units are converted one at a time, hence
    // two question marks and not one.
    QTest::newRow("surrogate pair")
        << QStringLiteral("\U0001F600") << QString() << QStringLiteral("??");
}

void PinyinTest::keysOfText()
{
    QFETCH(QString, text);
    QFETCH(QString, pinyin);
    QFETCH(QString, initials);
    QCOMPARE(PluginSetPinyin::GetPinyins(text), pinyin);
    QCOMPARE(PluginSetPinyin::GetFirstLetters(text), initials);
}

void PinyinTest::searchFindsByPinyinAndInitials_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    QTest::newRow("initials") << QStringLiteral("商品管理") << QStringLiteral("spgl") << true;
    QTest::newRow("first syllable")
        << QStringLiteral("商品管理") << QStringLiteral("shang") << true;
    QTest::newRow("second syllable") << QStringLiteral("商品管理") << QStringLiteral("pin") << true;
    QTest::newRow("part of a syllable")
        << QStringLiteral("商品管理") << QStringLiteral("gua") << true;
    // Apostrophes keep syllables apart, so a run over two does not match.
    QTest::newRow("two syllables")
        << QStringLiteral("商品管理") << QStringLiteral("shangpin") << false;
    QTest::newRow("other name") << QStringLiteral("订单管理") << QStringLiteral("spgl") << false;
    // Found through the initials alone: ERPS begins ERPSZ, while the pinyin SHE'ZHI' holds no
    // trace of the ASCII part.
    QTest::newRow("mixed") << QStringLiteral("ERP设置") << QStringLiteral("erps") << true;
}

void PinyinTest::searchFindsByPinyinAndInitials()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(bool, found);
    // The catalogue tests both keys against the upper-cased search text.
    const QString upper = typed.toUpper();
    // One key is enough for a hit. "spgl" matches only the initials SPGL, "gua" only the pinyin,
    // inside GUAN. Both keys hold capitals for Chinese text, so the typed text has to be
    // upper-cased first.
    const bool hit = PluginSetPinyin::GetPinyins(name).contains(upper)
        || PluginSetPinyin::GetFirstLetters(name).contains(upper);
    QCOMPARE(hit, found);
}

void PinyinTest::syllableByNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("syllable");
    // The numbers sit on the edges of ranges: 1615 is the last AI and 1616 the first AN. 1697
    // belongs to no character, as positions end at 94, yet it gives BAO because the ranges run on
    // numerically from 1690 to 1712. Zero, negative numbers, the gap from 5590 to 5600 and numbers
    // past 8794 give an empty string.
    const struct
    {
        int number;
        const char *syllable;
    } rows[] = {
        {1601, "A"},   {1602, "A"},   {1603, "AI"},  {1615, "AI"},  {1616, "AN"},  {1624, "AN"},
        {1637, "BA"},  {1654, "BA"},  {1690, "BAO"}, {1697, "BAO"}, {1712, "BAO"}, {4325, "SI"},
        {4340, "SI"},  {5582, "ZUO"}, {5589, "ZUO"}, {5590, ""},    {1600, ""},    {0, ""},
        {-5, ""},      {5601, "CHU"}, {5602, ""},    {5603, "WU"},  {5604, "GAI"}, {8531, "BIE"},
        {8794, "ZHA"}, {8795, ""},    {9999, ""},
    };
    for (const auto &r : rows)
        QTest::newRow(QByteArray::number(r.number).constData())
            << r.number << QString::fromLatin1(r.syllable);
}

void PinyinTest::syllableByNumber()
{
    QFETCH(int, number);
    QFETCH(QString, syllable);
    QCOMPARE(PluginSetPinyin::GetPinyin(number), syllable);
}

// Covers both ends of the level 1 area and the seam between two letters: 0xCBF9 is still S, the
// next code 0xCBFA is T. Codes below 128 return themselves with their case kept; 128 and codes
// outside the area return 0, meaning no initial.
void PinyinTest::initialByCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("letter");
    QTest::newRow("first A") << 0xB0A1 << int('A');
    QTest::newRow("last S") << 0xCBF9 << int('S');
    QTest::newRow("first T") << 0xCBFA << int('T');
    QTest::newRow("last X") << 0xD1B8 << int('X');
    QTest::newRow("last Z") << 0xD7F9 << int('Z');
    QTest::newRow("after level 1") << 0xD7FA << 0;
    QTest::newRow("before level 1") << 0xB0A0 << 0;
    QTest::newRow("ascii letter") << 65 << int('A');
    QTest::newRow("ascii lower") << 97 << int('a');
    QTest::newRow("blank") << 32 << int(' ');
    QTest::newRow("128") << 128 << 0;
    QTest::newRow("zero") << 0 << 0;
}

void PinyinTest::initialByCode()
{
    QFETCH(int, code);
    QFETCH(int, letter);
    QCOMPARE(int(PluginSetPinyin::Convert(code)), letter);
}

void PinyinTest::level1RangesAgreeWithInitials()
{
    using namespace PinyinTable;
    // Ranges abut from 1601 to 5589 in order.
    QCOMPARE(level1[0].first, 1601);
    QCOMPARE(level1[level1Count - 1].last, 5589);
    // Two rules hold for neighbours: no gap or overlap in the numbers, and strictly rising
    // syllables. The strict comparison also means that no syllable owns two ranges.
    for (int i = 1; i < level1Count; ++i) {
        QCOMPARE(level1[i].first, level1[i - 1].last + 1);
        QVERIFY2(qstrcmp(level1[i - 1].syllable, level1[i].syllable) < 0, level1[i].syllable);
    }
    // Every level-1 character's syllable starts with the initial its code gets.
    QTextCodec *codec = QTextCodec::codecForName("GBK");
    QVERIFY(codec);
    int characters = 0;
    // Level 1 fills zones 16 to 55 with 94 positions each, except that the last zone stops at
    // position 89.
    for (int zone = 16; zone <= 55; ++zone) {
        for (int pos = 1; pos <= 94 && zone * 100 + pos <= 5589; ++pos) {
            // Adding 160 to zone and position gives the GBK bytes: 16 and 1 become B0 A1.
            const char bytes[2] = {char(zone + 160), char(pos + 160)};
            const QString ch = codec->toUnicode(bytes, 2);
            QCOMPARE(ch.size(), 1);
            const QString syllable = PluginSetPinyin::GetPinyin(zone * 100 + pos);
            QVERIFY(!syllable.isEmpty());
            QCOMPARE(PluginSetPinyin::GetPinyins(ch), syllable + QLatin1Char('\''));
            // Ties the two numberings together: the syllable comes from the zone number, the
            // letter from the GBK code, and a shifted border in either table shows up here.
            QCOMPARE(PluginSetPinyin::GetFirstLetters(ch), syllable.left(1));
            ++characters;
        }
    }
    // 39 full zones of 94 make 3666, and the 89 of zone 55 bring it to 3755. The count proves that
    // the loops did not skip anything.
    QCOMPARE(characters, 3755);
    // Level 2 is sorted, inside its area, and leaves 5602 out.
    for (int i = 0; i < level2Count; ++i) {
        QVERIFY(level2[i].number >= 5601 && level2[i].number <= 8794);
        QVERIFY(level2[i].number != 5602);
        // Strictly rising numbers also rule out duplicates.
        if (i > 0)
            QVERIFY(level2[i - 1].number < level2[i].number);
    }
}

void PinyinTest::unmappableUnitsBecomeQuestionMark()
{
    QTextCodec *codec = QTextCodec::codecForName("GBK");
    QVERIFY(codec);
    // The platform codec itself gives "?" for what it cannot map.
    QCOMPARE(codec->fromUnicode(QStringLiteral("ก")), QByteArray("?"));
    // The same Thai letter as above, then one half of a surrogate pair, which has no GBK form by
    // itself.
    QCOMPARE(PluginSetPinyin::gbkBytes(QChar(0x0E01)), QByteArray("?"));
    QCOMPARE(PluginSetPinyin::gbkBytes(QChar(0xD83D)), QByteArray("?"));
    QCOMPARE(PluginSetPinyin::gbkBytes(QChar(0x554A)), QByteArray("\xB0\xA1"));
    // First byte * 256 + second byte, both taken as unsigned: 176 * 256 + 161 = 45217. With signed
    // bytes the code would come out negative.
    QCOMPARE(PluginSetPinyin::initialCode(QByteArray("\xB0\xA1")), 45217);

    // A GBK character outside GB2312 whose code lies in a letter range gets it.
    const char outside[2] = {char(0xB1), char(0x40)};
    const QString ch = codec->toUnicode(outside, 2);
    QCOMPARE(ch.size(), 1);
    QCOMPARE(PluginSetPinyin::gbkBytes(ch.at(0)), QByteArray(outside, 2));
    // The initial needs only the code, but a syllable needs a zone and a position. The second byte
    // 0x40 is 64, below 161, so there is no position and not even an apostrophe is written.
    QCOMPARE(PluginSetPinyin::GetFirstLetters(ch), QStringLiteral("B"));
    QCOMPARE(PluginSetPinyin::GetPinyins(ch), QString());
}

void PinyinTest::firstLetterAndIn()
{
    QCOMPARE(PluginSetPinyin::GetFirstLetter(QString()), QString());
    QCOMPARE(PluginSetPinyin::GetFirstLetter(QStringLiteral("商品")), QStringLiteral("S"));
    QCOMPARE(PluginSetPinyin::GetFirstLetter(QStringLiteral("x商")), QStringLiteral("x"));
    // Only the first character counts: the parenthesis has no initial, and the search does not
    // move on to 商.
    QCOMPARE(PluginSetPinyin::GetFirstLetter(QStringLiteral("（商")), QString());
    // The arguments are lower bound, upper bound, tested value, and both bounds belong to the
    // range. '{' directly follows 'z' in ASCII.
    QVERIFY(PluginSetPinyin::In(L'a', L'z', L'a'));
    QVERIFY(PluginSetPinyin::In(L'a', L'z', L'z'));
    QVERIFY(!PluginSetPinyin::In(L'a', L'z', L'{'));
}

TORAVI_TEST_CLASS(PinyinTest)
#include "PinyinTest.moc"
