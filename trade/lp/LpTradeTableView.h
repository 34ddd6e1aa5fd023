#ifndef LPTRADETABLEVIEW_H
#define LPTRADETABLEVIEW_H

#include <QList>
#include <QStringList>
#include <QTableView>

class LpTradeTableModel;

// The order table of the LP delivery and print dialogs: order and line check boxes, two
// editable columns and a result column. The dialogs talk only to the view.
class LpTradeTableView : public QTableView
{
    Q_OBJECT
public:
    explicit LpTradeTableView(QWidget *parent = nullptr);
    ~LpTradeTableView() override;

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
    void setHeaderData(const QStringList &titles);
    void setColumnConunt(int count);
    void setRowConunt(int count);
    QList<QStringList> getOrderCodeLst() const;
    QList<QStringList> getTitleNameLst() const;
    QList<QStringList> getCompanyLst() const;
    QList<QStringList> getExpressNoLst() const;
    void setAutoHideScrollBar(bool autoHide) { m_autoHide = autoHide; }

    // Never scrolls by itself to a clicked, current or edited cell.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LpTradeTableModel *m_model;
    bool m_autoHide = false;
};

#endif // LPTRADETABLEVIEW_H
