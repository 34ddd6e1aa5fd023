/*
 * Registers the widget resources, then the batch ones, once, through a function-local static.
 */
#include "BatchResources.h"

#include "widgets/WidgetResources.h"

#include <QtGlobal>

// A global function, because Q_INIT_RESOURCE can't be used inside a namespace.
static void initBatchResources()
{
    Q_INIT_RESOURCE(batch);
}

void BatchResources::ensureLoaded()
{
    static const bool loaded = (WidgetResources::ensureLoaded(), initBatchResources(), true);
    Q_UNUSED(loaded)
}
