#include "WebResources.h"

#include "message/MessageResources.h"

#include <QtGlobal>

void WebResources::ensureLoaded()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(web);
        // The pop-up's frame and blue title style are the message windows' own.
        MessageResources::ensureLoaded();
        return true;
    }();
    Q_UNUSED(loaded)
}
