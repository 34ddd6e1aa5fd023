#include "SkinResources.h"

#include <QtGlobal>

static void initSkinResources()
{
    Q_INIT_RESOURCE(skin);
}

void SkinResources::ensureLoaded()
{
    static const bool loaded = (initSkinResources(), true);
    Q_UNUSED(loaded)
}
