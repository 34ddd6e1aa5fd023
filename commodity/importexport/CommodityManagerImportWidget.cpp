/*
 * Builds the import history page and keeps its table current. The rows are asked for once at
 * construction and again on each finished upload; they arrive later, through the model. A search
 * sends no request: it filters the rows the model already holds and replaces only those shown.
 * Searches, visits and clicks are also reported to telemetry.
 */
#include "CommodityManagerImportWidget.h"

#include "CommodityManagerImportTableView.h"
#include "HistoryFilter.h"
#include "HistoryPageForm.h"

#include "app/ControlManagerClass.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/pickers/TimeSelectWidget.h"

#include <QJsonObject>
#include <QPushButton>

CommodityManagerImportWidget::CommodityManagerImportWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommodityManagerImportWidget"));
    resize(793, 486);
    setWindowTitle(QStringLiteral("Form"));
    m_table = new CommodityManagerImportTableView(this);
    // The table has to exist by now, and build fills in the other three pointers through their
    // addresses; initControl uses m_range and m_search, so it can only run afterwards.
    HistoryPageForm::build(this, m_table, &m_fileName, &m_range, &m_search);
    m_table->fresh();
    initControl();
    connect(ControlManagerClass::getInstance(),
            &ControlManagerClass::signalExcelUploadFInished,
            this,
            &CommodityManagerImportWidget::onExcelUploadFInished);
}

void CommodityManagerImportWidget::initControl()
{
    HistoryPageForm::initControl(this, m_range);
    connect(
        m_search, &QPushButton::clicked, this, &CommodityManagerImportWidget::onSearchBtnClicked);
}

void CommodityManagerImportWidget::onExcelUploadFInished()
{
    m_table->fresh();
}

void CommodityManagerImportWidget::onSearchBtnClicked()
{
    const HistoryFilter filter(m_fileName, m_range);
    // Each search starts from the model's full list, not from the rows on screen, so a second
    // search is not narrowed by the first.
    m_table->refreashData(filter.kept(
        m_table->getImportData(), &commodityImportStr::fileName, &commodityImportStr::createtime));
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPDRSP"),
                                                        QStringLiteral("DRLB"),
                                                        QStringLiteral("SP04020002"),
                                                        QStringLiteral("商品-导入的商品"),
                                                        QJsonObject());
}

bool CommodityManagerImportWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not swallowed here; the base class still decides the result.
    HistoryFilter::limitCalendars(m_range, watched, event);
    return QWidget::eventFilter(watched, event);
}

void CommodityManagerImportWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    HistoryPageForm::paint(this);
}

void CommodityManagerImportWidget::visitReport()
{
    BurPointDataManager::getInstance()->visitReportData(
        QStringLiteral("商品-导入的商品"),
        QStringLiteral("SPDRSP"),
        QStringLiteral("ToraviAssist://GZT/SPGLFL/SPDRSP"));
}

void CommodityManagerImportWidget::clickData()
{
    HistoryPageForm::reportListTab(QStringLiteral("SP02010019"), QStringLiteral("SP03010019"));
}
