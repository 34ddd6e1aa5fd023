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
    void publish(const HomeFrameDataStr::skinColorStr &skin);

signals:
    void skinSetting(HomeFrameDataStr::skinColorStr skin);

private:
    SkinChannel();

    HomeFrameDataStr::skinColorStr m_current;
};

#endif // SKINCHANNEL_H
