#ifndef COLUMNLISTFILE_H
#define COLUMNLISTFILE_H

#include <QList>
#include <QString>
#include <QStringList>

// The per-account INI files of the column choosers (UserDefineListDialog): one "userdefinelist"
// value per column key, 1 shown and 0 hidden.
namespace ColumnListFile {
// The table columns (key index + 1) hidden in the file; the first two keys are never hidden.
QList<int> hideList(const QString &file, const QStringList &keys);
// True when the file exists and one of its values differs from the states.
bool differs(const QString &file, const QStringList &keys, const QList<int> &states);
} // namespace ColumnListFile

#endif // COLUMNLISTFILE_H
