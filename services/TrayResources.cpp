#include "TrayResources.h"

#include <QtGlobal>

static void initTrayResources()
{
    Q_INIT_RESOURCE(tray);
}

void TrayResources::ensureLoaded()
{
    static const bool loaded = (initTrayResources(), true);
    Q_UNUSED(loaded)
}
