/*
 * Serves a flat table from parallel string lists, looked up by row number. A list may be shorter
 * than the table, and data() then gives an empty cell instead of reading past the end. New lists
 * go in through a model reset, except in beginInsertRowsData, which announces just the growth of a
 * long table. Column and row counts are set apart from the lists, though new titles can raise the
 * row count.
 */
#include "CMTableModel.h"

#include <QColor>

namespace {
// Both states contain the bare marker, so a contains() test finds a check row whether it is ticked
// or not.
const QString kCheckbox = QStringLiteral("checkbox");
const QString kChecked = QStringLiteral("checkbox1");
const QString kUnchecked = QStringLiteral("checkbox0");
const QString kNumber = QStringLiteral("number");

// Guards only the upper end: data() has already turned negative rows away.
QVariant firstOf(const QList<QStringList> &list, int row)
{
    if (row >= list.size() || list.at(row).isEmpty())
        return QVariant();
    return list.at(row).first();
}
} // namespace

CMTableModel::CMTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

bool CMTableModel::isCheckRow(const QStringList &title)
{
    return title.size() >= 2 && title.at(1).contains(kCheckbox);
}

int CMTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CMTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant CMTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0)
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    const bool inTitle = row < m_title.size();
    const QStringList title = inTitle ? m_title.at(row) : QStringList();

    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case 0:
            if (!inTitle)
                return QVariant();
            // A number row shows its third entry, or an empty text when it has none; a check row
            // shows nothing; other rows count from 1, so row 0 reads 1.
            if (title.size() >= 2) {
                if (title.at(1).contains(kNumber))
                    return title.value(2);
                if (title.at(1).contains(kCheckbox))
                    return QString();
            }
            return row + 1;
        case 1:
            if (!inTitle)
                return QVariant();
            if (isCheckRow(title))
                return QString();
            return title.value(0);
        case 2:
            return firstOf(m_cur, row);
        case 3:
            return firstOf(m_modify, row);
        case 4:
            return firstOf(m_fourth, row);
        default:
            return QVariant();
        }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (column == 3 && m_refused.contains(row))
            return QColor(255, 0, 0);
        return QColor(Qt::black);
    // Hands out the whole title entry, marker included, since the display text of a check row is
    // empty.
    case Qt::UserRole:
        if (column == 1 && isCheckRow(title))
            return title;
        return QVariant();
    default:
        return QVariant();
    }
}

bool CMTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Qt::EditRole, the default argument, is refused, so a caller has to name one of these roles.
    if (role != Qt::DisplayRole && role != Qt::UserRole)
        return false;
    if (!index.isValid() || index.column() != 1 || index.row() < 0 || index.row() >= m_title.size())
        return false;
    // Writing through the reference detaches the list, so copies given out by getTitleDataLst keep
    // the old mark.
    QStringList &title = m_title[index.row()];
    if (!isCheckRow(title))
        return false;
    title[1] = value.toBool() ? kChecked : kUnchecked;
    emit dataChanged(index, index);
    return true;
}

QVariant CMTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0
        && section < m_header.size())
        return m_header.at(section);
    return QVariant();
}

Qt::ItemFlags CMTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void CMTableModel::setHorizontalHeader(const QStringList &header)
{
    m_header = header;
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, m_columns - 1));
}

// The lists stay as they are; the reset only tells an attached view about the new size.
void CMTableModel::setColumnCountValue(int count)
{
    beginResetModel();
    m_columns = qMax(0, count);
    endResetModel();
}

// A count below the number of titles hides the last ones until the next setData raises it again.
void CMTableModel::setRowCountValue(int count)
{
    beginResetModel();
    m_rows = qMax(0, count);
    endResetModel();
}

// Grows only: 10 rows stay 10 with 3 titles and become 12 with 12.
void CMTableModel::raiseRowCount()
{
    m_rows = qMax(m_rows, m_title.size());
}

// Leaves the modified and fourth values and the refused rows as they were.
void CMTableModel::setData(const QList<QStringList> &title, const QList<QStringList> &cur)
{
    beginResetModel();
    m_title = title;
    m_cur = cur;
    raiseRowCount();
    endResetModel();
}

void CMTableModel::setData(const QList<QStringList> &title,
                           const QList<QStringList> &cur,
                           const QList<QStringList> &modify,
                           const QList<QStringList> &fourth)
{
    beginResetModel();
    m_title = title;
    m_cur = cur;
    m_modify = modify;
    m_fourth = fourth;
    raiseRowCount();
    endResetModel();
}

void CMTableModel::updateTitleData(const QList<QStringList> &title, const QList<QStringList> &cur)
{
    setData(title, cur);
}

void CMTableModel::beginInsertRowsData(int first,
                                       int last,
                                       const QList<QStringList> &title,
                                       const QList<QStringList> &cur)
{
    // Takes the complete lists, not just the new rows; last serves this check alone.
    if (title.size() <= 20 || first < 0 || last < first) {
        setData(title, cur);
        return;
    }
    // Rows beyond the old count were already shown empty; only the rows that really grow the
    // table are announced, so the view keeps its place without a rebuild.
    const int oldRows = m_rows;
    const int grown = qMax(oldRows, title.size()) - oldRows;
    if (grown > 0) {
        // With 20 rows, 50 titles and first at 20, rows 20 to 49 are announced. Qt accepts no
        // insertion beyond the current row count, hence the smaller of the two.
        const int from = qMin(first, oldRows);
        beginInsertRows(QModelIndex(), from, from + grown - 1);
        m_title = title;
        m_cur = cur;
        raiseRowCount();
        endInsertRows();
    } else {
        m_title = title;
        m_cur = cur;
    }
    // More than 20 titles came this far, so m_rows - 1 is a real row.
    emit dataChanged(index(qMin(first, m_rows - 1), 0), index(m_rows - 1, qMax(0, m_columns - 1)));
}

void CMTableModel::setModifyData(const QList<QStringList> &modify)
{
    // The empty set also takes the red off rows refused before.
    setModifyData(modify, QSet<int>());
}

void CMTableModel::setModifyData(const QList<QStringList> &modify, const QSet<int> &refused)
{
    beginResetModel();
    m_modify = modify;
    m_refused = refused;
    endResetModel();
}
