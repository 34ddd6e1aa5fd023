#include "TradeListResources.h"

#include "widgets/WidgetResources.h"

#include <QtGlobal>

static void initTradeListResources()
{
    Q_INIT_RESOURCE(tradelist);
    // The check boxes, the table style and the page style sheet come with the goods manager's
    // resource file, which both managers share.
    Q_INIT_RESOURCE(manager);
}

void TradeListResources::ensureLoaded()
{
    static const bool loaded = (initTradeListResources(), WidgetResources::ensureLoaded(), true);
    Q_UNUSED(loaded)
}
