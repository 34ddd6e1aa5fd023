#include "TradeListResources.h"

#include "commodity/manager/ManagerResources.h"

#include <QtGlobal>

static void initTradeListResources()
{
    Q_INIT_RESOURCE(tradelist);
}

void TradeListResources::ensureLoaded()
{
    // The check boxes and the table style come with the commodity manager's resources.
    static const bool loaded = (initTradeListResources(), ManagerResources::ensureLoaded(), true);
    Q_UNUSED(loaded)
}
