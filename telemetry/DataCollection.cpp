#include "DataCollection.h"

DataCollection *DataCollection::getInstance()
{
    static DataCollection *const collection = new DataCollection;
    return collection;
}
