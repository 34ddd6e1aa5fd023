#include "CommodityManagerExportTableView.h"

#include "CommodityManagerExportDelegate.h"
#include "ComnodityManagerExportTableModel.h"
#include "ExportStatusDelegate.h"
#include "openFileDelegate.h"

#include <QFile>
#include <QHeaderView>

CommodityManagerExportTableView::CommodityManagerExportTableView(QWidget *parent)
    : QTableView(parent)
{
    m_model = new ComnodityManagerExportTableModel(this);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setAutoScroll(false);
    horizontalHeader()->setFixedHeight(38);
    verticalHeader()->setDefaultSectionSize(38);
    verticalHeader()->hide();
    setModel(m_model);
    QString style;
    QFile qss(QStringLiteral(":/Resource/QSS/TradeManagerTableview.qss"));
    if (qss.open(QIODevice::ReadOnly))
        style = QString::fromUtf8(qss.readAll());
    setStyleSheet(style + QStringLiteral("QTableView{border-width:1px;}"));
    horizontalHeader()->setStyleSheet(QString());
    const int widths[] = {70, 500, 284, 170};
    for (int i = 0; i < 4; ++i)
        setColumnWidth(i, widths[i]);
    horizontalHeader()->setMinimumSectionSize(170);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    setItemDelegate(new CommodityManagerExportDelegate(this));
    auto *links = new openFileDelegate(this);
    setItemDelegateForColumn(4, links);
    connect(links, &openFileDelegate::open, m_model, &ComnodityManagerExportTableModel::openFile);
    setItemDelegateForColumn(3, new ExportStatusDelegate(this));
    setMouseTracking(true);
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
