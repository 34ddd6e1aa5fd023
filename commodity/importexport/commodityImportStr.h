#ifndef COMMODITYIMPORTSTR_H
#define COMMODITYIMPORTSTR_H

#include <QString>

// One row of the import history.
struct commodityImportStr
{
    QString fileName;
    QString createtime; // "yyyy-MM-dd hh:mm:ss"
    QString statusText;
    QString resultText;
    QString operateText;
    QString fileUrl;
    bool fileUrlEmpty = true;
};

#endif // COMMODITYIMPORTSTR_H
