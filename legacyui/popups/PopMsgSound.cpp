#include "legacyui/popups/PopMsgSound.h"

#include "app/CommonData.h"
#include "message/playMediaManger.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

bool PopMsgSound::isOn()
{
    const QString path
        = CommonData::getInstance()->getCurUserDir() + QStringLiteral("/voicefile.ini");
    if (!QFileInfo::exists(path))
        return true;
    QSettings settings(path, QSettings::IniFormat);
    return settings.value(QStringLiteral("voice/PopMsgVoice")).toBool();
}

QString PopMsgSound::soundFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/VideoFile/msg.wav");
}

bool PopMsgSound::play(playMediaManger *player)
{
    if (!isOn())
        return false;
    player->addMedia(msgMedia, soundFile());
    player->startPlay(msgMedia);
    return true;
}
