#include "webDownloadRecord.h"

webDownloadRecord *webDownloadRecord::getInstance()
{
    static webDownloadRecord *const record = new webDownloadRecord;
    return record;
}

void webDownloadRecord::stopDownload()
{
    ++m_stops;
}
