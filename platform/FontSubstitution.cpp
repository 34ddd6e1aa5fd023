/*
 * Registers Noto Sans CJK SC as Qt's substitute for four spellings of Chinese UI families.
 */
#include "FontSubstitution.h"

#include <QFont>
#include <QString>

void FontSubstitution::install()
{
    const QString target = QStringLiteral("Noto Sans CJK SC");
    for (const char *family : {"微软雅黑", "Microsoft YaHei", "MicrosoftYaHei", "PingFang SC"})
        QFont::insertSubstitution(QString::fromUtf8(family), target);
}
