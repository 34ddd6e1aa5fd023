#include "CommodityManagerExportWidget.h"

#include "CommodityManagerExportTableView.h"
#include "HistoryFilter.h"
#include "HistoryPageForm.h"

#include "commodity/manager/CommodityManagerCore.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/pickers/QCalendarTimeEdit.h"
#include "widgets/pickers/TimeSelectWidget.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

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
}

void CommodityManagerExportWidget::initControl()
{
    m_range->setTimerWidgetVisible(false);
    m_range->setStartTimePlaceholderText(QStringLiteral("开始时间"));
    m_range->setEndTimePlaceholderText(QStringLiteral("结束时间"));
    m_range->getLineEditStarttimePointer()->installEventFilter(this);
    m_range->getLineEditEndtimePointer()->installEventFilter(this);
    connect(
        m_search, &QPushButton::clicked, this, &CommodityManagerExportWidget::onSearchBtnClicked);
}

void CommodityManagerExportWidget::freshTableData()
{
    m_table->fresh();
}

void CommodityManagerExportWidget::onSearchBtnClicked()
{
    const HistoryFilter filter(m_fileName->text(),
                               m_range->getLineEditStarttimePointer()->text(),
                               m_range->getLineEditEndtimePointer()->text());
    QVector<commodityExportStr> kept;
    for (const commodityExportStr &row : m_table->getTableData()) {
        if (filter.keeps(row.fileName, row.exportTime))
            kept << row;
    }
    m_table->refreasTableData(kept);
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
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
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
    const int tab = CommodityManagerCore::getInstance()->navigationIndex;
    if (tab == 1)
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSDS"),
                                                            QStringLiteral("CZGN"),
                                                            QStringLiteral("SP03010020"),
                                                            QStringLiteral("商品-线上待售"),
                                                            QJsonObject());
    else if (tab == 0)
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSCS"),
                                                            QStringLiteral("CZGN"),
                                                            QStringLiteral("SP02010020"),
                                                            QStringLiteral("商品-线上出售"),
                                                            QJsonObject());
}
