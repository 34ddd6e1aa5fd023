#ifndef CMSPECCOLUMNS_H
#define CMSPECCOLUMNS_H

#include <QList>
#include <QString>

class HTableHeaderView;
class LineEditDelegate;
class QObject;
class QTableWidget;

// Columns of the sales page's tables: header widget, required mark and editor limits.
namespace SpecColumns {

// A column of the one-row table or of the child table.
struct Column
{
    QString title;
    bool headerWidget = false;
    bool required = false;
    bool editMark = false;
    QString query;
    // Editor limits: a length, an integer range or a price.
    enum Kind { None, Text, Integer, Price } kind = None;
    qint64 top = 0;
};

LineEditDelegate *delegateFor(const Column &column, QObject *owner);
// Header labels once, in column order, with a header widget where a column has one.
void applyHeaders(QTableWidget *table, HTableHeaderView *header, const QList<Column> &columns);
// Prices are entered from 0 on; a price below one cent is no price.
bool isPriceMissing(const QString &text);

} // namespace SpecColumns

#endif // CMSPECCOLUMNS_H
