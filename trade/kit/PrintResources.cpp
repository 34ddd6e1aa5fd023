/*
 * Registers the waybill resource file and the widget resources once, on the first call to
 * ensureLoaded.
 */
#include "PrintResources.h"

#include "widgets/WidgetResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not be used inside a namespace, hence a global function.
static void initPrintResources()
{
    Q_INIT_RESOURCE(waybill);
}

void PrintResources::ensureLoaded()
{
    // A function-local static is initialised once, even with several threads calling.
    static const bool loaded = (initPrintResources(), WidgetResources::ensureLoaded(), true);
    Q_UNUSED(loaded)
}
