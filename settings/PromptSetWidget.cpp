#include "PromptSetWidget.h"

#include "SettingsSaveNotice.h"
#include "app/CommonData.h"
#include "app/SavedFile.h"

#include <QCheckBox>
#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>

QString PromptSetWidget::soundFile()
{
    // Without an account there is no file: never one at the file system's root.
    const QString folder = CommonData::getInstance()->getCurUserDir();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/voicefile.ini");
}

PromptSetWidget::PromptSetWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PromptSetWidget"));
    setFixedWidth(556);
    setFixedHeight(92);
    auto *row = new QHBoxLayout(this);
    row->addWidget(new QLabel(QStringLiteral("消息中心："), this));
    m_msg = new QCheckBox(QStringLiteral("收到新消息时，声音提醒"), this);
    m_msg->setObjectName(QStringLiteral("msgCheckBox"));
    m_msg->setChecked(true);
    row->addWidget(m_msg, 1);

    const QString file = soundFile();
    if (file.isEmpty()) {
        connect(m_msg, &QCheckBox::clicked, this, &PromptSetWidget::onMsgCheckBoxClicked);
        return;
    }
    QSettings sound(file, QSettings::IniFormat);
    if (QFileInfo::exists(file)) {
        m_msg->setChecked(sound.value(QStringLiteral("voice/PopMsgVoice"), false).toBool());
    } else {
        // A new account: both sounds start on, as the login settings dialog expects.
        sound.setValue(QStringLiteral("voice/PopMsgVoice"), true);
        sound.setValue(QStringLiteral("voice/InOutMsgVoice"), true);
        sound.sync();
    }
    connect(m_msg, &QCheckBox::clicked, this, &PromptSetWidget::onMsgCheckBoxClicked);
}

void PromptSetWidget::onMsgCheckBoxClicked(bool checked)
{
    qDebug().noquote() << "onMsgCheckBoxClicked" << (checked ? "true" : "false");
    const QString file = soundFile();
    if (!file.isEmpty()
        && SavedFile::changeSettings(file,
                                     QSettings::IniFormat,
                                     [checked](QSettings &sound) {
                                         sound.setValue(QStringLiteral("voice/PopMsgVoice"),
                                                        checked);
                                     })
            == SavedFile::Outcome::Saved)
        return;
    // Not on the disk: the box shows what is saved, and the merchant hears why.
    m_msg->setChecked(!checked);
    SettingsSaveNotice::show(this, file);
}
