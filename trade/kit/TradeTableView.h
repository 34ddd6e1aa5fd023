/*
 * Declares a table view that keeps its model private, so that dialogs load and update rows through
 * the view alone. Rows come in as lists or as a shared row source; preview and status data are
 * added afterwards and matched to them by row number.
 */
#ifndef TRADETABLEVIEW_H
#define TRADETABLEVIEW_H

#include <QList>
#include <QSharedPointer>
#include <QStringList>
#include <QTableView>

class TradeTableModel;
class TradeTableRowSource;

// The check-box order table of the batch delivery and print dialogs.
class TradeTableView : public QTableView
{
    Q_OBJECT
public:
    explicit TradeTableView(QWidget *parent = nullptr);
    ~TradeTableView() override;

    void setData(const QList<QStringList> &orderRows, const QList<QStringList> &productRows);
    void setData(const QList<QStringList> &orderRows,
                 const QList<QStringList> &productRows,
                 const QList<QStringList> &companyRows,
                 const QList<QStringList> &waybillRows);
    void setData(const QSharedPointer<const TradeTableRowSource> &rows);
    void mergeOrder(const QList<QStringList> &orderRows, const QList<QStringList> &productRows);
    void mergeOrder(const QSharedPointer<const TradeTableRowSource> &rows);
    void setPreviewData(const QList<QStringList> &companyRows,
                        const QList<QStringList> &waybillRows);
    void setSendStatusData(const QList<QStringList> &statusRows);
    void clearPreviewData();
    // Changes a row already covered by the last setSendStatusData() list; other row numbers are
    // ignored.
    void columnDataChanged(int row, const QStringList &status);
    void setHeaderData(const QStringList &titles);
    void setColumnConunt(int count);
    void setRowConunt(int count);
    QList<QStringList> getTitleNameLst() const;
    // Takes effect at the next pointer enter or leave; the bars are not changed at once.
    void setAutoHideScrollBar(bool autoHide) { m_autoHide = autoHide; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Owned by the view and deleted in its destructor.
    TradeTableModel *m_model;
    bool m_autoHide = false;
};

#endif // TRADETABLEVIEW_H
