#ifndef POPMSGSOUND_H
#define POPMSGSOUND_H

#include <QString>

class playMediaManger;

namespace PopMsgSound {

// The account's "voicefile.ini": without the file the sound plays; with it, only when
// voice/PopMsgVoice is true (a missing key is silence).
bool isOn();
QString soundFile();
// Plays the message sound on player when it is on; true when it was started.
bool play(playMediaManger *player);

} // namespace PopMsgSound

#endif // POPMSGSOUND_H
