#include "UpdaterFixture.h"

#include "tests/support/TestSupport.h"
#include "widgets/Question.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include <JlCompress.h>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace UpdaterFixture {

QString programPath(const QString &name)
{
    return TestSupport::binDir() + QLatin1Char('/') + name;
}

bool placeFakeProgram(const QString &path)
{
    QFile::remove(path);
    if (!QFile::copy(programPath(QStringLiteral("updater_fakeapp")), path))
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

namespace {
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(content) == content.size();
}
} // namespace

bool makeInstallation(const QString &folder, const QString &version)
{
    QDir().mkpath(folder);
    if (!placeFakeProgram(folder + QStringLiteral("/ToraviAssist")))
        return false;
    for (const QString &name :
         {QStringLiteral("admin_app_cp"), QStringLiteral("ToraviAssistUpdate")}) {
        const QString target = folder + QLatin1Char('/') + name;
        QFile::remove(target);
        if (!QFile::copy(programPath(name), target))
            return false;
    }
    return writeFile(folder + QStringLiteral("/version.txt"), version.toUtf8());
}

QString installedVersion(const QString &folder)
{
    return TestSupport::readFile(folder + QStringLiteral("/version.txt")).trimmed();
}

QByteArray makeImage(const QString &version, bool withProgram)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/program");
    QDir().mkpath(folder);
    if (withProgram)
        placeFakeProgram(folder + QStringLiteral("/ToraviAssist"));
    writeFile(folder + QStringLiteral("/version.txt"), version.toUtf8());
    writeFile(folder + QStringLiteral("/data/readme.txt"), "新版本的说明\n");
    const QString zip = dir.path() + QStringLiteral("/image.zip");
    if (!JlCompress::compressDir(zip, folder))
        return QByteArray();
    QFile file(zip);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray makeRawZip(const QList<QPair<QString, QByteArray>> &entries)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/raw.zip");
    {
        QuaZip zip(path);
        if (!zip.open(QuaZip::mdCreate))
            return QByteArray();
        for (const auto &entry : entries) {
            QuaZipFile file(&zip);
            QuaZipNewInfo info(entry.first);
            info.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            if (!file.open(QIODevice::WriteOnly, info))
                return QByteArray();
            file.write(entry.second);
            file.close();
        }
        zip.close();
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QStringList readRecord(const QString &recordFile)
{
    return TestSupport::readFile(recordFile).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString dialogTexts(QWidget *dialog)
{
    QStringList texts;
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->isVisibleTo(dialog) && !label->text().isEmpty())
            texts << label->text();
    }
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(dialog) && !button->text().isEmpty())
            texts << button->text();
    }
    return dialog->windowTitle() + QLatin1Char('|') + texts.join(QLatin1Char('|'));
}

QString askedTexts(int n)
{
    const Question::Asked asked = Question::asked().value(n);
    return asked.title + QLatin1Char('|') + (asked.texts + asked.buttons).join(QLatin1Char('|'));
}

} // namespace UpdaterFixture
