#ifndef DEFAULTCONFIG_H
#define DEFAULTCONFIG_H

#include "widgets/dialogs/HomeFrameDataStr.h"

class ReadWriteConfig;

// The default skin, which also starts an account's skin file when it has none yet.
class DefaultConfig
{
public:
    explicit DefaultConfig(ReadWriteConfig *config);

    HomeFrameDataStr::skinColorStr defaultSkin() const { return m_default; }

private:
    void init();

    ReadWriteConfig *m_config = nullptr;
    HomeFrameDataStr::skinColorStr m_default;
};

#endif // DEFAULTCONFIG_H
