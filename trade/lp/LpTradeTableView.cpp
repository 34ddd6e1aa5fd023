/*
 * Puts a table view in front of a model it creates and owns, and passes the data calls straight to
 * that model. What the view adds is its own handling of focus, scroll bars and scrolling. It
 * filters its own events for this: losing the focus drops the selection, and with auto-hide on the
 * scroll bars follow the pointer.
 */
#include "LpTradeTableView.h"

#include "LpDeliverResources.h"
#include "LpTradeCheckBoxDelegate.h"
#include "LpTradeTableModel.h"

#include <QEvent>
#include <QScrollBar>

LpTradeTableView::LpTradeTableView(QWidget *parent)
    : QTableView(parent)
    , m_model(new LpTradeTableModel)
{
    LpDeliverResources::ensureLoaded();
    // The view is its own event filter, so eventFilter sees an event before QTableView handles it
    // and can stop it there.
    installEventFilter(this);
    setModel(m_model);
    setItemDelegate(new LpTradeCheckBoxDelegate(this));
}

LpTradeTableView::~LpTradeTableView()
{
    // setModel takes no ownership and the model was created without a parent, so it is freed here.
    // Detaching it first keeps the view from holding a model that is being deleted.
    setModel(nullptr);
    delete m_model;
}

void LpTradeTableView::setData(const QList<QStringList> &orderCodes,
                               const QList<QStringList> &titles,
                               const QList<QStringList> &counts)
{
    m_model->setData(orderCodes, titles, counts);
}

void LpTradeTableView::setData(const QList<QStringList> &orderCodes,
                               const QList<QStringList> &titles,
                               const QList<QStringList> &counts,
                               const QList<QStringList> &companies,
                               const QList<QStringList> &numbers)
{
    m_model->setData(orderCodes, titles, counts, companies, numbers);
}

void LpTradeTableView::mergeOrder(const QList<QStringList> &orderCodes,
                                  const QList<QStringList> &titles,
                                  const QList<QStringList> &counts)
{
    m_model->mergeOrder(orderCodes, titles, counts);
}

void LpTradeTableView::setPreviewData(const QList<QStringList> &companies,
                                      const QList<QStringList> &numbers)
{
    m_model->setPreviewData(companies, numbers);
}

void LpTradeTableView::setSendStatusData(const QList<QStringList> &results)
{
    m_model->setSendStatusData(results);
}

void LpTradeTableView::clearPreviewData()
{
    m_model->clearPreviewData();
}

void LpTradeTableView::columnDataChanged(int row, const QStringList &cell)
{
    m_model->columnDataChanged(row, cell);
}

void LpTradeTableView::setHeaderData(const QStringList &titles)
{
    m_model->setHorizontalHeader(titles);
}

void LpTradeTableView::setColumnConunt(int count)
{
    m_model->setColumnConunt(count);
}

void LpTradeTableView::setRowConunt(int count)
{
    m_model->setRowConunt(count);
}

QList<QStringList> LpTradeTableView::getOrderCodeLst() const
{
    return m_model->getOrderCodeLst();
}

QList<QStringList> LpTradeTableView::getTitleNameLst() const
{
    return m_model->getTitleNameLst();
}

QList<QStringList> LpTradeTableView::getCompanyLst() const
{
    return m_model->getCompanyLst();
}

QList<QStringList> LpTradeTableView::getExpressNoLst() const
{
    return m_model->getExpressNoLst();
}

// Qt calls this itself when the current cell changes or an editor opens. The empty body keeps the
// position; the wheel and the scroll bars do not pass through here and still work.
void LpTradeTableView::scrollTo(const QModelIndex &, ScrollHint) { }

bool LpTradeTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::FocusOut:
            clearSelection();
            // Returning true ends the event here, so QTableView's own focus-out handling does not
            // run.
            return true;
        case QEvent::Enter:
        case QEvent::Leave:
            // With auto-hide off, both pointer events go on to the base class and the scroll bars
            // keep their normal policy.
            if (!m_autoHide)
                break;
            verticalScrollBar()->setVisible(event->type() == QEvent::Enter);
            horizontalScrollBar()->setVisible(event->type() == QEvent::Enter);
            return true;
        default:
            break;
        }
    }
    return QTableView::eventFilter(watched, event);
}
