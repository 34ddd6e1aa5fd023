#include "SettingsSaveNotice.h"

#include "widgets/QCusToolTip.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QWidget>

namespace {
// Less than this left, and a settings file (its lock and its new copy) finds no room.
const qint64 kRoomForSettings = 64 * 1024;
} // namespace

QString SettingsSaveNotice::diskFullText()
{
    return QStringLiteral("磁盘空间不足，设置未能保存");
}

QString SettingsSaveNotice::text(const QString &file)
{
    // Written where a link points; the file or its folders may not exist yet: ask the nearest
    // folder that does.
    const QFileInfo info(file);
    QString folder = QFileInfo(info.isSymLink() ? info.symLinkTarget() : file).absolutePath();
    while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot())
        folder = QFileInfo(folder).absolutePath();
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.bytesAvailable() < kRoomForSettings)
        return diskFullText();
    return QStringLiteral("设置未能保存，请检查磁盘后重试");
}

void SettingsSaveNotice::show(QWidget *page, const QString &file)
{
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(QCusToolTip::ERROR_TYPE);
    const QString said = text(file);
    tip->setText(said);
    const QPoint top = page->mapToGlobal(
        QPoint((page->width() - tip->getLabeltextWidth()) / 2, page->height() / 3));
    tip->setShowText(top, said, QCusToolTip::FailureMs);
}
