#include "MessageResources.h"

#include "widgets/WidgetResources.h"

#include <QtGlobal>

void MessageResources::ensureLoaded()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(message);
        // The loading animation is the network test's own.
        Q_INIT_RESOURCE(netdiag);
        WidgetResources::ensureLoaded();
        return true;
    }();
    Q_UNUSED(loaded)
}
