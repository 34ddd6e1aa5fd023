#ifndef SKINCHANNEL_H
#define SKINCHANNEL_H

#include "HomeFrameDataStr.h"

#include <QObject>

// The kit's end of the skin broadcast. The skin service lives above the kit: it publishes every
// new skin here, and skinned kit widgets listen here.
class SkinChannel : public QObject
{
    Q_OBJECT
public:
    static SkinChannel *instance();

    HomeFrameDataStr::skinColorStr current() const { return m_current; }
    // The skin last published, which every listening widget shows.
    HomeFrameDataStr::skinColorStr shown() const { return m_shown; }
    void publish(const HomeFrameDataStr::skinColorStr &skin);
    // The skin that widgets built from now on start with; those already shown keep theirs.
    void store(const HomeFrameDataStr::skinColorStr &skin) { m_current = skin; }

signals:
    void skinSetting(HomeFrameDataStr::skinColorStr skin);

private:
    SkinChannel();

    HomeFrameDataStr::skinColorStr m_current;
    HomeFrameDataStr::skinColorStr m_shown;
};

#endif // SKINCHANNEL_H
