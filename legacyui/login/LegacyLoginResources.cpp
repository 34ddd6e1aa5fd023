#include "LegacyLoginResources.h"

#include "login/LoginResources.h"

#include <QtGlobal>

static void initLegacyLoginResources()
{
    Q_INIT_RESOURCE(legacylogin);
    // The proxy test's result marks are the settings dialog's.
    Q_INIT_RESOURCE(settingswindows);
}

void LegacyLoginResources::ensureLoaded()
{
    static const bool loaded = (initLegacyLoginResources(), true);
    Q_UNUSED(loaded)
    LoginResources::ensureLoaded();
}
