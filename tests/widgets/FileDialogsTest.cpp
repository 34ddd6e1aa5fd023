/*
 * Drives the program's file choosers as real Qt dialogs and checks their start folders, name
 * filters, completed suffixes, dates and column widths. Choosers that block until closed are
 * steered by a step queued with whenShown() before the call, which then runs inside the dialog's
 * own event loop. Other cases build a QFileDialog, pass it through FileDialogs::dress() and
 * inspect its models and views directly. The remembered start folders are shared by the cases, so
 * their order matters, and the cases that change the application font or HOME restore them through
 * scope guards.
 */
#include "tests/support/TestSupport.h"

#include "platform/FontSubstitution.h"
#include "widgets/dialogs/FileDateProxyModel.h"
#include "widgets/dialogs/FileDialogs.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

// The program's file choosers: where they open, their filters and how their dates read.
class FileDialogsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order they are declared. This one expects that nothing has
    // been saved yet, while saveDialogCompletesTheTypedName() does save, so it has to stay ahead
    // of that case.
    void opensInDocumentsThenInTheLastFolder();
    void datesAndHeadsReadInChinese();
    void aDateShowsWhole();
    void typedNameGetsTheFilterSuffix_data();
    void typedNameGetsTheFilterSuffix();
    void saveDialogCompletesTheTypedName_data();
    void saveDialogCompletesTheTypedName();
    void theHomeFolderShowsWholeInTheSidePanel();

private:
    // Runs step on the file dialog once it is up, inside its own loop.
    static void whenShown(const std::function<void(QFileDialog *)> &step)
    {
        // Must be called before the blocking call that opens the dialog; the timer then fires in
        // the dialog's nested loop. If no file dialog is visible yet, it queues itself again. A
        // step may capture the test's locals by reference, because the blocking call returns only
        // after the dialog has closed.
        QTimer::singleShot(0, [step] {
            QFileDialog *shown = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && dialog->isVisible())
                    shown = dialog;
            }
            if (!shown) {
                whenShown(step);
                return;
            }
            step(shown);
        });
    }
    static QString makeFile(const QString &folder, const QString &name)
    {
        // Makes folder with its parents, but not a sub-folder written inside name; a caller who
        // passes "sub/a.csv" has to create sub first.
        QDir().mkpath(folder);
        QFile file(folder + QLatin1Char('/') + name);
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
        return file.fileName();
    }
};

void FileDialogsTest::opensInDocumentsThenInTheLastFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(!documents.isEmpty());
    QDir().mkpath(documents);
    // If the working directory were Documents itself, a chooser that merely opened in the working
    // directory would pass the checks below.
    QVERIFY(QDir::currentPath() != documents);
    // Nothing saved yet: a save starts in Documents.
    QCOMPARE(FileDialogs::saveStartFolder(), documents);
    const QString other = QDir::tempPath() + QStringLiteral("/filedialogs-other");
    const QString picked = makeFile(other, QStringLiteral("底图.png"));
    QString firstFolder;
    QStringList filters;
    QString filter = QStringLiteral("图片文件 (*.png *.bmp *.jpg)");
    // The start folder and filters are read before the file is selected, because selecting a file
    // elsewhere moves the dialog to that file's folder.
    whenShown([&](QFileDialog *dialog) {
        firstFolder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        dialog->selectFile(picked);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object,
        // where QDialog offers it as a slot.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QCOMPARE(FileDialogs::openFile(nullptr, QStringLiteral("选择图像"), filter), picked);
    QCOMPARE(firstFolder, QDir(documents).absolutePath());
    QCOMPARE(filters, QStringList {filter});
    // The next chooser opens where the last choice was made; a cancel changes nothing.
    QString secondFolder;
    whenShown([&](QFileDialog *dialog) {
        secondFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    QVERIFY(
        FileDialogs::saveFile(nullptr, QStringLiteral("文件另存为"), "csv文件 (*.csv)").isEmpty());
    // The save dialog follows the folder of the file just opened, although saveStartFolder() still
    // gives Documents further down: the last folder used and the last folder saved to are
    // remembered apart.
    QCOMPARE(secondFolder, QDir(other).absolutePath());
    QCOMPARE(FileDialogs::startFolder(), QDir(other).absolutePath());
    // A folder the caller names wins.
    QCOMPARE(FileDialogs::startFolder(documents), documents);
    // A file opened is no save.
    QCOMPARE(FileDialogs::saveStartFolder(), documents);
    QDir(other).removeRecursively();
}

void FileDialogsTest::datesAndHeadsReadInChinese()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/filedialogs-dates");
    const QString path = makeFile(folder, QStringLiteral("a.xls"));
    QFileDialog dialog(nullptr, QStringLiteral("选择文件"), folder);
    FileDialogs::dress(&dialog);
    // A native dialog would have no Qt views or proxy model to look into, so the checks here and
    // in the cases below depend on this option.
    QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
    auto *proxy = qobject_cast<QAbstractProxyModel *>(dialog.proxyModel());
    QVERIFY(proxy);
    // The dates are rewritten by a proxy that sits on the file system model. Paths are looked up
    // in the source model, and the index is then mapped to the proxy to read what the user sees.
    auto *files = qobject_cast<QFileSystemModel *>(proxy->sourceModel());
    QVERIFY(files);
    QModelIndex source;
    // The assignment is inside the macro on purpose: QTRY_VERIFY evaluates it again until the
    // index is valid or the time runs out.
    QTRY_VERIFY((source = files->index(path)).isValid());
    // Column 3 is the modification date in QFileSystemModel, after name, size and type.
    const QModelIndex date = proxy->mapFromSource(source.siblingAtColumn(3));
    const QString text = date.data().toString();
    QCOMPARE(text, FileDateProxyModel::dateText(QFileInfo(path).lastModified()));
    // The comparison above uses the proxy's own dateText(), so it would pass with any format. The
    // pattern fixes the shape separately, as in 2026/12/01 08:30.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}$"))
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    QCOMPARE(proxy->headerData(3, Qt::Horizontal).toString(), QStringLiteral("修改日期"));
    QDir(folder).removeRecursively();
}

void FileDialogsTest::aDateShowsWhole()
{
    // The program's own font, as its start sets it: its digits run wider than Qt's default.
    const QFont before = QApplication::font();
    FontSubstitution::install();
    QApplication::setFont(QFont(QStringLiteral("微软雅黑"), 10, QFont::Normal, false));
    // A failing check returns from the test at once; the guard puts the font back on that path
    // too, so later cases do not run with this one.
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    const QString folder = QDir::tempPath() + QStringLiteral("/filedialogs-width");
    const QString path = makeFile(folder, QStringLiteral("a.xls"));
    QFileDialog dialog(nullptr, QStringLiteral("选择文件"), folder);
    FileDialogs::dress(&dialog);
    // Only the detail view has a date column; the list view shows names alone.
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(view);
    QModelIndex date;
    // The file system model lists a folder in the background, so the first row may appear only
    // some time after the dialog does. The folder holds a single file, which makes row 0 the right
    // one.
    QTRY_VERIFY((date = view->model()->index(0, 3, view->rootIndex())).isValid());
    // The whole date stands inside the list, without scrolling.
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    // initFrom() copies the font metrics and palette but not the font of an item option. Without
    // this line the delegate could measure the text in another font than the one the view draws
    // with.
    option.font = view->font();
    const int needed = view->itemDelegate(date)->sizeHint(option, date).width();
    const QRect cell = view->visualRect(date);
    // Two separate demands: the column is at least as wide as the delegate asks for, and its right
    // edge lies within the viewport. A wide column that is pushed out of sight would meet only the
    // first.
    QVERIFY2(cell.width() >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(cell.width()).arg(needed)));
    QVERIFY2(
        cell.right() <= view->viewport()->width(),
        qPrintable(QStringLiteral("%1 > %2").arg(cell.right()).arg(view->viewport()->width())));
    QFile::remove(path);
    QDir(folder).removeRecursively();
}

void FileDialogsTest::typedNameGetsTheFilterSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    const QString csv = QStringLiteral("csv文件 (*.csv)");
    const QString pictures = QStringLiteral("图片文件 (*.png *.jpg)");
    QTest::newRow("no suffix") << "/d/导出测试" << csv << "/d/导出测试.csv";
    QTest::newRow("the suffix") << "/d/导出测试.csv" << csv << "/d/导出测试.csv";
    // The suffix is matched without regard to case and the typed capitals are kept, so .CSV does
    // not become .CSV.csv.
    QTest::newRow("the suffix in capitals") << "/d/导出测试.CSV" << csv << "/d/导出测试.CSV";
    // A dot in the name does not make a suffix of the filter: .v2 is not .csv, so the result is
    // 报告.v2.csv. A bare trailing dot is absorbed, giving 报告.csv and not 报告..csv.
    QTest::newRow("another suffix") << "/d/报告.v2" << csv << "/d/报告.v2.csv";
    QTest::newRow("a trailing dot") << "/d/报告." << csv << "/d/报告.csv";
    // Only the part after the last slash counts. Searching the whole path for a dot would take
    // "b/错误报告" for a suffix.
    QTest::newRow("a dot in the folder only") << "/d/a.b/错误报告"
                                              << "xls文件 (*.xls)"
                                              << "/d/a.b/错误报告.xls";
    // With several patterns any of them satisfies the name, so a.jpg stays; a name without a
    // suffix gets the first pattern, so a becomes a.png.
    QTest::newRow("second pattern matches") << "/d/a.jpg" << pictures << "/d/a.jpg";
    QTest::newRow("first pattern given") << "/d/a" << pictures << "/d/a.png";
    QTest::newRow("bare pattern") << "/d/a"
                                  << "*.txt"
                                  << "/d/a.txt";
    // The pattern * names no suffix, so there is nothing to add and the name stays as typed, just
    // as with an empty filter.
    QTest::newRow("any file") << "/d/a"
                              << "所有文件 (*)"
                              << "/d/a";
    QTest::newRow("no filter") << "/d/a"
                               << ""
                               << "/d/a";
}

void FileDialogsTest::typedNameGetsTheFilterSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    QCOMPARE(FileDialogs::withFilterSuffix(typed, filter), saved);
}

// The merchant types a bare name into the real dialog; a file of the completed name already
// there is asked about before it is replaced.
void FileDialogsTest::saveDialogCompletesTheTypedName_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("exists");
    QTest::newRow("export") << "csv文件 (*.csv)"
                            << "导出测试"
                            << "导出测试.csv" << false;
    QTest::newRow("error report") << "xls文件 (*.xls)"
                                  << "错误报告"
                                  << "错误报告.xls" << false;
    QTest::newRow("replacing asks first") << "csv文件 (*.csv)"
                                          << "导出测试"
                                          << "导出测试.csv" << true;
    QTest::newRow("a sub-folder") << "csv文件 (*.csv)"
                                  << "sub/导出测试"
                                  << "sub/导出测试.csv" << false;
    QTest::newRow("a sub-folder with the suffix") << "csv文件 (*.csv)"
                                                  << "sub/导出测试.csv"
                                                  << "sub/导出测试.csv" << false;
}

void FileDialogsTest::saveDialogCompletesTheTypedName()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QFETCH(bool, exists);
    const QString folder = QDir::tempPath() + QStringLiteral("/filedialogs-save");
    // A file left by an earlier run would bring up the replace question in a row that starts no
    // timer to answer it, and the dialog would wait there.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    // For "sub/导出测试.csv" this makes sub inside the folder; for a plain name the path is "." and
    // nothing is added. It has to come before makeFile(), which does not create sub-folders of the
    // name.
    QVERIFY(QDir(folder).mkpath(QFileInfo(saved).path()));
    if (exists)
        makeFile(folder, saved);
    bool asked = false;
    whenShown([&](QFileDialog *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // Typed, so the line edit has the focus.
        QApplication::setActiveWindow(dialog);
        name->setFocus();
        QVERIFY(QTest::qWaitFor([name] { return name->hasFocus(); }));
        name->setText(typed);
        if (exists) {
            // Qt's replace question, about the completed name, answered 是.
            auto *poll = new QTimer(dialog);
            // The question runs its own modal loop inside accept(), so code after that call could
            // not answer it. A timer still fires in that loop, and it must be started before
            // accept(). As a child of the dialog it is destroyed with it.
            QObject::connect(poll, &QTimer::timeout, poll, [poll, &asked] {
                auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!question || !question->button(QMessageBox::Yes))
                    return;
                // Stopped before the click, so the timer cannot fire again and answer a second
                // time.
                poll->stop();
                asked = true;
                question->button(QMessageBox::Yes)->click();
            });
            poll->start(20);
        }
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const QString chosen
        = FileDialogs::saveFile(nullptr, QStringLiteral("文件另存为"), filter, folder);
    // saved is relative to the folder, so a typed "sub/导出测试" must come back as the full path of
    // sub/导出测试.csv. In that row the next save is then expected to start in sub, not in the folder
    // passed in.
    QCOMPARE(chosen, QDir(folder).absoluteFilePath(saved));
    QCOMPARE(asked, exists);
    // The next save starts where this one went.
    QCOMPARE(FileDialogs::saveStartFolder(), QFileInfo(chosen).absolutePath());
    QDir(folder).removeRecursively();
}

void FileDialogsTest::theHomeFolderShowsWholeInTheSidePanel()
{
    const QFont before = QApplication::font();
    FontSubstitution::install();
    QApplication::setFont(QFont(QStringLiteral("微软雅黑"), 10, QFont::Normal, false));
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    // A home folder whose name is much longer than the panel's first entry, as merchants'
    // often are.
    const QByteArray homeBefore = qgetenv("HOME");
    const QString home = QStringLiteral("商家lp2-a-华东旗舰店运营部");
    QVERIFY(QDir(QString::fromLocal8Bit(homeBefore)).mkpath(home));
    // On Unix QDir::homePath() reads HOME, so changing the variable is enough; the check two lines
    // down confirms that it took effect. The new folder lies inside the old home, which must
    // therefore be read first.
    qputenv("HOME", (QString::fromLocal8Bit(homeBefore) + QLatin1Char('/') + home).toLocal8Bit());
    const auto restoreHome = qScopeGuard([homeBefore] { qputenv("HOME", homeBefore); });
    QCOMPARE(QFileInfo(QDir::homePath()).fileName(), home);
    // The dialogs of the cases before stored their side panel, with the home folder before this
    // one; a merchant's home does not change while the program runs.
    QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
        .remove(QStringLiteral("FileDialog"));
    // QFileDialog reads its stored state while it is being built, so the settings have to be
    // removed before this line.
    QFileDialog dialog(nullptr, QStringLiteral("选择文件"), QDir::homePath());
    FileDialogs::dress(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *side = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    QVERIFY(side);
    QModelIndex entry;
    for (int row = 0; row < side->model()->rowCount(); ++row) {
        const QModelIndex index = side->model()->index(row, 0);
        // The side panel shows a folder by its name alone, so the entry is found by comparing the
        // displayed text with the last part of the path.
        if (index.data().toString() == home)
            entry = index;
    }
    QVERIFY2(entry.isValid(), qPrintable(home));
    QStyleOptionViewItem option;
    option.initFrom(side->viewport());
    option.font = side->font();
    // The entry has an icon before its name. Its size must be in the option, or the width asked
    // for may leave out the room the icon takes.
    option.decorationSize = side->iconSize();
    const int needed = side->itemDelegate(entry)->sizeHint(option, entry).width();
    const QRect cell = side->visualRect(entry);
    QVERIFY2(cell.width() >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(cell.width()).arg(needed)));
    QVERIFY2(
        cell.right() < side->viewport()->width(),
        qPrintable(QStringLiteral("%1 > %2").arg(cell.right()).arg(side->viewport()->width())));
    // The wider panel leaves the file list its room: the date column is seen whole.
    auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(list);
    QHeaderView *header = list->header();
    // Position plus size gives the first pixel after the column, so being equal to the viewport
    // width still means it fits: a section at 400 that is 120 wide ends at 520 and fits a viewport
    // of 520.
    const int dateEnd = header->sectionViewportPosition(3) + header->sectionSize(3);
    QVERIFY2(dateEnd <= list->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(dateEnd).arg(list->viewport()->width())));
}

TORAVI_TEST_CLASS(FileDialogsTest)
#include "FileDialogsTest.moc"
