#ifndef SERVICEAUTHORITYACCOUNTTABLEMODEL_H
#define SERVICEAUTHORITYACCOUNTTABLEMODEL_H

#include <QAbstractTableModel>
#include <QString>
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

private:
    QVector<AccountStr> m_accountList;
};

#endif // SERVICEAUTHORITYACCOUNTTABLEMODEL_H
