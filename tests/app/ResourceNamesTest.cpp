/*
 * Scans the program's own source tree as text and checks that the files it names exist. The first
 * test collects resource paths from code, forms and style sheets, brings them to one form and
 * looks them up in the resources registered in this process; these must be loaded before the
 * lookup starts. The second test finds files named relative to the program's folder and looks for
 * them beside the running test program. Both collect every miss before failing, so one run shows
 * the whole list.
 */
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The resource files compiled into the program's library, by their base names.
const QStringList kCompiled {QStringLiteral("appauth"),
                             QStringLiteral("appcenter"),
                             QStringLiteral("bars"),
                             QStringLiteral("batch"),
                             QStringLiteral("crash"),
                             QStringLiteral("detail"),
                             QStringLiteral("editor"),
                             QStringLiteral("frame"),
                             QStringLiteral("homepage"),
                             QStringLiteral("importexport"),
                             QStringLiteral("legacylogin"),
                             QStringLiteral("login"),
                             QStringLiteral("lpdeliver"),
                             QStringLiteral("manager"),
                             QStringLiteral("message"),
                             QStringLiteral("netdiag"),
                             QStringLiteral("popups"),
                             QStringLiteral("settingswindows"),
                             QStringLiteral("skin"),
                             QStringLiteral("toolrow"),
                             QStringLiteral("tradelist"),
                             QStringLiteral("tray"),
                             QStringLiteral("waybill"),
                             QStringLiteral("web"),
                             QStringLiteral("widgets"),
                             QStringLiteral("workbench")};

// The helper programs carry resources of their own; the rest is the program's code.
bool isProgramFolder(const QString &relative)
{
    // Compared with the first part of the relative path only, so a folder called tests deeper
    // inside the program is still scanned. Folders whose names begin with build or a dot are left
    // out below.
    static const QSet<QString> others {QStringLiteral("tests"),
                                       QStringLiteral("bench"),
                                       QStringLiteral("scripts"),
                                       QStringLiteral("updater"),
                                       QStringLiteral("crashcourier")};
    const QString top = relative.section(QLatin1Char('/'), 0, 0);
    return !others.contains(top) && !top.startsWith(QLatin1String("build"))
        && !top.startsWith(QLatin1Char('.'));
}

// Walks the whole source tree and returns paths relative to its root, sorted so that failure lists
// come out in the same order each time. Suffixes are given without the dot.
QStringList programFiles(const QStringList &suffixes)
{
    const QDir root(QStringLiteral(TORAVI_SOURCE_DIR));
    QStringList files;
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        if (isProgramFolder(relative) && suffixes.contains(QFileInfo(path).suffix()))
            files << relative;
    }
    files.sort();
    return files;
}

struct Reference
{
    QString path;
    // File and line in the form folder/name.cpp:12, used only in the failure message.
    QString where;
};

// Every resource a source names by a literal: quoted ":/…" (also ":name/…" and "qrc:/…"),
// url(:/…) inside style sheets, and the sheets loaded by name.
QList<Reference> referencesIn(const QString &relative)
{
    QFile file(QStringLiteral(TORAVI_SOURCE_DIR "/") + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The first alternative takes any quoted text that starts with :/ or qrc:/. The second takes
    // names without the slash, but only with a suffix of two to four letters, so that a quoted SQL
    // placeholder such as :code is not mistaken for a resource.
    static const QRegularExpression quoted(
        QStringLiteral("\"((?:qrc)?:/[^\"\\\\]*|:[A-Za-z_][\\w./ -]*\\.[A-Za-z]{2,4})\""));
    static const QRegularExpression url(QStringLiteral("url\\(\\s*['\"]?((?:qrc)?:[^)'\"\\s]+)"));
    // Allows one simple argument before the name and an optional string wrapper around it, so both
    // loadStyleSheet("frame") and loadStyleSheet(this, QStringLiteral("frame")) give frame.
    static const QRegularExpression sheet(
        QStringLiteral("loadStyleSheet\\s*\\(\\s*(?:[\\w>.-]+\\s*,\\s*)?"
                       "(?:QStringLiteral|QLatin1String|QString)?\\s*\\(?\\s*\"([^\"]+)\""));
    QList<Reference> found;
    int lineNumber = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine());
        ++lineNumber;
        const QString where = relative + QLatin1Char(':') + QString::number(lineNumber);
        // A url with a quoted path inside, such as url(":/a.png"), matches both patterns and is
        // counted twice. That changes the total but not which names are missing.
        for (const QRegularExpression *pattern : {&quoted, &url}) {
            auto it = pattern->globalMatch(line);
            while (it.hasNext())
                found.append({it.next().captured(1), where});
        }
        auto sheets = sheet.globalMatch(line);
        while (sheets.hasNext()) {
            // The sheet is named without folder or suffix, so login is looked up as
            // :/Resource/QSS/login.css.
            found.append({QStringLiteral(":/Resource/QSS/") + sheets.next().captured(1)
                              + QStringLiteral(".css"),
                          where});
        }
    }
    return found;
}

// Brings the spellings to one form that QFile understands. For qrc:/a.png the first step leaves
// :/a.png, then the colon and the slashes go, and :/ is put back; :name/a.png becomes
// :/name/a.png. The input must begin with a colon or qrc:, as everything from referencesIn() does.
QString normalised(QString path)
{
    if (path.startsWith(QLatin1String("qrc:")))
        path.remove(0, 3);
    path.remove(0, 1);
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return QStringLiteral(":/") + path;
}

// A name with a placeholder, or a folder the code adds a name to, needs its folder; a stem the
// code adds a suffix to needs a picture that starts with it; any other name needs its file.
bool held(const QString &path)
{
    // A percent sign or an angle bracket marks a part that is filled in at run time, so the full
    // name cannot be checked.
    const int placeholder = path.indexOf(QRegularExpression(QStringLiteral("[%<]")));
    if (placeholder >= 0 || path.endsWith(QLatin1Char('/'))) {
        // Cuts at the last slash before the placeholder, or at the last slash of all when there is
        // none: :/icons/%1.png and :/icons/ both give :/icons. If the folder name itself holds the
        // placeholder, its parent is checked.
        const QString folder
            = path.left(path.lastIndexOf(QLatin1Char('/'), placeholder < 0 ? -1 : placeholder));
        // A lone colon is what remains of a name such as :/%1, where there is no folder to look
        // for.
        return folder == QLatin1String(":") || QDir(folder).exists();
    }
    const QFileInfo info(path);
    if (info.exists())
        return true;
    // A name with a suffix is taken as complete, so a near match does not count for it.
    if (!info.suffix().isEmpty())
        return false;
    // Reached only by names without a suffix: :/icons/arrow is accepted if the folder holds, say,
    // arrow_up.png.
    const QStringList names = QDir(info.path()).entryList(QDir::Files);
    for (const QString &name : names) {
        if (name.startsWith(info.fileName()))
            return true;
    }
    return false;
}

} // namespace

// Outside any namespace: the resource initialisers are global functions.
static void loadEveryResource()
{
    // Resources linked in from a static library are not registered unless something refers to
    // them, which is what this macro does. Keep the list in step with kCompiled: a name added only
    // there passes the first check, and its pictures are then reported as missing.
    Q_INIT_RESOURCE(appauth);
    Q_INIT_RESOURCE(appcenter);
    Q_INIT_RESOURCE(bars);
    Q_INIT_RESOURCE(batch);
    Q_INIT_RESOURCE(crash);
    Q_INIT_RESOURCE(detail);
    Q_INIT_RESOURCE(editor);
    Q_INIT_RESOURCE(frame);
    Q_INIT_RESOURCE(homepage);
    Q_INIT_RESOURCE(importexport);
    Q_INIT_RESOURCE(legacylogin);
    Q_INIT_RESOURCE(login);
    Q_INIT_RESOURCE(lpdeliver);
    Q_INIT_RESOURCE(manager);
    Q_INIT_RESOURCE(message);
    Q_INIT_RESOURCE(netdiag);
    Q_INIT_RESOURCE(popups);
    Q_INIT_RESOURCE(settingswindows);
    Q_INIT_RESOURCE(skin);
    Q_INIT_RESOURCE(toolrow);
    Q_INIT_RESOURCE(tradelist);
    Q_INIT_RESOURCE(tray);
    Q_INIT_RESOURCE(waybill);
    Q_INIT_RESOURCE(web);
    Q_INIT_RESOURCE(widgets);
    Q_INIT_RESOURCE(workbench);
    Q_INIT_RESOURCE(translations);
}

class ResourceNamesTest : public QObject
{
    Q_OBJECT
private slots:
    void everyNamedResourceIsCompiledIn();
    void everyFileBesideTheProgramIsShipped();
};

void ResourceNamesTest::everyNamedResourceIsCompiledIn()
{
    // A resource file this test does not load would make its pictures look missing.
    QStringList unloaded;
    for (const QString &qrc : programFiles({QStringLiteral("qrc")})) {
        if (!kCompiled.contains(QFileInfo(qrc).completeBaseName()))
            unloaded << qrc;
    }
    QVERIFY2(unloaded.isEmpty(), qPrintable(unloaded.join(QLatin1Char('\n'))));
    // Has to come before held() is called, since that looks the paths up among the registered
    // resources.
    loadEveryResource();

    const QStringList sources = programFiles({QStringLiteral("cpp"),
                                              QStringLiteral("h"),
                                              QStringLiteral("ui"),
                                              QStringLiteral("css"),
                                              QStringLiteral("qss"),
                                              QStringLiteral("html"),
                                              QStringLiteral("js")});
    // Guards against an empty scan. With a wrong source folder there would be nothing to check and
    // the test would pass; the count of references below serves the same purpose for the patterns.
    QVERIFY(sources.size() > 100);
    QStringList missing;
    int checked = 0;
    for (const QString &source : sources) {
        for (const Reference &reference : referencesIn(source)) {
            ++checked;
            const QString path = normalised(reference.path);
            if (!held(path))
                missing << reference.where + QStringLiteral(": ") + path;
        }
    }
    QVERIFY(checked > 500);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void ResourceNamesTest::everyFileBesideTheProgramIsShipped()
{
    // Files named as the program's folder + "/folder/name.ext", directly or through a variable
    // that holds the folder. Names without a suffix are programs started beside us, whose
    // absence is reported and never fatal.
    static const QRegularExpression direct(QStringLiteral(
        "applicationDirPath\\(\\)\\s*\\+\\s*QStringLiteral\\(\\s*\"(/[^\"]+\\.\\w+)\"\\)"));
    // Captures the name of a variable that is assigned the program's folder, for example dir in
    // dir = QCoreApplication::applicationDirPath();
    static const QRegularExpression holder(
        QStringLiteral("(\\w+)\\s*=\\s*QCoreApplication::applicationDirPath\\(\\)\\s*;"));
    // Nothing in the program makes the waiting page's web view that would load this one.
    const QStringList unread {QStringLiteral("/log_bg_play/index.html")};
    QStringList named;
    for (const QString &source : programFiles({QStringLiteral("cpp"), QStringLiteral("h")})) {
        QFile file(QStringLiteral(TORAVI_SOURCE_DIR "/") + source);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Read as a whole and not line by line, so that an expression broken over several lines
        // still matches.
        const QString text = QString::fromUtf8(file.readAll());
        // Started afresh for each source, because a variable that holds the program's folder in
        // one file may mean something else in another.
        QList<QRegularExpression> patterns {direct};
        auto holders = holder.globalMatch(text);
        while (holders.hasNext()) {
            // Builds one more pattern for each variable found. With dir it matches dir +
            // QStringLiteral("/folder/name.ext") and captures the path; the word boundary keeps
            // subdir from matching.
            patterns << QRegularExpression(
                QStringLiteral("\\b") + holders.next().captured(1)
                + QStringLiteral("\\s*\\+\\s*QStringLiteral\\(\\s*\"(/[^\"]+\\.\\w+)\"\\)"));
        }
        for (const QRegularExpression &pattern : patterns) {
            auto it = pattern.globalMatch(text);
            while (it.hasNext()) {
                const QString path = it.next().captured(1);
                if (!unread.contains(path))
                    named << source + QStringLiteral(": ") + path;
            }
        }
    }
    QVERIFY2(named.size() >= 3, qPrintable(named.join(QLatin1Char('\n'))));
    QStringList missing;
    for (const QString &entry : qAsConst(named)) {
        // Takes everything after the first colon and space, which undoes the joining above and
        // leaves the path with its leading slash.
        const QString path = entry.section(QStringLiteral(": "), 1);
        // This is the folder of the running test program, so the shipped files must have been
        // placed there too before the test runs.
        if (!QFileInfo(QCoreApplication::applicationDirPath() + path).isFile())
            missing << entry;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

TORAVI_TEST_CLASS(ResourceNamesTest)
#include "ResourceNamesTest.moc"
