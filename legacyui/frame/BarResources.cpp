#include "BarResources.h"

#include "services/FrameResources.h"
#include "services/WorkbenchResources.h"
#include "widgets/WidgetResources.h"

#include <QtGlobal>

static void initBarResources()
{
    Q_INIT_RESOURCE(bars);
}

void BarResources::ensureLoaded()
{
    static const bool loaded = (initBarResources(),
                                FrameResources::ensureLoaded(),
                                WorkbenchResources::ensureLoaded(),
                                WidgetResources::ensureLoaded(),
                                true);
    Q_UNUSED(loaded)
}
