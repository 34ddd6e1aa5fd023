#ifndef SAVEDSOUNDS_H
#define SAVEDSOUNDS_H

#include <QString>

// The prompt sounds of the current account, kept in "voicefile.ini" in its folder: their one
// reader and their one writer. Writes go through SavedFile, so a full disk leaves the file as
// it was and is told, never an emptied file.
class SavedSounds
{
public:
    enum Sound {
        // A new message of the message center (voice/PopMsgVoice).
        MessageSound,
        // An import or export that ended (voice/InOutMsgVoice).
        TransferSound,
    };

    // The current account's file; empty while no account is current (never one at the root).
    static QString file();
    // Without the file (or an account) a sound plays; with it, only when its key says so.
    static bool isOn(Sound sound);

    // Each returns an empty text when the switches reached the disk, else what the merchant
    // reads: with no account there is no file to save them in.
    static QString save(Sound sound, bool on);
    static QString save(bool message, bool transfer);
    // A new account's file with both sounds on, unless it has one already.
    static QString create();

    static QString noAccountText();

private:
    SavedSounds() = delete;
};

#endif // SAVEDSOUNDS_H
