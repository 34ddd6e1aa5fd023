#include "CommodityManagerImportTableView.h"

#include "CommodityManagerImportDelegate.h"
#include "ComnodityManagerImportTableModel.h"
#include "ImportStatusDelegate.h"
#include "downloadFileDelegate.h"

#include <QFile>
#include <QHeaderView>

CommodityManagerImportTableView::CommodityManagerImportTableView(QWidget *parent)
    : QTableView(parent)
{
    m_model = new ComnodityManagerImportTableModel(this);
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
    const int widths[] = {70, 402, 201, 160, 310};
    for (int i = 0; i < 5; ++i)
        setColumnWidth(i, widths[i]);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    setItemDelegate(new CommodityManagerImportDelegate(this));
    auto *link = new downloadFileDelegate(this);
    setItemDelegateForColumn(5, link);
    connect(link,
            &downloadFileDelegate::open,
            m_model,
            &ComnodityManagerImportTableModel::downloadFile);
    setItemDelegateForColumn(3, new ImportStatusDelegate(this));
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
