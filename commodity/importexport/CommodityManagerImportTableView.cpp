/*
 * Ties the import history table to its model and delegates; the view keeps no rows itself and
 * passes refreshes, searches and reads on to the model. A click on a link in column 5 leaves the
 * delegate as a row number and reaches the model's downloadFile.
 */
#include "CommodityManagerImportTableView.h"

#include "CommodityManagerImportDelegate.h"
#include "ComnodityManagerImportTableModel.h"
#include "HistoryPageForm.h"
#include "ImportStatusDelegate.h"
#include "downloadFileDelegate.h"

CommodityManagerImportTableView::CommodityManagerImportTableView(QWidget *parent)
    : QTableView(parent)
{
    m_model = new ComnodityManagerImportTableModel(this);
    HistoryPageForm::setUpTable(this, m_model, {70, 402, 201, 160, 310});
    setItemDelegate(new CommodityManagerImportDelegate(this));
    auto *link = new downloadFileDelegate(this);
    // A column delegate takes precedence over the view-wide one in Qt.
    setItemDelegateForColumn(5, link);
    connect(link,
            &downloadFileDelegate::open,
            m_model,
            &ComnodityManagerImportTableModel::downloadFile);
    setItemDelegateForColumn(3, new ImportStatusDelegate(this));
    // Without tracking, Qt sends mouse moves only while a button is held.
    setMouseTracking(true);
}

void CommodityManagerImportTableView::fresh()
{
    m_model->freshData();
}

void CommodityManagerImportTableView::fresh(QString filename, QString fileId)
{
    Q_UNUSED(filename)
    Q_UNUSED(fileId)
}

QVector<commodityImportStr> CommodityManagerImportTableView::getImportData() const
{
    return m_model->getImportData();
}

void CommodityManagerImportTableView::refreashData(const QVector<commodityImportStr> &rows)
{
    m_model->refreashData(rows);
}
