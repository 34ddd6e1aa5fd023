#ifndef PLUGINSETPINYIN_H
#define PLUGINSETPINYIN_H

#include <QString>

// The search keys of the catalogue: pinyin syllables and initials of a name,
// from each character's GB2312 code in its GBK byte form. The catalogue takes
// these as its own members; they use none of its data.
class PluginSetPinyin
{
public:
    // Every Chinese character's syllable followed by "'" ("商品管理" -> "SHANG'PIN'GUAN'LI'").
    static QString GetPinyins(const QString &text);
    // Every character's initial; ASCII stays as it is ("erp设置" -> "erpSZ").
    static QString GetFirstLetters(const QString &text);
    // The syllable of a zone/position number, or empty.
    static QString GetPinyin(int code);
    // The initial of a two-byte code (hi * 256 + lo), an ASCII code itself, or 0.
    static char Convert(int code);
    // The initial of the first character only.
    static QString GetFirstLetter(const QString &text);
    static bool In(wchar_t start, wchar_t end, wchar_t code);

    // The GBK bytes of one UTF-16 unit; "?" for what GBK cannot represent.
    static QByteArray gbkBytes(QChar unit);
    // hi * 256 + lo for two bytes, the byte for one, 0 otherwise.
    static int initialCode(const QByteArray &bytes);
};

#endif // PLUGINSETPINYIN_H
