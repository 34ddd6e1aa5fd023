#include "AppCenterResources.h"

#include "homepage/HomeResources.h"
#include "widgets/WidgetResources.h"

#include <QtGlobal>

static void initAppCenterResources()
{
    Q_INIT_RESOURCE(appcenter);
}

void AppCenterResources::ensureLoaded()
{
    static const bool loaded = (initAppCenterResources(), true);
    Q_UNUSED(loaded)
    WidgetResources::ensureLoaded();
    HomeResources::ensureLoaded();
}
