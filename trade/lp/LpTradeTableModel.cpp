#include "LpTradeTableModel.h"

#include <QBrush>
#include <QColor>

namespace {

const int kLeftCentred = Qt::AlignLeft | Qt::AlignVCenter;

void emptyCells(QList<QStringList> &cells)
{
    for (QStringList &cell : cells)
        cell = QStringList {QString()};
}

bool hasNumber(const QStringList &cell)
{
    return cell.size() >= 2 && cell.at(1).contains(QLatin1String("number"));
}

QString checkState(bool checked)
{
    return checked ? QStringLiteral("checkbox1") : QStringLiteral("checkbox0");
}

} // namespace

LpTradeTableModel::LpTradeTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

bool LpTradeTableModel::isLineCheckCell(const QStringList &cell)
{
    return cell.size() >= 2 && cell.at(1).contains(QLatin1String("checkbox"));
}

int LpTradeTableModel::rowCount(const QModelIndex &) const
{
    return m_rows;
}

int LpTradeTableModel::columnCount(const QModelIndex &) const
{
    return m_columns;
}

const QList<QStringList> *LpTradeTableModel::column(int column) const
{
    switch (column) {
    case 1:
        return &m_orderCodes;
    case 2:
        return &m_titleCells;
    case 3:
        return &m_counts;
    case 4:
        return &m_companies;
    case 5:
        return &m_numbers;
    case 6:
        return &m_results;
    default:
        return nullptr;
    }
}

QVariant LpTradeTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row();
    const int col = index.column();
    const QList<QStringList> *cells = column(col);
    const bool stored = cells && row < cells->size() && !cells->at(row).isEmpty();
    switch (role) {
    case Qt::DisplayRole:
        if (col == 0) {
            if (row < m_orderCodes.size() && hasNumber(m_orderCodes.at(row)))
                return m_orderCodes.at(row).value(2);
            if (row < m_titleCells.size() && isLineCheckCell(m_titleCells.at(row)))
                return QString();
            if (row < m_orderCodes.size())
                return row + 1;
            return QVariant();
        }
        if (col == 1)
            return QString();
        if (col == 2 && stored && isLineCheckCell(cells->at(row)))
            return QString();
        return stored ? QVariant(cells->at(row).at(0)) : QVariant();
    case Qt::ToolTipRole:
        if (col == 0 || col == 3 || !stored)
            return QVariant();
        return cells->at(row).at(0);
    case Qt::TextAlignmentRole:
        return kLeftCentred;
    case Qt::ForegroundRole:
        return QBrush(QColor(Qt::black));
    case Qt::UserRole:
        if (col == 1 && stored)
            return cells->at(row);
        if (col == 2 && stored && isLineCheckCell(cells->at(row)))
            return cells->at(row);
        return QVariant();
    default:
        return QVariant();
    }
}

bool LpTradeTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    const int row = index.row();
    const int col = index.column();
    if (role == Qt::UserRole && col == 2) {
        if (row >= m_titleCells.size() || !isLineCheckCell(m_titleCells.at(row)))
            return false;
        m_titleCells[row][1] = checkState(value.toBool());
        emit dataChanged(index, index);
        return true;
    }
    if (role == Qt::UserRole && col == 1) {
        if (row >= m_orderCodes.size() || m_orderCodes.at(row).size() < 4)
            return false;
        const QString state = checkState(value.toBool());
        m_orderCodes[row][3] = state;
        // The order's own row and its further line rows, up to the next order.
        int last = row;
        for (int r = row; r < m_orderCodes.size(); ++r) {
            if (r > row && !m_orderCodes.at(r).value(0).isEmpty())
                break;
            last = r;
            if (r < m_titleCells.size() && isLineCheckCell(m_titleCells.at(r)))
                m_titleCells[r][1] = state;
        }
        emit dataChanged(index, this->index(last, 2));
        return true;
    }
    if (role == Qt::DisplayRole) {
        QList<QStringList> *cells = col == 4 ? &m_companies : col == 5 ? &m_numbers : nullptr;
        if (cells && row < cells->size()) {
            QStringList &cell = (*cells)[row];
            if (cell.isEmpty())
                cell.append(QString());
            cell[0] = value.toString();
        }
        emit dataChanged(index, index);
        return true;
    }
    return false;
}

QVariant LpTradeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return kLeftCentred;
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_headers.size())
        return m_headers.at(section);
    return QVariant();
}

Qt::ItemFlags LpTradeTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == 4 || index.column() == 5)
        result |= Qt::ItemIsEditable;
    return result;
}

void LpTradeTableModel::setData(const QList<QStringList> &orderCodes,
                                const QList<QStringList> &titles,
                                const QList<QStringList> &counts)
{
    beginResetModel();
    m_orderCodes = orderCodes;
    m_titleCells = titles;
    m_counts = counts;
    m_rows = qMax(10, m_orderCodes.size());
    endResetModel();
}

void LpTradeTableModel::setData(const QList<QStringList> &orderCodes,
                                const QList<QStringList> &titles,
                                const QList<QStringList> &counts,
                                const QList<QStringList> &companies,
                                const QList<QStringList> &numbers)
{
    beginResetModel();
    m_orderCodes = orderCodes;
    m_titleCells = titles;
    m_counts = counts;
    m_companies = companies;
    m_numbers = numbers;
    m_rows = qMax(10, m_orderCodes.size());
    endResetModel();
}

void LpTradeTableModel::mergeOrder(const QList<QStringList> &orderCodes,
                                   const QList<QStringList> &titles,
                                   const QList<QStringList> &counts)
{
    beginResetModel();
    m_orderCodes = orderCodes;
    m_titleCells = titles;
    m_counts = counts;
    emptyEditedColumns();
    m_rows = qMax(10, m_orderCodes.size());
    endResetModel();
}

void LpTradeTableModel::setPreviewData(const QList<QStringList> &companies,
                                       const QList<QStringList> &numbers)
{
    beginResetModel();
    m_companies = companies;
    m_numbers = numbers;
    endResetModel();
}

void LpTradeTableModel::setSendStatusData(const QList<QStringList> &results)
{
    beginResetModel();
    m_results = results;
    endResetModel();
}

void LpTradeTableModel::clearPreviewData()
{
    beginResetModel();
    emptyEditedColumns();
    endResetModel();
}

void LpTradeTableModel::emptyEditedColumns()
{
    emptyCells(m_companies);
    emptyCells(m_numbers);
    emptyCells(m_results);
}

void LpTradeTableModel::columnDataChanged(int row, const QStringList &cell)
{
    // Rows past the result list have nothing to show the state in.
    if (row < 0 || row >= m_results.size())
        return;
    m_results[row] = cell.isEmpty() ? QStringList {QString()} : cell;
    const QModelIndex changed = index(row, 6);
    emit dataChanged(changed, changed);
}
