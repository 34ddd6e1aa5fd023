#include "tests/support/TestSupport.h"

#include "platform/FontSubstitution.h"
#include "widgets/dialogs/FileDateProxyModel.h"
#include "widgets/dialogs/FileDialogs.h"

#include <QAbstractItemDelegate>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QRegularExpression>
#include <QScopeGuard>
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
    void opensInDocumentsThenInTheLastFolder();
    void datesAndHeadsReadInChinese();
    void aDateShowsWhole();
    void theHomeFolderShowsWholeInTheSidePanel();

private:
    // Runs step on the file dialog once it is up, inside its own loop.
    static void whenShown(const std::function<void(QFileDialog *)> &step)
    {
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
    QVERIFY(QDir::currentPath() != documents);
    const QString other = QDir::tempPath() + QStringLiteral("/filedialogs-other");
    const QString picked = makeFile(other, QStringLiteral("底图.png"));
    QString firstFolder;
    QStringList filters;
    QString filter = QStringLiteral("图片文件 (*.png *.bmp *.jpg)");
    whenShown([&](QFileDialog *dialog) {
        firstFolder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        dialog->selectFile(picked);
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
    QCOMPARE(secondFolder, QDir(other).absolutePath());
    QCOMPARE(FileDialogs::startFolder(), QDir(other).absolutePath());
    // A folder the caller names wins.
    QCOMPARE(FileDialogs::startFolder(documents), documents);
    QDir(other).removeRecursively();
}

void FileDialogsTest::datesAndHeadsReadInChinese()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/filedialogs-dates");
    const QString path = makeFile(folder, QStringLiteral("a.xls"));
    QFileDialog dialog(nullptr, QStringLiteral("选择文件"), folder);
    FileDialogs::dress(&dialog);
    QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
    auto *proxy = qobject_cast<QAbstractProxyModel *>(dialog.proxyModel());
    QVERIFY(proxy);
    auto *files = qobject_cast<QFileSystemModel *>(proxy->sourceModel());
    QVERIFY(files);
    QModelIndex source;
    QTRY_VERIFY((source = files->index(path)).isValid());
    const QModelIndex date = proxy->mapFromSource(source.siblingAtColumn(3));
    const QString text = date.data().toString();
    QCOMPARE(text, FileDateProxyModel::dateText(QFileInfo(path).lastModified()));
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
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    const QString folder = QDir::tempPath() + QStringLiteral("/filedialogs-width");
    const QString path = makeFile(folder, QStringLiteral("a.xls"));
    QFileDialog dialog(nullptr, QStringLiteral("选择文件"), folder);
    FileDialogs::dress(&dialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(view);
    QModelIndex date;
    QTRY_VERIFY((date = view->model()->index(0, 3, view->rootIndex())).isValid());
    // The whole date stands inside the list, without scrolling.
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.font = view->font();
    const int needed = view->itemDelegate(date)->sizeHint(option, date).width();
    const QRect cell = view->visualRect(date);
    QVERIFY2(cell.width() >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(cell.width()).arg(needed)));
    QVERIFY2(
        cell.right() <= view->viewport()->width(),
        qPrintable(QStringLiteral("%1 > %2").arg(cell.right()).arg(view->viewport()->width())));
    QFile::remove(path);
    QDir(folder).removeRecursively();
}

void FileDialogsTest::theHomeFolderShowsWholeInTheSidePanel()
{
    const QFont before = QApplication::font();
    FontSubstitution::install();
    QApplication::setFont(QFont(QStringLiteral("微软雅黑"), 10, QFont::Normal, false));
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    // The test's home folder has a name longer than the panel's first entry, as merchants'
    // often do.
    const QString home = QFileInfo(QDir::homePath()).fileName();
    QVERIFY(home.size() > 12);
    QFileDialog dialog(nullptr, QStringLiteral("选择文件"), QDir::homePath());
    FileDialogs::dress(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *side = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    QVERIFY(side);
    QModelIndex entry;
    for (int row = 0; row < side->model()->rowCount(); ++row) {
        const QModelIndex index = side->model()->index(row, 0);
        if (index.data().toString() == home)
            entry = index;
    }
    QVERIFY2(entry.isValid(), qPrintable(home));
    QStyleOptionViewItem option;
    option.initFrom(side->viewport());
    option.font = side->font();
    option.decorationSize = side->iconSize();
    const int needed = side->itemDelegate(entry)->sizeHint(option, entry).width();
    const QRect cell = side->visualRect(entry);
    QVERIFY2(cell.width() >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(cell.width()).arg(needed)));
    QVERIFY2(
        cell.right() < side->viewport()->width(),
        qPrintable(QStringLiteral("%1 > %2").arg(cell.right()).arg(side->viewport()->width())));
}

TORAVI_TEST_CLASS(FileDialogsTest)
#include "FileDialogsTest.moc"
