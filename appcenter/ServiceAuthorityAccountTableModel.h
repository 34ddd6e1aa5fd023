#ifndef SERVICEAUTHORITYACCOUNTTABLEMODEL_H
#define SERVICEAUTHORITYACCOUNTTABLEMODEL_H

#include <QAbstractTableModel>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// One sub-account of the shop and whether it may use the app.
struct AccountStr
{
    bool checked = false;
    QString authorizeAccount;
    QString isAuthorize; // "1" may use the app, "0" may not; other values stay as received
    QString authorizeCustCode;
};

// The sub-accounts of the grant table, in the server's order: check box, name, operation.
class ServiceAuthorityAccountTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ServiceAuthorityAccountTableModel(QObject *parent = nullptr);

    // Column 2: true while a change sent for the row's sub-account is unanswered.
    static constexpr int WaitingRole = Qt::UserRole + 1;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant
    headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Check marks change only through the operations below.
    using QAbstractTableModel::setData;

    void setData(const QVector<AccountStr> &accounts);
    QVector<AccountStr> getAccountList() const;
    // An empty record when the row does not exist.
    AccountStr account(int row) const;
    void setChecked(const QModelIndex &index, bool checked);
    void setAllChecked(bool checked);
    void setAuthorityStatus(const QModelIndex &index, const QString &isAuthorize);
    // By sub-account, so that the mark outlives the rows being read again.
    void setWaiting(const QStringList &custCodes, bool waiting);
    bool isWaiting(int row) const;

private:
    QVector<AccountStr> m_accountList;
    QSet<QString> m_waiting;
};

#endif // SERVICEAUTHORITYACCOUNTTABLEMODEL_H
