#ifndef TRANSSETTINGSRECORDS_H
#define TRANSSETTINGSRECORDS_H

#include <QMetaType>
#include <QString>

// The automatic update setting of the order store: minutes between two updates (-1 when off)
// and whether it is on.
struct transUpdateConf
{
    int sectionSize = 15;
    int isAutoUpdate = 0;
};

// One order download run as its record in updateRecordInfo, in the table's column order.
struct transStoreDbStr
{
    QString sectionNum;
    QString sectionSize;
    QString curSectionNo;
    QString pageNo;
    QString pageSize;
    QString upddateType;
    QString curPageNo;
    QString startTime;
    QString endTime;
    QString settingTime;
    QString curSectionFinished;
    QString spare;
    QString isFinished;
};

Q_DECLARE_METATYPE(transUpdateConf)
Q_DECLARE_METATYPE(transStoreDbStr)

#endif // TRANSSETTINGSRECORDS_H
