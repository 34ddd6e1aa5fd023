#ifndef TRADETABLEMODEL_H
#define TRADETABLEMODEL_H

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QStringList>

class TradeTableRowSource;

// The rows of the check-box order table: per row an order entry, a product entry (with the
// "checkbox1"/"checkbox0" marker of a line row), company, waybill number and status. The order
// and product entries come as lists, or from a source that makes a row's entries when read.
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
    void setRows(const QSharedPointer<const TradeTableRowSource> &rows);
    void mergeOrder(const QList<QStringList> &orderRows, const QList<QStringList> &productRows);
    void mergeOrder(const QSharedPointer<const TradeTableRowSource> &rows);
    void setPreviewData(const QList<QStringList> &companyRows,
                        const QList<QStringList> &waybillRows);
    void setSendStatusData(const QList<QStringList> &statusRows);
    void clearPreviewData();
    void columnDataChanged(int row, const QStringList &status);
    QList<QStringList> productRows() const;

private:
    static QString first(const QList<QStringList> &rows, int row);
    static QString first(const QStringList &entry);
    bool isCheckRow(int row) const;
    void useSource(const QSharedPointer<const TradeTableRowSource> &rows);
    int orderCount() const;
    int productCount() const;
    // An empty entry past the rows.
    const QStringList &orderEntry(int row) const;
    const QStringList &productEntry(int row) const;
    // A row of the plain lists, or of the source through the row made last.
    const QStringList &
    entry(int row, const QList<QStringList> &plainRows, const QStringList &made) const;
    void makeRow(int row) const;
    QStringList sourcedProduct(int row) const;

    QStringList m_titles;
    int m_columns = 0;
    int m_rows = 0;
    QList<QStringList> m_orderRows;
    QList<QStringList> m_productRows;
    QList<QStringList> m_companyRows;
    QList<QStringList> m_waybillRows;
    QList<QStringList> m_statusRows;
    QSharedPointer<const TradeTableRowSource> m_source;
    // Product entries of the source's rows whose box was toggled.
    QHash<int, QStringList> m_changedProducts;
    // The source's row read last: a view reads a row's cells one after the other.
    mutable int m_madeRow = -1;
    mutable QStringList m_madeOrder;
    mutable QStringList m_madeProduct;
};

#endif // TRADETABLEMODEL_H
