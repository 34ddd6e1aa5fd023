#ifndef DOWNLOADRECORDS_H
#define DOWNLOADRECORDS_H

#include "web/webDownloadRecord.h"

// The download list's record of a download, by its id; an empty record when it is not listed.
inline DownloadRecordStr recordOf(const QString &id)
{
    QList<DayDownloadRecordStr> days;
    webDownloadRecord::getInstance()->getdayDownloadRecordLst(days);
    for (const DayDownloadRecordStr &day : qAsConst(days)) {
        for (const DownloadRecordStr &record : day.records) {
            if (record.id == id)
                return record;
        }
    }
    return DownloadRecordStr();
}

#endif // DOWNLOADRECORDS_H
