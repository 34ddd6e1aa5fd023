/*
 * Shows the order categories with their counts and starts the sync actions of the update button. A
 * category index from 0 to 8 ties the parts together: the filter table, the tree rows, the cached
 * counts and the remembered selection all go by it. A left press turns the index into a
 * three-entry filter and emits it. When a sync starts, the tree and button are disabled; when it
 * ends, the tree is rebuilt from the database and the selection put back. The update menu and busy
 * bubble are top-level popups, steered by an event filter on the button.
 */
#include "TradeManagerLeftSet.h"

#include "TradeAutoSetWindow.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/Url.h"
#include "services/WindowManager.h"
#include "telemetry/BurPointDataManager.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/TransactionAcess.h"
#include "trade/kit/TradeListResources.h"
#include "widgets/PopupCloser.h"
#include "widgets/QCusToolTip.h"
#include "widgets/controls/CommodityManagerMenu.h"
#include "widgets/controls/QueryLabelTip.h"
#include "widgets/dialogs/CommonTipsWindow.h"
#include "widgets/tables/TreewidgetStyledItemDelegate.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <climits>

namespace {
// One row per category. The first three fields make up the filter in the order categoryList()
// returns them, an empty one setting no limit, and a status may join several codes with commas, as
// "10,21" does. The last field is the element id sent with the click report.
struct Category
{
    const char *status;
    const char *refund;
    const char *message;
    const char *element;
};
// By current-category index: the seven top-level nodes, then the two children of "待发货".
const Category kCategories[] = {
    {"", "", "", "JY01010002"},
    {"5", "", "", "JY01010003"},
    {"10,21", "", "", "JY01010004"},
    {"20", "", "", "JY01010007"},
    {"", "1", "", "JY01010008"},
    {"30", "", "", "JY01010009"},
    {"0,40", "", "", "JY01010010"},
    {"10,21", "", "0", "JY01010005"},
    {"10,21", "", "1", "JY01010006"},
};
// Taken from the table, so the range check and the size of m_listCounts follow a new row. The
// split between rows 0 to 6 and children from 7 on is written out as numbers in
// setTreeWidgetContent(), selectCurrent() and the press handler, and has to be changed there by
// hand.
const int kCategoryCount = int(sizeof(kCategories) / sizeof(kCategories[0]));
const char kTips[] = "若子账号看不到交易批量管理插件，请确认主账号是否授权";
const char kNoOrders[] = "本地暂无订单记录，请先下载全量订单";

// The texts are decoded as UTF-8 because titles hold Chinese characters. With no reporting
// instance the click is dropped silently, so callers need no check of their own.
void report(const char *page, const char *module, const char *element, const char *title)
{
    if (BurPointDataManager *data = BurPointDataManager::getInstance())
        data->clickReportData(QString::fromUtf8(page),
                              QString::fromUtf8(module),
                              QString::fromUtf8(element),
                              QString::fromUtf8(title),
                              QJsonObject());
}

void reportSync(const char *element)
{
    report("JYSYNDD", "CZGN", element, "交易-三个月内订单");
}

bool isLp()
{
    return CommonData::getInstance()->getUserInfo().supplierType == QLatin1String("LP");
}

// A status missing from the map, a list too short for the index and a text that is no number all
// end as 0, so the sums built on this need no special cases.
int first(const QMap<QString, QStringList> &counts, const char *key, int at = 0)
{
    return counts.value(QLatin1String(key)).value(at).toInt();
}
} // namespace

// An index out of range gives three empty strings, the same as category 0, so a receiver can read
// entries 0 to 2 without checking the length. For example, 8 gives "10,21", "" and "1".
QStringList TradeManagerLeftSet::categoryList(int category)
{
    if (category < 0 || category >= kCategoryCount)
        return {QString(), QString(), QString()};
    const Category &c = kCategories[category];
    return {QLatin1String(c.status), QLatin1String(c.refund), QLatin1String(c.message)};
}

TradeManagerLeftSet::TradeManagerLeftSet(QWidget *parent)
    : QWidget(parent)
{
    // Comes before the first use of the ":/Resource" paths in the style sheet, the extra QSS file
    // and the tip icon.
    TradeListResources::ensureLoaded();
    setObjectName(QStringLiteral("TradeManagerLeftSet"));
    setWindowTitle(QStringLiteral("Form"));
    resize(220, 759);
    setFixedWidth(220);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 15);
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget_top"));
    top->setFixedHeight(46);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setObjectName(QStringLiteral("horizontalLayout"));
    topLayout->setSpacing(0);
    topLayout->setContentsMargins(20, 0, 10, 0);
    auto *title = new QPushButton(QStringLiteral("订单管理"), top);
    title->setObjectName(QStringLiteral("btn_order"));
    title->setFixedWidth(56);
    m_tips = new QueryLabelTip(top);
    m_tips->setObjectName(QStringLiteral("widget_tips"));
    m_tips->setFixedSize(16, 16);
    m_update = new QPushButton(QStringLiteral("更新订单"), top);
    m_update->setObjectName(QStringLiteral("btn_update"));
    m_update->setFixedWidth(65);
    topLayout->addWidget(title);
    topLayout->addWidget(m_tips);
    topLayout->addStretch();
    topLayout->addWidget(m_update);
    layout->addWidget(top);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("treeWidget"));
    layout->addWidget(m_tree);
    m_oldOrder = new QPushButton(QStringLiteral("三个月前的订单"), this);
    m_oldOrder->setObjectName(QStringLiteral("btn_oldOrder"));
    layout->addWidget(m_oldOrder);
    m_template = new QPushButton(QStringLiteral("模板管理"), this);
    m_template->setObjectName(QStringLiteral("btn_template"));
    m_template->setFixedSize(205, 32);
    layout->addWidget(m_template, 0, Qt::AlignHCenter);
    // Binds on_btn_oldOrder_clicked() and on_btn_template_clicked() by object name. It has to run
    // after both buttons are children of this widget and carry their names; renaming a button or
    // its slot breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);

    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the white rounded panel would be missing.
    setAttribute(Qt::WA_StyledBackground);
    m_current = 2;
    setUi();
    connect(TransactioApi::getInstance(),
            &TransactioApi::dataFinished,
            this,
            &TradeManagerLeftSet::onDataFinished);
    // Needs the rows that setUi() has just built. It only marks category 2 in the tree and emits
    // no orderStatusSelect, so the first list has to be asked for elsewhere.
    selectCurrent();
    // The view does not take ownership of a delegate, so the tree is given as its parent as well.
    m_tree->setItemDelegateForColumn(0, new TreewidgetStyledItemDelegate(m_tree));
    m_tree->setIndentation(12);
    visitReport();
}

// Both popups were created without a parent, so Qt would not delete them along with this widget.
TradeManagerLeftSet::~TradeManagerLeftSet()
{
    delete m_updateMenu;
    delete m_busyBubble;
}

// Called once from the constructor, after the child widgets exist. The names and child labels are
// kept as members because each finished sync rebuilds the tree from them.
void TradeManagerLeftSet::setUi()
{
    m_tree->setColumnCount(1);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->header()->hide();
    m_names = QStringList {QStringLiteral("所有下载订单"),
                           QStringLiteral("未付款"),
                           QStringLiteral("待发货"),
                           QStringLiteral("已发货"),
                           QStringLiteral("退款中"),
                           QStringLiteral("成功的订单"),
                           QStringLiteral("关闭的订单")};
    m_children = QStringList {QStringLiteral("无留言/备注"), QStringLiteral("有留言/备注")};
    setTreeWidgetContent(m_tree, m_names, m_children);

    m_updateMenu = new CommodityManagerMenu;
    m_updateMenu->setObjectName(QStringLiteral("tradeUpdateMenu"));
    m_updateMenu->setNormal();
    QAction *update = m_updateMenu->addAction(QStringLiteral("更新订单"));
    QAction *checked = m_updateMenu->addAction(QStringLiteral("更新勾选订单"));
    QAction *download = m_updateMenu->addAction(QStringLiteral("下载全量订单"));
    m_updateMenu->addSeparator();
    QAction *autoSet = m_updateMenu->addAction(QStringLiteral("自动更新设置"));
    connect(update, &QAction::triggered, this, &TradeManagerLeftSet::onUpdateAction);
    connect(checked, &QAction::triggered, this, &TradeManagerLeftSet::onUpdateCheckedAction);
    connect(download, &QAction::triggered, this, &TradeManagerLeftSet::onDownloaAction);
    connect(autoSet, &QAction::triggered, this, &TradeManagerLeftSet::onAutoUpdateSetAction);
    connect(m_updateMenu,
            &CommodityManagerMenu::moveOut,
            this,
            &TradeManagerLeftSet::onUpdateMenuMoveOut);
    // Choosing any entry closes the menu the same way as moving out of it, so the arrow on the
    // button is turned back too.
    connect(m_updateMenu, &QMenu::triggered, this, &TradeManagerLeftSet::onUpdateMenuMoveOut);
    m_busyBubble = new CommodityManagerMenu;
    m_busyBubble->setObjectName(QStringLiteral("tradeUpdatingBubble"));
    m_busyBubble->setFixedWidth(130);
    m_busyBubble->setDownArrow(true);
    m_busyBubble->addAction(QStringLiteral("正在更新订单"));
    connect(m_busyBubble,
            &CommodityManagerMenu::moveOut,
            this,
            &TradeManagerLeftSet::onDisabledMenuMoveOut);
    // The closer gets the button as well as the popup it watches; its close request takes the same
    // path as moving out.
    auto *menuCloser = new PopupCloser(m_updateMenu, {m_update});
    connect(
        menuCloser, &PopupCloser::closeRequested, this, &TradeManagerLeftSet::onUpdateMenuMoveOut);
    auto *bubbleCloser = new PopupCloser(m_busyBubble, {m_update});
    connect(bubbleCloser, &PopupCloser::closeRequested, m_busyBubble, &QWidget::hide);

    QString style = QStringLiteral(
        "QWidget#TradeManagerLeftSet{background:#FFFFFF;border-radius:4px;}"
        "QWidget#widget_top{background:#F8F8F8;border-top-left-radius:4px;"
        "border-top-right-radius:4px;}"
        "QPushButton#btn_order{border:none;background:transparent;font-weight:bold;font-size:12px;"
        "color:#333333;}"
        "QPushButton#btn_update{border:none;background:transparent;font-size:12px;color:#666666;"
        "text-align:left;}"
        "QPushButton#btn_update[expand=\"false\"]{background:url(:/Resource/"
        "CommodityManagerWindow/normal_up.png) no-repeat right center;}"
        "QPushButton#btn_update[expand=\"true\"]{background:url(:/Resource/"
        "CommodityManagerWindow/normal_down.png) no-repeat right center;}"
        "QPushButton#btn_update:disabled{color:#999999;}"
        "QPushButton#btn_oldOrder{border:none;background:transparent;color:#999999;margin:15px "
        "0px;}"
        "QPushButton#btn_oldOrder:hover{color:#0066FF;}"
        "QPushButton#btn_template{font-weight:bold;font-size:12px;color:#666666;background:#F8F8F8;"
        "border:none;border-radius:4px;margin-left:15px;}"
        "QPushButton#btn_template:hover{background:#EBF3FF;color:#0066FF;}"
        "QTreeWidget{margin-left:20px;margin-top:10px;margin-right:9px;}"
        "QTreeWidget::item{height:31px;font-size:12px;color:#666666;}"
        "QTreeWidget::item:hover,QTreeWidget::item:selected{color:#0066FF;}"
        "QTreeWidget::item:disabled{color:#666666;}"
        "QTreeWidget::branch:closed:has-children{image:url(:/Resource/TradeManagerWindow/"
        "shutup.png);}"
        "QTreeWidget::branch:open:has-children{image:url(:/Resource/TradeManagerWindow/"
        "expand.png);}"
        "QScrollBar:vertical{width:6px;background:transparent;}"
        "QScrollBar::handle:vertical{background:#CCCCCC;border-radius:3px;}");
    // An optional addition: if the file cannot be opened, the built-in rules stand alone. It is
    // appended last, so its rules win over built-in ones of equal specificity.
    QFile extra(QStringLiteral(":/Resource/QSS/TradeManagerTreeWidget.qss"));
    if (extra.open(QIODevice::ReadOnly))
        style += QString::fromUtf8(extra.readAll());
    setStyleSheet(style);
    connect(m_tree,
            &QTreeWidget::itemPressed,
            this,
            &TradeManagerLeftSet::onTreeWidgetOrderInfoPressed);
    m_update->setProperty("expand", false);
    // The filter uses both popups without a null check, so it may be installed only after they
    // have been created.
    m_update->installEventFilter(this);
    m_updateMenu->installEventFilter(this);
    if (isLp()) {
        m_tips->setTip(QString::fromUtf8(kTips));
        m_tips->setIcon(QStringLiteral(":/Resource/TradeManagerWindow/questionMark.png"));
        m_tips->setDirection(QueryLabelTip::Down);
    } else {
        m_tips->hide();
    }
}

// Rebuilds every row from a fresh database read. Clearing the tree deletes its items, so no item
// pointer may be kept across this call, and the caller has to run selectCurrent() afterwards.
void TradeManagerLeftSet::setTreeWidgetContent(QTreeWidget *tree,
                                               QStringList &names,
                                               QStringList &children)
{
    tree->clear();
    m_counts.clear();
    // After a failed read the rows are still built, with whatever the map holds, but m_listCounts
    // stays at -1 so that an unknown count is not taken for an empty list.
    const bool read = TransactionAcess::getInstance()->queryOrderCateInfo(m_counts) == 0;
    const int c0 = first(m_counts, "0");
    const int c5 = first(m_counts, "5");
    const int c20 = first(m_counts, "20");
    const int c30 = first(m_counts, "30");
    const int c40 = first(m_counts, "40");
    const int c10 = first(m_counts, "10");
    const int c10m = first(m_counts, "10", 1);
    const int c21 = first(m_counts, "21");
    const int c21m = first(m_counts, "21", 1);
    const int refund = first(m_counts, "1000");
    // In the order of the names, one entry per top-level row. Entry 0 of a status list is its
    // order count and entry 1 the part with a message. With "10" holding 3 and 1 and "21" holding
    // 4 and 2, row 2 shows 7 and its children show 4 and 3. The refund count, key "1000", has its
    // own row and is not in the total.
    const int counts[]
        = {c0 + c5 + c20 + c30 + c40 + c10 + c21, c5, c10 + c21, c20, refund, c30, c0 + c40};
    const auto label = [](const QString &name, int count) {
        return name + QLatin1Char('(') + QString::number(count) + QLatin1Char(')');
    };
    // Sizes the vector on the first call and wipes older counts on later ones, so a failed read
    // leaves no stale numbers behind.
    m_listCounts.fill(-1, kCategoryCount);
    for (int i = 0; i < names.size() && i < 7; ++i) {
        auto *item = new QTreeWidgetItem(tree, {label(names.at(i), counts[i])});
        item->setData(0, Qt::UserRole, i);
        if (read)
            m_listCounts[i] = counts[i];
        if (i == 2) {
            const int withMessage = c10m + c21m;
            const int childCounts[] = {c10 + c21 - withMessage, withMessage};
            for (int k = 0; k < children.size() && k < 2; ++k) {
                auto *child = new QTreeWidgetItem(item, {label(children.at(k), childCounts[k])});
                child->setData(0, Qt::UserRole, 7 + k);
                if (read)
                    m_listCounts[7 + k] = childCounts[k];
            }
            // The rebuild makes a new item, so a branch the user had closed is open again after
            // each sync.
            item->setExpanded(true);
        }
    }
    // The list of every order holds those of statuses the tree does not name too.
    if (read) {
        qint64 all = 0;
        for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it) {
            if (it.key() != QLatin1String("1000"))
                all += it.value().value(0).toLongLong();
        }
        // Replaces the sum of the named statuses stored in the loop; the row's label keeps that
        // sum. Adding in 64 bits and capping at INT_MAX keeps huge counts from wrapping to a
        // negative number, which would read as unknown.
        m_listCounts[0] = int(qMin<qint64>(all, INT_MAX));
    }
}

int TradeManagerLeftSet::listCount(const tranQueryCondition &condition) const
{
    // A search counts only some of the category's orders.
    for (const QString *term : {&condition.keyword,
                                &condition.orderCode,
                                &condition.expressno,
                                &condition.saleTimeStart,
                                &condition.saleTimeEnd}) {
        if (!term->isEmpty())
            return -1;
    }
    // The same three fields in the same order as categoryList(), so whole lists can be compared.
    // Null and empty strings compare equal in Qt, so an unset field matches an empty table entry.
    // Status "10,21" with remark flag "0" finds category 7.
    const QStringList filter
        = {condition.orderTotalStatus, condition.returnFlag, condition.remarkFlag};
    for (int category = 0; category < m_listCounts.size(); ++category) {
        if (categoryList(category) == filter)
            return m_listCounts.at(category);
    }
    return -1;
}

// Finds the item by index, since the old items are gone after a rebuild. Categories from 7 on are
// children of row 2: 8 is its child 1. If there is no such row, the tree is left as it is.
void TradeManagerLeftSet::selectCurrent()
{
    QTreeWidgetItem *item = nullptr;
    if (m_current >= 7)
        item = m_tree->topLevelItem(2) ? m_tree->topLevelItem(2)->child(m_current - 7) : nullptr;
    else
        item = m_tree->topLevelItem(m_current);
    if (!item)
        return;
    // Keeps the tree from announcing the restored selection as though the user had changed it.
    const QSignalBlocker blocker(m_tree);
    m_tree->setCurrentItem(item);
}

void TradeManagerLeftSet::onTreeWidgetOrderInfoPressed(QTreeWidgetItem *item, int)
{
    if (!item)
        return;
    // The text ends in the count, as in "未付款(5)", so the lookup below tests for a contained name
    // instead of equality. A renamed row has to be renamed in that list too.
    const QString text = item->text(0);
    // By the node's text, as the names stand in it.
    const QList<QPair<const char *, int>> byName = {{"所有下载订单", 0},
                                                    {"未付款", 1},
                                                    {"待发货", 2},
                                                    {"无留言/备注", 7},
                                                    {"有留言/备注", 8},
                                                    {"已发货", 3},
                                                    {"退款中", 4},
                                                    {"成功的订单", 5}};
    // The closed orders are the fallback for text that matches no entry, which is why they are not
    // in the list above.
    int category = 6;
    for (const auto &entry : byName) {
        if (text.contains(QString::fromUtf8(entry.first))) {
            category = entry.second;
            break;
        }
    }
    // Set for every button, because a press with another button can move the tree's selection too;
    // the report and the signal follow only when the left button alone is down.
    m_current = category;
    if (QApplication::mouseButtons() != Qt::LeftButton)
        return;
    report("JYGLFL", "DDGL", kCategories[category].element, "交易管理分类");
    emit orderStatusSelect(categoryList(category));
}

void TradeManagerLeftSet::onDataFinished(int status, int update_type)
{
    // Status 0 locks the tree and the button, and hovering over the button then shows the busy
    // bubble. Every other status, whatever the outcome, unlocks them and reads the counts again.
    if (status == 0) {
        m_tree->setEnabled(false);
        m_update->setEnabled(false);
        return;
    }
    m_tree->setEnabled(true);
    m_update->setEnabled(true);
    setTreeWidgetContent(m_tree, m_names, m_children);
    selectCurrent();
    if (update_type == 0)
        loadTips();
}

void TradeManagerLeftSet::loadTips()
{
    if (!isLp())
        return;
    CommonTipsWindow *tips = CommonTipsWindow::showCommonTipsWindow(
        this, QStringLiteral("TradeManagerAccountAuthorizationTips"), QString::fromUtf8(kTips));
    if (!tips)
        return;
    tips->move(0, 35);
    tips->setFixedWidth(220);
}

void TradeManagerLeftSet::setExpand(bool expand)
{
    // Qt does not re-evaluate property selectors when a dynamic property changes. Removing and
    // reapplying the style makes the rules for [expand="true"] and [expand="false"] take effect.
    m_update->setProperty("expand", expand);
    m_update->style()->unpolish(m_update);
    m_update->style()->polish(m_update);
}

bool TradeManagerLeftSet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_update) {
        const QPoint origin = m_update->mapToGlobal(QPoint(0, 0));
        // Works for a disabled button too, since enter events still reach it: enabled opens the
        // menu below, disabled the bubble above, and each hides the other. The bubble's -33
        // centres its 130 pixels on the 65 wide button, as (130 - 65) / 2 is 32.5.
        if (event->type() == QEvent::Enter) {
            if (m_update->isEnabled()) {
                m_updateMenu->move(origin + QPoint(-19, 36));
                m_updateMenu->showAndRaise();
                setExpand(true);
                m_busyBubble->hide();
                return false;
            }
            m_busyBubble->move(origin + QPoint(-33, -42));
            m_busyBubble->showAndRaise();
            m_updateMenu->hide();
            return true;
        }
        if (event->type() == QEvent::Leave) {
            // Moving from the button into its menu also sends a leave event, so the menu stays
            // open while the mouse is in it. The bubble is treated alike.
            if (!m_updateMenu->mouseIsIn()) {
                m_updateMenu->hide();
                setExpand(false);
            }
            if (!m_busyBubble->mouseIsIn())
                m_busyBubble->hide();
        }
    } else if (watched == m_updateMenu && event->type() == QEvent::Leave) {
        setExpand(false);
    }
    return QWidget::eventFilter(watched, event);
}

void TradeManagerLeftSet::onUpdateMenuMoveOut()
{
    m_updateMenu->hide();
    setExpand(false);
}

void TradeManagerLeftSet::onDisabledMenuMoveOut()
{
    m_busyBubble->hide();
}

void TradeManagerLeftSet::showToast(const QString &text)
{
    // The position is worked out now and copied into the timer call. With this widget as the
    // context object, the toast is dropped if the widget is destroyed within the 100 ms.
    const QPoint at = m_update->mapToGlobal(QPoint(-52, 74));
    QTimer::singleShot(100, this, [at, text] {
        QCusToolTip *tip = QCusToolTip::getInstance();
        tip->setIconLabel(QCusToolTip::WARING_TYPE);
        tip->setShowText(at, text, 2000);
    });
}

void TradeManagerLeftSet::onUpdateAction()
{
    QMap<QString, QString> info;
    TransactionAcess::getInstance()->queryOrderInfo(info);
    transStoreDbStr run;
    TransactionAcess::getInstance()->getDownloadInfo(run);
    transStoreDbStr cut;
    TransactionAcess::getInstance()->getCutOffDownload(cut);
    // The update continues from the last finished download, or goes on with a first download
    // that was cut off; without either it would start nothing.
    const bool nothingToGoOn
        = info.value(QStringLiteral("ordersNum")) == QLatin1String("0") || run.endTime.isEmpty();
    // An interrupted first download is enough to go on with, even when the order count is "0" or
    // no end time is stored. The click is reported in either case.
    if (nothingToGoOn && cut.startTime.isEmpty())
        showToast(QString::fromUtf8(kNoOrders));
    else
        TransactioApi::getInstance()->queryInfo(batch_query, {});
    reportSync("JY02010001");
}

void TradeManagerLeftSet::onUpdateCheckedAction()
{
    QPoint at = m_update->mapToGlobal(QPoint(0, 40));
    // Shifts the point left so that a box 202 pixels wide would sit centred under the button: at
    // 65 wide, (202 - 65) / 2 gives 68 in whole numbers.
    at.rx() -= (202 - m_update->width()) / 2;
    emit updateCheckedOrder(at);
    reportSync("JY02010002");
}

void TradeManagerLeftSet::onDownloaAction()
{
    // The grandparent, or the parent if there is none, is the fallback owner; the walk below
    // replaces it with the nearest ancestor named "TradeManagerWindow". A widget without a parent
    // passes null.
    QWidget *page = parentWidget() && parentWidget()->parentWidget()
        ? parentWidget()->parentWidget()
        : parentWidget();
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (up->objectName() == QLatin1String("TradeManagerWindow")) {
            page = up;
            break;
        }
    }
    WindowManager::getInstance()->openTradeManagerFullDownloadWindow(page, false);
    reportSync("JY02010003");
}

void TradeManagerLeftSet::onAutoUpdateSetAction()
{
    // This widget may be destroyed before the settings window returns. The guarded pointer is then
    // null and the report is skipped.
    QPointer<TradeManagerLeftSet> self(this);
    auto *window = new TradeAutoSetWindow(QStringLiteral("TradeAutoSetWindow"));
    BasicWindow::execAndRead(window, 0);
    if (self)
        reportSync("JY02010004");
}

void TradeManagerLeftSet::on_btn_oldOrder_clicked()
{
    report("JYGLFL", "DDGL", "JY01010011", "交易管理分类");
    // The tab carries the entry's name, not what the page happens to call itself.
    CommonMethod::getInstance()->addNewTabPage(m_oldOrder->text(), Url::historyOrder());
}

void TradeManagerLeftSet::on_btn_template_clicked()
{
    CommonMethod::getInstance()->addNewTabPage(PageWaybillTemplate, QStringLiteral("模板管理"));
    report("JYGLFL", "YDGL", "JY01020001", "交易管理分类");
}

// Sends the page visit, not a click. The constructor calls it once, and it can be called again
// through LogOutWidgetInterFace.
void TradeManagerLeftSet::visitReport()
{
    if (BurPointDataManager *data = BurPointDataManager::getInstance())
        data->visitReportData(QStringLiteral("交易-三个月内订单"),
                              QStringLiteral("JYSYNDD"),
                              QStringLiteral("ToraviAssist://GZT/JYGLFL/JYSYNDD"));
}
