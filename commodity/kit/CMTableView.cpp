/*
 * Forwards data, header and count calls to a CMTableModel the view creates for itself, which does
 * the storing and tells the view what to redraw. The view also filters its own events, giving
 * TableOwnEvents the first look at them.
 */
#include "CMTableView.h"

#include "CMTableModel.h"
#include "CheckBoxDelegate.h"
#include "widgets/tables/TableOwnEvents.h"

#include <QEvent>

CMTableView::CMTableView(QWidget *parent)
    : QTableView(parent)
    , m_model(new CMTableModel)
    , m_delegate(new CheckBoxDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    // A filter on itself sees an event before QTableView's own event() does.
    installEventFilter(this);
}

CMTableView::~CMTableView()
{
    // The model has no parent and is deleted by hand, so the view lets go of it first; the
    // delegate is a child of the view and goes with it.
    setModel(nullptr);
    delete m_model;
}

void CMTableView::setData(const QList<QStringList> &title, const QList<QStringList> &cur)
{
    m_model->setData(title, cur);
}

void CMTableView::setData(const QList<QStringList> &title,
                          const QList<QStringList> &cur,
                          const QList<QStringList> &modify,
                          const QList<QStringList> &fourth)
{
    m_model->setData(title, cur, modify, fourth);
}

void CMTableView::updateTitleData(const QList<QStringList> &title, const QList<QStringList> &cur)
{
    m_model->updateTitleData(title, cur);
}

void CMTableView::beginInsertRows(int first,
                                  int last,
                                  const QList<QStringList> &title,
                                  const QList<QStringList> &cur)
{
    m_model->beginInsertRowsData(first, last, title, cur);
}

void CMTableView::setModifyData(const QList<QStringList> &modify)
{
    m_model->setModifyData(modify);
}

void CMTableView::setModifyData(const QList<QStringList> &modify, const QSet<int> &refused)
{
    m_model->setModifyData(modify, refused);
}

QList<QStringList> CMTableView::getTitleDataLst() const
{
    return m_model->getTitleDataLst();
}

QList<QStringList> CMTableView::getCurValueDataLst() const
{
    return m_model->getCurValueDataLst();
}

QList<QStringList> CMTableView::getModifyValueDataLst() const
{
    return m_model->getModifyValueDataLst();
}

void CMTableView::setHeaderData(const QStringList &header)
{
    m_model->setHorizontalHeader(header);
}

void CMTableView::setColumnConunt(int count)
{
    m_model->setColumnCountValue(count);
}

void CMTableView::setRowConunt(int count)
{
    m_model->setRowCountValue(count);
}

void CMTableView::setAutoHideScrollBar(bool autoHide)
{
    // Takes effect with the next event filtered; nothing is redrawn here.
    m_autoHideScrollBar = autoHide;
}

bool CMTableView::eventFilter(QObject *watched, QEvent *event)
{
    // True ends the event here, so the table itself does not handle it.
    if (watched == this && TableOwnEvents::filter(this, event, m_autoHideScrollBar))
        return true;
    return QTableView::eventFilter(watched, event);
}
