/*
 * Shows two saved folders as combo boxes with two entries each: entry 0 is the folder in use,
 * entry 1 opens a folder chooser. Picking entry 1 first puts the box back on entry 0, then runs
 * the chooser and hands its answer to the matching setter. The setter saves before it touches the
 * box, so the box shows what is really saved. Signals are blocked while the code itself moves a
 * box, so the slots react to the user alone.
 */
#include "FileManagerSetWidget.h"

#include "SettingsSaveNotice.h"
#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "widgets/dialogs/FileDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>

namespace {
// Entry 0 shows the last part of the path and keeps the full path as its data, which the chooser
// later starts from. The path is cleaned first because fileName() is empty after a trailing slash:
// "D:/work/files/" becomes "D:/work/files" and shows "files".
void fillBox(QComboBox *box, const QString &path)
{
    // Adding the first item to an empty box changes its index from -1 to 0, which would otherwise
    // emit currentIndexChanged.
    const QSignalBlocker blocker(box);
    const QString name = QFileInfo(QDir::cleanPath(path)).fileName();
    if (box->count() == 0) {
        box->addItem(name, path);
        box->addItem(QStringLiteral("更多"));
    } else {
        box->setItemText(0, name);
        box->setItemData(0, path);
    }
    box->setCurrentIndex(0);
}
} // namespace

FileManagerSetWidget::FileManagerSetWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FileManagerSetWidget"));
    setFixedWidth(556);
    setFixedHeight(132);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("将个人的文件保存到："), this), 0, 0);
    m_person = new QComboBox(this);
    m_person->setObjectName(QStringLiteral("personBox"));
    m_person->setFixedSize(206, 22);
    grid->addWidget(m_person, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("将下载的文件保存到："), this), 1, 0);
    m_file = new QComboBox(this);
    m_file->setObjectName(QStringLiteral("fileCombox"));
    m_file->setFixedSize(206, 22);
    grid->addWidget(m_file, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    // Only shown: opening the page saves nothing.
    fillBox(m_file, CommonUtils::getDownloadDirpath());
    fillBox(m_person, CommonUtils::getPersonDirpath());
    connect(m_person,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &FileManagerSetWidget::onPersonViewItemClicked);
    connect(m_file,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &FileManagerSetWidget::onFileViewItemClicked);
}

bool FileManagerSetWidget::setPersonComboxData(QString path)
{
    if (!CommonUtils::setPersonDirParh(path)) {
        SettingsSaveNotice::show(this, CommonUtils::pageInfoFile());
        return false;
    }
    fillBox(m_person, path);
    return true;
}

bool FileManagerSetWidget::setFileComboxData(QString path)
{
    // Read before the save, because afterwards there would be no old folder left to compare with.
    const QString before = CommonUtils::getDownloadDirpath();
    // The box keeps the folder that is saved until the new one is.
    if (!CommonUtils::setDownloadDirParh(path)) {
        SettingsSaveNotice::show(this, CommonUtils::pageInfoFile());
        return false;
    }
    fillBox(m_file, path);
    // The download manager shows the folder it saves to; tell it when that changes.
    if (QDir::cleanPath(before) != QDir::cleanPath(path))
        ControlManagerClass::getInstance()->NotifyDownloadPathChanged();
    return true;
}

QString FileManagerSetWidget::chooseFolder(const QString &start)
{
    // The dialog belongs to the window and can be destroyed with it while exec() runs its own
    // event loop. The QPointer then turns null and the answer is an empty string, the same as a
    // cancel.
    QPointer<QFileDialog> dialog = new QFileDialog(window(), QStringLiteral("打开目录"), start);
    dialog->setObjectName(QStringLiteral("folderChooser"));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks
                       | QFileDialog::DontUseNativeDialog);
    FileDialogs::dress(dialog);
    const int answer = dialog->exec();
    if (!dialog)
        return QString();
    // The selection has to be read before the dialog is deleted.
    const QStringList chosen = dialog->selectedFiles();
    delete dialog.data();
    if (answer != QDialog::Accepted || chosen.isEmpty())
        return QString();
    return chosen.first();
}

void FileManagerSetWidget::onPersonViewItemClicked(int index)
{
    if (index != 1)
        return;
    {
        // Back to the folder entry before the chooser opens: a cancel then needs no clean-up, and
        // picking the second entry again is a change of index again. Left on index 1, the box
        // would emit nothing the next time.
        const QSignalBlocker blocker(m_person);
        m_person->setCurrentIndex(0);
    }
    // The page can be destroyed while the chooser is open, so the guard is tested before any
    // member is used again.
    QPointer<FileManagerSetWidget> guard(this);
    const QString folder = chooseFolder(m_person->itemData(0).toString());
    if (guard && !folder.isEmpty())
        setPersonComboxData(folder);
}

void FileManagerSetWidget::onFileViewItemClicked(int index)
{
    // Index 1 is the entry that opens the chooser; the steps are those of onPersonViewItemClicked.
    if (index != 1)
        return;
    {
        const QSignalBlocker blocker(m_file);
        m_file->setCurrentIndex(0);
    }
    QPointer<FileManagerSetWidget> guard(this);
    const QString folder = chooseFolder(m_file->itemData(0).toString());
    if (guard && !folder.isEmpty())
        setFileComboxData(folder);
}
