/*
 * Builds the goods list page and keeps its tabs, tables and counts in step with
 * CommodityManagerCore. A tab click switches the stacked widget, whose change signal tells the
 * core which table is current; the core works out each tab's filter and refreshes the tables,
 * which register with it during construction. Signals from the core, goodsApi, GoodsPageState and
 * the store's writer lead back to the counts in the tab texts. Construction order matters: the
 * form is built and named first, the tables are registered next, and the initial filter is stored
 * before the first refresh reads it.
 */
#include "CommodityManagerCommodityWidget.h"

#include "CommodityManagerCommodityTableView.h"
#include "CommodityManagerCore.h"
#include "CommodityManagerSearchDialog.h"
#include "CommodityManagerSearchLineEdit.h"
#include "CommodityUserDefineList.h"
#include "TableWidgetHeadDataManager.h"
#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/StoreCommidityData.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/GoodsPageState.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/tables/QTableViewCustom.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

CommodityManagerCommodityWidget::CommodityManagerCommodityWidget(QWidget *parent)
    : QWidget(parent)
{
    // Has to come first: the rest of the constructor uses m_stack, m_search and m_tabs, which are
    // created there, and finds other children by the names given there.
    buildForm();
    // A QWidget subclass paints a style sheet background only with this attribute; without it the
    // #EEEEEE from buildForm would not show.
    setAttribute(Qt::WA_StyledBackground);
    m_search->setAttribute(Qt::WA_MacShowFocusRect, false);
    CommodityManagerCore *core = CommodityManagerCore::getInstance();
    for (int tab = 0; tab < 5; ++tab) {
        // Pages are named from 0 and containers from 1, so page table_0 holds tableView_1. The
        // numbering here and in buildForm must agree, or findChild returns nullptr.
        auto *container = m_stack->widget(tab)->findChild<QTableViewCustom *>(
            QStringLiteral("tableView_%1").arg(tab + 1));
        m_tables[tab] = new CommodityManagerCommodityTableView(container);
        m_tables[tab]->setObjectName(QStringLiteral("commodityTable_%1").arg(tab));
        container->setTableView(m_tables[tab],
                                m_tables[tab]->verticalScrollBar(),
                                m_tables[tab]->horizontalScrollBar());
        // Direct, so the detail editor's answer travels back to the table.
        connect(m_tables[tab],
                &CommodityManagerCommodityTableView::productCodeTriggered,
                this,
                &CommodityManagerCommodityWidget::productCodeTriggered,
                Qt::DirectConnection);
        // All five tables are refreshed together, so one in the background can run empty as well.
        // Only the tab on screen passes the signal on.
        connect(m_tables[tab], &CommodityManagerCommodityTableView::emptied, this, [this, tab] {
            if (m_stack->currentIndex() == tab)
                emit shownListEmpty();
        });
        // The core reaches the tables through this array for refreshes, changed rows and hidden
        // columns. It has to be filled before freshTableView below, which skips null entries.
        core->tabViews[tab] = m_tables[tab];
        // The label is a child of the table, not of its viewport, so the viewport's geometry,
        // given in the table's coordinates, can be used for it as it is.
        m_noMatch[tab] = new QLabel(QStringLiteral("没有符合条件的商品"), m_tables[tab]);
        m_noMatch[tab]->setObjectName(QStringLiteral("label_noMatch"));
        m_noMatch[tab]->setAlignment(Qt::AlignCenter);
        m_noMatch[tab]->setStyleSheet(QStringLiteral("QLabel{color:#666666;font-size:14px;}"));
        // The label covers the rows, so without this it would take the clicks and wheel events
        // meant for the table.
        m_noMatch[tab]->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_noMatch[tab]->hide();
        // Lets eventFilter see the viewport's resizes, so a label on show keeps covering the rows.
        m_tables[tab]->viewport()->installEventFilter(this);
        // The connections below belong to the model the table has now; a model set later would
        // need its own, or the label would stop following the rows.
        QAbstractItemModel *model = m_tables[tab]->model();
        const auto follow = [this, tab] {
            updateNoMatch(tab);
        };
        connect(model, &QAbstractItemModel::modelReset, this, follow);
        connect(model, &QAbstractItemModel::rowsInserted, this, follow);
        connect(model, &QAbstractItemModel::rowsRemoved, this, follow);
    }
    // Each button's id is its tab index, which is also its page index in the stack, so
    // onBtnGroupClicked can use the id unchanged.
    m_group = new QButtonGroup(this);
    for (int tab = 0; tab < 5; ++tab)
        m_group->addButton(m_tabs[tab], tab);
    m_tabs[2]->hide();
    connect(m_group,
            &QButtonGroup::idClicked,
            this,
            &CommodityManagerCommodityWidget::onBtnGroupClicked);
    // Types run from 1 to 5 while tabs run from 0 to 4, the same shift as in the container names.
    for (int tab = 0; tab < 5; ++tab)
        m_tables[tab]->setType(tab + 1);
    // buildForm already left the stack at page 0, so this emits no currentChanged. That is why the
    // core is told about tab 0 by an explicit call below.
    m_stack->setCurrentIndex(0);
    // The controller outlives the page: a new page starts from the initial filter, as its
    // empty search box says, not from the keyword and ranges of a page closed before.
    queryConditionStr initial;
    // The sort choice is the one thing carried over from the core's earlier filter.
    initial.sortByModifyTime = core->condition().sortByModifyTime;
    initial.saleStatus = QString::number(core->navigationSaleStatus);
    // Stored before the refresh, because freshTableView derives each tab's filter from the stored
    // condition.
    core->setCondition(initial);
    core->setCurrentTableView(0);
    core->freshTableView();
    connect(core,
            &CommodityManagerCore::conditionChanged,
            this,
            &CommodityManagerCommodityWidget::onConditionChanged);
    // The setCondition call above emitted before this page was connected, so the slot is run once
    // by hand to bring the advanced button up to date.
    onConditionChanged(core->condition());
    goodsApi *api = goodsApi::getInstance();
    connect(api, &goodsApi::clearData, this, &CommodityManagerCommodityWidget::clearData);
    connect(api,
            &goodsApi::mainProductListFinshed,
            this,
            &CommodityManagerCommodityWidget::onRefreshButtonText);
    connect(core,
            &CommodityManagerCore::navigationSaleStatusChanged,
            this,
            &CommodityManagerCommodityWidget::onNavigationSaleStatusChanged);
    // Sets the first visibility of tab 2 and fills the counts, which no signal has done for the
    // new page yet.
    onNavigationSaleStatusChanged();
    connect(ControlManagerClass::getInstance(),
            &ControlManagerClass::signalRefreashcmDetailData,
            this,
            &CommodityManagerCommodityWidget::onRefreshButtonText);
    // The refresh after an upload writes the rows it announces; several a run, counted once.
    m_countsLater = new QTimer(this);
    // Starting a running single-shot timer restarts it. Three itemsChanged signals in a row
    // therefore lead to one timeout, handled once control is back in the event loop.
    m_countsLater->setSingleShot(true);
    m_countsLater->setInterval(0);
    connect(m_countsLater,
            &QTimer::timeout,
            this,
            &CommodityManagerCommodityWidget::onRefreshButtonText);
    // QTimer::start also has overloads that take an interval; the empty qOverload picks the one
    // without arguments, which keeps the interval of 0 set above.
    connect(GoodsPageState::getInstance(),
            &GoodsPageState::itemsChanged,
            m_countsLater,
            qOverload<>(&QTimer::start));
    // An upload's results and the batch edits reach the store after the lists heard of them:
    // the counts follow once they are stored.
    if (StoreCommidityData *writer = CommidityDataStore::getInstance()->writer) {
        // Only a result of 0 recounts; any other value leaves the tab texts as they are. The
        // writer is looked up once, here, so with no writer at this point the connection is not
        // made.
        connect(writer, &StoreCommidityData::finished, this, [this](int stored) {
            if (stored == 0)
                onRefreshButtonText();
        });
    }
    CommonUtils::usesWidgetRectLayout({m_search,
                                       findChild<QPushButton *>(QStringLiteral("btn_query")),
                                       findChild<QPushButton *>(QStringLiteral("btn_custom"))});
}

void CommodityManagerCommodityWidget::buildForm()
{
    // The object names in this method are used by the style sheets, by findChild and by the
    // automatic slot connection at the end. Renaming a widget means changing those places too.
    setObjectName(QStringLiteral("CommodityManagerCommodityWidget"));
    resize(996, 453);
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QStringLiteral("QWidget#CommodityManagerCommodityWidget{background:#EEEEEE;}"
                                 "QWidget#widget_body{background:#FFFFFF;border-radius:4px;}"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_7"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 4, 0, 0);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("widget_body"));
    outer->addWidget(body);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setObjectName(QStringLiteral("verticalLayout_6"));
    bodyLayout->setSpacing(13);
    bodyLayout->setContentsMargins(20, 0, 0, 10);
    auto *opRow = new QHBoxLayout;
    opRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    opRow->setSpacing(0);
    opRow->setContentsMargins(0, 0, 0, 0);
    auto *operation = new QWidget(body);
    operation->setObjectName(QStringLiteral("widget_operation"));
    operation->setAutoFillBackground(false);
    opRow->addWidget(operation);
    bodyLayout->addLayout(opRow);
    auto *ops = new QHBoxLayout(operation);
    ops->setObjectName(QStringLiteral("horizontalLayout_3"));
    ops->setSpacing(15);
    ops->setContentsMargins(0, 0, 20, 0);
    auto *tabsRow = new QHBoxLayout;
    tabsRow->setObjectName(QStringLiteral("horizontalLayout"));
    tabsRow->setSpacing(0);
    // The order of these names fixes the tab numbers used in both classes: 0 all, 1 sold out, 2
    // taken down, 3 modified, 4 upload failed. texts must keep the same order.
    const char *const names[] = {"btn_all", "btn_saleOut", "btn_forSale", "btn_modify", "btn_fail"};
    const char *const texts[] = {"全部", "已售空", "下架", "修改过", "上传失败"};
    for (int tab = 0; tab < 5; ++tab) {
        m_tabs[tab] = new QPushButton(QString::fromUtf8(texts[tab]), operation);
        m_tabs[tab]->setObjectName(QLatin1String(names[tab]));
        m_tabs[tab]->setCheckable(true);
        m_tabs[tab]->setFixedHeight(45);
        m_tabs[tab]->setCursor(Qt::PointingHandCursor);
        tabsRow->addWidget(m_tabs[tab]);
    }
    // Matches page 0 of the stack, so the marked tab and the table on show agree from the start.
    m_tabs[0]->setChecked(true);
    ops->addLayout(tabsRow);
    ops->addStretch();
    m_search = new CommodityManagerSearchLineEdit(operation);
    m_search->setObjectName(QStringLiteral("searchLineEdit"));
    m_search->setFixedSize(280, 32);
    ops->addWidget(m_search);
    auto *query = new QPushButton(QStringLiteral("查询"), operation);
    query->setObjectName(QStringLiteral("btn_query"));
    query->setFixedSize(60, 30);
    auto *advanced = new QPushButton(QStringLiteral("高级"), operation);
    advanced->setObjectName(QStringLiteral("btn_advanced"));
    advanced->setFixedSize(24, 45);
    advanced->setFlat(true);
    auto *custom = new QPushButton(QStringLiteral("自定义列表"), operation);
    custom->setObjectName(QStringLiteral("btn_custom"));
    custom->setFixedSize(60, 45);
    custom->setCheckable(true);
    for (QPushButton *button : {query, advanced, custom}) {
        button->setCursor(Qt::PointingHandCursor);
        ops->addWidget(button);
    }
    // The filterOn selector depends on a dynamic property that onConditionChanged sets on the
    // advanced button. The other selectors go by object name, so each must match a name set above.
    operation->setStyleSheet(QStringLiteral(
        "QWidget#widget_operation{background:#FFFFFF;border-bottom:1px solid #EEEEEE;}"
        "QPushButton#btn_all,QPushButton#btn_saleOut,QPushButton#btn_forSale,"
        "QPushButton#btn_modify,QPushButton#btn_fail{font:bold 12px \"微软雅黑\";color:#333333;"
        "border:none;background:transparent;text-align:top center;padding-top:13px;"
        "padding-left:15px;padding-right:15px;}"
        "QPushButton#btn_all:checked,QPushButton#btn_saleOut:checked,"
        "QPushButton#btn_forSale:checked,QPushButton#btn_modify:checked,"
        "QPushButton#btn_fail:checked{color:#0066FF;border-bottom:2px solid #0066FF;}"
        "QPushButton#btn_query{background:#FFFFFF;border:1px solid #0066FF;border-radius:4px;"
        "font-size:12px;color:#0066FF;font-family:\"Microsoft YaHei\";}"
        "QPushButton#btn_advanced,QPushButton#btn_custom{font-size:12px;color:#666666;"
        "background:transparent;border:none;}"
        "QPushButton#btn_advanced:hover,QPushButton#btn_custom:hover{color:#0066FF;}"
        "QPushButton#btn_advanced[filterOn=\"true\"]{color:#0066FF;text-decoration:underline;}"
        "QWidget#searchLineEdit{border:1px solid #DDDDDD;border-radius:4px;}"));
    m_stack = new QStackedWidget(body);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setLineWidth(0);
    bodyLayout->addWidget(m_stack);
    const char *const layouts[] = {"verticalLayout",
                                   "verticalLayout_2",
                                   "verticalLayout_3",
                                   "verticalLayout_4",
                                   "verticalLayout_5"};
    for (int tab = 0; tab < 5; ++tab) {
        auto *page = new QWidget(m_stack);
        page->setObjectName(QStringLiteral("table_%1").arg(tab));
        auto *layout = new QVBoxLayout(page);
        layout->setObjectName(QLatin1String(layouts[tab]));
        layout->setSpacing(0);
        // Only page 0 goes without the 10 pixel bottom margin.
        layout->setContentsMargins(0, 0, 0, tab == 0 ? 0 : 10);
        auto *container = new QTableViewCustom(page);
        container->setObjectName(QStringLiteral("tableView_%1").arg(tab + 1));
        layout->addWidget(container);
        m_stack->addWidget(page);
    }
    m_stack->setCurrentIndex(0);
    // Connects slots named on_<object>_<signal>, such as on_btn_advanced_clicked, to the children
    // with those names. It must come after the children exist and are named. The page changes made
    // while filling the stack come earlier and so do not reach on_stackedWidget_currentChanged.
    QMetaObject::connectSlotsByName(this);
}

CommodityManagerCommodityTableView *CommodityManagerCommodityWidget::table(int tab) const
{
    // Out-of-range tabs, including the -1 a stack without pages reports, give nullptr, so callers
    // test the result instead of the index.
    return tab >= 0 && tab < 5 ? m_tables[tab] : nullptr;
}

QPushButton *CommodityManagerCommodityWidget::tabButton(int tab) const
{
    return tab >= 0 && tab < 5 ? m_tabs[tab] : nullptr;
}

void CommodityManagerCommodityWidget::onScrolltoItem()
{
    // currentIndex() is -1 when the stack has no page, which would index outside tabViews.
    const int index = m_stack->currentIndex();
    if (index < 0 || index > 4)
        return;
    if (CommodityManagerCommodityTableView *view
        = CommodityManagerCore::getInstance()->tabViews[index])
        view->scrolltoItem();
}

void CommodityManagerCommodityWidget::onBtnGroupClicked(int id)
{
    // Only switches the page; the rest follows from the stack's currentChanged signal. Clicking
    // the tab already on show changes no index, so the core is not told and no click is reported.
    m_stack->setCurrentIndex(id);
}

void CommodityManagerCommodityWidget::on_stackedWidget_currentChanged(int index)
{
    // Makes this tab's table the one whose ticked rows the batch actions use. It does not reload
    // any rows: freshTableView has filled all five tables, so the row count below can be read at
    // once.
    CommodityManagerCore::getInstance()->setCurrentTableView(index);
    if (CommodityManagerCommodityTableView *view = table(index)) {
        if (view->model()->rowCount() == 0)
            emit shownListEmpty();
    }
}

void CommodityManagerCommodityWidget::onNavigationSaleStatusChanged()
{
    const int status = CommodityManagerCore::getInstance()->navigationSaleStatus;
    // Must precede the recount, which counts tab 2 only if it is visible.
    m_tabs[2]->setVisible(status == 2);
    onRefreshButtonText();
    // Status 1 hides tab 2, so a page standing on it moves to tab 0. For example, going from
    // status 2 to 1 with tab 2 checked ends on the full list instead of a table without a button.
    if (status == 1 && m_group->checkedId() == 2) {
        // setChecked does not emit idClicked, so the stack has to be switched separately on the
        // next line.
        m_tabs[0]->setChecked(true);
        m_stack->setCurrentIndex(0);
    }
}

void CommodityManagerCommodityWidget::onRefreshButtonText()
{
    CommidityDataStore *store = CommidityDataStore::getInstance();
    const QString status
        = QString::number(CommodityManagerCore::getInstance()->navigationSaleStatus);
    // getTabletTabNum writes its result into count, which is reused from one tab to the next; each
    // text must be set before the following query.
    int count = 0;
    // The counts use the sale status and each tab's own restriction, not the keyword, categories
    // or advanced filter. With a keyword set, the first tab can read 120 while its table lists 3
    // rows.
    queryConditionStr c;
    c.saleStatus = status;
    store->getTabletTabNum(count, c);
    m_tabs[0]->setText(QStringLiteral("全部(%1)").arg(count));
    // A stock range from 0 to 0 selects the sold-out goods, as in the core's tabCondition for tab
    // 1. The two must stay alike for count and list to agree.
    c.invQty_lower_limit = QStringLiteral("0");
    c.invQty_upper_limit = QStringLiteral("0");
    store->getTabletTabNum(count, c);
    m_tabs[1]->setText(QStringLiteral("已售空(%1)").arg(count));
    // Starts from an empty filter again; otherwise the 0 to 0 stock range would also limit the
    // modified count.
    c = queryConditionStr();
    c.saleStatus = status;
    c.isModified = QStringLiteral("1");
    store->getTabletTabNum(count, c);
    m_tabs[3]->setText(QStringLiteral("修改过(%1)").arg(count));
    c = queryConditionStr();
    c.saleStatus = status;
    c.upLoadFails = QStringList {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    store->getTabletTabNum(count, c);
    m_tabs[4]->setText(QStringLiteral("上传失败(%1)").arg(count));
    // isVisibleTo ignores whether the page itself is on screen. isVisible would be false during
    // construction and the first count of this tab would be left out.
    if (m_tabs[2]->isVisibleTo(this)) {
        c = queryConditionStr();
        // This tab has its own sale status "4" in place of the navigation's, again as in
        // tabCondition.
        c.saleStatus = QStringLiteral("4");
        store->getTabletTabNum(count, c);
        m_tabs[2]->setText(QStringLiteral("违规下架(%1)").arg(count));
    }
}

void CommodityManagerCommodityWidget::onConditionChanged(const queryConditionStr &condition)
{
    // A list narrowed by the advanced search says so where that search is opened.
    auto *advanced = findChild<QPushButton *>(QStringLiteral("btn_advanced"));
    const QString summary = CommodityManagerSearchDialog::filterSummary(condition);
    // Set before the early return below, because the summary can change from one filter to another
    // while the highlight stays on. An empty tooltip shows nothing.
    advanced->setToolTip(summary.isEmpty() ? QString()
                                           : QStringLiteral("高级搜索已启用：") + summary);
    // A property not set yet reads as false, so the first call without a filter returns here and
    // leaves the style alone.
    if (advanced->property("filterOn").toBool() == !summary.isEmpty())
        return;
    advanced->setProperty("filterOn", !summary.isEmpty());
    // Style sheet selectors on a property are not evaluated again when the property changes.
    // Unpolish and polish apply the sheet anew; without them the button would keep its old colour.
    advanced->style()->unpolish(advanced);
    advanced->style()->polish(advanced);
    advanced->update();
}

void CommodityManagerCommodityWidget::clearData()
{
    // Writes the zeros directly without asking the store. The hidden tab 2 is reset too, so it
    // does not come back with an old number.
    m_tabs[0]->setText(QStringLiteral("全部(0)"));
    m_tabs[4]->setText(QStringLiteral("上传失败(0)"));
    m_tabs[3]->setText(QStringLiteral("修改过(0)"));
    m_tabs[2]->setText(QStringLiteral("违规下架(0)"));
    m_tabs[1]->setText(QStringLiteral("已售空(0)"));
}

void CommodityManagerCommodityWidget::on_btn_query_clicked() { }

void CommodityManagerCommodityWidget::report(const char *module,
                                             const char *codeOnSale,
                                             const char *codeForSale,
                                             const char *moduleForSale)
{
    // Index 0 reports with the on-sale code and index 1 with the for-sale code; any other index
    // reports nothing. A null moduleForSale means both use module: the advanced button sends "SS"
    // either way, while the column button sends "CSSPLB" or "DSSPLB".
    const int index = CommodityManagerCore::getInstance()->navigationIndex();
    if (index == 0) {
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSCS"),
                                                            QLatin1String(module),
                                                            QLatin1String(codeOnSale),
                                                            QStringLiteral("商品-线上出售"),
                                                            QJsonObject());
    } else if (index == 1) {
        BurPointDataManager::getInstance()->clickReportData(
            QStringLiteral("SPXSDS"),
            QLatin1String(moduleForSale ? moduleForSale : module),
            QLatin1String(codeForSale),
            QStringLiteral("商品-线上待售"),
            QJsonObject());
    }
}

void CommodityManagerCommodityWidget::on_btn_advanced_clicked()
{
    report("SS", "SP02020002", "SP03020002");
    // exec() runs a nested event loop in which the dialog may be deleted. The QPointer turns null
    // in that case, which prevents a second delete below.
    QPointer<CommodityManagerSearchDialog> dialog = new CommodityManagerSearchDialog;
    dialog->init();
    dialog->exec();
    if (dialog)
        delete dialog;
}

void CommodityManagerCommodityWidget::on_btn_custom_clicked()
{
    report("CSSPLB", "SP02030005", "SP03030005", "DSSPLB");
    auto *chooser = new CommodityUserDefineList;
    // The chooser has no parent and is shown without waiting for it, so closing it is what frees
    // it.
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    // With this page as context, the connection ends when the page is destroyed, even if the
    // chooser is still open.
    connect(chooser, &CommodityUserDefineList::headDataChange, this, [] {
        const QList<int> hidden
            = TableWidgetHeadDataManager::getInstance()->getCommodityManagerHideColumnList();
        // The hidden columns are shared by all tabs, so every registered table gets the list, not
        // just the one on show.
        for (const auto &view : CommodityManagerCore::getInstance()->tabViews) {
            if (view)
                view->hideSelectColumn(hidden);
        }
    });
    chooser->showBelow(findChild<QPushButton *>(QStringLiteral("btn_custom")));
}

void CommodityManagerCommodityWidget::updateNoMatch(int tab)
{
    CommodityManagerCommodityTableView *view = m_tables[tab];
    // The merchant's filter, not the tab's own (已售空 narrows the stock by itself).
    const queryConditionStr &c = CommodityManagerCore::getInstance()->condition();
    // The label needs both a search and an empty table. A keyword with no hit in tab 1 shows it;
    // tab 1 empty merely because nothing is sold out does not. The condition is read when the
    // model changes, so it has to be stored before the tables are refreshed.
    const bool searched = !c.keyword.isEmpty() || !c.assortCodes.isEmpty()
        || !CommodityManagerSearchDialog::filterSummary(c).isEmpty();
    const bool noMatch = searched && view->model()->rowCount() == 0;
    if (noMatch) {
        // Over the rows, below the header, and above the frozen columns.
        m_noMatch[tab]->setGeometry(view->viewport()->geometry());
        m_noMatch[tab]->raise();
    }
    m_noMatch[tab]->setVisible(noMatch);
}

bool CommodityManagerCommodityWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Only watches: the event goes on to the base class, so the viewport still handles its own
    // resize. A label not on show is passed over, since updateNoMatch sets the geometry whenever
    // it shows one.
    if (event->type() == QEvent::Resize) {
        for (int tab = 0; tab < 5; ++tab) {
            if (watched == m_tables[tab]->viewport() && m_noMatch[tab]->isVisible())
                m_noMatch[tab]->setGeometry(m_tables[tab]->viewport()->geometry());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CommodityManagerCommodityWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Below 850 pixels the search box gives up room to the tabs: at the initial width of 996 it is
    // 280 wide, at 800 it is 170.
    m_search->setFixedWidth(width() >= 850 ? 280 : 170);
}
