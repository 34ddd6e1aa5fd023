#include "DataDistribute.h"

DataDistribute *DataDistribute::getInstance()
{
    static DataDistribute *const distribute = new DataDistribute;
    return distribute;
}

DataDistribute::DataDistribute() = default;
