#include "CommodityManagerExportTableView.h"

#include "CommodityManagerExportDelegate.h"
#include "ComnodityManagerExportTableModel.h"
#include "ExportStatusDelegate.h"
#include "HistoryPageForm.h"
#include "openFileDelegate.h"

#include <QEvent>
#include <QHeaderView>

CommodityManagerExportTableView::CommodityManagerExportTableView(QWidget *parent)
    : QTableView(parent)
{
    m_model = new ComnodityManagerExportTableModel(this);
    HistoryPageForm::setUpTable(this, m_model, {70, 500, 284, 170}, 170);
    setItemDelegate(new CommodityManagerExportDelegate(this));
    auto *links = new openFileDelegate(this);
    setItemDelegateForColumn(4, links);
    connect(links, &openFileDelegate::open, m_model, &ComnodityManagerExportTableModel::openFile);
    connect(links,
            &openFileDelegate::fetchAgain,
            m_model,
            &ComnodityManagerExportTableModel::fetchAgain);
    setItemDelegateForColumn(3, new ExportStatusDelegate(this));
    setMouseTracking(true);
    // The file name gives way, so that the links stay whole in a narrow window.
    QHeaderView *header = horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(4, QHeaderView::Fixed);
    fitLinks();
}

void CommodityManagerExportTableView::fitLinks()
{
    setColumnWidth(4, openFileDelegate::linksWidth(fontMetrics()));
}

void CommodityManagerExportTableView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitLinks();
}

void CommodityManagerExportTableView::fresh()
{
    m_model->freshData();
}

QVector<commodityExportStr> CommodityManagerExportTableView::getTableData() const
{
    return m_model->getTableData();
}

void CommodityManagerExportTableView::refreasTableData(const QVector<commodityExportStr> &rows)
{
    m_model->refreasTableData(rows);
}

void CommodityManagerExportTableView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // A click on the row number does not move the table sideways.
    if (index.column() >= 1)
        QTableView::scrollTo(index, hint);
}
