#ifndef TRADETABLEROWSOURCE_H
#define TRADETABLEROWSOURCE_H

#include <QStringList>

// Rows of the check-box order table made when a row is read: a dialog loads thousands of
// orders, and the merchant looks at a screenful of them. Each entry is what the table's list
// setters take for that row.
class TradeTableRowSource
{
public:
    virtual ~TradeTableRowSource() = default;
    virtual int rowCount() const = 0;
    virtual QStringList orderEntry(int row) const = 0;
    virtual QStringList productEntry(int row) const = 0;
};

#endif // TRADETABLEROWSOURCE_H
