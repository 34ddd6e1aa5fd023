/*
 * Registers the embedded resources once, on the first call.
 */
#include "AuthResources.h"

#include "widgets/WidgetResources.h"

#include <QtGlobal>

// A global function, because Q_INIT_RESOURCE cannot be used inside a namespace.
static void initAuthResources()
{
    Q_INIT_RESOURCE(appauth);
}

void AuthResources::ensureLoaded()
{
    static const bool loaded = (initAuthResources(), WidgetResources::ensureLoaded(), true);
    Q_UNUSED(loaded)
}
