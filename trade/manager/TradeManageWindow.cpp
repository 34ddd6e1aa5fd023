/*
 * Builds the trade page in one constructor: category tree at the left, function bar on top, order
 * list above the order detail in a splitter, save bar below. The tree, the bar and the list do not
 * know each other; wireBar and the constructor join them with signals and with two callbacks that
 * the bar can call. The detail pane comes from hooks held in one static object, which the
 * constructor reads, so they have to be installed before the window is built. Once everything is
 * wired, openingDecision starts either a full download or a batch query, and the detail is
 * minimised.
 */
#include "TradeManageWindow.h"

#include "BusinessManagerTableView.h"
#include "BusinessManagerWidget.h"
#include "TradeManagerFunctionWidget.h"
#include "TradeManagerLeftSet.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/ControlManagerClass.h"
#include "c_TradeManagerFunctionWidget.h"
#include "trade/kit/TradeListResources.h"
#include "trade/data/TradeMergeRules.h"
#include "services/WindowManager.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/TransactionAcess.h"
#include "trade/kit/MergeSetWindow.h"
#include "trade/manager/LpTradeManagerTableview.h"
#include "widgets/controls/CSplitter.h"
#include "widgets/controls/QClickLabel.h"
#include "widgets/controls/TopMarginWidget.h"
#include "widgets/dialogs/CommonTipsWindow.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Used both to register the window and to remove it again, so the two calls cannot drift apart.
const char kWindowName[] = "TradeMangeWindowMain";
// %1 takes the picture's file name: spliter-minus.png while the left column is shown,
// spliter-plus.png while it is folded away.
const char kHandle[] = "background-image:url(:/Resource/CommodityManagerWindow/%1);"
                       "background-position:center;background-repeat:no-repeat;";
const int kHandleWidth = 6;
// The detail keeps its title row when minimised.
const int kDetailMinimum = kHandleWidth + 43;

// A template because the signals and slots are named through Bar itself: either bar class works as
// long as it has queryCondition, resetQueryCondition, onOrderStatusSelect and
// setBusinessManagerWidget. The callbacks capture list and tree as plain pointers, so the bar must
// not call them once either has been deleted.
template<typename Bar>
void wireBar(Bar *bar, TradeManagerLeftSet *tree, BusinessManagerWidget *list)
{
    QObject::connect(bar, &Bar::queryCondition, list, &BusinessManagerWidget::onqueryCondition);
    QObject::connect(
        bar, &Bar::resetQueryCondition, list, &BusinessManagerWidget::onresetQueryCondition);
    QObject::connect(tree, &TradeManagerLeftSet::orderStatusSelect, bar, &Bar::onOrderStatusSelect);
    TradeOrderListAccess access;
    // The list has to fill the three references first, because the count below depends on the all
    // and condition it leaves behind.
    access.getCheckedItems
        = [list, tree](bool &all, QStringList &codes, tranQueryCondition &condition) {
              list->getCheckedItems(all, codes, condition);
              // Select-all stands for the whole list: the tree has counted it already, and the
              // dialog that reads it need not count it again.
              condition.listCount = all ? tree->listCount(condition) : -1;
          };
    // Tries the regular table first and the LP table second. With neither present the column
    // choice is dropped without effect.
    access.hideSelectColumn = [list](const QList<int> &hidden) {
        if (BusinessManagerTableView *table = list->regularTable()) {
            table->hideSelectColumn(hidden);
            return;
        }
        if (LpTradeManagerTableview *table = list->lpTable())
            table->hideSelectColumn(hidden);
    };
    bar->setBusinessManagerWidget(access);
}

// One set of hooks for the whole program, created empty on first use. Each hook is tested before
// it is called, so an empty one falls back to the plain behaviour.
TradeManageWindow::DetailPaneHooks &detailPaneHooks()
{
    static TradeManageWindow::DetailPaneHooks hooks;
    return hooks;
}
} // namespace

// Replaces all three hooks together; one left empty in the argument is cleared, not kept. A window
// that already exists keeps the pane it was built with, since create and setSaveButton run during
// construction.
void TradeManageWindow::setDetailPaneHooks(DetailPaneHooks hooks)
{
    detailPaneHooks() = std::move(hooks);
}

TradeManageWindow::TradeManageWindow(QWidget *parent)
    : QWidget(parent)
{
    TradeListResources::ensureLoaded();
    setObjectName(QStringLiteral("TradeManagerWindow"));
    setWindowTitle(QStringLiteral("TradeManagerWindow"));
    resize(849, 598);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setObjectName(QStringLiteral("verticalLayout"));
    pageLayout->setSpacing(10);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 15, 15);
    pageLayout->addLayout(row);
    m_leftColumn = new QHBoxLayout;
    m_leftColumn->setObjectName(QStringLiteral("horizontalLayout"));
    m_leftColumn->setSpacing(0);
    {
        // Only the left margin is changed, to 15; the other three keep the values the layout
        // already has.
        const QMargins margins = m_leftColumn->contentsMargins();
        m_leftColumn->setContentsMargins(15, margins.top(), margins.right(), margins.bottom());
    }
    row->addLayout(m_leftColumn);
    m_leftWidget = new QWidget(this);
    m_leftWidget->setObjectName(QStringLiteral("leftWidget"));
    m_leftWidget->setFixedWidth(220);
    m_leftWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto *leftLayout = new QVBoxLayout(m_leftWidget);
    leftLayout->setObjectName(QStringLiteral("leftLayout"));
    leftLayout->setSpacing(0);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_spliterLabel = new QClickLabel(this);
    m_spliterLabel->setObjectName(QStringLiteral("spliterLabel"));
    m_spliterLabel->setFixedWidth(10);
    m_spliterLabel->setCursor(Qt::PointingHandCursor);
    m_leftColumn->addWidget(m_leftWidget);
    m_leftColumn->addWidget(m_spliterLabel);
    auto *right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("verticalLayout_2"));
    right->setSpacing(0);
    {
        const QMargins margins = right->contentsMargins();
        right->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
    }
    row->addLayout(right);
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("topwidget"));
    top->setFixedHeight(46);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setObjectName(QStringLiteral("topLayout"));
    topLayout->setSpacing(0);
    topLayout->setContentsMargins(0, 0, 0, 0);
    right->addWidget(top);
    auto *stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("stackwidget"));
    right->addWidget(stack);
    auto *info = new TopMarginWidget(stack);
    info->setObjectName(QStringLiteral("infowidget"));
    stack->addWidget(info);
    m_spliterLayout = new QVBoxLayout(info);
    m_spliterLayout->setObjectName(QStringLiteral("spliterLayout"));
    m_spliterLayout->setSpacing(0);
    m_spliterLayout->setContentsMargins(0, 5, 0, 0);
    CommonMethod::getInstance()->loadStyleSheet(this, QStringLiteral("CommodityManagerWindow"));

    WindowManager::getInstance()->addWindowName(QLatin1String(kWindowName), this);
    m_spliterLabel->setStyleSheet(
        QString::fromLatin1(kHandle).arg(QLatin1String("spliter-minus.png")));
    connect(m_spliterLabel, &QClickLabel::clicked, this, &TradeManageWindow::onSpliterLabelClicked);
    m_splitter = new CSplitter(Qt::Vertical, info);
    // Neither the list nor the detail can be dragged down to nothing, so their minimum heights
    // hold.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setObjectName(QStringLiteral("CManagerWindowSplitterV"));
    m_splitter->setHandleWidth(kHandleWidth);
    stack->setCurrentIndex(0);
    m_leftSet = new TradeManagerLeftSet(this);
    // The supplier type is read once, here. A later change of user info does not swap the bar of a
    // window that is already built.
    const bool lp = CommonData::getInstance()->getUserInfo().supplierType == QLatin1String("LP");
    if (lp)
        m_functionBar = new TradeManagerFunctionWidget(this);
    else
        m_functionBar = new c_TradeManagerFunctionWidget(this);
    // The list goes into the splitter before the detail. That order puts it on top and makes it
    // the first entry in the sizes that minimiseDetail sets.
    m_list = new BusinessManagerWidget(m_splitter);
    m_list->setMinimumHeight(1);
    m_list->setMinimumWidth(400);
    m_splitter->addWidget(m_list);
    m_detail = createDetailPane();
    // Remembered while the column is unfolded, with its left margin of 15, so that
    // onSpliterLabelClicked can restore exactly this state.
    m_leftMargins = m_leftColumn->contentsMargins();
    // The splitter is added before the save bar because the layout stacks from top to bottom;
    // swapped, the bar would sit above the list.
    m_spliterLayout->addWidget(m_splitter);
    addBottomWidget(m_detail);
    leftLayout->addWidget(m_leftSet);
    topLayout->addWidget(m_functionBar);

    connect(m_leftSet,
            &TradeManagerLeftSet::updateCheckedOrder,
            m_list,
            &BusinessManagerWidget::onUpdateCheckedOrder);
    // The cast tells which bar was built above. The static_cast in the other branch relies on
    // there being just these two choices, so a third kind of bar needs its own branch.
    if (auto *bar = qobject_cast<TradeManagerFunctionWidget *>(m_functionBar)) {
        wireBar(bar, m_leftSet, m_list);
        // The bar's merge button asks WindowManager for the merge window, and this supplies the
        // function that opens it. It is registered just for the bar that has that button wired.
        WindowManager::getInstance()->setTradeMergeOrderOpener(&MergeSetWindow::openWindow);
        connect(bar,
                &TradeManagerFunctionWidget::closeCombineOrderTips,
                m_list,
                &BusinessManagerWidget::oncloseCombineOrderTips);
    } else {
        wireBar(static_cast<c_TradeManagerFunctionWidget *>(m_functionBar), m_leftSet, m_list);
    }
    // Connected after wireBar, so on a status change the bar has already adjusted its buttons when
    // the list reacts: directly connected slots run in the order they were connected.
    connect(m_leftSet,
            &TradeManagerLeftSet::orderStatusSelect,
            m_list,
            &BusinessManagerWidget::onOrderStatusSelect);

    // Comes after all the wiring, so that whatever the download or the query sets off finds the
    // tree, bar and list connected.
    openingDecision();
    // Needs m_detail and m_bottom, so createDetailPane and addBottomWidget must have run before
    // it.
    minimiseDetail();
    if (TradeMergeRules *query = TradeMergeRules::getInstance())
        query->queryMergeShipment();
}

// Takes the name out of WindowManager, which would otherwise keep an entry for a window that is
// gone. The child widgets are deleted afterwards by QWidget.
TradeManageWindow::~TradeManageWindow()
{
    WindowManager::getInstance()->deleteWindowName(QLatin1String(kWindowName));
}

QWidget *TradeManageWindow::createDetailPane()
{
    // The order detail of the order the merchant opens; it sizes itself in the splitter (the
    // first order restores it to half the height) and shows or hides the save bar.
    const DetailPaneHooks &hooks = detailPaneHooks();
    // The hook must return a real widget: the result is used at once, with no test for null.
    QWidget *pane = hooks.create ? hooks.create(m_splitter, m_list) : new QWidget(m_splitter);
    // 6 for the handle plus 43 for the title row, 49 in all. This is the height the pane falls
    // back to when minimised.
    pane->setMinimumHeight(kDetailMinimum);
    pane->setMinimumWidth(400);
    m_splitter->addWidget(pane);
    return pane;
}

// Reads the layout's parent widget and appends to that layout, so it has to be called after the
// splitter was added. The detail is passed on to the hook along with the save button, which is how
// the pane gets hold of a button that lives outside it.
void TradeManageWindow::addBottomWidget(QWidget *detail)
{
    auto *bar = new TopMarginWidget(m_spliterLayout->parentWidget());
    bar->setObjectName(QStringLiteral("tradeSaveBar"));
    bar->setTopShadowVisible(true);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bar->setFixedHeight(60);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 10, 0, 0);
    m_save = new QPushButton(QStringLiteral("保存"), bar);
    m_save->setObjectName(QStringLiteral("tradeSaveButton"));
    m_save->setFixedSize(90, 30);
    m_save->setStyleSheet(QStringLiteral(
        "QPushButton{background-color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0,stop: 0 #009AFF, "
        "stop: 1 #0066FF);font-size: 12px;color: #FFFFFF;border-radius:4px;}QPushButton::hover, "
        "QPushButton::pressed{background:#0066FF;}"
        // Greyed while a save waits, so that it does not look pressable.
        "QPushButton:disabled{background:#C4C9D2;}"));
    layout->addWidget(m_save);
    m_spliterLayout->addWidget(bar);
    m_bottom = bar;
    // Without this hook the button is shown but nothing here connects its click.
    if (detailPaneHooks().setSaveButton)
        detailPaneHooks().setSaveButton(detail, m_save);
}

void TradeManageWindow::minimiseDetail()
{
    // The hook takes over completely: the splitter sizes and the save bar are then left alone
    // here.
    if (detailPaneHooks().minimise) {
        detailPaneHooks().minimise(m_detail);
        return;
    }
    // QSplitter scales these numbers to the height it really has. Against 9999999, the 6 + 43 = 49
    // of the detail shrinks to almost nothing, so the pane's minimum height decides and the list
    // gets the rest.
    m_splitter->setSizes({9999999, m_splitter->handleWidth() + 43});
    m_bottom->hide();
}

// Chooses the full download when the store reports no orders, when the last run has no readable
// end time, or when that run is over seven days old; otherwise a batch query is enough.
void TradeManageWindow::openingDecision()
{
    QMap<QString, QString> info;
    TransactionAcess::getInstance()->queryOrderInfo(info);
    // Only the text "0" counts as empty. A missing entry gives an empty string, which is not "0",
    // so the age of the last download decides instead.
    bool full = info.value(QStringLiteral("ordersNum")) == QLatin1String("0");
    if (!full) {
        transStoreDbStr run;
        TransactionAcess::getInstance()->getDownloadInfo(run);
        const QDateTime end
            = QDateTime::fromString(run.endTime, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // An empty or malformed end time is invalid and counts as never finished. A run that ended
        // on Monday at 10:00 is good until the next Monday at 10:00; one second later the full
        // download is chosen.
        full = !end.isValid() || end.addDays(7) < QDateTime::currentDateTime();
    }
    if (full) {
        WindowManager::getInstance()->openTradeManagerFullDownloadWindow(this, true);
        // Leaves here so that the batch query is not started alongside the full download.
        return;
    }
    TransactioApi::getInstance()->queryInfo(batch_query, {});
}

void TradeManageWindow::visitReport()
{
    m_leftSet->visitReport();
}

// A QWidget subclass does not draw its style sheet background by itself; drawing PE_Widget makes
// the style do it.
void TradeManageWindow::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

// The 2 sent here is answered by the 0 in hideEvent, so the two calls belong together. Both run
// again each time the page is hidden and shown, not once per window.
void TradeManageWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ControlManagerClass::getInstance()->NotifyOfficialPluginType(2);
}

void TradeManageWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    ControlManagerClass::getInstance()->NotifyOfficialPluginType(0);
}

void TradeManageWindow::onSpliterLabelClicked()
{
    // isHidden looks at the column's own flag, not at whether it is on screen, so the fold state
    // is right even while the page itself is not shown.
    if (!m_leftWidget->isHidden()) {
        m_spliterLabel->setStyleSheet(
            QString::fromLatin1(kHandle).arg(QLatin1String("spliter-plus.png")));
        m_leftWidget->hide();
        // Works on a copy, so m_leftMargins keeps the unfolded values. Folding takes the left
        // margin from 15 to 5 and leaves the other sides as they are.
        QMargins margins = m_leftMargins;
        margins.setLeft(5);
        m_leftColumn->setContentsMargins(margins);
        return;
    }
    m_spliterLabel->setStyleSheet(
        QString::fromLatin1(kHandle).arg(QLatin1String("spliter-minus.png")));
    m_leftWidget->show();
    m_leftColumn->setContentsMargins(m_leftMargins);
}
