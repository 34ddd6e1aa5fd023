#include "FileDialogs.h"

#include "FileDateProxyModel.h"
#include "app/PrivateFiles.h"
#include "widgets/QCusToolTip.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTreeView>

namespace {
// The column of the modification date in the file list.
const int DateColumn = 3;
// A side panel no wider than this leaves the file list room; longer names are cut beyond it.
const int MaxSidePanelWidth = 360;

QString &lastFolder()
{
    static QString folder;
    return folder;
}

QString &lastSaveFolder()
{
    static QString folder;
    return folder;
}

// Completes a typed name with the chosen filter's suffix before Qt's own checks (the replace
// question among them) look at it.
class SaveDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.size() == 1 && !QFileInfo(files.first()).isDir()) {
            const QString completed
                = FileDialogs::withFilterSuffix(files.first(), selectedNameFilter());
            // selectFile() leaves a line edit that has the focus alone: the merchant's own edit.
            // What was typed keeps its folders ("sub/导出测试"); only the suffix is added.
            auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (completed != files.first() && name)
                name->setText(FileDialogs::withFilterSuffix(name->text(), selectedNameFilter()));
        }
        QFileDialog::accept();
    }
};
} // namespace

QString FileDialogs::withFilterSuffix(const QString &path, const QString &filter)
{
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    // "csv文件 (*.csv)" names its patterns in brackets; a bare "*.csv" is its own pattern.
    const QRegularExpressionMatch inBrackets
        = QRegularExpression(QStringLiteral("\\(([^()]*)\\)\\s*$")).match(filter);
    const QString patterns = inBrackets.hasMatch() ? inBrackets.captured(1) : filter;
    QStringList suffixes;
    for (const QString &pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!pattern.startsWith(QLatin1String("*.")))
            return path; // "*" and the like take any name
        const QString suffix = pattern.mid(2);
        if (suffix.isEmpty() || suffix.contains(QRegularExpression(QStringLiteral("[*?\\[]"))))
            return path;
        if (name.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
            return path;
        suffixes << suffix;
    }
    if (suffixes.isEmpty())
        return path;
    QString stem = name;
    while (stem.endsWith(QLatin1Char('.')))
        stem.chop(1);
    if (stem.isEmpty())
        return path;
    return path.left(path.size() - name.size()) + stem + QLatin1Char('.') + suffixes.first();
}

QString FileDialogs::savedText(const QString &path)
{
    return QStringLiteral("文件已保存到：%1").arg(QDir::toNativeSeparators(path));
}

void FileDialogs::tellSaved(const QString &path)
{
    // The merchant's own folder: the file reads as any other file saved there.
    PrivateFiles::giveUsualMode(path);
    QPoint at;
    if (QWidget *window = QApplication::activeWindow())
        at = window->mapToGlobal(window->rect().center());
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        at = screen->availableGeometry().center();
    QCusToolTip::getInstance()->setShowText(at, savedText(path), 3000, QCusToolTip::VALID_TYPE);
}

QString FileDialogs::startFolder(const QString &dir)
{
    if (!dir.isEmpty())
        return dir;
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir())
        return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QString FileDialogs::saveStartFolder()
{
    if (!lastSaveFolder().isEmpty() && QFileInfo(lastSaveFolder()).isDir())
        return lastSaveFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void FileDialogs::remember(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    lastFolder() = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

void FileDialogs::dress(QFileDialog *dialog)
{
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new FileDateProxyModel(dialog));
    // Qt sizes the date column for its own shorter format, and the dialog too narrow for it.
    if (auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView")))
        list->header()->setSectionResizeMode(DateColumn, QHeaderView::ResizeToContents);
    // Qt sizes the side panel by its first entry alone, which cut the home folder's name; the
    // dialog grows by what the panel takes more, so that the file list keeps its room.
    int wider = 0;
    if (auto *side = dialog->findChild<QListView *>(QStringLiteral("sidebar"))) {
        const int text = side->sizeHintForColumn(0);
        if (text > 0) {
            const int needed = text + 2 * side->frameWidth()
                + side->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, side) + 8;
            const int width = qMin(needed, MaxSidePanelWidth);
            wider = qMax(0, width - side->sizeHint().width());
            side->setMinimumWidth(width);
        }
    }
    dialog->resize(dialog->size().expandedTo(QSize(760 + wider, 480)));
}

QStringList FileDialogs::run(QFileDialog *dialog)
{
    dress(dialog);
    // The dialog may go with its parent while its own loop runs.
    QPointer<QFileDialog> guard(dialog);
    const int result = dialog->exec();
    if (!guard)
        return {};
    const QStringList files = result == QDialog::Accepted ? guard->selectedFiles() : QStringList();
    delete guard.data();
    if (!files.isEmpty())
        remember(files.first());
    return files;
}

QString FileDialogs::openFile(QWidget *parent,
                              const QString &caption,
                              const QString &filter,
                              const QString &dir)
{
    auto *dialog = new QFileDialog(parent, caption, startFolder(dir), filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return run(dialog).value(0);
}

QStringList FileDialogs::openFiles(QWidget *parent,
                                   const QString &caption,
                                   const QString &filter,
                                   const QString &dir)
{
    auto *dialog = new QFileDialog(parent, caption, startFolder(dir), filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    return run(dialog);
}

QString FileDialogs::saveFile(QWidget *parent,
                              const QString &caption,
                              const QString &filter,
                              const QString &dir)
{
    auto *dialog = new SaveDialog(parent, caption, startFolder(dir), filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    const QString path = run(dialog).value(0);
    if (!path.isEmpty())
        lastSaveFolder() = QFileInfo(path).absolutePath();
    return path;
}
