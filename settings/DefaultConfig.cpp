/*
 * Takes the built-in skin as the default and writes it out only when a file path is known and no
 * file exists yet, so a saved skin is not overwritten here.
 */
#include "DefaultConfig.h"

#include "ReadWriteConfig.h"
#include "SkinRecord.h"

DefaultConfig::DefaultConfig(ReadWriteConfig *config)
    : m_config(config)
{
    init();
}

void DefaultConfig::init()
{
    const HomeFrameDataStr::skinColorStr skin = SkinRecord::defaultSkin();
    if (!ReadWriteConfig::filePath().isEmpty() && !ReadWriteConfig::fileExists())
        m_config->writeHisSettings(skin, true);
    m_default = skin;
}
