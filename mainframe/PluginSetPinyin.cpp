/*
 * Turns names into two kinds of search key by way of each character's GBK bytes. gbkBytes encodes
 * one UTF-16 unit at a time, and from there two paths part. GetPinyins makes a zone/position
 * number and looks its syllable up in the sorted tables of PinyinTable; GetFirstLetters packs the
 * bytes into one code and matches it against the runs in kLetters. Nothing is kept between calls
 * but the codec pointer.
 */
#include "PluginSetPinyin.h"

#include "PinyinTable.h"

#include <QTextCodec>

#include <algorithm>

namespace {

struct Letter
{
    int first;
    int last;
    char letter;
};

// GB2312 orders its level-1 characters by pinyin, so each initial covers one
// run of codes. No syllable starts with I, U or V.
const Letter kLetters[] = {
    {0xB0A1, 0xB0C4, 'A'}, {0xB0C5, 0xB2C0, 'B'}, {0xB2C1, 0xB4ED, 'C'}, {0xB4EE, 0xB6E9, 'D'},
    {0xB6EA, 0xB7A1, 'E'}, {0xB7A2, 0xB8C0, 'F'}, {0xB8C1, 0xB9FD, 'G'}, {0xB9FE, 0xBBF6, 'H'},
    {0xBBF7, 0xBFA5, 'J'}, {0xBFA6, 0xC0AB, 'K'}, {0xC0AC, 0xC2E7, 'L'}, {0xC2E8, 0xC4C2, 'M'},
    {0xC4C3, 0xC5B5, 'N'}, {0xC5B6, 0xC5BD, 'O'}, {0xC5BE, 0xC6D9, 'P'}, {0xC6DA, 0xC8BA, 'Q'},
    {0xC8BB, 0xC8F5, 'R'}, {0xC8F6, 0xCBF9, 'S'}, {0xCBFA, 0xCDD9, 'T'}, {0xCDDA, 0xCEF3, 'W'},
    {0xCEF4, 0xD1B8, 'X'}, {0xD1B9, 0xD4D0, 'Y'}, {0xD4D1, 0xD7F9, 'Z'},
};

// The lookup runs once and its result is kept, a null one included, so callers must check for
// null. Qt owns the codec; it must not be deleted here.
QTextCodec *gbk()
{
    static QTextCodec *codec = QTextCodec::codecForName("GBK");
    return codec;
}

// Both bytes must be above 160, where GB2312 has its zones. ASCII, "?" and the characters GBK adds
// outside that square are refused, as they have no zone/position number.
bool isZonePosition(const QByteArray &bytes)
{
    return bytes.size() == 2 && static_cast<unsigned char>(bytes[0]) > 160
        && static_cast<unsigned char>(bytes[1]) > 160;
}

} // namespace

QByteArray PluginSetPinyin::gbkBytes(QChar unit)
{
    QTextCodec *codec = gbk();
    if (!codec)
        return QByteArrayLiteral("?");
    // Without a state the codec may put its own substitute byte; count the
    // failures instead so every unmappable unit is the one byte "?".
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QByteArray bytes = codec->fromUnicode(&unit, 1, &state);
    if (state.invalidChars > 0 || bytes.isEmpty())
        return QByteArrayLiteral("?");
    return bytes;
}

int PluginSetPinyin::initialCode(const QByteArray &bytes)
{
    if (bytes.size() == 1)
        return static_cast<unsigned char>(bytes[0]);
    // char may be signed: without the casts 0xB0 could count as -80. The bytes 0xB0 0xA1 give 176
    // * 256 + 161 = 45217, which is 0xB0A1.
    if (bytes.size() == 2)
        return static_cast<unsigned char>(bytes[0]) * 256 + static_cast<unsigned char>(bytes[1]);
    return 0;
}

QString PluginSetPinyin::GetPinyins(const QString &text)
{
    QString result;
    for (const QChar unit : text) {
        const QByteArray bytes = gbkBytes(unit);
        if (!isZonePosition(bytes))
            continue;
        // Equals (hi - 160) * 100 + (lo - 160): 0xB0 0xA1 gives 17600 + 161 - 16160 = 1601, zone
        // 16, position 1.
        const int number = static_cast<unsigned char>(bytes[0]) * 100
            + static_cast<unsigned char>(bytes[1]) - 16160;
        // The apostrophe keeps syllables apart, even after an empty one.
        result += GetPinyin(number);
        result += QLatin1Char('\'');
    }
    return result;
}

QString PluginSetPinyin::GetFirstLetters(const QString &text)
{
    QString result;
    for (const QChar unit : text) {
        const char letter = Convert(initialCode(gbkBytes(unit)));
        if (letter != 0)
            result += QLatin1Char(letter);
    }
    return result;
}

QString PluginSetPinyin::GetPinyin(int code)
{
    using namespace PinyinTable;
    if (code >= 5601 && code <= 8794) {
        const Level2Entry *end = level2 + level2Count;
        // Level-2 numbers are listed singly, so the hit must be exact. The binary search needs the
        // table in ascending order.
        const Level2Entry *it = std::lower_bound(
            level2, end, code, [](const Level2Entry &e, int n) { return e.number < n; });
        if (it != end && it->number == code)
            return QString::fromLatin1(it->syllable);
        return QString();
    }
    const Level1Range *end = level1 + level1Count;
    const Level1Range *it = std::lower_bound(
        level1, end, code, [](const Level1Range &r, int n) { return r.last < n; });
    // The range found is the first that does not end before code, but it may start after it; then
    // code lies in a gap and has no syllable.
    if (it != end && it->first <= code)
        return QString::fromLatin1(it->syllable);
    return QString();
}

char PluginSetPinyin::Convert(int code)
{
    for (const Letter &l : kLetters) {
        if (code >= l.first && code <= l.last)
            return l.letter;
    }
    // An unmappable unit arrives as "?" (63) and stays "?" in the initials. A two-byte code
    // outside the runs, such as 0xD8A1, gives 0, which callers leave out.
    if (code >= 0 && code < 128)
        return static_cast<char>(code);
    return 0;
}

QString PluginSetPinyin::GetFirstLetter(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const char letter = Convert(initialCode(gbkBytes(text.at(0))));
    return letter != 0 ? QString(QLatin1Char(letter)) : QString();
}

bool PluginSetPinyin::In(wchar_t start, wchar_t end, wchar_t code)
{
    return start <= code && code <= end;
}
