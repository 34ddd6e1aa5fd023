/*
 * Finds, reads and writes the sound switches in the current account's INI file. Both save()
 * overloads hand change() a small function that sets the keys, and change() turns the outcome into
 * the text to show. create() is a save with both switches on, done only when the file does not
 * exist. The path is worked out anew on each call, so it follows a change of account.
 */
#include "SavedSounds.h"

#include "CommonData.h"
#include "SavedFile.h"

#include <QFileInfo>
#include <QSettings>

#include <functional>

namespace {
QString keyOf(SavedSounds::Sound sound)
{
    return sound == SavedSounds::MessageSound ? QStringLiteral("voice/PopMsgVoice")
                                              : QStringLiteral("voice/InOutMsgVoice");
}

QString change(const std::function<void(QSettings &)> &changeOf)
{
    const QString path = SavedSounds::file();
    if (path.isEmpty())
        return SavedSounds::noAccountText();
    if (SavedFile::changeSettings(path, QSettings::IniFormat, changeOf)
        == SavedFile::Outcome::Saved)
        return QString();
    return SavedFile::settingsFailureText(path);
}
} // namespace

QString SavedSounds::file()
{
    const QString folder = CommonData::getInstance()->getCurUserDir();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/voicefile.ini");
}

bool SavedSounds::isOn(Sound sound)
{
    const QString path = file();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    // A file without the key reads as off, unlike a missing file, so create() has to write both
    // keys for both sounds to play.
    return QSettings(path, QSettings::IniFormat).value(keyOf(sound), false).toBool();
}

QString SavedSounds::save(Sound sound, bool on)
{
    return change([sound, on](QSettings &settings) { settings.setValue(keyOf(sound), on); });
}

QString SavedSounds::save(bool message, bool transfer)
{
    return change([message, transfer](QSettings &settings) {
        settings.setValue(keyOf(MessageSound), message);
        settings.setValue(keyOf(TransferSound), transfer);
    });
}

QString SavedSounds::create()
{
    const QString path = file();
    if (!path.isEmpty() && QFileInfo::exists(path))
        return QString();
    return save(true, true);
}

QString SavedSounds::noAccountText()
{
    return QStringLiteral("尚未登录账号，声音设置无法保存");
}
