#include "PromptSetWidget.h"

#include "SettingsSaveNotice.h"
#include "app/SavedSounds.h"

#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>

QString PromptSetWidget::soundFile()
{
    return SavedSounds::file();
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

    // A new account: both sounds start on, as the login settings dialog expects. Nothing was
    // asked of the merchant yet, so a failure here is only logged.
    const QString created = SavedSounds::create();
    if (!created.isEmpty() && !soundFile().isEmpty())
        qWarning().noquote() << "PromptSetWidget: the sound file was not made";
    m_msg->setChecked(SavedSounds::isOn(SavedSounds::MessageSound));
    connect(m_msg, &QCheckBox::clicked, this, &PromptSetWidget::onMsgCheckBoxClicked);
}

void PromptSetWidget::onMsgCheckBoxClicked(bool checked)
{
    qDebug().noquote() << "onMsgCheckBoxClicked" << (checked ? "true" : "false");
    const QString failure = SavedSounds::save(SavedSounds::MessageSound, checked);
    if (failure.isEmpty())
        return;
    // Not on the disk: the box shows what is saved, and the merchant hears why.
    m_msg->setChecked(!checked);
    SettingsSaveNotice::say(this, failure);
}
