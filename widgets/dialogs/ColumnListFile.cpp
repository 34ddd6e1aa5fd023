#include "ColumnListFile.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>

QList<int> ColumnListFile::hideList(const QString &file, const QStringList &keys)
{
    QList<int> hidden;
    if (!QFileInfo::exists(file))
        return hidden;
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("userdefinelist"));
    for (int i = 2; i < keys.size(); ++i) {
        if (settings.value(keys.at(i)).toInt() == 0) {
            hidden.append(i + 1);
            qDebug() << "ColumnListFile: hidden column" << i + 1;
        }
    }
    settings.endGroup();
    return hidden;
}

bool ColumnListFile::differs(const QString &file, const QStringList &keys, const QList<int> &states)
{
    if (!QFileInfo::exists(file))
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("userdefinelist"));
    for (int i = 0; i < keys.size(); ++i) {
        if (settings.value(keys.at(i)).toInt() != states.value(i, 0))
            return true;
    }
    return false;
}
