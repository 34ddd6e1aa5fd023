#ifndef LPTRADETABLEMODEL_H
#define LPTRADETABLEMODEL_H

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The seven columns of the LP dialogs' order table. Each data column is a list of cells, one
// string list per row: element 0 the text, later elements the dialogs' markers ("number",
// "checkbox1"/"checkbox0", "singleProduct"). Column 0 is derived; lists may be shorter than
// the table, and rows beyond a list are blank in its column.
class LpTradeTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit LpTradeTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setHorizontalHeader(const QStringList &titles) { m_headers = titles; }
    void setColumnConunt(int count) { m_columns = count; }
    void setRowConunt(int count) { m_rows = count; }
    void setData(const QList<QStringList> &orderCodes,
                 const QList<QStringList> &titles,
                 const QList<QStringList> &counts);
    void setData(const QList<QStringList> &orderCodes,
                 const QList<QStringList> &titles,
                 const QList<QStringList> &counts,
                 const QList<QStringList> &companies,
                 const QList<QStringList> &numbers);
    void mergeOrder(const QList<QStringList> &orderCodes,
                    const QList<QStringList> &titles,
                    const QList<QStringList> &counts);
    void setPreviewData(const QList<QStringList> &companies, const QList<QStringList> &numbers);
    void setSendStatusData(const QList<QStringList> &results);
    void clearPreviewData();
    void columnDataChanged(int row, const QStringList &cell);

    QList<QStringList> getOrderCodeLst() const { return m_orderCodes; }
    QList<QStringList> getTitleNameLst() const { return m_titleCells; }
    QList<QStringList> getCompanyLst() const { return m_companies; }
    QList<QStringList> getExpressNoLst() const { return m_numbers; }

    // A title cell with its own line check box.
    static bool isLineCheckCell(const QStringList &cell);

private:
    const QList<QStringList> *column(int column) const;
    void emptyEditedColumns();

    QStringList m_headers;
    int m_columns = 0;
    int m_rows = 0;
    QList<QStringList> m_orderCodes;
    QList<QStringList> m_titleCells;
    QList<QStringList> m_counts;
    QList<QStringList> m_companies;
    QList<QStringList> m_numbers;
    QList<QStringList> m_results;
};

#endif // LPTRADETABLEMODEL_H
