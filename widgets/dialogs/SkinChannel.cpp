/*
 * Keeps one channel for the whole process, created on first use, that stores a published skin and
 * then signals it to the listeners.
 */
#include "SkinChannel.h"

SkinChannel *SkinChannel::instance()
{
    static SkinChannel *channel = new SkinChannel;
    return channel;
}

SkinChannel::SkinChannel()
{
    qRegisterMetaType<HomeFrameDataStr::skinColorStr>("HomeFrameDataStr::skinColorStr");
    // The default colour skin until the skin service has answered.
    m_current.skinType = QStringLiteral("01");
    m_current.skinCode = QStringLiteral("blue");
    m_current.defaultFlag = QStringLiteral("0");
    m_current.colorNumberBegin = QStringLiteral("#009AFF");
    m_current.colorNumberEnd = QStringLiteral("#0066FF");
    m_current.singleColorNumber = QStringLiteral("#0066FF");
    m_shown = m_current;
}

void SkinChannel::publish(const HomeFrameDataStr::skinColorStr &skin)
{
    // Both copies are set before the signal, so a slot that asks for current() or shown() gets the
    // new skin.
    m_current = skin;
    m_shown = skin;
    emit skinSetting(skin);
}
