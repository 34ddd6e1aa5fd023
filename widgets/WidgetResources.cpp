/*
 * Registers the kit's widgets resource once, on the first ensureLoaded() call.
 */
#include "WidgetResources.h"

#include <QtGlobal>

static void initWidgetResources()
{
    Q_INIT_RESOURCE(widgets);
}

void WidgetResources::ensureLoaded()
{
    static const bool loaded = (initWidgetResources(), true);
    Q_UNUSED(loaded)
}
