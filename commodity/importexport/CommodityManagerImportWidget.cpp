#include "CommodityManagerImportWidget.h"

#include "CommodityManagerImportTableView.h"
#include "HistoryFilter.h"
#include "HistoryPageForm.h"

#include "app/ControlManagerClass.h"
#include "commodity/manager/CommodityManagerCore.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/pickers/QCalendarTimeEdit.h"
#include "widgets/pickers/TimeSelectWidget.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

CommodityManagerImportWidget::CommodityManagerImportWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommodityManagerImportWidget"));
    resize(793, 486);
    setWindowTitle(QStringLiteral("Form"));
    m_table = new CommodityManagerImportTableView(this);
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
    m_range->setTimerWidgetVisible(false);
    m_range->setStartTimePlaceholderText(QStringLiteral("开始时间"));
    m_range->setEndTimePlaceholderText(QStringLiteral("结束时间"));
    m_range->getLineEditStarttimePointer()->installEventFilter(this);
    m_range->getLineEditEndtimePointer()->installEventFilter(this);
    connect(
        m_search, &QPushButton::clicked, this, &CommodityManagerImportWidget::onSearchBtnClicked);
}

void CommodityManagerImportWidget::onExcelUploadFInished()
{
    m_table->fresh();
}

void CommodityManagerImportWidget::onSearchBtnClicked()
{
    const HistoryFilter filter(m_fileName->text(),
                               m_range->getLineEditStarttimePointer()->text(),
                               m_range->getLineEditEndtimePointer()->text());
    QVector<commodityImportStr> kept;
    for (const commodityImportStr &row : m_table->getImportData()) {
        if (filter.keeps(row.fileName, row.createtime))
            kept << row;
    }
    m_table->refreashData(kept);
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPDRSP"),
                                                        QStringLiteral("DRLB"),
                                                        QStringLiteral("SP04020002"),
                                                        QStringLiteral("商品-导入的商品"),
                                                        QJsonObject());
}

bool CommodityManagerImportWidget::eventFilter(QObject *watched, QEvent *event)
{
    HistoryFilter::limitCalendars(m_range, watched, event);
    return QWidget::eventFilter(watched, event);
}

void CommodityManagerImportWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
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
    const int tab = CommodityManagerCore::getInstance()->navigationIndex;
    if (tab == 1)
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSDS"),
                                                            QStringLiteral("CZGN"),
                                                            QStringLiteral("SP03010019"),
                                                            QStringLiteral("商品-线上待售"),
                                                            QJsonObject());
    else if (tab == 0)
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSCS"),
                                                            QStringLiteral("CZGN"),
                                                            QStringLiteral("SP02010019"),
                                                            QStringLiteral("商品-线上出售"),
                                                            QJsonObject());
}
