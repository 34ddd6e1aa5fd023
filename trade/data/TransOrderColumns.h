#ifndef TRANSORDERCOLUMNS_H
#define TRANSORDERCOLUMNS_H

#include <QStringList>

// The fixed column lists of the order reads; identifiers reach statements only from here.
namespace TransOrderColumns {

// Every column of basicOrderInfo: the allow-list of merge fields.
const QStringList &basicTable();
// Every column of detailOrderInfo.
const QStringList &detailTable();

// Order list rows.
const QStringList &header();
// The header, then phones, postal code, message, remark and the address as one text.
const QStringList &wideHeader();
// orderCode first, so a line statement built with it selects distinct combinations.
const QStringList &line();
// The same columns with expressno first: every line row.
const QStringList &lineMap();

// Whole orders.
const QStringList &commonHeader();
const QStringList &wholeLine();

// "column IN (...)" over a code list of any length, bound as one JSON array; NOT IN when
// excluding. Never one parameter per code.
QString
codeListTest(const char *column, const QStringList &codes, bool excluding, QStringList &bindValues);
// The text of that test, for a list already bound.
QString codeListClause(const char *column, bool excluding);

// A column name as a quoted identifier, or empty text when it is not in the list.
QString quotedColumn(const QString &name, const QStringList &allowed);

} // namespace TransOrderColumns

#endif // TRANSORDERCOLUMNS_H
