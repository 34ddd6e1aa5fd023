#ifndef FRAMEMARKET_H
#define FRAMEMARKET_H

#include "FakeMarket.h"
#include "app/CommonData.h"

// The fake marketplace of this folder's tests, started once; every host points at it.
inline FakeMarket &frameMarket()
{
    static FakeMarket *const fake = [] {
        auto *created = new FakeMarket;
        created->start();
        qputenv("TORAVI_SERVER_OVERRIDE", created->baseUrl().toLatin1());
        CommonData::getInstance()->setBasePath();
        return created;
    }();
    return *fake;
}

#endif // FRAMEMARKET_H
