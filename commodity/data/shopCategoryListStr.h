#ifndef SHOPCATEGORYLISTSTR_H
#define SHOPCATEGORYLISTSTR_H

#include <QString>
#include <QVector>

// One first-level shop category with its second levels, as the goods store reader builds it.
struct shopCategoryListStr
{
    struct secondCategoryStr
    {
        QString secondCategoryName;
        QString secondCategoryCode;
        QString secondCategoryImg;
        int secondCategorySort = 0;
    };

    QString firstCategoryName;
    QString firstCategoryCode;
    QString firstCategoryImg;
    int firstCategorySort = 0;
    QString categorySet;
    QVector<secondCategoryStr> secondCategory;
};

#endif // SHOPCATEGORYLISTSTR_H
