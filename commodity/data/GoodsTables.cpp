/*
 * Holds the table and column names of the database and builds the SQL fragments and bindings that
 * go with them. The column lists are put together from shared pieces, so the product lists keep
 * one order for the columns they have in common. That order matters because placeholders() and
 * assignments() produce plain question marks, and bindAndExec() fills them by position: values
 * must come in the order of the list that made the statement. The lists are built once, on first
 * use, and handed out by reference.
 */
#include "GoodsTables.h"

#include <QHash>
#include <QVariant>

namespace GoodsTables {

// These names are stored in existing files. Changing one would make the program look for a
// different table, while the rows stay under the old name in files already past the step that
// creates tables.
const char kMainProduct[] = "mainProductInfo";
const char kMainProductModify[] = "mainProductInfoModify";
const char kChildProduct[] = "childProductInfo";
const char kShopCategory[] = "shopCategoryInfo";
const char kSupplyCate[] = "supplyCateInfo";
const char kUpdateRecord[] = "updateRecordInfo";
const char kExportInfo[] = "exportInfo";

namespace {

// Both ends are included: spares(1, 5) gives spare1 to spare5, and spares(0, 9) gives ten names.
QStringList spares(int first, int last)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names.append(QStringLiteral("spare%1").arg(i));
    return names;
}

// What the server tells of a product, in the order every product column list keeps.
const QStringList &describedColumns()
{
    // The same names are written out in the CREATE TABLE text of GoodsSchema.cpp, so a column
    // added or renamed here needs a matching schema step. Lists built from this one shift with it,
    // and so must the values bound for them.
    static const QStringList columns {QStringLiteral("cmTitle"),
                                      QStringLiteral("cmmdtyType"),
                                      QStringLiteral("categoryCode"),
                                      QStringLiteral("categoryName"),
                                      QStringLiteral("brandCode"),
                                      QStringLiteral("brandName"),
                                      QStringLiteral("price"),
                                      QStringLiteral("invQty"),
                                      QStringLiteral("assortCode"),
                                      QStringLiteral("sellPoint"),
                                      QStringLiteral("freightTemplateId"),
                                      QStringLiteral("saleStatus"),
                                      QStringLiteral("lastModifyTime"),
                                      QStringLiteral("createTime"),
                                      QStringLiteral("supplierCmCode"),
                                      QStringLiteral("effectiveDate"),
                                      QStringLiteral("freightTemplateName"),
                                      QStringLiteral("assortName")};
    return columns;
}

// The local edit and upload marks of a product.
const QStringList &uploadMarkColumns()
{
    // Kept apart from the described columns so that downloadColumns() can leave them out: a
    // statement built from that list does not touch these marks.
    static const QStringList columns {QStringLiteral("isModified"),
                                      QStringLiteral("upLoadFail"),
                                      QStringLiteral("upLoadFailReson")};
    return columns;
}

// Maps each table name to its full column list, filled once by the lambda and not changed
// afterwards, which is what lets columnsOf() hand out references into it. The lookup is
// case-sensitive, although SQLite itself ignores case in these names.
const QHash<QString, QStringList> &tableColumns()
{
    static const QHash<QString, QStringList> tables = [] {
        QHash<QString, QStringList> t;
        // Four leading columns, 18 described ones, 3 marks and 10 spares make 35 names, shared by
        // both product tables.
        const QStringList product = QStringList {QStringLiteral("id"),
                                                 QStringLiteral("account"),
                                                 QStringLiteral("supplierCode"),
                                                 QStringLiteral("productCode")}
            + describedColumns() + uploadMarkColumns() + spares(0, 9);
        t.insert(QLatin1String(kMainProduct), product);
        t.insert(QLatin1String(kMainProductModify), product);
        t.insert(QLatin1String(kChildProduct),
                 QStringList {QStringLiteral("id"),
                              QStringLiteral("account"),
                              QStringLiteral("productCode"),
                              QStringLiteral("supplierCode"),
                              QStringLiteral("subCmName"),
                              QStringLiteral("subCmCode"),
                              QStringLiteral("subSupplierCmCode"),
                              QStringLiteral("subPrice"),
                              QStringLiteral("subStock"),
                              QStringLiteral("lastModifyTime"),
                              QStringLiteral("upLoadFail"),
                              QStringLiteral("upLoadFailReson")}
                     + spares(1, 5));
        t.insert(QLatin1String(kShopCategory),
                 QStringList {QStringLiteral("id"),
                              QStringLiteral("account"),
                              QStringLiteral("firstCategoryName"),
                              QStringLiteral("firstCategoryCode"),
                              QStringLiteral("firstCategoryImg"),
                              QStringLiteral("firstCategorySort"),
                              QStringLiteral("categorySet"),
                              QStringLiteral("secondCategory"),
                              QStringLiteral("secondCategoryName"),
                              QStringLiteral("secondCategoryCode"),
                              QStringLiteral("secondCategoryImg"),
                              QStringLiteral("secondCategorySort")}
                     + spares(1, 5));
        t.insert(QLatin1String(kSupplyCate),
                 QStringList {QStringLiteral("id"),
                              QStringLiteral("account"),
                              QStringLiteral("firstCategoryCode"),
                              QStringLiteral("firstCategoryName"),
                              QStringLiteral("secondyCategoryCode"),
                              QStringLiteral("secondyCategoryName"),
                              QStringLiteral("thirdCategoryCode"),
                              QStringLiteral("thirdCategoryName"),
                              QStringLiteral("fourCategoryCode"),
                              QStringLiteral("fourCategoryName"),
                              QStringLiteral("salesChannels")}
                     + spares(1, 5));
        t.insert(QLatin1String(kUpdateRecord),
                 QStringList {QStringLiteral("id"),
                              QStringLiteral("account"),
                              QStringLiteral("pageNo"),
                              QStringLiteral("pageSize"),
                              QStringLiteral("upddateType"),
                              QStringLiteral("curPageNo"),
                              QStringLiteral("startTime"),
                              QStringLiteral("endTime"),
                              QStringLiteral("isFinished"),
                              QStringLiteral("stopTime")}
                     + spares(1, 5));
        // The export table has no id column; its rows are identified by reqID.
        t.insert(QLatin1String(kExportInfo),
                 QStringList {QStringLiteral("account"),
                              QStringLiteral("reqID"),
                              QStringLiteral("fileName"),
                              QStringLiteral("fileStoreDirectory"),
                              QStringLiteral("exportTime"),
                              QStringLiteral("exportStatus")}
                     + spares(1, 5));
        return t;
    }();
    return tables;
}

} // namespace

// An unknown table gives an empty list rather than an error. The static empty list is there
// because the function returns a reference, which must not point to a temporary.
const QStringList &columnsOf(const QString &table)
{
    static const QStringList none;
    const auto it = tableColumns().constFind(table);
    return it == tableColumns().constEnd() ? none : it.value();
}

bool isTable(const QString &table)
{
    return tableColumns().contains(table);
}

// Tells whether each name is a known column of the table. SQLite cannot bind a column name as a
// value, so names have to go into the statement text, and this is the check to make before that.
// An empty list is refused, since it would leave a statement with no columns; an unknown table is
// refused too, because its known list is empty.
bool allColumns(const QString &table, const QStringList &columns)
{
    if (columns.isEmpty())
        return false;
    const QStringList &known = columnsOf(table);
    for (const QString &column : columns) {
        if (!known.contains(column))
            return false;
    }
    return true;
}

// 21 columns, without id, marks or spares. An update built from them leaves those columns of an
// existing row as they were.
const QStringList &downloadColumns()
{
    static const QStringList columns = QStringList {QStringLiteral("account"),
                                                    QStringLiteral("supplierCode"),
                                                    QStringLiteral("productCode")}
        + describedColumns();
    return columns;
}

// Holds the same 24 names as storedProductColumns(), but starts with productCode, account,
// supplierCode instead of account, supplierCode, productCode. Values laid out for one list would
// land in the wrong columns under the other.
const QStringList &editedProductColumns()
{
    static const QStringList columns = QStringList {QStringLiteral("productCode"),
                                                    QStringLiteral("account"),
                                                    QStringLiteral("supplierCode")}
        + describedColumns() + uploadMarkColumns();
    return columns;
}

const QStringList &storedProductColumns()
{
    static const QStringList columns = downloadColumns() + uploadMarkColumns();
    return columns;
}

// Taken from the main table but valid for both, as they share one list. It includes id and the
// spares, so a copy that names these columns on both sides carries the row's id along.
const QStringList &productCopyColumns()
{
    return columnsOf(QLatin1String(kMainProduct));
}

// A count of 3 gives "?, ?, ?", and 0 gives an empty text. Three characters are reserved for each
// place, slightly more than needed because the first has no comma and space.
QString placeholders(int count)
{
    QString text;
    text.reserve(count * 3);
    for (int i = 0; i < count; ++i)
        text += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return text;
}

// For price and invQty it gives "price = ?, invQty = ?". The values are bound in list order, and
// those of a WHERE clause that follows come after them.
QString assignments(const QStringList &columns)
{
    QStringList parts;
    parts.reserve(columns.size());
    for (const QString &column : columns)
        parts.append(column + QStringLiteral(" = ?"));
    return parts.join(QStringLiteral(", "));
}

// For productCode and 2 it gives "(productCode = ? OR productCode = ?)". The brackets matter
// because AND binds tighter than OR: without them, an account condition joined by AND would apply
// to one of the alternatives alone. A count of 0 or less gives an empty text, so the caller must
// not join it with AND in that case.
QString anyOf(const QString &column, int count)
{
    if (count <= 0)
        return QString();
    QStringList parts;
    parts.reserve(count);
    for (int i = 0; i < count; ++i)
        parts.append(column + QStringLiteral(" = ?"));
    return QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Escapes the LIKE wildcards so that they match as plain characters: 50%_a becomes %50\%\_a%.
// SQLite has no default escape character, so the statement must say ESCAPE '\' for this to work.
// An empty text gives %%, which matches every text but not NULL.
QString likeContains(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

bool bindAndExec(QSqlQuery &query, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        // A null QString would be bound as NULL, which breaks the NOT NULL columns and matches
        // nothing in an = comparison, so it is bound as an empty text instead. A QVariant that
        // holds no string passes unchanged, so an invalid QVariant() is the way to store a real
        // NULL.
        const bool nullText = value.userType() == QMetaType::QString && value.toString().isNull();
        query.bindValue(i, nullText ? QVariant(QStringLiteral("")) : value);
    }
    return query.exec();
}

QString valueText(const QVariant &value)
{
    // The check comes first because a null QVariant of a number type would turn into "0" through
    // toString(). The result for NULL is a null text, which isNull() can still tell from a stored
    // empty one.
    return value.isNull() ? QString() : value.toString();
}

} // namespace GoodsTables
