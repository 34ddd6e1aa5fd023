/*
 * Fills two category trees, page 0 for products on sale and page 1 for those waiting, with server
 * categories and counts from the local store. startLoad() opens a load, getData() asks for one
 * page, and onCategoryPage() collects it, retries or falls back to the stored categories. Both
 * ends meet in finishLoad(), which sets m_categories, counts and redraws in that order. Tree items
 * carry no codes: their position is the index into m_categories and, shifted by one, into the
 * count tables, so these orders must stay in step. Pressing a node remembers its codes, from which
 * a redraw restores the selection.
 */
#include "commodityLeftSet.h"

#include "ManagerResources.h"
#include "app/ControlManagerClass.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/tables/TreewidgetStyledItemDelegate.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonValue>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

// One value for all instances, read when a retry is scheduled, so a change takes effect at the
// next failed page.
int commodityLeftSet::retryDelayMs = 1000;

namespace {
// Goes through QVariant so that a code sent as a number is read like one sent as a string;
// QJsonValue::toString() alone would give an empty string for a number. A missing or null value
// gives an empty string.
QString textOf(const QJsonValue &value)
{
    return value.toVariant().toString();
}

// Accepts 7 as well as "7". Text that is no number, or a missing value, gives 0, so such a
// category sorts along with those whose sort number is 0.
int intOf(const QJsonValue &value)
{
    bool ok = false;
    const int number = value.toVariant().toInt(&ok);
    return ok ? number : 0;
}
} // namespace

commodityLeftSet::commodityLeftSet(QWidget *parent)
    : QWidget(parent)
{
    ManagerResources::ensureLoaded();
    // The "#commodityLeftSet" rule in the style sheet below matches this name, and the button
    // names serve both the style sheet and connectSlotsByName().
    setObjectName(QStringLiteral("commodityLeftSet"));
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(12);
    setFont(font);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(0, 13, 0, 10);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch();
    m_onSaleButton = new QPushButton(QStringLiteral("出售（0）"), this);
    m_onSaleButton->setObjectName(QStringLiteral("btn_onSale"));
    m_forSaleButton = new QPushButton(QStringLiteral("待售（0）"), this);
    m_forSaleButton->setObjectName(QStringLiteral("btn_forSale"));
    for (QPushButton *button : {m_onSaleButton, m_forSaleButton}) {
        button->setFixedSize(90, 26);
        button->setCheckable(false);
        button->setCursor(Qt::PointingHandCursor);
        row->addWidget(button);
    }
    row->addStretch();
    layout->addLayout(row);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    layout->addWidget(m_stack);
    setStyleSheet(QStringLiteral(
        "QWidget#commodityLeftSet{background:#FFFFFF;border-radius:4px;}"
        "QPushButton[selected=\"true\"]{font:bold 12px;color:#FFFFFF;background:qlineargradient("
        "x1:0, y1:0, x2:1, y2:0, stop:0 #009AFF, stop:1 #0066FF);border:none;}"
        "QPushButton[selected=\"false\"]{font-size:12px;color:#333333;background:#EEEEEE;"
        "border:none;}"
        "QPushButton#btn_onSale{border-top-left-radius:4px;border-bottom-left-radius:4px;}"
        "QPushButton#btn_forSale{border-top-right-radius:4px;border-bottom-right-radius:4px;}"));
    // A QWidget subclass does not paint the background of its style sheet without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setMouseTracking(true);

    goodsApi *api = goodsApi::getInstance();
    connect(
        api, &goodsApi::mainProductListFinshed, this, &commodityLeftSet::mainProductListFinshed);
    connect(api, &goodsApi::clearData, this, &commodityLeftSet::clearData);
    connect(ControlManagerClass::getInstance(),
            &ControlManagerClass::signalRefreashCommodityLeftData,
            this,
            &commodityLeftSet::onNotifyRefreashCommodityLeftData);
    setUi();
    // Connected only after setUi(): adding the first tree to the empty stack already makes it
    // current, and the slot would report a visit and emit signals for a page nobody opened.
    connect(m_stack,
            &QStackedWidget::currentChanged,
            this,
            &commodityLeftSet::onStateWidgetCurrentChanged);
    // Binds on_btn_onSale_clicked() and on_btn_forSale_clicked() through the object names given to
    // the buttons above. Renaming a button or a slot breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
    // Has to exist before startLoad(), which stops it without a null check.
    m_recoveryTimer = new QTimer(this);
    m_recoveryTimer->setSingleShot(true);
    m_recoveryTimer->setInterval(RecoveryDelayMs);
    connect(m_recoveryTimer, &QTimer::timeout, this, &commodityLeftSet::retryCategories);
    startLoad();
    // The stored goods are the page's data: their counts and sale status do not wait for the
    // server, which may be slow or away. Queued, so that the page hears the first choice.
    QMetaObject::invokeMethod(this, &commodityLeftSet::showStored, Qt::QueuedConnection);
}

// Draws the stored categories and counts while the first server reply is still out. If the
// server's categories were drawn first, the older stored ones must not replace them.
void commodityLeftSet::showStored()
{
    if (m_serverShown)
        return;
    getLocalCateInfo();
    // The server's categories, when they come, redraw the trees around the merchant's choice.
    if (!m_onSaleCounts.isEmpty())
        m_firstLoad = false;
}

// Asks for the page that failed, not for page 1: m_pageNo and m_collected are left as they were,
// so pages already received are kept. It may be called before the timer fires; the timer is then
// stopped so that the same page is not asked for twice. Outside recovery, or with a request still
// open, it does nothing.
void commodityLeftSet::retryCategories()
{
    if (!m_recovering || m_waiting)
        return;
    m_recoveryTimer->stop();
    getData();
}

void commodityLeftSet::setUi()
{
    // If the resource cannot be opened the style is an empty string and the trees keep their
    // default look.
    QFile qss(QStringLiteral(":/qss/TreeWidget.qss"));
    const QString treeStyle
        = qss.open(QIODevice::ReadOnly) ? QString::fromUtf8(qss.readAll()) : QString();
    m_forSaleTree = new QTreeWidget(m_stack);
    m_forSaleTree->setObjectName(QStringLiteral("treeWidget_forSale"));
    m_onSaleTree = new QTreeWidget(m_stack);
    m_onSaleTree->setObjectName(QStringLiteral("treeWidget_onSale"));
    // The order of this list fixes the page numbers: the on-sale tree becomes index 0 and the
    // other index 1, which the index tests in the rest of the class rely on.
    for (QTreeWidget *tree : {m_onSaleTree, m_forSaleTree}) {
        tree->setColumnCount(1);
        tree->setFrameShape(QFrame::NoFrame);
        tree->header()->hide();
        tree->setIndentation(12);
        // Without mouse tracking the view emits itemEntered only while a button is held, and the
        // tool tips would not be filled on hover.
        tree->setMouseTracking(true);
        tree->setItemDelegateForColumn(0, new TreewidgetStyledItemDelegate(tree));
        tree->setStyleSheet(treeStyle);
        m_stack->addWidget(tree);
    }
    // The style sheet colours the buttons by this property, so it needs a value before the first
    // switchTo().
    m_onSaleButton->setProperty("selected", true);
    m_forSaleButton->setProperty("selected", false);
    m_stack->setCurrentIndex(0);
    connect(m_onSaleTree,
            &QTreeWidget::itemEntered,
            this,
            &commodityLeftSet::treeWidget_onSale_itemEntered);
    connect(m_onSaleTree,
            &QTreeWidget::itemPressed,
            this,
            &commodityLeftSet::treeWidget_onSale_itemPressed);
    connect(m_forSaleTree,
            &QTreeWidget::itemEntered,
            this,
            &commodityLeftSet::treeWidget_forSale_itemEntered);
    connect(m_forSaleTree,
            &QTreeWidget::itemPressed,
            this,
            &commodityLeftSet::treeWidget_forSale_itemPressed);
}

void commodityLeftSet::startLoad()
{
    // Every load starts over: page 1, nothing collected, no failures counted.
    ++m_loadGeneration;
    // A page number or collected entries left from an interrupted load would mix two lists, or
    // skip the first page of the new one.
    m_pageNo = 1;
    m_collected = QJsonArray();
    m_failures = 0;
    m_recovering = false;
    m_recoveryTimer->stop();
    getData();
}

void commodityLeftSet::getData()
{
    // Marks the request as open. onCategoryPage() clears the mark, and retryCategories() stays
    // away while it is set.
    m_waiting = true;
    const int generation = m_loadGeneration;
    goodsApi::getInstance()->call(
        goodsApi::OpShopCategory,
        goodsApi::ParamMap {{QStringLiteral("pageNo"), QString::number(m_pageNo)},
                            {QStringLiteral("pageSize"), QStringLiteral("50")}},
        this,
        [this, generation](int err_code, const QJsonObject &obj) {
            // A load started over since asked for its own first page.
            if (generation == m_loadGeneration)
                onCategoryPage(err_code, obj);
        });
}

// Handles one page: an error leads to a retry, to the stored categories or to another recovery
// wait; a page with entries is collected and may lead to the next; an empty page ends the list.
void commodityLeftSet::onCategoryPage(int err_code, const QJsonObject &obj)
{
    if (!m_waiting)
        return;
    m_waiting = false;
    if (err_code != 0) {
        // In recovery the stored categories are already on screen, so another failure only starts
        // the next wait. It is not counted and nothing is redrawn.
        if (m_recovering) {
            m_recoveryTimer->start();
            return;
        }
        // A page that met the time limit is not asked again at once: that would wait it out
        // once more before the stored categories show.
        if (m_failures > 3 || err_code == goodsApi::NoAnswer) {
            // The count is tested before it is raised, so a load whose requests all fail makes
            // five of them: m_failures is 0, 1, 2, 3 and 4 when the failures arrive, and 4 is the
            // first value above 3. Failures of both pages share this count.
            m_failures = 0;
            getLocalCateInfo();
            // The stored categories stand until the server is back.
            m_recovering = true;
            m_recoveryTimer->start();
            return;
        }
        // The delayed retry belongs to the load that scheduled it. If startLoad() runs during the
        // wait, the generation differs and the retry is dropped; the new load has sent its own
        // request.
        const int generation = m_loadGeneration;
        QPointer<commodityLeftSet> self(this);
        QTimer::singleShot(retryDelayMs, this, [self, generation] {
            if (!self || self->m_loadGeneration != generation)
                return;
            ++self->m_failures;
            self->getData();
        });
        return;
    }
    m_recovering = false;
    m_recoveryTimer->stop();
    const QJsonArray list = obj.value(QStringLiteral("list")).toArray();
    // No more entries: what earlier pages brought is shown. On page 1 that is an empty list, which
    // leaves the trees with their top node alone.
    if (list.isEmpty()) {
        setCateInfo(m_collected);
        return;
    }
    for (const QJsonValue &value : list)
        m_collected.append(value);
    // At most two pages are read, and a short page counts as the last. With 50 entries on page 1
    // the number becomes 2 and page 2 is asked for; after that it is 3 and up to 100 categories
    // are shown. With 37 on page 1 they are shown at once. The 50 has to match the pageSize sent
    // by getData().
    ++m_pageNo;
    if (m_pageNo < 3 && list.size() == 50)
        getData();
    else
        setCateInfo(m_collected);
}

// Turns the collected JSON into category records. Fields that are missing become empty strings or
// 0 instead of dropping the category, so each entry of the list yields one node.
void commodityLeftSet::setCateInfo(QJsonArray &list)
{
    QVector<shopCategoryListStr> categories;
    for (const QJsonValue &value : qAsConst(list)) {
        const QJsonObject o = value.toObject();
        shopCategoryListStr c;
        c.firstCategoryCode = textOf(o.value(QStringLiteral("firstCategoryCode")));
        c.firstCategoryName = textOf(o.value(QStringLiteral("firstCategoryName")));
        c.firstCategorySort = intOf(o.value(QStringLiteral("firstCategorySort")));
        c.categorySet = textOf(o.value(QStringLiteral("categorySet")));
        for (const QJsonValue &second : o.value(QStringLiteral("secondCategory")).toArray()) {
            const QJsonObject s = second.toObject();
            shopCategoryListStr::secondCategoryStr entry;
            entry.secondCategoryCode = textOf(s.value(QStringLiteral("secondCategoryCode")));
            entry.secondCategoryName = textOf(s.value(QStringLiteral("secondCategoryName")));
            entry.secondCategorySort = intOf(s.value(QStringLiteral("secondCategorySort")));
            c.secondCategory.append(entry);
        }
        categories.append(c);
    }
    // Set before drawing, so that a showStored() still queued returns without replacing the
    // server's categories.
    m_serverShown = true;
    finishLoad(categories);
}

void commodityLeftSet::getLocalCateInfo()
{
    QVector<shopCategoryListStr> categories;
    CommidityDataStore::getInstance()->getshopCategory(QStringList(), categories);
    finishLoad(categories);
}

// Common end of the server path and the stored path. m_categories has to be final before the
// counts are fetched, because the counts are matched to it by position, and the trees are drawn
// from both.
void commodityLeftSet::finishLoad(QVector<shopCategoryListStr> list)
{
    if (list.size() > 1)
        setCateInfoSort(list);
    else
        m_categories = list;
    setGoodsNumInfo();
    setToolBoxContent();
}

void commodityLeftSet::setCateInfoSort(const QVector<shopCategoryListStr> &list)
{
    // A stable sort by sort number: duplicates keep their order and no category is lost.
    QVector<shopCategoryListStr> sorted = list;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        return a.firstCategorySort < b.firstCategorySort;
    });
    for (shopCategoryListStr &c : sorted) {
        if (c.secondCategory.size() < 2)
            continue;
        std::stable_sort(
            c.secondCategory.begin(), c.secondCategory.end(), [](const auto &a, const auto &b) {
                return a.secondCategorySort < b.secondCategorySort;
            });
    }
    m_categories = sorted;
}

// Fetches the numbers for both trees. Entry 0 belongs to the top node and entry k + 1 to category
// k, whose own code is at 0 and whose second category j is at 1 + j. A single category A with A1
// and A2 gives {A, A1, A2} as entry 1, with kinds {1, 1, 1} for one tree and {2, 2, 2} for the
// other.
void commodityLeftSet::setGoodsNumInfo()
{
    QVector<QStringList> codes {QStringList {QString()}};
    QVector<QStringList> onKinds {QStringList {QStringLiteral("1")}};
    QVector<QStringList> forKinds {QStringList {QStringLiteral("2")}};
    for (const shopCategoryListStr &c : qAsConst(m_categories)) {
        QStringList list {c.firstCategoryCode};
        for (const auto &s : c.secondCategory)
            list.append(s.secondCategoryCode);
        codes.append(list);
        QStringList on;
        QStringList off;
        // The kind lists need the same shape as the code lists, one kind for each code.
        for (int i = 0; i < list.size(); ++i) {
            on.append(QStringLiteral("1"));
            off.append(QStringLiteral("2"));
        }
        onKinds.append(on);
        forKinds.append(off);
    }
    QVector<QStringList> onResult(codes.size());
    QVector<QStringList> forResult(codes.size());
    CommidityDataStore *store = CommidityDataStore::getInstance();
    store->getAssortCode(codes, onKinds, onResult);
    store->getAssortCode(codes, forKinds, forResult);
    // Without a result for the top node both member tables keep their previous numbers, or stay
    // empty if there were none, which setToolBoxContent() tests for.
    if (onResult.value(0).isEmpty())
        return;
    m_onSaleCounts = onResult;
    m_forSaleCounts = forResult;
}

// Redraws both trees and the button captions from the members, then restores the selection. It
// asks neither the store nor the server, so the counts have to be up to date before the call.
void commodityLeftSet::setToolBoxContent()
{
    // Without categories the trees still hold every product under "所有商品".
    if (m_onSaleCounts.isEmpty()) {
        m_onSaleButton->setText(QStringLiteral("出售(0)"));
        m_forSaleButton->setText(QStringLiteral("待售(0)"));
        return;
    }
    setTreeWidgetContent(m_onSaleCounts, m_onSaleTree, m_categories);
    setTreeWidgetContent(m_forSaleCounts, m_forSaleTree, m_categories);
    m_onSaleButton->setText(
        QStringLiteral("出售(%1)").arg(m_onSaleCounts.value(0).value(0, QStringLiteral("0"))));
    m_forSaleButton->setText(
        QStringLiteral("待售(%1)").arg(m_forSaleCounts.value(0).value(0, QStringLiteral("0"))));
    setSelectedItem();
}

// Rebuilds one tree from nothing. The children are added in the order of the list, and
// itemPressed() and itemEntered() later turn a child's index back into a category; adding, sorting
// or skipping a node here would make them pick the wrong one.
void commodityLeftSet::setTreeWidgetContent(const QVector<QStringList> &counts,
                                            QTreeWidget *tree,
                                            const QVector<shopCategoryListStr> &list)
{
    // Deletes the old items and the selection with them; setSelectedItem() puts the selection back
    // afterwards.
    if (tree->columnCount() > 0)
        tree->clear();
    const QFontMetrics metrics(font());
    // A count that is absent shows as 0, for example when a category has no entry in the table.
    auto count = [&counts](int entry, int at) {
        return counts.value(entry).value(at, QStringLiteral("0"));
    };
    auto *top = new QTreeWidgetItem(
        tree, QStringList {QStringLiteral("所有商品（%1）").arg(count(0, 0))});
    for (int k = 0; k < list.size(); ++k) {
        const shopCategoryListStr &c = list.at(k);
        // Long names are shortened by pixel width here; the tool tip gives the whole name.
        const QString name = metrics.elidedText(c.firstCategoryName, Qt::ElideRight, 140);
        auto *node = new QTreeWidgetItem(
            top, QStringList {name + QStringLiteral("（%1）").arg(count(k + 1, 0))});
        for (int j = 0; j < c.secondCategory.size(); ++j) {
            const QString second = metrics.elidedText(
                c.secondCategory.at(j).secondCategoryName, Qt::ElideRight, 120);
            new QTreeWidgetItem(
                node, QStringList {second + QStringLiteral("（%1）").arg(count(k + 1, 1 + j))});
        }
        node->setExpanded(c.categorySet == QLatin1String("1"));
    }
    top->setExpanded(true);
}

// Selects a node in the visible tree after a redraw. During a first load it takes the top node and
// announces it through cateSelected; later it restores the remembered choice without emitting the
// signal.
void commodityLeftSet::setSelectedItem()
{
    QTreeWidget *tree = m_stack->currentIndex() == 0 ? m_onSaleTree : m_forSaleTree;
    if (m_firstLoad) {
        if (tree->topLevelItemCount() > 0) {
            tree->topLevelItem(0)->setSelected(true);
            emit cateSelected(m_stack->currentIndex() == 0 ? 1 : 2, QStringList {QString()});
        }
        return;
    }
    if (tree->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem *top = tree->topLevelItem(0);
    // The choice is looked up by code, as its position may have changed with the new categories.
    // If the category is gone, or the top node was chosen, the top node is selected.
    int category = -1;
    for (int k = 0; k < m_categories.size(); ++k) {
        if (!m_selectedFirst.isEmpty() && m_categories.at(k).firstCategoryCode == m_selectedFirst)
            category = k;
    }
    if (m_selectedFirst.isEmpty() || category < 0 || category >= top->childCount()) {
        top->setSelected(true);
        return;
    }
    // A second category that no longer exists falls back to its first category.
    int second = -1;
    if (!m_selectedSecond.isEmpty()) {
        const auto &seconds = m_categories.at(category).secondCategory;
        for (int j = 0; j < seconds.size(); ++j) {
            if (seconds.at(j).secondCategoryCode == m_selectedSecond)
                second = j;
        }
    }
    QTreeWidgetItem *node = top->child(category);
    if (second >= 0 && second < node->childCount())
        node->child(second)->setSelected(true);
    else
        node->setSelected(true);
}

// Finds the pressed level from the number of ancestors: two mean a second category, one a first
// category, none the top node. An index outside m_categories ends the call with the remembered
// choice empty, which setSelectedItem() reads as the top node.
void commodityLeftSet::itemPressed(QTreeWidgetItem *item,
                                   int saleClass,
                                   const char *module,
                                   const char *element)
{
    m_selectedFirst.clear();
    m_selectedSecond.clear();
    QStringList codes;
    QTreeWidgetItem *parent = item->parent();
    if (parent && parent->parent()) {
        const int category = parent->parent()->indexOfChild(parent);
        const int entry = parent->indexOfChild(item);
        if (category < 0 || category >= m_categories.size()
            || entry >= m_categories.at(category).secondCategory.size())
            return;
        m_selectedFirst = m_categories.at(category).firstCategoryCode;
        m_selectedSecond = m_categories.at(category).secondCategory.at(entry).secondCategoryCode;
        codes.append(m_selectedSecond);
    } else if (parent) {
        const int category = parent->indexOfChild(item);
        if (category < 0 || category >= m_categories.size())
            return;
        const shopCategoryListStr &c = m_categories.at(category);
        m_selectedFirst = c.firstCategoryCode;
        // A first category stands for itself and its second categories: pressing C1 with the
        // children C1a and C1b gives {C1, C1a, C1b}.
        codes.append(c.firstCategoryCode);
        for (int j = 0; j < item->childCount() && j < c.secondCategory.size(); ++j)
            codes.append(c.secondCategory.at(j).secondCategoryCode);
    } else {
        codes.append(QString());
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPGLFL"),
                                                            QLatin1String(module),
                                                            QLatin1String(element),
                                                            QStringLiteral("商品管理分类"),
                                                            QJsonObject());
    }
    // The signal needs the left button alone. A press with another button still updates the
    // remembered choice.
    if (QApplication::mouseButtons() == Qt::LeftButton)
        emit cateSelected(saleClass, codes);
}

void commodityLeftSet::treeWidget_onSale_itemPressed(QTreeWidgetItem *item, int)
{
    itemPressed(item, 1, "XSCSZ", "SP01010002");
}

void commodityLeftSet::treeWidget_forSale_itemPressed(QTreeWidgetItem *item, int)
{
    itemPressed(item, 2, "XSDSZ", "SP01020002");
}

// Writes the tool tip when the mouse reaches an item, with the unshortened name and the count. The
// indexes follow the layout of setGoodsNumInfo(): for second category 0 of category 2 the count is
// at entry 3, position 1.
void commodityLeftSet::itemEntered(QTreeWidgetItem *item, const QVector<QStringList> &counts)
{
    QTreeWidgetItem *parent = item->parent();
    if (!parent) {
        item->setData(0, Qt::ToolTipRole, item->text(0));
        return;
    }
    if (parent->parent()) {
        const int category = parent->parent()->indexOfChild(parent);
        const int entry = parent->indexOfChild(item);
        if (category < 0 || category >= m_categories.size()
            || entry >= m_categories.at(category).secondCategory.size())
            return;
        item->setData(
            0,
            Qt::ToolTipRole,
            m_categories.at(category).secondCategory.at(entry).secondCategoryName
                + QStringLiteral("（%1）").arg(counts.value(category + 1).value(1 + entry)));
        return;
    }
    const int category = parent->indexOfChild(item);
    if (category < 0 || category >= m_categories.size())
        return;
    item->setData(0,
                  Qt::ToolTipRole,
                  m_categories.at(category).firstCategoryName
                      + QStringLiteral("（%1）").arg(counts.value(category + 1).value(0)));
}

void commodityLeftSet::treeWidget_onSale_itemEntered(QTreeWidgetItem *item, int)
{
    itemEntered(item, m_onSaleCounts);
}

void commodityLeftSet::treeWidget_forSale_itemEntered(QTreeWidgetItem *item, int)
{
    itemEntered(item, m_forSaleCounts);
}

void commodityLeftSet::switchTo(int page, const char *element)
{
    // A click on the page already open changes nothing on screen and is only reported.
    if (m_stack->currentIndex() != page) {
        m_onSaleButton->setProperty("selected", page == 0);
        m_forSaleButton->setProperty("selected", page == 1);
        // Qt does not evaluate style sheet rules again when a dynamic property changes; unpolish
        // and polish make the new "selected" value visible.
        for (QPushButton *button : {m_onSaleButton, m_forSaleButton}) {
            button->style()->unpolish(button);
            button->style()->polish(button);
        }
        // Runs onStateWidgetCurrentChanged() before it returns, so the signals of the new page go
        // out ahead of the click report below.
        m_stack->setCurrentIndex(page);
    }
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPGLFL"),
                                                        QStringLiteral("XSCSZ"),
                                                        QLatin1String(element),
                                                        QStringLiteral("商品管理分类"),
                                                        QJsonObject());
}

void commodityLeftSet::on_btn_onSale_clicked()
{
    switchTo(0, "SP01010001");
}

void commodityLeftSet::on_btn_forSale_clicked()
{
    switchTo(1, "SP01020001");
}

// A page that is opened starts at its top node, whatever was selected in that tree before, and
// cateSelected tells the listeners so. The sale status in that signal is the page index plus one.
void commodityLeftSet::onStateWidgetCurrentChanged()
{
    visitReport();
    const int page = m_stack->currentIndex();
    QTreeWidget *tree = page == 0 ? m_onSaleTree : m_forSaleTree;
    if (tree->topLevelItemCount() > 0) {
        const QList<QTreeWidgetItem *> selected = tree->selectedItems();
        if (!selected.isEmpty())
            selected.first()->setSelected(false);
        tree->topLevelItem(0)->setSelected(true);
        emit cateSelected(page == 1 ? 2 : 1, QStringList {QString()});
    }
    emit cmItemCurrentChanged(page == 1 ? 1 : 0);
}

// Loads the categories again after the product list has been fetched. The update type decides
// whether the redraw jumps to the top node (0) or keeps the merchant's choice (1 and 2); other
// values leave the flag as it is.
void commodityLeftSet::mainProductListFinshed(const QStringList &,
                                              const QString &,
                                              int,
                                              int cur_update_type)
{
    if (cur_update_type == 0)
        m_firstLoad = true;
    else if (cur_update_type == 1 || cur_update_type == 2)
        m_firstLoad = false;
    startLoad();
}

// Only counts and redraws, with the categories already held; the server is not asked and the
// selection stays.
void commodityLeftSet::onNotifyRefreashCommodityLeftData()
{
    m_firstLoad = false;
    setGoodsNumInfo();
    setToolBoxContent();
}

// Sets the numbers to 0 but keeps the shape of the tables and the categories, so the trees show
// the same nodes with empty counts.
void commodityLeftSet::clearData()
{
    for (QVector<QStringList> *table : {&m_onSaleCounts, &m_forSaleCounts}) {
        for (QStringList &entry : *table) {
            for (QString &value : entry)
                value = QStringLiteral("0");
        }
    }
    setToolBoxContent();
}

void commodityLeftSet::visitReport()
{
    if (m_stack->currentIndex() == 0) {
        BurPointDataManager::getInstance()->visitReportData(
            QStringLiteral("商品-线上出售"),
            QStringLiteral("SPXSCS"),
            QStringLiteral("ToraviAssist://GZT/SPGLFL/SPXSCS"));
    } else {
        BurPointDataManager::getInstance()->visitReportData(
            QStringLiteral("商品-线上待售"),
            QStringLiteral("SPXSDS"),
            QStringLiteral("ToraviAssist://GZT/SPGLFL/SPXSDS"));
    }
}
