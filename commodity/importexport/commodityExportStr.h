#ifndef COMMODITYEXPORTSTR_H
#define COMMODITYEXPORTSTR_H

#include <QString>

// One row of the export history.
struct commodityExportStr
{
    QString reqID;
    QString fileName;
    QString exportTime; // "yyyy-MM-dd hh:mm:ss"
    QString exportStatus; // "1" to "8", empty for other states
    bool canOpen = false;
    bool canFetchAgain = false;
};

#endif // COMMODITYEXPORTSTR_H
