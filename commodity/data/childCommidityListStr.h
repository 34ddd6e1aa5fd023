#ifndef CHILDCOMMIDITYLISTSTR_H
#define CHILDCOMMIDITYLISTSTR_H

#include <QString>
#include <QVector>

// The SKUs of one product as the batch-edit dialogs hold them.
struct childCommidityListStr
{
    // One SKU: name, code, supplier code, price, stock, last change, two unused texts and the
    // SKU's JSON object as text from before the edit.
    struct childItemStr
    {
        QString subCmName;
        QString subCmCode;
        QString subSupplierCmCode;
        QString subPrice;
        QString subStock;
        QString lastModifyTime;
        QString spare1;
        QString spare2;
        QString orgValue;
    };

    QString title;
    QString productCode;
    QVector<childItemStr> childs;
};

#endif // CHILDCOMMIDITYLISTSTR_H
