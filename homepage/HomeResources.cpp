/*
 * Registers the home page resources and then the widget resources, once, on the first call.
 */
#include "HomeResources.h"

#include "widgets/WidgetResources.h"

#include <QtGlobal>

static void initHomeResources()
{
    Q_INIT_RESOURCE(homepage);
}

void HomeResources::ensureLoaded()
{
    static const bool loaded = (initHomeResources(), WidgetResources::ensureLoaded(), true);
    Q_UNUSED(loaded)
}
