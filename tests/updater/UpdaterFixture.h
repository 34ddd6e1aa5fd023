#ifndef UPDATERFIXTURE_H
#define UPDATERFIXTURE_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace UpdaterFixture {

// bin/ of the build: ToraviAssistUpdate, admin_app_cp and the fake program.
QString programPath(const QString &name);

// A test installation in folder: the fake program as "ToraviAssist" (version.txt = version),
// admin_app_cp and ToraviAssistUpdate beside it.
bool makeInstallation(const QString &folder, const QString &version);
QString installedVersion(const QString &folder);

// A zip of a program folder holding the fake program with version.txt = version, plus a data
// file in a subfolder. Without the program when withProgram is false.
QByteArray makeImage(const QString &version, bool withProgram = true);
// A zip with exactly these entries (name -> content), for refused layouts.
QByteArray makeRawZip(const QList<QPair<QString, QByteArray>> &entries);

// Copies the fake program to path (any name) and makes it executable.
bool placeFakeProgram(const QString &path);

// Lines the fake programs wrote into the record file.
QStringList readRecord(const QString &recordFile);

// Visible label and button texts of a dialog, joined by "|".
QString dialogTexts(QWidget *dialog);
// The same of the n-th question answered from the seam's queue.
QString askedTexts(int n = 0);

} // namespace UpdaterFixture

#endif // UPDATERFIXTURE_H
