#include "SettingsSaveNotice.h"

#include "app/SavedFile.h"
#include "widgets/QCusToolTip.h"

#include <QWidget>

QString SettingsSaveNotice::diskFullText()
{
    return QStringLiteral("磁盘空间不足，设置未能保存");
}

QString SettingsSaveNotice::text(const QString &file)
{
    return SavedFile::settingsFailureText(file);
}

void SettingsSaveNotice::show(QWidget *page, const QString &file)
{
    say(page, text(file));
}

void SettingsSaveNotice::say(QWidget *page, const QString &said)
{
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(QCusToolTip::ERROR_TYPE);
    tip->setText(said);
    const QPoint top = page->mapToGlobal(
        QPoint((page->width() - tip->getLabeltextWidth()) / 2, page->height() / 3));
    tip->setShowText(top, said, QCusToolTip::FailureMs);
}
