#ifndef TRADETABLEMODEL_H
#define TRADETABLEMODEL_H

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The rows of the check-box order table: per row an order entry, a product entry (with the
// "checkbox1"/"checkbox0" marker of a line row), company, waybill number and status.
class TradeTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TradeTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setHorizontalHeader(const QStringList &titles) { m_titles = titles; }
    void setColumnConunt(int count) { m_columns = count; }
    void setRowConunt(int count) { m_rows = count; }
    void setRows(const QList<QStringList> &orderRows, const QList<QStringList> &productRows);
    void setRows(const QList<QStringList> &orderRows,
                 const QList<QStringList> &productRows,
                 const QList<QStringList> &companyRows,
                 const QList<QStringList> &waybillRows);
    void mergeOrder(const QList<QStringList> &orderRows, const QList<QStringList> &productRows);
    void setPreviewData(const QList<QStringList> &companyRows,
                        const QList<QStringList> &waybillRows);
    void setSendStatusData(const QList<QStringList> &statusRows);
    void clearPreviewData();
    void columnDataChanged(int row, const QStringList &status);
    QList<QStringList> productRows() const { return m_productRows; }

private:
    static QString first(const QList<QStringList> &rows, int row);
    bool isCheckRow(int row) const;

    QStringList m_titles;
    int m_columns = 0;
    int m_rows = 0;
    QList<QStringList> m_orderRows;
    QList<QStringList> m_productRows;
    QList<QStringList> m_companyRows;
    QList<QStringList> m_waybillRows;
    QList<QStringList> m_statusRows;
};

#endif // TRADETABLEMODEL_H
