/*
 * Plays the pop-up message sound, a wave file kept beside the executable, on the caller's player,
 * unless the saved sound setting is off.
 */
#include "legacyui/popups/PopMsgSound.h"

#include "app/SavedSounds.h"
#include "message/playMediaManger.h"

#include <QCoreApplication>

bool PopMsgSound::isOn()
{
    return SavedSounds::isOn(SavedSounds::MessageSound);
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
