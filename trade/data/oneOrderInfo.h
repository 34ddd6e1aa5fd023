#ifndef ONEORDERINFO_H
#define ONEORDERINFO_H

#include "commonOrderInfo.h"
#include "detailOrderInfo.h"

#include <QVector>

// A whole order: its header and every stored line, in the order the store returned them.
struct oneOrderInfo
{
    commonOrderInfo common;
    QVector<detailOrderInfo> details;
};

// Texts and containers only: a vector of them grows by moving its memory.
Q_DECLARE_TYPEINFO(oneOrderInfo, Q_MOVABLE_TYPE);

#endif // ONEORDERINFO_H
