/*
 * Registers the compiled-in pictures of the delivery dialog and its helper kits once per process.
 */
#include "LpDeliverResources.h"

#include "trade/kit/DetailResources.h"
#include "widgets/WidgetResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE does not work inside a namespace, hence this global function.
static void initLpDeliverResources()
{
    Q_INIT_RESOURCE(lpdeliver);
}

void LpDeliverResources::ensureLoaded()
{
    static const bool loaded = (initLpDeliverResources(),
                                WidgetResources::ensureLoaded(),
                                DetailResources::ensureLoaded(),
                                true);
    Q_UNUSED(loaded)
}
