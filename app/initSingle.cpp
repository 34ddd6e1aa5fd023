#include "initSingle.h"

#include "CommonData.h"
#include "CommonMethod.h"
#include "CreateDefaultConfigHandle.h"
#include "login/DatabaseAccesss.h"
#include "net/DataDistribute.h"
#include "net/NetWorkProc.h"
#include "telemetry/DataCollection.h"

initSingle *initSingle::getInstance()
{
    static initSingle *const single = new initSingle;
    return single;
}

void initSingle::init()
{
    CreateDefaultConfigHandle::getInstance();
    DatabaseAccesss::instance();
    CommonData::getInstance();
    CommonMethod::getInstance();
    DataDistribute::getInstance()->moveToThread(CommonMethod::getLogicThread());
    NetWorkProc::instance();
    DataCollection::getInstance();
}
