#include "FrameResources.h"

#include <QtGlobal>

static void initFrameResources()
{
    Q_INIT_RESOURCE(frame);
}

void FrameResources::ensureLoaded()
{
    static const bool loaded = (initFrameResources(), true);
    Q_UNUSED(loaded)
}
