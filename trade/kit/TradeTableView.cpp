/*
 * Puts a table view in front of a TradeTableModel that it creates and owns, and passes row,
 * preview and status calls straight on to it. The model signals its resets and cell changes
 * itself, so the forwarding methods need no repaint. The view's own behaviour is in the event
 * filter it installs on itself, which handles focus loss and the scroll bars.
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
    setItemDelegate(new TradeCheckBoxDelegate(this));
}

TradeTableView::~TradeTableView()
{
    // The model has no parent and setModel() takes no ownership, so it is deleted here, after the
    // view has let go of it.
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

void TradeTableView::setData(const QSharedPointer<const TradeTableRowSource> &rows)
{
    m_model->setRows(rows);
}

void TradeTableView::mergeOrder(const QList<QStringList> &orderRows,
                                const QList<QStringList> &productRows)
{
    m_model->mergeOrder(orderRows, productRows);
}

void TradeTableView::mergeOrder(const QSharedPointer<const TradeTableRowSource> &rows)
{
    m_model->mergeOrder(rows);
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

// The model starts with 0 columns and loading rows does not change that, so nothing shows until
// this is set. It sends no model signal; set it before setData(), whose reset makes the view read
// the count again.
void TradeTableView::setColumnConunt(int count)
{
    m_model->setColumnConunt(count);
}

// Lasts only until the next setData() or mergeOrder(), which work out the count anew: 30 set here
// becomes 10 after loading 4 orders.
void TradeTableView::setRowConunt(int count)
{
    m_model->setRowConunt(count);
}

// Returns the product entries with their current box markers, not the header titles.
QList<QStringList> TradeTableView::getTitleNameLst() const
{
    return m_model->productRows();
}

bool TradeTableView::eventFilter(QObject *watched, QEvent *event)
{
    // Only the view's own events are treated here; those of other watched objects go to the base
    // class.
    if (watched != this)
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusOut:
        // A selection left behind reads as the row a later action will use.
        clearSelection();
        // Ends the event here, so the view's own focus-out handling does not run.
        return true;
    case QEvent::Enter:
    case QEvent::Leave:
        if (!m_autoHide)
            break;
        // With auto-hide on, both bars show while the pointer is over the view and hide when it
        // leaves.
        verticalScrollBar()->setVisible(event->type() == QEvent::Enter);
        horizontalScrollBar()->setVisible(event->type() == QEvent::Enter);
        return true;
    default:
        break;
    }
    return QTableView::eventFilter(watched, event);
}
