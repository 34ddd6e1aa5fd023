#include "CommodityManagerExportWidget.h"

#include "CommodityManagerExportTableView.h"
#include "ComnodityManagerExportTableModel.h"
#include "HistoryFilter.h"
#include "HistoryPageForm.h"

#include "telemetry/BurPointDataManager.h"
#include "widgets/pickers/TimeSelectWidget.h"

#include <QJsonObject>
#include <QPushButton>
#include <QTimer>

CommodityManagerExportWidget::CommodityManagerExportWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommodityManagerExportWidget"));
    resize(990, 524);
    setWindowTitle(QStringLiteral("Form"));
    m_table = new CommodityManagerExportTableView(this);
    HistoryPageForm::build(this, m_table, &m_fileName, &m_range, &m_search);
    m_table->fresh();
    initControl();
    m_pendingPoll = new QTimer(this);
    m_pendingPoll->setObjectName(QStringLiteral("pendingPoll"));
    m_pendingPoll->setInterval(PendingPollMs);
    connect(m_pendingPoll, &QTimer::timeout, this, [this] {
        ComnodityManagerExportTableModel *model = m_table->exportModel();
        if (model->hasPending())
            model->askPending();
    });
}

void CommodityManagerExportWidget::initControl()
{
    HistoryPageForm::initControl(this, m_range);
    connect(
        m_search, &QPushButton::clicked, this, &CommodityManagerExportWidget::onSearchBtnClicked);
}

void CommodityManagerExportWidget::freshTableData()
{
    m_table->fresh();
}

void CommodityManagerExportWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // However the page comes forward (its tab, a notice's link, the function bar), it shows
    // what the server says now: an answer lost while it was away is asked for again.
    freshTableData();
    m_pendingPoll->start();
}

void CommodityManagerExportWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_pendingPoll->stop();
}

void CommodityManagerExportWidget::onSearchBtnClicked()
{
    const HistoryFilter filter(m_fileName, m_range);
    m_table->refreasTableData(filter.kept(
        m_table->getTableData(), &commodityExportStr::fileName, &commodityExportStr::exportTime));
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPDCSP"),
                                                        QStringLiteral("DCLB"),
                                                        QStringLiteral("SP05020004"),
                                                        QStringLiteral("商品-导出的商品"),
                                                        QJsonObject());
}

bool CommodityManagerExportWidget::eventFilter(QObject *watched, QEvent *event)
{
    HistoryFilter::limitCalendars(m_range, watched, event);
    return QWidget::eventFilter(watched, event);
}

void CommodityManagerExportWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    HistoryPageForm::paint(this);
}

void CommodityManagerExportWidget::visitReport()
{
    BurPointDataManager::getInstance()->visitReportData(
        QStringLiteral("商品-导出的商品"),
        QStringLiteral("SPDCSP"),
        QStringLiteral("ToraviAssist://GZT/SPGLFL/SPDCSP"));
}

void CommodityManagerExportWidget::clickData()
{
    HistoryPageForm::reportListTab(QStringLiteral("SP02010020"), QStringLiteral("SP03010020"));
}
