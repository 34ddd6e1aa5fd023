/*
 * Keeps the rows of the account table and answers a view's questions about them by column and
 * role. The row records sit in one vector, while the marks for unanswered changes sit in a
 * separate set keyed by authorizeCustCode; data() and isWaiting() join the two when they are read.
 * Ticking one row or changing a waiting mark announces single cells, whereas a new list, a tick
 * for all rows or a new authority status resets the whole model.
 */
#include "ServiceAuthorityAccountTableModel.h"

ServiceAuthorityAccountTableModel::ServiceAuthorityAccountTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

int ServiceAuthorityAccountTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a cell has no children, so a valid parent yields 0 rows, as Qt expects of
    // table models.
    return parent.isValid() ? 0 : m_accountList.size();
}

int ServiceAuthorityAccountTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant ServiceAuthorityAccountTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_accountList.size())
        return QVariant();
    const AccountStr &account = m_accountList.at(index.row());
    switch (role) {
    // Columns 0 and 2 carry no text. The box of column 0 comes through CheckStateRole, and column
    // 2 hands out its raw state through UserRole and WaitingRole.
    case Qt::DisplayRole:
        if (index.column() == 1)
            return account.authorizeAccount;
        if (index.column() == 0 || index.column() == 2)
            return QVariant();
        return QStringLiteral("null");
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::CheckStateRole:
        if (index.column() == 0)
            return account.checked ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::UserRole:
        if (index.column() == 2)
            return account.isAuthorize;
        return QVariant();
    case WaitingRole:
        if (index.column() == 2)
            return m_waiting.contains(account.authorizeCustCode);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant ServiceAuthorityAccountTableModel::headerData(int section,
                                                       Qt::Orientation orientation,
                                                       int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    if (section == 1)
        return QStringLiteral("子账号");
    if (section == 2)
        return QStringLiteral("操作");
    return QVariant();
}

Qt::ItemFlags ServiceAuthorityAccountTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The flag alone does not let a click alter the mark: the item-wise setData is the inherited
    // one, which stores nothing and returns false.
    if (index.column() == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void ServiceAuthorityAccountTableModel::setData(const QVector<AccountStr> &accounts)
{
    if (accounts.isEmpty())
        return;
    // The rows are replaced, not added: announce only what the row count gains.
    beginResetModel();
    m_accountList = accounts;
    endResetModel();
}

QVector<AccountStr> ServiceAuthorityAccountTableModel::getAccountList() const
{
    return m_accountList;
}

AccountStr ServiceAuthorityAccountTableModel::account(int row) const
{
    return row >= 0 && row < m_accountList.size() ? m_accountList.at(row) : AccountStr();
}

void ServiceAuthorityAccountTableModel::setChecked(const QModelIndex &index, bool checked)
{
    if (!index.isValid() || index.row() >= m_accountList.size())
        return;
    m_accountList[index.row()].checked = checked;
    // The caller's index may lie in any column, but the mark belongs to column 0, so that cell is
    // announced. Without a reset, views keep their selection and scroll position.
    const QModelIndex cell = this->index(index.row(), 0);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void ServiceAuthorityAccountTableModel::setAllChecked(bool checked)
{
    beginResetModel();
    for (AccountStr &account : m_accountList)
        account.checked = checked;
    endResetModel();
}

void ServiceAuthorityAccountTableModel::setAuthorityStatus(const QModelIndex &index,
                                                           const QString &isAuthorize)
{
    if (!index.isValid() || index.row() >= m_accountList.size())
        return;
    beginResetModel();
    // The string is stored as given, with no check for "0" or "1". The reset around it outdates
    // indexes taken earlier, so a caller with several rows takes a new index for each.
    m_accountList[index.row()].isAuthorize = isAuthorize;
    endResetModel();
}

// The set holds a code once and does not count: one call with waiting false clears the mark
// however many calls set it. A code without a row is kept too and shows as soon as a row with it
// is loaded.
void ServiceAuthorityAccountTableModel::setWaiting(const QStringList &custCodes, bool waiting)
{
    for (const QString &code : custCodes) {
        if (waiting)
            m_waiting.insert(code);
        else
            m_waiting.remove(code);
    }
    for (int row = 0; row < m_accountList.size(); ++row) {
        if (!custCodes.contains(m_accountList.at(row).authorizeCustCode))
            continue;
        const QModelIndex cell = index(row, 2);
        emit dataChanged(cell, cell, {WaitingRole});
    }
}

bool ServiceAuthorityAccountTableModel::isWaiting(int row) const
{
    return row >= 0 && row < m_accountList.size()
        && m_waiting.contains(m_accountList.at(row).authorizeCustCode);
}
