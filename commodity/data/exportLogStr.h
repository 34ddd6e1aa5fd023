#ifndef EXPORTLOGSTR_H
#define EXPORTLOGSTR_H

#include <QString>
#include <QStringList>

// One entry of the commodity export log.
struct exportLogStr
{
    QString reqID;
    QString fileName;
    QString fileStoreDirectory;
    QString exportTime;
    int exportStatus = 0;
};

// Which export-log entries to read.
struct localExpConditionStr
{
    int offset = -1;
    int count = 100;
    QString spare1;
    QString spare2;
    QStringList reqIDs;
};

#endif // EXPORTLOGSTR_H
