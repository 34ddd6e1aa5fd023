/*
 * Registers the workbench pictures, then the widget kit's, through a static that is initialised
 * only once.
 */
#include "WorkbenchResources.h"

#include "widgets/WidgetResources.h"

#include <QtGlobal>

static void initWorkbenchResources()
{
    Q_INIT_RESOURCE(workbench);
}

void WorkbenchResources::ensureLoaded()
{
    static const bool loaded = (initWorkbenchResources(), WidgetResources::ensureLoaded(), true);
    Q_UNUSED(loaded)
}
