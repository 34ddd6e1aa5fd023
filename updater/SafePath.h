#ifndef UPDATER_SAFEPATH_H
#define UPDATER_SAFEPATH_H

#include <QString>

namespace Updater {

// Paths that come from outside (catalogue keys, entries of an update image) are relative paths
// with "/" between plain names. Refused: absolute paths, "..", ".", backslashes and empty
// segments.
bool isSafeRelativePath(const QString &path);

// root + "/" + relative when the relative path is safe and no existing part of it (a symbolic
// link, say) leads outside root; empty otherwise.
QString resolveInside(const QString &root, const QString &relative);

} // namespace Updater

#endif // UPDATER_SAFEPATH_H
