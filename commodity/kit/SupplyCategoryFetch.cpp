/*
 * Looks in the local store first and asks the server only if no category is there, with the
 * caller's callback linked to the store's signal.
 */
#include "SupplyCategoryFetch.h"

#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/StoreCommidityData.h"
#include "commodity/data/goodsApi.h"

#include <QMetaObject>
#include <QVector>

namespace SupplyCategoryFetch {

bool askWhenEmpty(QObject *context, std::function<void()> onStored)
{
    CommidityDataStore *store = CommidityDataStore::getInstance();
    QVector<QStringList> rows;
    store->getSupplyCateInfo(0, QString(), rows);
    if (!rows.isEmpty())
        return false;
    StoreCommidityData *writer = store->writer;
    if (!writer || !context)
        return false;
    // Connected before the request, so the answer cannot slip by. The link lasts as long as
    // context, so onStored runs at each later signal too.
    QObject::connect(writer, &StoreCommidityData::supplyCateStored, context, [onStored] {
        if (onStored)
            onStored();
    });
    goodsApi *api = goodsApi::getInstance();
    // Runs on the thread api lives in, queued when that is not the caller's.
    QMetaObject::invokeMethod(api, [api] {
        api->querySupplyCateInfo({{QStringLiteral("salesChannels"), QStringLiteral("1")}});
    });
    return true;
}

} // namespace SupplyCategoryFetch
