/*
 * Builds and styles the page that the import and export histories have in common, and holds the
 * small helpers both need at run time. The page brings its own table and gets the filter controls
 * back through pointers. build() comes first, since initControl() works on the range widget made
 * there; setUpTable() can then fill the table with a model and its look. Parent widgets own what
 * is created, so nothing here keeps state between calls.
 */
#include "HistoryPageForm.h"
#include "ImportExportResources.h"

#include "app/CommonUtils.h"
#include "commodity/kit/GoodsPageState.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/pickers/QCalendarTimeEdit.h"
#include "widgets/pickers/TimeSelectWidget.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonObject>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyleOption>
#include <QTableView>
#include <QVBoxLayout>

// The three out parameters are written unconditionally, so they must point to real variables; the
// widgets put there belong to the panel and live as long as the page.
void HistoryPageForm::build(QWidget *page,
                            QTableView *table,
                            QLineEdit **fileName,
                            TimeSelectWidget **range,
                            QPushButton **search)
{
    ImportExportResources::ensureLoaded();
    page->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal{background:white;height:6px;}"
        "QScrollBar:vertical{background:white;width:6px;}"
        "QScrollBar::handle{background:#cccccc;border-radius:3px;}"
        "QScrollBar::add-line,QScrollBar::sub-line{background:transparent;}"
        "QWidget#widget{background:white;}"
        "QLineEdit{background:white;border:1px solid #DDDDDD;border-radius:4px;font-size:12px;"
        "color:#BBBBBB;}"
        "QPushButton#searchBtn{background:white;border-radius:4px;font-size:12px;color:#bbbbbb;"
        "border:1px solid #dddddd;}"
        "QPushButton#searchBtn:hover{border:1px solid #0066FF;color:#0066FF;}"));
    auto *outer = new QVBoxLayout(page);
    outer->setSpacing(0);
    outer->setContentsMargins(15, 0, 15, 15);
    auto *panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("widget"));
    // Lets the panel paint the white background that the sheet gives to QWidget#widget.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    outer->addWidget(panel);
    auto *column = new QVBoxLayout(panel);
    column->setSpacing(0);
    column->setContentsMargins(10, 10, 10, 10);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(8);
    // A margin of -1 means the layout's default, which is zero for a layout nested in another;
    // only the 12 pixels above and below are set.
    bar->setContentsMargins(-1, 12, -1, 12);
    // The expanding spacer takes the free width, which pushes the filter controls to the right
    // edge.
    bar->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    *fileName = new QLineEdit(panel);
    (*fileName)->setObjectName(QStringLiteral("fileNameEdit"));
    (*fileName)->setFixedSize(220, 30);
    (*fileName)->setPlaceholderText(QStringLiteral("文件名"));
    *range = new TimeSelectWidget(panel);
    (*range)->setObjectName(QStringLiteral("timeSelect"));
    (*range)->setFixedSize(330, 30);
    *search = new QPushButton(QStringLiteral("查询"), panel);
    (*search)->setObjectName(QStringLiteral("searchBtn"));
    (*search)->setFixedSize(60, 30);
    bar->addWidget(*fileName);
    bar->addWidget(*range);
    bar->addWidget(*search);
    column->addLayout(bar);
    // The table comes from the caller; from here on the panel is its parent and deletes it.
    table->setParent(panel);
    table->setObjectName(QStringLiteral("tableView"));
    table->setFrameShape(QFrame::NoFrame);
    column->addWidget(table);
    CommonUtils::usesWidgetRectLayout({*search, *range, *fileName});
}

void HistoryPageForm::setUpTable(QTableView *table,
                                 QAbstractItemModel *model,
                                 std::initializer_list<int> widths,
                                 int minimumSection)
{
    QHeaderView *header = table->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    table->setAutoScroll(false);
    header->setFixedHeight(38);
    table->verticalHeader()->setDefaultSectionSize(38);
    table->verticalHeader()->hide();
    // The model must be set before the widths: without it the header has no columns and
    // setColumnWidth() would have no effect.
    table->setModel(model);
    QString style;
    QFile qss(QStringLiteral(":/Resource/QSS/TradeManagerTableview.qss"));
    if (qss.open(QIODevice::ReadOnly))
        style = QString::fromUtf8(qss.readAll());
    // The border rule stands after the file's rules so that it wins over an equally specific one;
    // if the file can't be opened, it is the whole sheet.
    table->setStyleSheet(style + QStringLiteral("QTableView{border-width:1px;}"));
    header->setStyleSheet(QString());
    int column = 0;
    // Widths go to the columns from the left: {80, 120} sets columns 0 and 1 and leaves the others
    // at their default.
    for (const int width : widths)
        table->setColumnWidth(column++, width);
    if (minimumSection >= 0)
        header->setMinimumSectionSize(minimumSection);
    header->setStretchLastSection(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(true);
}

void HistoryPageForm::initControl(QWidget *page, TimeSelectWidget *range)
{
    range->setTimerWidgetVisible(false);
    range->setStartTimePlaceholderText(QStringLiteral("开始时间"));
    range->setEndTimePlaceholderText(QStringLiteral("结束时间"));
    // From now on the page's eventFilter() sees the events of both edits before they do, which is
    // what HistoryFilter::limitCalendars() needs to act ahead of the popup.
    range->getLineEditStarttimePointer()->installEventFilter(page);
    range->getLineEditEndtimePointer()->installEventFilter(page);
}

// To be called from the page's own paintEvent, as a QPainter may open on a widget only while it is
// being painted.
void HistoryPageForm::paint(QWidget *page)
{
    QStyleOption option;
    option.initFrom(page);
    QPainter painter(page);
    page->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, page);
}

void HistoryPageForm::reportListTab(const QString &onSaleElement, const QString &forSaleElement)
{
    // The tab is read at the time of the click; the caller passes the element codes for both lists
    // and one is used. For a tab other than 0 or 1 nothing is reported.
    const int tab = GoodsPageState::getInstance()->navigationIndex();
    if (tab == 1)
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSDS"),
                                                            QStringLiteral("CZGN"),
                                                            forSaleElement,
                                                            QStringLiteral("商品-线上待售"),
                                                            QJsonObject());
    else if (tab == 0)
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSCS"),
                                                            QStringLiteral("CZGN"),
                                                            onSaleElement,
                                                            QStringLiteral("商品-线上出售"),
                                                            QJsonObject());
}
