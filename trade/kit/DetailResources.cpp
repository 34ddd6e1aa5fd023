#include "DetailResources.h"

#include "widgets/WidgetResources.h"

#include <QtGlobal>

static void initDetailResources()
{
    Q_INIT_RESOURCE(detail);
}

void DetailResources::ensureLoaded()
{
    static const bool loaded = (initDetailResources(), WidgetResources::ensureLoaded(), true);
    Q_UNUSED(loaded)
}
