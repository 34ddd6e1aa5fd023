/*
 * Registers the manager's and the widgets' resources once, however often it is asked.
 */
#include "ManagerResources.h"

#include "widgets/WidgetResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not be used inside a namespace, hence this free function.
static void initManagerResources()
{
    Q_INIT_RESOURCE(manager);
}

void ManagerResources::ensureLoaded()
{
    static const bool loaded = (initManagerResources(), WidgetResources::ensureLoaded(), true);
    Q_UNUSED(loaded)
}
