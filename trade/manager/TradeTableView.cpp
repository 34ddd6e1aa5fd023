/*
 * Shows trade rows in a table whose model belongs to the view. The setters pass their rows, titles
 * and counts straight to that one model, which keeps the data. The view also filters its own
 * events: while m_autoHide is set, the vertical scroll bar appears when the pointer enters the
 * table and goes when it leaves.
 */
#include "TradeTableView.h"

#include "TradeCheckBoxDelegate.h"
#include "TradeTableModel.h"

#include <QEvent>
#include <QScrollBar>

TradeTableView::TradeTableView(QWidget *parent)
    : QTableView(parent)
    , m_model(new TradeTableModel)
{
    installEventFilter(this);
    setModel(m_model);
    // setItemDelegate takes no ownership, so the delegate is deleted through its parent, the view.
    setItemDelegate(new TradeCheckBoxDelegate(this));
}

TradeTableView::~TradeTableView()
{
    // The model was made without a parent and is deleted by hand. The view lets go of it first, so
    // it does not hold a deleted model while its base class is torn down.
    setModel(nullptr);
    delete m_model;
}

void TradeTableView::setData(const QList<QStringList> &orderRows,
                             const QList<QStringList> &productRows)
{
    m_model->setRows(orderRows, productRows);
}

void TradeTableView::setData(const QList<QStringList> &orderRows,
                             const QList<QStringList> &productRows,
                             const QList<QStringList> &companyRows,
                             const QList<QStringList> &waybillRows)
{
    m_model->setRows(orderRows, productRows, companyRows, waybillRows);
}

void TradeTableView::mergeOrder(const QList<QStringList> &orderRows,
                                const QList<QStringList> &productRows)
{
    m_model->mergeOrder(orderRows, productRows);
}

void TradeTableView::setPreviewData(const QList<QStringList> &companyRows,
                                    const QList<QStringList> &waybillRows)
{
    m_model->setPreviewData(companyRows, waybillRows);
}

void TradeTableView::setSendStatusData(const QList<QStringList> &statusRows)
{
    m_model->setSendStatusData(statusRows);
}

void TradeTableView::clearPreviewData()
{
    m_model->clearPreviewData();
}

void TradeTableView::columnDataChanged(int row, const QStringList &status)
{
    m_model->columnDataChanged(row, status);
}

void TradeTableView::setHeaderData(const QStringList &titles)
{
    m_model->setHorizontalHeader(titles);
}

void TradeTableView::setColumnConunt(int count)
{
    m_model->setColumnConunt(count);
}

void TradeTableView::setRowConunt(int count)
{
    m_model->setRowConunt(count);
}

QList<QStringList> TradeTableView::getTitleNameLst() const
{
    return m_model->productRows();
}

bool TradeTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_autoHide && watched == this) {
        if (event->type() == QEvent::Enter)
            verticalScrollBar()->setVisible(true);
        else if (event->type() == QEvent::Leave)
            verticalScrollBar()->setVisible(false);
    }
    // Enter and Leave are passed on as well, so the table's own handling still sees them.
    return QTableView::eventFilter(watched, event);
}
