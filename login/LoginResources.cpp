#include "LoginResources.h"

#include "services/TrayResources.h"
#include "widgets/WidgetResources.h"

#include <QtGlobal>

static void initLoginResources()
{
    Q_INIT_RESOURCE(login);
}

void LoginResources::ensureLoaded()
{
    static const bool loaded = (initLoginResources(), true);
    Q_UNUSED(loaded)
    // The login widgets also use the kit's buttons and shadows and the tray icons.
    WidgetResources::ensureLoaded();
    TrayResources::ensureLoaded();
}
