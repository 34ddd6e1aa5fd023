/*
 * Serves a flat table whose columns 0 to 5 are joined by row number from parallel row stores:
 * columns 0 and 1 read the order entry, 2 the product entry, 3 to 5 the company, waybill and
 * status lists. Order and product entries sit either in plain lists or behind a row source; the
 * private accessors hide which, so data() and setData() work the same for both. Replacing rows
 * happens inside a model reset, while toggling a box or updating one status signals a single cell.
 * The row count is kept apart from the data and is at least 10 after a load, so readers check
 * their own list's size.
 */
#include "TradeTableModel.h"

#include "TradeTableRowSource.h"

#include <QColor>

TradeTableModel::TradeTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

int TradeTableModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent reports none.
    return parent.isValid() ? 0 : m_rows;
}

int TradeTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QString TradeTableModel::first(const QList<QStringList> &rows, int row)
{
    if (row < 0 || row >= rows.size() || rows.at(row).isEmpty())
        return QString();
    return rows.at(row).first();
}

QString TradeTableModel::first(const QStringList &entry)
{
    return entry.isEmpty() ? QString() : entry.first();
}

int TradeTableModel::orderCount() const
{
    return m_source ? m_source->rowCount() : m_orderRows.size();
}

int TradeTableModel::productCount() const
{
    return m_source ? m_source->rowCount() : m_productRows.size();
}

// Fills both cached entries for the row, and does nothing when that row is already cached. Needs
// m_source set; entry() calls it only then, and after its range check.
void TradeTableModel::makeRow(int row) const
{
    if (row == m_madeRow)
        return;
    m_madeRow = row;
    m_madeOrder = m_source->orderEntry(row);
    m_madeProduct = sourcedProduct(row);
}

QStringList TradeTableModel::sourcedProduct(int row) const
{
    // A ticked or unticked line is kept apart from the source, which stays as it was read.
    const auto changed = m_changedProducts.constFind(row);
    // A toggled entry wins over the source's own, so a tick survives the row being made again.
    return changed != m_changedProducts.constEnd() ? changed.value() : m_source->productEntry(row);
}

// Here made is a reference to m_madeOrder or m_madeProduct, which makeRow() refills before it is
// returned. With a source, the result therefore holds only until a different row is read or the
// rows are replaced; copy it to keep it longer.
const QStringList &TradeTableModel::entry(int row,
                                          const QList<QStringList> &plainRows,
                                          const QStringList &made) const
{
    // Static, so that the reference returned for a row out of range stays valid after the call.
    static const QStringList none;
    if (row < 0 || row >= (m_source ? m_source->rowCount() : plainRows.size()))
        return none;
    if (!m_source)
        return plainRows.at(row);
    makeRow(row);
    return made;
}

const QStringList &TradeTableModel::orderEntry(int row) const
{
    return entry(row, m_orderRows, m_madeOrder);
}

const QStringList &TradeTableModel::productEntry(int row) const
{
    return entry(row, m_productRows, m_madeProduct);
}

// A row counts as a check row when element 1 of its product entry contains "checkbox". The size
// test makes this false for padding rows, whose entry is empty, and lets setData() write element 1
// without a test of its own.
bool TradeTableModel::isCheckRow(int row) const
{
    const QStringList &entry = productEntry(row);
    return entry.size() >= 2 && entry.at(1).contains(QLatin1String("checkbox"));
}

QVariant TradeTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row();
    switch (role) {
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::UserRole:
        // The whole product entry is given out under this role, marker included, while DisplayRole
        // yields an empty text for the same cell.
        if (index.column() == 2 && isCheckRow(row))
            return productEntry(row);
        return QVariant();
    case Qt::ToolTipRole: {
        // A result ("发货失败, " and the server's reason) is often wider than its column.
        if (index.column() != 5 || row >= m_statusRows.size())
            return QVariant();
        const QString status = first(m_statusRows, row);
        return status.isEmpty() ? QVariant() : QVariant(status);
    }
    case Qt::DisplayRole:
        break;
    default:
        return QVariant();
    }
    switch (index.column()) {
    case 0: {
        const QStringList &entry = orderEntry(row);
        // An order entry can bring its own number: one whose element 1 contains "number" shows
        // element 2, so {"A", "number", "7"} shows 7 whatever the row. Otherwise a check row stays
        // blank, and another row shows its position counted from 1. The reference stays valid
        // across isCheckRow(), which reads the same row.
        if (entry.size() >= 3 && entry.at(1).contains(QLatin1String("number")))
            return entry.at(2);
        if (isCheckRow(row))
            return QString();
        // Padding rows get no number: with 3 orders in a table of 10 rows, rows 0 to 2 show 1 to 3
        // and the rest are empty.
        if (row < orderCount())
            return row + 1;
        return QVariant();
    }
    case 1:
        return row < orderCount() ? QVariant(first(orderEntry(row))) : QVariant();
    case 2:
        if (isCheckRow(row))
            return QString();
        return row < productCount() ? QVariant(first(productEntry(row))) : QVariant();
    case 3:
        return row < m_companyRows.size() ? QVariant(first(m_companyRows, row)) : QVariant();
    case 4:
        return row < m_waybillRows.size() ? QVariant(first(m_waybillRows, row)) : QVariant();
    case 5:
        return row < m_statusRows.size() ? QVariant(first(m_statusRows, row)) : QVariant();
    default:
        return QVariant();
    }
}

// Toggles the box of a check row; value is read as a bool, not as a marker text. Qt::EditRole is
// refused, as are other columns and rows without a box.
bool TradeTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 2 || (role != Qt::DisplayRole && role != Qt::UserRole)
        || !isCheckRow(index.row()))
        return false;
    // A copy, since productEntry() may refer to the cached row or to the list about to be changed.
    QStringList entry = productEntry(index.row());
    entry[1] = value.toBool() ? QStringLiteral("checkbox1") : QStringLiteral("checkbox0");
    if (m_source) {
        m_changedProducts.insert(index.row(), entry);
        // The cached row still holds the old marker; forgetting it makes the next read pick up the
        // changed entry.
        m_madeRow = -1;
    } else {
        m_productRows[index.row()] = entry;
    }
    emit dataChanged(index, index);
    return true;
}

QVariant TradeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0
        && section < m_titles.size())
        return m_titles.at(section);
    // Vertical sections get no text, where the base class would number them.
    return QVariant();
}

Qt::ItemFlags TradeTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without Qt::ItemIsEditable the view opens no editor; a box changes only through a direct
    // setData() call.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

// Company, waybill and status lists stay as they are here; mergeOrder() is the variant that drops
// them.
void TradeTableModel::setRows(const QList<QStringList> &orderRows,
                              const QList<QStringList> &productRows)
{
    beginResetModel();
    useSource(nullptr);
    m_orderRows = orderRows;
    m_productRows = productRows;
    // Short lists are padded with blank rows: 4 orders give 10 rows, 25 give 25.
    m_rows = qMax(10, m_orderRows.size());
    endResetModel();
}

void TradeTableModel::setRows(const QList<QStringList> &orderRows,
                              const QList<QStringList> &productRows,
                              const QList<QStringList> &companyRows,
                              const QList<QStringList> &waybillRows)
{
    beginResetModel();
    useSource(nullptr);
    m_orderRows = orderRows;
    m_productRows = productRows;
    m_companyRows = companyRows;
    m_waybillRows = waybillRows;
    m_rows = qMax(10, m_orderRows.size());
    endResetModel();
}

void TradeTableModel::setRows(const QSharedPointer<const TradeTableRowSource> &rows)
{
    beginResetModel();
    // Must come before orderCount(), which counts the source once it is set.
    useSource(rows);
    m_rows = qMax(10, orderCount());
    endResetModel();
}

// Replaces the orders and drops the company, waybill and status lists, because these are matched
// by row number alone and would otherwise stand beside different orders.
void TradeTableModel::mergeOrder(const QList<QStringList> &orderRows,
                                 const QList<QStringList> &productRows)
{
    beginResetModel();
    useSource(nullptr);
    m_orderRows = orderRows;
    m_productRows = productRows;
    m_companyRows.clear();
    m_waybillRows.clear();
    m_statusRows.clear();
    m_rows = qMax(10, m_orderRows.size());
    endResetModel();
}

void TradeTableModel::mergeOrder(const QSharedPointer<const TradeTableRowSource> &rows)
{
    beginResetModel();
    useSource(rows);
    m_companyRows.clear();
    m_waybillRows.clear();
    m_statusRows.clear();
    m_rows = qMax(10, orderCount());
    endResetModel();
}

// Switches between list and source mode, and is called inside a model reset. Toggles and the
// cached row belong to the previous rows and go in both cases. The plain lists are emptied only
// when a source takes over; with a null pointer they stay for the caller to overwrite.
void TradeTableModel::useSource(const QSharedPointer<const TradeTableRowSource> &rows)
{
    m_source = rows;
    m_changedProducts.clear();
    m_madeRow = -1;
    m_madeOrder.clear();
    m_madeProduct.clear();
    if (rows) {
        m_orderRows.clear();
        m_productRows.clear();
    }
}

QList<QStringList> TradeTableModel::productRows() const
{
    if (!m_source)
        return m_productRows;
    QList<QStringList> rows;
    const int count = m_source->rowCount();
    rows.reserve(count);
    // Reads through sourcedProduct(), so toggled markers are included and the cached row is left
    // alone. It makes an entry for each source row, so its cost grows with the whole load.
    for (int row = 0; row < count; ++row)
        rows.append(sourcedProduct(row));
    return rows;
}

// The row count is not adapted: entries past m_rows are stored but not shown. Status entries are
// kept.
void TradeTableModel::setPreviewData(const QList<QStringList> &companyRows,
                                     const QList<QStringList> &waybillRows)
{
    beginResetModel();
    m_companyRows = companyRows;
    m_waybillRows = waybillRows;
    endResetModel();
}

void TradeTableModel::setSendStatusData(const QList<QStringList> &statusRows)
{
    beginResetModel();
    m_statusRows = statusRows;
    endResetModel();
}

void TradeTableModel::clearPreviewData()
{
    beginResetModel();
    m_companyRows.clear();
    m_waybillRows.clear();
    m_statusRows.clear();
    endResetModel();
}

void TradeTableModel::columnDataChanged(int row, const QStringList &status)
{
    // Only rows the last status list named can change.
    if (row < 0 || row >= m_statusRows.size())
        return;
    m_statusRows[row] = status;
    const QModelIndex cell = index(row, 5);
    // Signalling one cell instead of a reset keeps the view's selection and scroll position while
    // results come in.
    emit dataChanged(cell, cell);
}
