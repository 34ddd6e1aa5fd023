#include "FileDialogs.h"

#include "FileDateProxyModel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QPointer>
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
} // namespace

QString FileDialogs::startFolder(const QString &dir)
{
    if (!dir.isEmpty())
        return dir;
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir())
        return lastFolder();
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
    // Qt sizes the side panel by its first entry alone, which cut the home folder's name.
    if (auto *side = dialog->findChild<QListView *>(QStringLiteral("sidebar"))) {
        const int text = side->sizeHintForColumn(0);
        if (text > 0) {
            const int needed = text + 2 * side->frameWidth()
                + side->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, side) + 8;
            side->setMinimumWidth(qMin(needed, MaxSidePanelWidth));
        }
    }
    dialog->resize(dialog->size().expandedTo(QSize(760, 480)));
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
    auto *dialog = new QFileDialog(parent, caption, startFolder(dir), filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    return run(dialog).value(0);
}
