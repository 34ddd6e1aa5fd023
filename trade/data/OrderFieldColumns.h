#pragma once
#include "commonOrderInfo.h"
#include "detailOrderInfo.h"

#include <QString>

#include <cstddef>

template<typename Record> struct OrderFieldColumn
{
    const char *column;
    QString Record::*value;
};

// The stored columns of an order's header and of its lines, each with the record field it fills.
// Statements name only these columns.
namespace OrderFieldColumns {
constexpr std::size_t kHeaderCount = 20;
constexpr std::size_t kLineCount = 20;
extern const OrderFieldColumn<commonOrderInfo> header[kHeaderCount];
extern const OrderFieldColumn<detailOrderInfo> lines[kLineCount];
} // namespace OrderFieldColumns
