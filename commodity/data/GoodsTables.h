#ifndef GOODSTABLES_H
#define GOODSTABLES_H

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The fixed table and column names of commidity.db. Statements take identifiers only from
// these lists, never from callers' maps or server replies.
namespace GoodsTables {

extern const char kMainProduct[];
extern const char kMainProductModify[];
extern const char kChildProduct[];
extern const char kShopCategory[];
extern const char kSupplyCate[];
extern const char kUpdateRecord[];
extern const char kExportInfo[];

// Every column of the table, in the order of its schema; empty for an unknown table.
const QStringList &columnsOf(const QString &table);
bool isTable(const QString &table);
// True when every name is a column of the table (and the list is not empty).
bool allColumns(const QString &table, const QStringList &columns);

// The 21 columns a downloaded product is stored with, account first.
const QStringList &downloadColumns();
// The 24 columns of an edited product read with its pre-edit copy.
const QStringList &editedProductColumns();
// The 24 stored columns of a product but its id and spares, in the table's order.
const QStringList &storedProductColumns();
// mainProductInfo and mainProductInfoModify share these columns; the pre-edit copy takes all.
const QStringList &productCopyColumns();

// "?, ?, ?" for n values.
QString placeholders(int count);
// "name1 = ?, name2 = ?".
QString assignments(const QStringList &columns);
// "(column = ? OR column = ? ...)" for n values, empty for none.
QString anyOf(const QString &column, int count);
// A LIKE pattern that matches the text literally, for "LIKE ? ESCAPE '\'".
QString likeContains(const QString &text);

// Binds the values in order (an empty text stays an empty text, never NULL) and runs the
// prepared query.
bool bindAndExec(QSqlQuery &query, const QVariantList &values);
QString valueText(const QVariant &value);

} // namespace GoodsTables

#endif // GOODSTABLES_H
