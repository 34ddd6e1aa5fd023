/*
 * Reads column states through SettingsFile in the order of the keys; with no file, nothing counts
 * as hidden or different.
 */
#include "ColumnListFile.h"

#include "app/SettingKeys.h"

#include <QDebug>
#include <QFileInfo>

QList<int> ColumnListFile::hideList(const QString &file, const QStringList &keys)
{
    QList<int> hidden;
    if (!QFileInfo::exists(file))
        return hidden;
    const SettingsFile settings(file);
    // Starts at index 2, which is reported as table column 3.
    for (int i = 2; i < keys.size(); ++i) {
        if (settings.columnState(keys.at(i)) == 0) {
            hidden.append(i + 1);
            qDebug() << "ColumnListFile: hidden column" << i + 1;
        }
    }
    return hidden;
}

bool ColumnListFile::differs(const QString &file, const QStringList &keys, const QList<int> &states)
{
    if (!QFileInfo::exists(file))
        return false;
    const SettingsFile settings(file);
    for (int i = 0; i < keys.size(); ++i) {
        // Keys beyond the end of states are compared with 0.
        if (settings.columnState(keys.at(i)) != states.value(i, 0))
            return true;
    }
    return false;
}
