#include "PromptSetWidget.h"

#include "app/CommonData.h"

#include <QCheckBox>
#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>

QString PromptSetWidget::soundFile()
{
    return CommonData::getInstance()->getCurUserDir() + QStringLiteral("/voicefile.ini");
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
    QSettings sound(soundFile(), QSettings::IniFormat);
    sound.setValue(QStringLiteral("voice/PopMsgVoice"), checked);
    sound.sync();
}
