/*
 * Runs the order pane: an order code starts a numbered request, a matching answer replaces the
 * four pages with new ones, and the page of the current tab is filled while the others wait until
 * they are chosen. The tab widget holds either the status panels or the pages, and m_tabIndex
 * carries the chosen tab across the switch. A page with an unanswered save is not deleted: it
 * delays a reload of its own order, or is detached when another order takes over, and edits it
 * could not save come back as a draft.
 */
#include "TradeInfoWidget.h"

#include "DeliveryInformationWidget.h"
#include "OrderJson.h"
#include "TRBasicWidget.h"
#include "TradeBasicWidget.h"
#include "TradeLogisticsDynamicWidget.h"
#include "TradeReceiveGoodsWidget.h"
#include "TradeTabWidget.h"
#include "trade/kit/DetailResources.h"

#include "im/TradeManagerInfoConnect.h"
#include "telemetry/BurPointDataManager.h"
#include "trade/data/TransactioApi.h"
#include "widgets/Question.h"

#include <QDebug>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyleOption>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// The order here is also that of pages() and m_statusPanels. The three are joined by index, and
// the same index keys an order's drafts, so moving a title alone would put a page under the wrong
// tab.
const QStringList &tabTitles()
{
    static const QStringList titles = {QStringLiteral("基本信息"),
                                       QStringLiteral("收货信息"),
                                       QStringLiteral("发货信息"),
                                       QStringLiteral("物流信息")};
    return titles;
}

} // namespace

TradeInfoWidget::TradeInfoWidget(QWidget *parent)
    : QWidget(parent)
{
    DetailResources::ensureLoaded();
    buildForm();
    for (int i = 0; i < tabTitles().size(); ++i) {
        auto *panel = new MsgCenterLoadStatus(this, true);
        panel->setObjectName(QStringLiteral("loadStatus%1").arg(i));
        panel->hide();
        m_statusPanels.append(panel);
    }
    connect(m_tabWidget, &QTabWidget::currentChanged, this, &TradeInfoWidget::onTabWidgetChaged);
    createModuleWidget();
    switchCmWidgetpage(false);
    QPushButton *refresh = m_tabWidget->getRefreashBtn();
    refresh->setText(QStringLiteral("刷新订单信息"));
    refresh->setFixedSize(80, 28);
    refresh->setCursor(Qt::PointingHandCursor);
    m_tabWidget->updateBtnPosition();
    // Lets eventFilter ask about unsaved edits before a press on the tab bar changes the tab.
    m_tabWidget->tabBar()->installEventFilter(this);
    connect(m_tabWidget,
            &TradeTabWidget::refreashBtnClicked,
            this,
            &TradeInfoWidget::onRefreashBtnClicked);
    connect(m_tabWidget, &TradeTabWidget::minBtnClicked, this, &TradeInfoWidget::onMinBtnClicked);
    connect(m_tabWidget, &TradeTabWidget::maxBtnClicked, this, &TradeInfoWidget::onMaxBtnClicked);
    connect(m_tabWidget,
            &TradeTabWidget::restoreBtnClicked,
            this,
            &TradeInfoWidget::onRestoreBtnClicked);
    // Ends with the status panels in the tabs, so the empty pages stay out of sight until an order
    // has loaded.
    setMsgLoadStatus(eNoData);
}

TradeInfoWidget::~TradeInfoWidget() = default;

void TradeInfoWidget::buildForm()
{
    setObjectName(QStringLiteral("TradeInfoWidget"));
    setStyleSheet(QStringLiteral(
        "*{font-family:Microsoft YaHei;}QWidget{background:#FFFFFF;}"
        "QWidget[border-widget=true]{border:1px solid #EEEEEE;}"
        "QLabel[title=true]{font-size:12px;color:#666666;}"
        "QLabel[imageLabel=true]{border:1px solid #eeeeee;background:rgb(247,247,247);}"
        "QTableView{background:#FFFFFF;border-radius:4px;gridline-color:#eeeeee;"
        "alternate-background-color:rgb(248,248,248);font-size:12px;}"
        "QTableView::item{font-size:12px;color:#666666;border:1px solid transparent;"
        "padding:0 8px;}QTableView::item:selected{background:#EBF3FF;color:#666666;}"
        "QHeaderView::section{color:#333333;font-size:12px;height:38px;background:#f8f8f8;"
        "border:1px solid #eeeeee;border-left:none;padding:0 10px;}"
        "QHeaderView::section:first{border-left:1px solid #eeeeee;}"));
    auto *top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout"));
    top->setSpacing(0);
    top->setContentsMargins(14, 8, 14, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents follow the pane's width down to the tab widget's minimum of 900; in a narrower
    // pane they scroll sideways.
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *inner = new QVBoxLayout(contents);
    inner->setObjectName(QStringLiteral("verticalLayout_3"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    m_tabWidget = new TradeTabWidget(contents);
    m_tabWidget->setObjectName(QStringLiteral("commodityTabWidget"));
    m_tabWidget->setMinimumSize(900, 0);
    m_tabWidget->setFocusPolicy(Qt::ClickFocus);
    m_tabWidget->setElideMode(Qt::ElideRight);
    m_tabWidget->setUsesScrollButtons(false);
    m_tabWidget->setStyleSheet(QStringLiteral(
        "QTabWidget::pane{border-top:1px solid #eeeeee;background:#FFFFFF;margin-top:-1px;}"
        "QTabWidget::tab-bar{background:#FFFFFF;alignment:left;}"
        "QTabBar::tab{height:30px;background:#FFFFFF;font-size:13px;font-weight:bold;"
        "color:#333333;padding-bottom:10px;padding-left:16px;padding-right:16px;}"
        "QTabBar::tab:selected{color:#0066FF;border-bottom:2px solid #0066FF;"
        "padding-bottom:9px;}QTabBar::tab:!selected{border-bottom:1px solid #eeeeee;}"
        "QTabBar::tab:hover{color:#0066FF;}"));
    inner->addWidget(m_tabWidget);
    scroll->setWidget(contents);
    top->addWidget(scroll);
}

// Entries are null after removeAllTabWidget or a detach, so callers that can run then check each
// one. The position is the tab number: the delivery page is at 2, which onDelivery selects.
QList<TRBasicWidget *> TradeInfoWidget::pages() const
{
    return {m_basicPage, m_receivePage, m_deliveryPage, m_logisticsPage};
}

// Each page is given the code of the order asked for now and is not told when m_orderCode moves
// on; comparing the two later tells a save for this order from one for an order left. The old
// pages must be deleted or detached first, because their pointers are overwritten here.
void TradeInfoWidget::createModuleWidget()
{
    m_basicPage = new TradeBasicWidget(this);
    m_receivePage = new TradeReceiveGoodsWidget(this);
    auto *delivery = new DeliveryInformationWidget(this);
    delivery->hide();
    connect(delivery,
            &DeliveryInformationWidget::setDeliverInfomationPage,
            this,
            &TradeInfoWidget::onSetDeliverInfomationPage);
    m_deliveryPage = delivery;
    m_logisticsPage = new TradeLogisticsDynamicWidget(this);
    for (TRBasicWidget *page : pages()) {
        page->setTradeInfoWidget(this);
        page->setOrderCode(m_orderCode);
        connect(page,
                &TRBasicWidget::signalRefreshCurPage,
                this,
                &TradeInfoWidget::onRefreashBtnClicked);
        // A load held back by queryMessageInfoData starts here, once no save for the order asked
        // for is left unanswered.
        connect(page, &TRBasicWidget::saveInFlightChanged, this, [this](bool inFlight) {
            showSaveBusy();
            if (!inFlight && m_loadWaiting && !saveInFlight()) {
                m_loadWaiting = false;
                queryMessageInfoData();
            }
        });
    }
}

bool TradeInfoWidget::saveInFlight() const
{
    // The pages of another order may go on waiting: the order asked for loads meanwhile.
    for (TRBasicWidget *page : pages()) {
        if (page && page->isSaveInFlight() && page->orderCode() == m_orderCode)
            return true;
    }
    return detachedSaveFor(m_orderCode);
}

bool TradeInfoWidget::detachedSaveFor(const QString &orderCode) const
{
    for (const QPointer<TRBasicWidget> &page : m_detached) {
        if (page && page->isSaveInFlight() && page->orderCode() == orderCode)
            return true;
    }
    return false;
}

// Looks at the pages in the members only: a detached page that still waits leaves the button free
// for the order shown now.
void TradeInfoWidget::showSaveBusy()
{
    if (!m_saveBtn)
        return;
    bool busy = false;
    for (TRBasicWidget *page : pages())
        busy = busy || (page && page->isSaveInFlight());
    m_saveBtn->setEnabled(!busy);
    m_saveBtn->setText(busy ? QStringLiteral("保存中…") : m_saveText);
}

// QTabWidget::clear() does not delete the pages, so they are deleted here unless a save is
// unanswered. The signal is disconnected first, since the tab changes caused by clear() would
// overwrite m_tabIndex; switchCmWidgetpage connects it again.
void TradeInfoWidget::removeAllTabWidget()
{
    disconnect(m_tabWidget, &QTabWidget::currentChanged, this, &TradeInfoWidget::onTabWidgetChaged);
    m_tabWidget->clear();
    for (TRBasicWidget *page : pages()) {
        if (!page)
            continue;
        if (page->isSaveInFlight())
            detachPage(page);
        else
            delete page;
    }
    // The pointers of detached pages turn null once those pages are deleted; such entries are
    // dropped here.
    m_detached.removeAll(nullptr);
    m_basicPage = nullptr;
    m_receivePage = nullptr;
    m_deliveryPage = nullptr;
    m_logisticsPage = nullptr;
}

// Call it while the page's member still points to the page: the tab number that keys the draft is
// looked up in pages() and would be -1 afterwards.
void TradeInfoWidget::detachPage(TRBasicWidget *page)
{
    // Its save went out: the page waits hidden for the answer, which it still reports,
    // and then goes; it reloads nothing over the order shown by then.
    const int tab = pages().indexOf(page);
    // Cuts the connections made in createModuleWidget; otherwise a reload asked for by this page
    // would still reach the pane.
    disconnect(page, nullptr, this, nullptr);
    page->hide();
    page->setDetached(true);
    m_detached.append(page);
    connect(page, &TRBasicWidget::saveInFlightChanged, this, [this, page, tab](bool inFlight) {
        if (inFlight)
            return;
        // What the save did not take is kept for the order, until it is shown again.
        const QJsonObject draft = page->draft();
        if (draft.isEmpty()) {
            // The [] may just have created an empty entry for the order, so an entry without
            // drafts is removed again.
            m_drafts[page->orderCode()].remove(tab);
            if (m_drafts.value(page->orderCode()).isEmpty())
                m_drafts.remove(page->orderCode());
        } else {
            m_drafts[page->orderCode()].insert(tab, draft);
        }
        // The page is still emitting the signal handled here, so it is deleted from the event loop
        // and not at once.
        page->deleteLater();
        // Say order A is left for B while its save waits, then opened again: this page holds back
        // A's load. When the answer comes, the draft is stored first, then A loads and its new
        // page picks the draft up.
        if (m_loadWaiting && !saveInFlight()) {
            m_loadWaiting = false;
            queryMessageInfoData();
        }
    });
}

void TradeInfoWidget::detachSavesOfOrdersLeft()
{
    // The pages stay until the next order's detail arrives, which may never come: a save still
    // waiting for an order left goes on for that order from now on.
    bool detached = false;
    // The four members have different pointer types, hence auto; the reference lets the lambda
    // clear the member itself, after detachPage has used it.
    const auto detachLeft = [this, &detached](auto *&page) {
        if (!page || !page->isSaveInFlight() || page->orderCode() == m_orderCode)
            return;
        detachPage(page);
        page = nullptr;
        detached = true;
    };
    detachLeft(m_basicPage);
    detachLeft(m_receivePage);
    detachLeft(m_deliveryPage);
    detachLeft(m_logisticsPage);
    // The order shown has no save waiting.
    if (detached)
        showSaveBusy();
}

// Puts the status panels (true) or the pages (false) into the tabs. The signal is off meanwhile,
// so removing and adding tabs neither changes m_tabIndex nor fills a page; whoever shows an
// order's pages calls setupPage for the current one. A null page gets no tab and would shift the
// tabs after it, so the pages are created before a call with false.
void TradeInfoWidget::switchCmWidgetpage(bool status)
{
    m_statusMode = status;
    disconnect(m_tabWidget, &QTabWidget::currentChanged, this, &TradeInfoWidget::onTabWidgetChaged);
    while (m_tabWidget->count() > 0)
        m_tabWidget->removeTab(0);
    const QList<TRBasicWidget *> shown = pages();
    for (int i = 0; i < tabTitles().size(); ++i) {
        QWidget *widget = status ? static_cast<QWidget *>(m_statusPanels.at(i)) : shown.at(i);
        if (widget)
            m_tabWidget->addTab(widget, tabTitles().at(i));
    }
    m_tabWidget->setCurrentIndex(m_tabIndex);
    connect(m_tabWidget, &QTabWidget::currentChanged, this, &TradeInfoWidget::onTabWidgetChaged);
    updateSaveBtn();
}

void TradeInfoWidget::updateSaveBtn()
{
    // Nothing to save under a status panel or the logistics traces.
    if (!m_saveBtn)
        return;
    const TRBasicWidget *page = currentPage();
    m_saveBtn->setVisible(!m_statusMode && page && page != m_logisticsPage && page->canSave());
}

// The panels share one status, so the pane says the same under whichever tab is chosen. The pages
// are out of the tabs from here until switchCmWidgetpage(false).
void TradeInfoWidget::setMsgLoadStatus(eLoadStatus status)
{
    for (MsgCenterLoadStatus *panel : qAsConst(m_statusPanels)) {
        switch (status) {
        case eLoading:
            panel->setLoadingStatus();
            break;
        case eLoadFailed:
            panel->setLoadFailedStatus();
            break;
        case eNoData:
            panel->setNoDataStatus(QStringLiteral("暂无数据"));
            break;
        }
    }
    switchCmWidgetpage(true);
}

// Changes no index: it stops the status panels after the pages have taken their place in the tabs.
void TradeInfoWidget::setDataPageIndex()
{
    for (MsgCenterLoadStatus *panel : qAsConst(m_statusPanels))
        panel->setLoadStatusStop();
}

TRBasicWidget *TradeInfoWidget::currentPage() const
{
    return qobject_cast<TRBasicWidget *>(m_tabWidget->currentWidget());
}

// Returns true without asking when the status panels are up or the page has nothing unsent. A Yes
// changes nothing by itself: the edits go when the caller restores or replaces the page.
bool TradeInfoWidget::confirmDropEdits()
{
    TRBasicWidget *page = currentPage();
    if (m_statusMode || !page || !page->hasUnsentEdits())
        return true;
    Question::Box box(Question::YesDoes::Discards);
    box.objectName = QStringLiteral("tradeInfoUnsavedPrompt");
    box.text = QStringLiteral("%1内容已修改，是否取消保存？")
                   .arg(m_tabWidget->tabText(m_tabWidget->currentIndex()));
    return Question::ask(box) == Question::Answer::Yes;
}

void TradeInfoWidget::onProductCodeTriggered(QString cmcode)
{
    if (cmcode.isEmpty())
        return;
    // Choosing the order already held starts no load; the manager's current object is only stored
    // once more.
    if (cmcode == m_orderCode) {
        qDebug() << "same code";
        TradeManagerInfoConnect *holder = TradeManagerInfoConnect::getInstance();
        holder->saveCurObj(holder->getCurObj());
        return;
    }
    // The pane can be deleted while the question waits for its answer, so self is checked before a
    // member is touched.
    QPointer<TradeInfoWidget> self(this);
    const bool go = confirmDropEdits();
    if (!self || !go)
        return;
    // Done for the first order opened. The flag falls before the signals go out, so a slot that
    // leads back here does not repeat them.
    if (m_firstOrder) {
        m_firstOrder = false;
        emit m_tabWidget->getRestoreBtn()->clicked(false);
        emit signalScrolltoItem();
    }
    // Set before the load, because queryMessageInfoData compares the pages' codes with it to find
    // the saves of the order left.
    m_orderCode = cmcode;
    queryMessageInfoData();
}

void TradeInfoWidget::showListOrder(const QString &cmcode)
{
    if (!cmcode.isEmpty()) {
        onProductCodeTriggered(cmcode);
        return;
    }
    if (m_orderCode.isEmpty())
        return;
    QPointer<TradeInfoWidget> self(this);
    const bool go = confirmDropEdits();
    if (!self || !go)
        return;
    // Cleared before detachSavesOfOrdersLeft below: only when the code differs from the page's own
    // does a page with an unanswered save count as one of an order left.
    m_orderCode.clear();
    m_order = QJsonObject();
    // Whatever is still on its way for the order shown is not shown any more.
    ++m_load;
    m_loadWaiting = false;
    setMsgLoadStatus(eNoData);
    detachSavesOfOrdersLeft();
    TradeManagerInfoConnect::getInstance()->saveCurObj(QJsonObject());
}

// The tab can be chosen while the order still loads: under the status panels onTabWidgetChaged
// just remembers index 2, and the delivery page is shown and filled when the answer comes. The tab
// also changes when the merchant kept the edits and the order stayed.
void TradeInfoWidget::onDelivery(QString cmcode)
{
    QPointer<TradeInfoWidget> self(this);
    onRestoreBtnClicked();
    onProductCodeTriggered(cmcode);
    if (self)
        m_tabWidget->setCurrentIndex(2);
}

void TradeInfoWidget::queryMessageInfoData()
{
    // Cleared meanwhile (a page's reload after its save): nothing to load.
    if (m_orderCode.isEmpty())
        return;
    // The status panels go up first: that takes the pages out of the tabs, so a page detached next
    // is no longer in one.
    setMsgLoadStatus(eLoading);
    detachSavesOfOrdersLeft();
    // Answers of the loads before this one, order or logistics, reach nobody.
    const int load = ++m_load;
    // A load replaces the pages: one whose save is unanswered would lose its answer, and a new
    // page could send a second save of the same kind. The load waits for the answer.
    if (saveInFlight()) {
        m_loadWaiting = true;
        return;
    }
    // The pane shows that it loads until the request itself ends, by answer, failure or the
    // request layer's time limit.
    TransactioApi::getInstance()->call(order_action,
                                       {{QStringLiteral("orderCode"), m_orderCode}},
                                       this,
                                       [this, load](int error, const QJsonObject &reply) {
                                           // With loads 4 and 5 under way m_load is 5, so the
                                           // answer to 4 is dropped even if it comes last.
                                           if (load == m_load)
                                               onOrderAnswer(error, reply);
                                       });
}

void TradeInfoWidget::onOrderAnswer(int error, const QJsonObject &reply)
{
    if (error != 0) {
        showLoadFailed();
        return;
    }
    // An answer that is not the order asked for has the wrong shape: a failure like an error.
    const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
    if (OrderJson::text(result, QStringLiteral("orderCode")) != m_orderCode) {
        showLoadFailed();
        return;
    }
    qDebug().noquote() << "TradeInfoWidget: order loaded";
    const int load = m_load;
    // The traces are asked for apart from the order: if this request fails, the order stays on
    // show. The load number is the same, so a newer load drops these too.
    TransactioApi::getInstance()->call(logistic_info,
                                       {{QStringLiteral("orderCode"), m_orderCode}},
                                       this,
                                       [this, load](int logisticsError, const QJsonObject &traces) {
                                           if (load == m_load && logisticsError == 0)
                                               acceptLogistics(traces);
                                       });
    // The order and the package lists are set before the new pages are made, because setupPage
    // fills a page from m_order and the lists are handed out by the getters.
    m_order = result;
    DeliveryRecords::parseOrder(m_order, m_undelivered, m_packages);
    removeAllTabWidget();
    createModuleWidget();
    showSaveBusy();
    switchCmWidgetpage(false);
    if (!m_statusMode) {
        // The switch above reports no tab change, so the current page is filled here; the others
        // are filled by onTabWidgetChaged when they are chosen.
        if (TRBasicWidget *page = currentPage())
            setupPage(page);
    }
    setDataPageIndex();
}

void TradeInfoWidget::acceptLogistics(const QJsonObject &reply)
{
    m_logistics = DeliveryRecords::parseLogistics(reply);
    // The logistics page may have been filled before the traces came.
    if (m_logisticsPage)
        m_logisticsPage->updateTradeDynaticItem();
}

// The order code is kept, so a refresh asks for the same order again.
void TradeInfoWidget::showLoadFailed()
{
    setMsgLoadStatus(eLoadFailed);
    TradeManagerInfoConnect::getInstance()->saveCurObj(QJsonObject());
}

// Under the status panels the index is only remembered: choosing tab 3 while the order loads makes
// the logistics page the one filled when the answer comes.
void TradeInfoWidget::onTabWidgetChaged(int index)
{
    m_tabIndex = index;
    updateSaveBtn();
    if (m_statusMode)
        return;
    if (auto *page = qobject_cast<TRBasicWidget *>(m_tabWidget->widget(index)))
        setupPage(page);
}

// Runs each time a tab is chosen, so setupUI is also called on a page already built. Whether it
// was built is read before that call: a draft is applied only after the first build, and take()
// removes it, so coming back to the tab does not lay it over newer edits.
void TradeInfoWidget::setupPage(TRBasicWidget *page)
{
    const bool fresh = !page->isBuilt();
    page->setupUI(m_order);
    // What the page holds is known once it is built.
    updateSaveBtn();
    const int tab = pages().indexOf(page);
    if (!fresh || tab < 0 || !m_drafts.contains(m_orderCode))
        return;
    QMap<int, QJsonObject> &drafts = m_drafts[m_orderCode];
    const QJsonObject draft = drafts.take(tab);
    if (drafts.isEmpty())
        m_drafts.remove(m_orderCode);
    if (draft.isEmpty())
        return;
    // The page holds it now, unsaved, and asks before it is dropped.
    page->applyDraft(draft);
}

// Returning true swallows the press, so the tab stays when the merchant keeps the edits. Dropped
// edits are restored before the press goes on, and the page is guarded because it can be replaced
// while the question is open. Tab changes made by setCurrentIndex do not pass here.
bool TradeInfoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tabWidget->tabBar() && event->type() == QEvent::MouseButtonPress) {
        TRBasicWidget *page = currentPage();
        if (!m_statusMode && page && page->hasUnsentEdits()) {
            QPointer<TRBasicWidget> guard(page);
            QPointer<TradeInfoWidget> self(this);
            const bool drop = confirmDropEdits();
            if (!self)
                return true;
            if (!drop)
                return true;
            if (guard)
                guard->restoreData();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TradeInfoWidget::onLinkClicked(const QString &link)
{
    Q_UNUSED(link)
    queryMessageInfoData();
}

// Also runs when a page emits signalRefreshCurPage, so such a reload is reported as a click as
// well.
void TradeInfoWidget::onRefreashBtnClicked()
{
    queryMessageInfoData();
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("JYSYNDD"),
                                                        QStringLiteral("DDXQ"),
                                                        QStringLiteral("JY02040005"),
                                                        QStringLiteral("交易-三个月内订单"),
                                                        QJsonObject());
}

void TradeInfoWidget::onSaveBtnClicked()
{
    if (TRBasicWidget *page = currentPage())
        page->saveModifyData();
}

// Under the status panels the page has no tab, indexOf gives -1 and nothing changes.
void TradeInfoWidget::onSetDeliverInfomationPage()
{
    const int index = m_tabWidget->indexOf(m_deliveryPage);
    if (index >= 0 && index != m_tabIndex)
        m_tabWidget->setCurrentIndex(index);
}

// The button's text at this moment becomes the idle label that showSaveBusy puts back after a
// save, so the button should come with that text set.
void TradeInfoWidget::setSaveBtn(QPushButton *btn)
{
    m_saveBtn = btn;
    if (btn) {
        m_saveText = btn->text();
        connect(btn, &QPushButton::clicked, this, &TradeInfoWidget::onSaveBtnClicked);
    }
    updateSaveBtn();
}

// The sizes take effect only when the pane's direct parent is a QSplitter. The bar shown or hidden
// is the parent widget of the save button.
void TradeInfoWidget::setSplitterSizes(int first, int second, bool barVisible)
{
    if (auto *splitter = qobject_cast<QSplitter *>(parentWidget()))
        splitter->setSizes({first, second});
    if (m_saveBtn && m_saveBtn->parentWidget())
        m_saveBtn->parentWidget()->setVisible(barVisible);
}

// The large numbers here and in the two slots below are weights rather than real lengths, which
// the splitter fits to its own size. Twice 6666666 gives equal halves as far as minimum sizes
// allow, and 0 hides the first widget where the splitter lets it collapse.
void TradeInfoWidget::onMinBtnClicked()
{
    auto *splitter = qobject_cast<QSplitter *>(parentWidget());
    setSplitterSizes(9999999, (splitter ? splitter->handleWidth() : 0) + 43, false);
}

void TradeInfoWidget::onMaxBtnClicked()
{
    setSplitterSizes(0, 9999999, true);
}

void TradeInfoWidget::onRestoreBtnClicked()
{
    setSplitterSizes(6666666, 6666666, true);
}

// Emits the button's own signal instead of calling the slot, so whatever is connected to the
// button reacts as to a press.
void TradeInfoWidget::trigMinBtnClicked()
{
    emit m_tabWidget->getminBtn()->clicked(false);
}

void TradeInfoWidget::trigRestoreBtnClicked()
{
    emit m_tabWidget->getRestoreBtn()->clicked(false);
}

// An express number without traces, which includes traces that have not arrived yet, is logged and
// gives a default LogisticInfo_t, so callers must cope with an empty result.
LogisticInfo_t TradeInfoWidget::getLogisticInfoData(const QString &expressNo) const
{
    if (m_logistics.contains(expressNo))
        return m_logistics.value(expressNo);
    qWarning().noquote() << "TradeInfoWidget::getLogisticInfoData noMatch expressNo"
                         << "---expressNo = " + expressNo;
    return LogisticInfo_t();
}

QString TradeInfoWidget::getDeliverySendTypeName(const QString &code) const
{
    const QString name = DeliveryRecords::sendTypeName(code);
    if (name.isEmpty())
        qWarning().noquote() << "TradeInfoWidget::getDeliverySendTypeName NoMatch Type = " + code;
    return name;
}

// A QWidget subclass does not paint its style sheet background and border by itself; drawing
// PE_Widget with an option taken from this widget does that.
void TradeInfoWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
