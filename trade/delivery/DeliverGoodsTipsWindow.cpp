#include "DeliverGoodsTipsWindow.h"

#include "app/CommonUtils.h"
#include "trade/data/SqliteRowReader.h"
#include "trade/data/TradeMergeRules.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/TransactionAcess.h"
#include "trade/data/commonOrderInfo.h"
#include "trade/kit/ExpressEditWidget.h"
#include "trade/kit/TableEdits.h"
#include "trade/kit/TradeTableRowSource.h"
#include "trade/kit/TradeTableView.h"
#include "trade/kit/WaybillNumbering.h"
#include "widgets/QCusToolTip.h"
#include "widgets/tables/NoFocusDelegate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>
#include <QVarLengthArray>

#include <cstring>

namespace {
const int kDeliveryOp = 6;
const QString kUnknownResult = QStringLiteral("结果未知，请刷新订单后确认");
// More rows than this never fill the table at their minimum height, on any screen.
const int kStretchedRows = 40;

const QString kMergeText = QStringLiteral(
    "合并订单：买家账号、收件人姓名和收件地址相同时合并，使用一个运单号（合并后共%1单）");
const QString kSelectedText = QStringLiteral("已选中%1个订单，当前进度");

// A stored text as its bytes.
struct StoredValue
{
    const char *text = nullptr;
    int size = 0;
    template<int N> bool is(const char (&wanted)[N]) const
    {
        return size == N - 1 && memcmp(text, wanted, size_t(N - 1)) == 0;
    }
};

// On the line row of a load: orderLineStatus, o2oOrderType, returnFlag, isprosupplierdelivery
// stand in columns 1 to 4.
bool isDeliverableLine(const SqliteRowReader::Row &row)
{
    // Each column is fetched once: a fetch costs more than the comparisons.
    const auto value = [&row](int column) {
        StoredValue v;
        v.text = row.data(column, &v.size);
        return v;
    };
    if (!value(1).is("10"))
        return false;
    const StoredValue o2o = value(2);
    if (o2o.is("01") || o2o.is("03") || o2o.is("04"))
        return false;
    const StoredValue refund = value(3);
    if (refund.is("1") || refund.is("2") || refund.is("3"))
        return false;
    return !value(4).is("1");
}

// The merge-rule fields an order header has, in rule order.
QStringList mergeRuleFields()
{
    return commonOrderInfo::mergeFields(
        TradeMergeRules::getInstance()->getTradeMergeRulesMap().keys());
}

// A page's texts while it is read: appended to in place, thousands of short pieces a page.
using PageTexts = QVarLengthArray<char, 32768>;

// The values of the rule fields in the given columns, each after its byte count (four bytes),
// appended to texts.
StoredText
storeMergeKey(const SqliteRowReader::Row &row, const QVector<int> &columns, PageTexts &texts)
{
    StoredText key;
    key.start = texts.size();
    for (int column : columns) {
        int size = 0;
        const char *value = row.data(column, &size);
        if (!value)
            size = 0;
        const quint32 count = quint32(size);
        texts.append(reinterpret_cast<const char *>(&count), int(sizeof(count)));
        texts.append(value, size);
    }
    key.size = texts.size() - key.start;
    return key;
}

// A merge key's bytes where its order keeps them.
struct KeyBytes
{
    const char *data;
    int size;
    bool operator==(const KeyBytes &other) const
    {
        return size == other.size && memcmp(data, other.data, size_t(size)) == 0;
    }
};

uint qHash(const KeyBytes &key, uint seed = 0)
{
    return qHashBits(key.data, size_t(key.size), seed);
}

// 1 a selected row, 0 an unselected line row, -1 a row that is neither (the "【多件商品】" row).
int rowState(const QStringList &entry)
{
    if (entry.size() < 2)
        return -1;
    const QString &marker = entry.at(1);
    if (marker.contains(QLatin1String("checkbox")))
        return marker == QLatin1String("checkbox1") ? 1 : 0;
    if (marker.contains(QLatin1String("singleProduct")))
        return 1;
    return -1;
}

// A row number's text (a QString::number costs more than the row's other texts together).
QString decimal(int value)
{
    char digits[12];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    QString text(count, Qt::Uninitialized);
    QChar *out = text.data();
    while (count > 0)
        *out++ = QLatin1Char(digits[--count]);
    return text;
}

// Two texts as one, made once.
QString joined(const QString &first, const QString &second)
{
    QString text(first.size() + second.size(), Qt::Uninitialized);
    QChar *out = text.data();
    memcpy(out, first.constData(), size_t(first.size()) * sizeof(QChar));
    memcpy(out + first.size(), second.constData(), size_t(second.size()) * sizeof(QChar));
    return text;
}

// The table's rows of a view's orders: per order its row (number, code, title), and with two
// lines or more a row per line with its box. The orders are shared with the dialog.
class DeliverTableRows : public TradeTableRowSource
{
public:
    explicit DeliverTableRows(const QVector<DeliverOrderInfo_t> &orders)
        : m_orders(orders)
    {
        int count = 0;
        for (const DeliverOrderInfo_t &order : orders)
            count += order.lines.size() < 2 ? 1 : 1 + order.lines.size();
        m_rows.reserve(count);
        int shown = 0;
        for (int i = 0; i < orders.size(); ++i) {
            const DeliverOrderInfo_t &order = orders.at(i);
            m_rows.append({i, -1, order.mergedMember ? 0 : ++shown});
            if (order.lines.size() < 2)
                continue;
            for (int l = 0; l < order.lines.size(); ++l)
                m_rows.append({i, l, 0});
        }
    }

    int rowCount() const override { return m_rows.size(); }

    QStringList orderEntry(int row) const override
    {
        const Row &at = m_rows.at(row);
        if (at.line >= 0)
            return {QString()};
        return {m_orders.at(at.order).orderCode,
                QStringLiteral("number"),
                at.number > 0 ? decimal(at.number) : QString()};
    }

    QStringList productEntry(int row) const override
    {
        const Row &at = m_rows.at(row);
        const DeliverOrderInfo_t &order = m_orders.at(at.order);
        if (at.line >= 0)
            return {order.text(order.lines.at(at.line).productName), QStringLiteral("checkbox1")};
        const QString title = order.text(order.productName);
        if (order.lines.size() < 2)
            return {title, QStringLiteral("singleProduct")};
        return {joined(QStringLiteral("【多件商品】"), title)};
    }

private:
    struct Row
    {
        int order;
        int line; // -1 on the order's own row
        int number; // the order's number, 0 for a member of a merge group
    };

    QVector<DeliverOrderInfo_t> m_orders;
    QVector<Row> m_rows;
};

} // namespace

DeliverGoodsTipsWindow::DeliverGoodsTipsWindow(const QString &windowName, QWidget *parent)
    : TradeRunDialog(windowName, parent)
{
    m_frame.setupUi(this);
    initControl();
    TransactioApi *api = TransactioApi::getInstance();
    api->closeDownloadSwitch(true);
    bool open = true;
    api->deliverWindow(open, false);
}

DeliverGoodsTipsWindow::~DeliverGoodsTipsWindow()
{
    TransactioApi *api = TransactioApi::getInstance();
    api->closeDownloadSwitch(false);
    bool open = false;
    api->deliverWindow(open, false);
}

void DeliverGoodsTipsWindow::openDeliverWindow(bool selectAll,
                                               const QStringList &orderCodes,
                                               const tranQueryCondition &condition)
{
    // One at a time: a second "批量发货" while the first dialog loads opens nothing new.
    static QPointer<TradeRunDialog> open;
    execOnce(open, [&] {
        auto *dialog = new DeliverGoodsTipsWindow(QStringLiteral("DeliverGoodsTipsWindow"));
        bool all = selectAll;
        QStringList codes = orderCodes;
        dialog->setupUi(all, codes, condition);
        return dialog;
    });
}

void DeliverGoodsTipsWindow::initControl()
{
    Frame frame = frameOf(m_frame);
    frame.clear = m_frame.clearBtn;
    useFrame(frame);
    loadStyleSheet(QStringLiteral("Common"));
    loadStyleSheet(QStringLiteral("DeliverGoodsTipsWindow"));
    setTitleName(QStringLiteral("批量发货"));
    setProgressValue(0, 100);
    setBottomtextLabel(kSelectedText.arg(0));
    m_frame.sysMin->hide();
}

bool DeliverGoodsTipsWindow::setupUi(bool &selectAll,
                                     QStringList &orderCodes,
                                     tranQueryCondition condition)
{
    allOrders.clear();
    mergedOrders.clear();
    m_mergedMade = false;
    mergedMemberCount = 0;
    m_loaded.clear();
    if (!selectAll)
        m_loaded.reserve(orderCodes.size());
    loadOrders(
        selectAll,
        orderCodes,
        condition,
        [this](const QStringList &codes, const QStringList &excluded, tranQueryCondition &page) {
            const int before = m_loaded.size();
            if (loadPage(codes, excluded, page, m_loaded) == -1)
                return -1;
            return m_loaded.size() - before;
        });
    return false;
}

void DeliverGoodsTipsWindow::ordersLoaded(bool failed)
{
    // A failed page ends the load; the orders read before it are shown.
    Q_UNUSED(failed)
    Deliverable deliverable = deliverableOrders(std::move(m_loaded));
    m_loaded.clear();
    allOrders = std::move(deliverable.orders);
    // An order joins the group whose first order agrees with it in every merge-rule field
    // read; with none known each order stays on its own.
    m_keyed = !mergeRuleFields().isEmpty();
    if (!m_keyed)
        qDebug() << "not match key for DeliverGoodsKey";
    const int filtered = deliverable.filtered;
    const int counted = deliverable.counted;

    if (filtered > 0)
        addFilterWidget(filtered, counted);
    addTabViewDataWidget();
    addDeliverGoodsTypeWidget();
    addContactlogisticsWidget();
    addLogisticWidget();
    m_frame.bodylayout->addStretch();
    adjustSize();
    updateWindowPosition();
}

int DeliverGoodsTipsWindow::loadPage(const QStringList &codes,
                                     const QStringList &excluded,
                                     tranQueryCondition &condition,
                                     QVector<DeliverOrderInfo_t> &loaded)
{
    // Only what the filter, the merge groups and the table read: the rule fields, and per
    // line its deliverability, its numbers and its name.
    const QStringList fields = mergeRuleFields();
    QStringList headerColumns;
    QVector<int> keyColumns;
    for (const QString &field : fields) {
        if (field == QLatin1String("orderCode")) {
            keyColumns.append(0);
            continue;
        }
        keyColumns.append(headerColumns.size() + 1);
        headerColumns.append(field);
    }
    static const QStringList lineColumns = {QStringLiteral("orderLineStatus"),
                                            QStringLiteral("o2oOrderType"),
                                            QStringLiteral("returnFlag"),
                                            QStringLiteral("isprosupplierdelivery"),
                                            QStringLiteral("commoditycode"),
                                            QStringLiteral("omsitemno"),
                                            QStringLiteral("productName")};
    QVector<DeliverOrderInfo_t> records;
    QVector<int> order;
    // The page's keys and line numbers, for all its orders: one buffer instead of texts of
    // their own.
    PageTexts texts;
    const auto store = [&texts](const SqliteRowReader::Row &row, int column) {
        StoredText stored;
        const char *value = row.data(column, &stored.size);
        if (!value)
            stored.size = 0;
        stored.start = texts.size();
        texts.append(value, stored.size);
        return stored;
    };
    TransactionAcess::OrderColumnVisitor visitor;
    records.reserve(codes.isEmpty() ? condition.rowCount : codes.size());
    visitor.order = [&](const SqliteRowReader::Row &row, const QString &code) {
        DeliverOrderInfo_t record;
        record.orderCode = code;
        record.mergeKey = storeMergeKey(row, keyColumns, texts);
        records.append(std::move(record));
        return records.size() - 1;
    };
    visitor.placed = [&](const QVector<int> &placedSlots) {
        order = placedSlots;
    };
    // Kept apart until the read has succeeded: a failed page leaves the window where it was.
    QString lastSaleTime;
    qint64 lastId = -1;
    visitor.lastKey = [&](const QString &saleTime, qint64 id) {
        lastSaleTime = saleTime;
        lastId = id;
    };
    visitor.line = [&](int slot, const SqliteRowReader::Row &row) {
        if (!isDeliverableLine(row))
            return;
        DeliverOrderInfo_t &info = records[slot];
        DeliverLineInfo_t line;
        line.productCode = store(row, 5);
        line.orderLineNumber = store(row, 6);
        line.productName = store(row, 7);
        if (info.lines.isEmpty()) {
            // The order is titled by what is packed: its first line still to ship.
            info.productName = line.productName;
            // Most orders have one to three lines: one allocation instead of growing twice.
            info.lines.reserve(4);
        }
        info.lines.append(std::move(line));
    };
    const int result = TransactionAcess::getInstance()->visitOrderColumns(
        codes, excluded, condition, headerColumns, lineColumns, visitor);
    if (result != 0)
        return result;
    if (condition.keyed && lastId >= 0) {
        condition.afterSaleTime = lastSaleTime;
        condition.afterId = lastId;
    }
    // Grown by doubling: a select-all load appends hundreds of pages, and room for exactly one
    // more page each time would move every order read so far again and again.
    const int needed = loaded.size() + order.size();
    if (loaded.capacity() < needed)
        loaded.reserve(qMax(needed, 2 * loaded.capacity()));
    // Kept as long as its orders: no room to spare.
    const QByteArray kept(texts.constData(), texts.size());
    for (int slot : qAsConst(order)) {
        DeliverOrderInfo_t &record = records[slot];
        record.storedTexts = kept;
        loaded.append(std::move(record));
    }
    return 0;
}

DeliverGoodsTipsWindow::Deliverable
DeliverGoodsTipsWindow::deliverableOrders(QVector<DeliverOrderInfo_t> loaded)
{
    // Kept in place: a select-all load holds tens of thousands of orders.
    Deliverable result;
    int kept = 0;
    for (int i = 0; i < loaded.size(); ++i) {
        DeliverOrderInfo_t &order = loaded[i];
        if (order.orderCode.isEmpty())
            continue;
        ++result.counted;
        if (order.lines.isEmpty()) {
            ++result.filtered;
            continue;
        }
        if (kept != i)
            loaded[kept] = std::move(order);
        ++kept;
    }
    loaded.resize(kept);
    result.orders = std::move(loaded);
    return result;
}

DeliverGoodsTipsWindow::Merged
DeliverGoodsTipsWindow::mergeGroups(const QVector<DeliverOrderInfo_t> &orders, bool keyed)
{
    // The headers all have the same rule fields, so an order's group is the one keyed by its
    // values of them: one hash look-up per order.
    const int n = orders.size();
    QVector<int> groupOfOrder(n);
    QVector<int> groupSize;
    QHash<KeyBytes, int> groupOfKey;
    if (keyed)
        groupOfKey.reserve(n);
    for (int i = 0; i < n; ++i) {
        int group = groupSize.size();
        if (keyed) {
            const DeliverOrderInfo_t &order = orders.at(i);
            const KeyBytes key {order.bytes(order.mergeKey), order.mergeKey.size};
            const auto found = groupOfKey.constFind(key);
            if (found != groupOfKey.constEnd())
                group = found.value();
            else
                groupOfKey.insert(key, group);
        }
        if (group == groupSize.size())
            groupSize.append(0);
        ++groupSize[group];
        groupOfOrder[i] = group;
    }
    // Each group's run in the merged list, in the order of its first order; its orders keep
    // their load order.
    QVector<int> next(groupSize.size());
    for (int group = 0, at = 0; group < groupSize.size(); ++group) {
        next[group] = at;
        at += groupSize.at(group);
    }
    QVector<int> orderAt(n);
    for (int i = 0; i < n; ++i)
        orderAt[next[groupOfOrder.at(i)]++] = i;
    Merged result;
    result.orders.reserve(n);
    for (int at = 0; at < n; ++at) {
        const int i = orderAt.at(at);
        result.orders.append(orders.at(i));
        // The first order of its group stands at the start of the group's run.
        const bool member = at > 0 && groupOfOrder.at(orderAt.at(at - 1)) == groupOfOrder.at(i);
        if (member)
            result.orders.last().mergedMember = true;
    }
    result.memberCount = n - groupSize.size();
    return result;
}

void DeliverGoodsTipsWindow::makeMergedView()
{
    if (m_mergedMade)
        return;
    Merged merged = mergeGroups(allOrders, m_keyed);
    mergedOrders = std::move(merged.orders);
    mergedMemberCount = merged.memberCount;
    m_mergedMade = true;
}

void DeliverGoodsTipsWindow::addFilterWidget(int filtered, int loaded)
{
    auto *strip = new QWidget(m_frame.bodyWidget);
    strip->setObjectName(QStringLiteral("widget"));
    strip->setFixedHeight(32);
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setStyleSheet(QStringLiteral(
        "QWidget#widget{background: #FFF6E6;border: 1px solid #FFEECC;border-radius: 4px;}"));
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(8, 0, 0, 0);
    auto *label = new QLabel(strip);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(QStringLiteral(
        "QLabel#label{background-image:url(:/Resource/TradeManagerWindow/hint.png);"
        "background-repeat:no-repeat;background-position:left center;padding-left:20px;"
        "color:#666666;font-size:12px;}"));
    label->setText(
        QStringLiteral("您勾选的%1个订单中，有%2个订单不满足发货条件，已自动帮您筛选去除掉")
            .arg(loaded)
            .arg(filtered));
    layout->addWidget(label);
    m_frame.bodylayout->addWidget(strip);
}

TradeTableView *DeliverGoodsTipsWindow::getTableView(QWidget *parent, int rows, int columns)
{
    auto *table = new TradeTableView(parent);
    table->setColumnConunt(columns);
    table->setRowConunt(rows);
    table->setMinimumHeight(442);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    table->setProperty("cmtable", true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setMinimumSectionSize(40);
    QHeaderView *header = table->horizontalHeader();
    header->setMinimumSectionSize(40);
    header->setDefaultSectionSize(120);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    table->setColumnWidth(0, 60);
    table->setWordWrap(false);
    return table;
}

QSharedPointer<const TradeTableRowSource>
DeliverGoodsTipsWindow::rowsOf(const QVector<DeliverOrderInfo_t> &orders)
{
    return QSharedPointer<const TradeTableRowSource>(new DeliverTableRows(orders));
}

void DeliverGoodsTipsWindow::addTabViewDataWidget()
{
    // Made in the body it stands in: a table made elsewhere is polished again when it moves.
    // The rows come with the data below; a count given now would have the headers lay out
    // that many sections first.
    tableView = getTableView(m_frame.bodyWidget, 6, 6);
    tableView->setObjectName(QStringLiteral("deliverOrderTable"));
    tableView->setColumnWidth(1, 140);
    tableView->setColumnWidth(2, 250);
    tableView->setColumnWidth(3, 140);
    tableView->setColumnWidth(4, 140);
    setBottomtextLabel(kSelectedText.arg(allOrders.size()));
    tableView->setHeaderData({QStringLiteral("序号"),
                              QStringLiteral("订单编号"),
                              QStringLiteral("商品标题"),
                              QStringLiteral("物流公司"),
                              QStringLiteral("运单号"),
                              QStringLiteral("发货结果")});
    const QSharedPointer<const TradeTableRowSource> rows = rowsOf(allOrders);
    if (rows->rowCount() > kStretchedRows) {
        // These rows stand at their minimum height however tall the table is; a stretching
        // header would walk all of them at every layout.
        QHeaderView *vertical = tableView->verticalHeader();
        vertical->setDefaultSectionSize(vertical->minimumSectionSize());
        vertical->setSectionResizeMode(QHeaderView::Fixed);
    }
    tableView->setData(rows);
    m_frame.bodylayout->addWidget(tableView);
}

void DeliverGoodsTipsWindow::addDeliverGoodsTypeWidget()
{
    auto *row = new QWidget(m_frame.bodyWidget);
    row->setObjectName(QStringLiteral("deliverTypeWidget"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *title = new QLabel(QStringLiteral("发货方式："), row);
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    title->setProperty("title", true);
    layout->addWidget(title);
    ownLogisticsRadio = new QRadioButton(QStringLiteral("自己联系物流"), row);
    ownLogisticsRadio->setObjectName(QStringLiteral("ownLogisticsRadio"));
    ownLogisticsRadio->setChecked(true);
    noLogisticsRadio = new QRadioButton(QStringLiteral("无需物流"), row);
    noLogisticsRadio->setObjectName(QStringLiteral("noLogisticsRadio"));
    auto *group = new QButtonGroup(row);
    group->addButton(ownLogisticsRadio, 0);
    group->addButton(noLogisticsRadio, 1);
    layout->addWidget(ownLogisticsRadio);
    layout->addWidget(noLogisticsRadio);
    layout->addStretch();
    connect(ownLogisticsRadio,
            &QRadioButton::clicked,
            this,
            &DeliverGoodsTipsWindow::onContactlogisticsBtnClicked);
    connect(
        noLogisticsRadio, &QRadioButton::clicked, this, &DeliverGoodsTipsWindow::onLogisticClicked);
    m_frame.bodylayout->addWidget(row);
}

void DeliverGoodsTipsWindow::addContactlogisticsWidget()
{
    contactLogisticsPanel = new QWidget(m_frame.bodyWidget);
    m_contactForm.setupUi(contactLogisticsPanel);
    m_contactForm.label_2->setText(QStringLiteral("开始运单号："));
    m_contactForm.companyEdit->setPlaceholderText(QStringLiteral("请选择物流公司"));
    m_contactForm.companyEdit->setNeedShowExpressWidget(true);
    QLineEdit *waybill = m_contactForm.waybillnumberEdit;
    waybill->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[a-zA-Z0-9]+$")), waybill));
    waybill->setMaxLength(20);
    waybill->setPlaceholderText(QStringLiteral("请输入运单号"));
    m_contactForm.senBtn->hide();
    m_contactForm.checkBox->setText(kMergeText.arg(0));
    m_contactForm.checkBox->setChecked(false);
    connect(m_contactForm.checkBox,
            &QCheckBox::clicked,
            this,
            &DeliverGoodsTipsWindow::onCheckBoxClicked);
    QComboBox *steps = m_contactForm.incrementalBox;
    auto *list = new QListWidget(steps);
    list->setItemDelegate(new NoFocusDelegate(list));
    steps->setModel(list->model());
    steps->setView(list);
    for (const char *step : {"+1", "+2", "+3", "+4", "+5"})
        list->addItem(QLatin1String(step));
    steps->setEditable(false);
    steps->setCurrentIndex(0);
    m_frame.bodylayout->addWidget(contactLogisticsPanel);
}

void DeliverGoodsTipsWindow::addLogisticWidget()
{
    noLogisticsPanel = new QWidget(m_frame.bodyWidget);
    m_logisticForm.setupUi(noLogisticsPanel);
    m_logisticForm.deliverymanEdit->setMaxLength(10);
    m_logisticForm.deliverymanEdit->setPlaceholderText(QStringLiteral("请填写"));
    QLineEdit *phone = m_logisticForm.numberEdit;
    phone->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), phone));
    phone->setMaxLength(18);
    phone->setPlaceholderText(QStringLiteral("请填写"));
    m_logisticForm.senBtn->hide();
    m_logisticForm.standTitlesAtFields();
    noLogisticsPanel->hide();
    m_frame.bodylayout->addWidget(noLogisticsPanel);
}

QString DeliverGoodsTipsWindow::getDeliverCodeNumber(const QString &text)
{
    return WaybillNumbering::digitsOf(text);
}

qint64 DeliverGoodsTipsWindow::covertStringtoNumber(const QString &digits)
{
    return digits.left(17).toLongLong();
}

QString DeliverGoodsTipsWindow::numberedWaybill(const QString &waybill, qint64 k, int step)
{
    return WaybillNumbering::stepped(waybill, k, step);
}

void DeliverGoodsTipsWindow::onContactlogisticsBtnClicked()
{
    if (m_isDelivering)
        return;
    const bool ticked = m_contactForm.checkBox->isChecked();
    if (isMergedView && !ticked)
        onCheckBoxClicked(false);
    else if (!isMergedView && ticked)
        onCheckBoxClicked(true);
    contactLogisticsPanel->show();
    noLogisticsPanel->hide();
    QTimer::singleShot(5, this, [this] { adjustSize(); });
}

void DeliverGoodsTipsWindow::onLogisticClicked()
{
    if (m_isDelivering)
        return;
    if (isMergedView)
        onCheckBoxClicked(false);
    contactLogisticsPanel->hide();
    noLogisticsPanel->show();
    QTimer::singleShot(5, this, [this] { adjustSize(); });
}

void DeliverGoodsTipsWindow::onCheckBoxClicked(bool checked)
{
    // The run reads the view it started on.
    if (m_isDelivering)
        return;
    isMergedView = checked;
    if (checked)
        makeMergedView();
    const QVector<DeliverOrderInfo_t> &orders = checked ? mergedOrders : allOrders;
    m_contactForm.checkBox->setText(
        kMergeText.arg(checked ? mergedOrders.size() - mergedMemberCount : 0));
    setBottomtextLabel(kSelectedText.arg(orders.size()));
    tableView->mergeOrder(rowsOf(orders));
}

QVector<DeliverOrderInfo_t> &DeliverGoodsTipsWindow::view()
{
    return isMergedView ? mergedOrders : allOrders;
}

DeliverGoodsTipsWindow::Plan DeliverGoodsTipsWindow::plan() const
{
    const QVector<DeliverOrderInfo_t> &orders = isMergedView ? mergedOrders : allOrders;
    const QList<QStringList> titles = tableView->getTitleNameLst();
    const bool own = ownLogisticsRadio->isChecked();
    const QString company = m_contactForm.companyEdit->text();
    const QString waybill = m_contactForm.waybillnumberEdit->text();
    const QString name = m_logisticForm.deliverymanEdit->text();
    const QString phone = m_logisticForm.numberEdit->text();
    const int step = m_contactForm.incrementalBox->currentIndex() + 1;

    Plan plan;
    plan.selected.resize(orders.size());
    plan.numbers.resize(orders.size());
    // The lines chosen, and the groups that go out with one number each: a group with a chosen
    // line takes the next number.
    QVector<WaybillNumbering::Group> groups;
    QVector<int> groupOf(orders.size());
    int row = 0;
    for (int first = 0; first < orders.size();) {
        int end = first + 1;
        while (isMergedView && end < orders.size() && orders.at(end).mergedMember)
            ++end;
        WaybillNumbering::Group group;
        group.takesNumber = false;
        for (int i = first; i < end; ++i) {
            const DeliverOrderInfo_t &order = orders.at(i);
            groupOf[i] = groups.size();
            group.orderCodes.append(order.orderCode);
            if (order.lines.size() >= 2)
                ++row;
            for (const DeliverLineInfo_t &line : order.lines) {
                // Sent by an earlier run: it is not chosen again.
                const bool selected
                    = !line.shipped && !line.unknown && rowState(titles.value(row)) == 1;
                ++row;
                plan.selected[i].append(selected);
                group.takesNumber = group.takesNumber || selected;
            }
        }
        groups.append(group);
        first = end;
    }
    const QStringList numbers = own ? m_numbering.numbers(waybill, step, groups) : QStringList();

    row = 0;
    for (int i = 0; i < orders.size(); ++i) {
        const DeliverOrderInfo_t &order = orders.at(i);
        if (order.lines.size() >= 2) {
            plan.companies.append({QString()});
            plan.waybills.append({QString()});
            ++row;
        }
        const QString number = numbers.value(groupOf.at(i));
        for (int l = 0; l < order.lines.size(); ++l) {
            if (order.lines.at(l).shipped || order.lines.at(l).unknown) {
                // It keeps what it was sent with.
                plan.numbers[i].append(QString());
                plan.companies.append(m_shownCompanies.value(row, {QString()}));
                plan.waybills.append(m_shownWaybills.value(row, {QString()}));
                ++row;
                continue;
            }
            ++row;
            const bool selected = plan.selected.at(i).at(l);
            plan.numbers[i].append(selected && own ? number : QString());
            if (!selected) {
                plan.companies.append({QString()});
                plan.waybills.append({QString()});
            } else if (own) {
                plan.companies.append({company});
                plan.waybills.append({number});
            } else {
                plan.companies.append({name});
                plan.waybills.append({phone});
            }
        }
    }
    return plan;
}

void DeliverGoodsTipsWindow::onPreviewBtnClicked()
{
    if (m_ran)
        return;
    TableEdits::commitOpenEditors(tableView);
    const Plan rows = plan();
    tableView->setPreviewData(rows.companies, rows.waybills);
}

void DeliverGoodsTipsWindow::onClearBtnClicked()
{
    if (m_ran)
        return;
    tableView->clearPreviewData();
}

void DeliverGoodsTipsWindow::showTip(const QString &text)
{
    QCusToolTip::getInstance()->setShowText(
        m_frame.saveBtn->mapToGlobal(QPoint(-8, 28)), text, 2000, QCusToolTip::WARING_TYPE);
}

void DeliverGoodsTipsWindow::setKindControlsEnabled(bool enabled)
{
    m_contactForm.checkBox->setEnabled(enabled);
    ownLogisticsRadio->setEnabled(enabled);
    noLogisticsRadio->setEnabled(enabled);
}

void DeliverGoodsTipsWindow::onSaveBtnClicked()
{
    if (m_ran)
        return;
    TableEdits::commitOpenEditors(tableView);
    // Orders shipped by an earlier run stay announced when the dialog closes.
    const QList<QStringList> titles = tableView->getTitleNameLst();
    if (titles.isEmpty()) {
        close();
        return;
    }
    bool anySelected = false;
    for (const QStringList &entry : titles) {
        if (rowState(entry) == 1) {
            anySelected = true;
            break;
        }
    }
    if (!anySelected) {
        showTip(QStringLiteral("请选择商品"));
        return;
    }
    const bool own = ownLogisticsRadio->isChecked();
    if (own && m_contactForm.companyEdit->text().isEmpty()) {
        showTip(QStringLiteral("请选择物流公司"));
        return;
    }
    if (own && m_contactForm.waybillnumberEdit->text().isEmpty()) {
        showTip(QStringLiteral("请输入运单号"));
        return;
    }
    if (!own && m_logisticForm.deliverymanEdit->text().isEmpty()) {
        showTip(QStringLiteral("请填写送货人姓名"));
        return;
    }
    if (!own && m_logisticForm.numberEdit->text().isEmpty()) {
        showTip(QStringLiteral("请填写送货人联系方式"));
        return;
    }
    m_ran = true;
    m_frame.saveBtn->setEnabled(false);
    m_frame.clearBtn->setEnabled(false);
    m_frame.previewBtn->setEnabled(false);
    // The run reads this view and the data written into it; nothing may switch it meanwhile.
    setKindControlsEnabled(false);

    const Plan rows = plan();
    // Each run sends what the dialog shows now: its own logistics, or its deliveryman.
    m_sent = Sent();
    m_sent.logisticsType = own ? QStringLiteral("2") : QStringLiteral("1");
    if (own) {
        m_sent.companyCode = m_contactForm.companyEdit->getExpressCompanyCode();
        m_sent.numbers = rows.numbers;
    } else {
        m_sent.name = m_logisticForm.deliverymanEdit->text();
        m_sent.phone = m_logisticForm.numberEdit->text();
    }
    QVector<DeliverOrderInfo_t> &orders = view();
    for (int i = 0; i < orders.size(); ++i) {
        for (int l = 0; l < orders[i].lines.size(); ++l) {
            DeliverLineInfo_t &line = orders[i].lines[l];
            if (!line.shipped && !line.unknown)
                line.checked = rows.selected.at(i).value(l);
        }
    }
    tableView->setPreviewData(rows.companies, rows.waybills);
    m_shownCompanies = rows.companies;
    m_shownWaybills = rows.waybills;

    sendStatusRows.clear();
    m_results = QVector<QList<QStringList>>(orders.size());
    m_isDelivering = true;
    currentIndex = 0;
    deliverGoods();
}

void DeliverGoodsTipsWindow::deliverGoods()
{
    QVector<DeliverOrderInfo_t> &orders = view();
    // Orders without a ticked line are recorded at once; the loop stops at the first one sent.
    while (m_isDelivering && !isPaused && m_outstandingCode.isEmpty()
           && currentIndex < orders.size()) {
        const DeliverOrderInfo_t &order = orders.at(currentIndex);
        QStringList products;
        QStringList lineNumbers;
        // The order goes with the waybill of its last line sent.
        int last = -1;
        for (int l = 0; l < order.lines.size(); ++l) {
            const DeliverLineInfo_t &line = order.lines.at(l);
            if (!line.checked || line.shipped || line.unknown)
                continue;
            products.append(order.text(line.productCode));
            lineNumbers.append(order.text(line.orderLineNumber));
            last = l;
        }
        if (last < 0) {
            recordResult(currentIndex, false, false, QString());
            continue;
        }
        const QMap<QString, QString> params
            = {{QStringLiteral("orderCode"), order.orderCode},
               {QStringLiteral("productCodes"), products.join(QLatin1Char(','))},
               {QStringLiteral("orderLineNumbers"), lineNumbers.join(QLatin1Char(','))},
               {QStringLiteral("logisticsType"), m_sent.logisticsType},
               {QStringLiteral("deliveryPerName"), m_sent.name},
               {QStringLiteral("deliveryPerPhone"), m_sent.phone},
               {QStringLiteral("expressCompanyCode"), m_sent.companyCode},
               {QStringLiteral("expressNo"), m_sent.numbers.value(currentIndex).value(last)},
               {QStringLiteral("isAllFps"), QStringLiteral("false")}};
        m_outstandingCode = order.orderCode;
        m_outstandingIndex = currentIndex;
        if (!sendDelivery(order.orderCode, params)) {
            // The API refused to send: nothing will answer, so the order fails here.
            m_outstandingCode.clear();
            m_outstandingIndex = -1;
            recordResult(currentIndex, true, false, QStringLiteral("请求未发出"));
        } else {
            // Whatever its answer, no other order takes this number.
            m_numbering.recordSent(params.value(QStringLiteral("expressNo")), order.orderCode);
            refreshResults();
        }
    }
    if (m_isDelivering && m_outstandingCode.isEmpty() && currentIndex >= orders.size()) {
        m_isDelivering = false;
        showRunEnded();
        unlockWhatIsLeft();
    }
}

void DeliverGoodsTipsWindow::unlockWhatIsLeft()
{
    // The merchant mends the reason shown (a waybill in use, the network) and sends what is
    // left without reopening the dialog; shipped lines are never sent again.
    if (m_isDelivering || !m_outstandingCode.isEmpty())
        return;
    if (!deliveredCodes.isEmpty() || !unknownCodes.isEmpty()) {
        // The rows must keep matching the orders they were shipped from: the view and its
        // settings stay, and "清空" would wipe the results of the shipped rows.
        bool left = false;
        for (const DeliverOrderInfo_t &order : qAsConst(view())) {
            for (const DeliverLineInfo_t &line : order.lines)
                left = left || (!line.shipped && !line.unknown);
        }
        if (!left)
            return;
        m_ran = false;
        m_cancelled = false;
        m_frame.saveBtn->setEnabled(true);
        // What the next 发货 sends can be seen before it goes.
        m_frame.previewBtn->setEnabled(true);
        return;
    }
    m_ran = false;
    m_cancelled = false;
    m_frame.saveBtn->setEnabled(true);
    m_frame.clearBtn->setEnabled(true);
    m_frame.previewBtn->setEnabled(true);
    setKindControlsEnabled(true);
}

void DeliverGoodsTipsWindow::recordResult(
    int index, bool sent, bool success, const QString &message, bool unanswered)
{
    const DeliverOrderInfo_t &order = view().at(index);
    QList<QStringList> rows;
    if (order.lines.size() >= 2)
        rows.append({QString()});
    for (const DeliverLineInfo_t &line : order.lines) {
        if (line.shipped)
            rows.append({QStringLiteral("发货成功")});
        else if (line.unknown)
            rows.append({kUnknownResult});
        else if (!line.checked || !sent)
            rows.append({QStringLiteral("未发货")});
        else if (success)
            rows.append({QStringLiteral("发货成功")});
        else if (unanswered)
            rows.append({kUnknownResult});
        else
            rows.append({QStringLiteral("发货失败, %1").arg(message)});
    }
    if (sent && unanswered) {
        for (DeliverLineInfo_t &line : view()[index].lines)
            line.unknown = line.unknown || (line.checked && !line.shipped);
        if (!unknownCodes.contains(order.orderCode))
            unknownCodes.append(order.orderCode);
        // The list reads the order again: what the server did shows there.
        emit TransactioApi::getInstance()->diliverData({order.orderCode});
    }
    if (success) {
        for (DeliverLineInfo_t &line : view()[index].lines)
            line.shipped = line.shipped || line.checked;
        if (!deliveredCodes.contains(order.orderCode))
            deliveredCodes.append(order.orderCode);
    }
    m_results[index] = rows;
    if (index == currentIndex)
        ++currentIndex;
    refreshResults();
}

void DeliverGoodsTipsWindow::refreshResults()
{
    // Rows up to the last recorded order; an order still waiting shows blank rows meanwhile.
    const QVector<DeliverOrderInfo_t> &orders = view();
    int last = -1;
    int answered = 0;
    for (int i = 0; i < m_results.size(); ++i) {
        if (!m_results.at(i).isEmpty()) {
            last = i;
            ++answered;
        }
    }
    // The order in flight says so on its lines.
    const int waiting = m_outstandingIndex;
    if (waiting >= 0 && waiting < m_results.size() && m_results.at(waiting).isEmpty())
        last = qMax(last, waiting);
    sendStatusRows.clear();
    for (int i = 0; i <= last; ++i) {
        if (!m_results.at(i).isEmpty()) {
            sendStatusRows += m_results.at(i);
            continue;
        }
        const QVector<DeliverLineInfo_t> &lines = orders.at(i).lines;
        if (lines.size() >= 2)
            sendStatusRows.append({QString()});
        for (const DeliverLineInfo_t &line : lines) {
            if (i != waiting)
                sendStatusRows.append({QString()});
            else if (line.shipped)
                sendStatusRows.append({QStringLiteral("发货成功")});
            else if (line.unknown)
                sendStatusRows.append({kUnknownResult});
            else
                sendStatusRows.append({line.checked ? QStringLiteral("发货中…") : QString()});
        }
    }
    tableView->setSendStatusData(sendStatusRows);
    setProgressValue(answered, orders.size());
}

bool DeliverGoodsTipsWindow::sendDelivery(const QString &orderCode,
                                          const QMap<QString, QString> &params)
{
    // The request's own answer comes to its own receiver. It lives as long as the dialog, or,
    // when the dialog closes before the answer, on its own (see announceLateAnswer).
    auto *request = new QObject(this);
    m_request = request;
    QPointer<DeliverGoodsTipsWindow> self(this);
    const bool sent = TransactioApi::getInstance()->call(
        delivery_goods,
        params,
        request,
        [self, request, orderCode](int error, const QJsonObject &reply) {
            request->deleteLater();
            if (self) {
                self->onDataReady(kDeliveryOp, error, reply, 0);
                return;
            }
            // The dialog has gone: an order shipped meanwhile, or perhaps shipped, still
            // refreshes in the list.
            if (error == 0 || error == TransactioApi::NoAnswer)
                emit TransactioApi::getInstance()->diliverData({orderCode});
        });
    if (!sent) {
        delete request;
        m_request = nullptr;
    }
    return sent;
}

void DeliverGoodsTipsWindow::onDataReady(int op, int error, QJsonObject reply, int param)
{
    Q_UNUSED(param)
    // Only the answer of this dialog's request in flight comes here.
    if (op != kDeliveryOp || m_outstandingCode.isEmpty())
        return;
    m_request = nullptr;
    const int index = m_outstandingIndex;
    m_outstandingCode.clear();
    m_outstandingIndex = -1;
    QString message = reply.value(QStringLiteral("error_msg")).toVariant().toString();
    if (error != 0 && message.isEmpty())
        message = QStringLiteral("网络异常，请稍后重试");
    recordResult(index, true, error == 0, message, error == TransactioApi::NoAnswer);
    if (!m_isDelivering) {
        // The late answer of a cancelled run.
        unlockWhatIsLeft();
        return;
    }
    deliverGoods();
}

bool DeliverGoodsTipsWindow::askCancel()
{
    return askRunCancel(RunKind::Delivery, isPaused);
}

void DeliverGoodsTipsWindow::onCancelBtnClicked()
{
    // One question, and one cancel, at a time.
    if (isPaused || loopDepth() > 0)
        return;
    if (!m_isDelivering) {
        close();
        return;
    }
    QPointer<DeliverGoodsTipsWindow> self(this);
    const bool cancel = askCancel();
    if (!self)
        return;
    if (!m_isDelivering) {
        // The last reply came while the question was open: the run has ended by itself.
        closeWhenLoopsEnd();
        return;
    }
    if (cancel)
        cancelDeliverStatus();
    else
        deliverGoods(); // sends an order held back while the question was open
    if (self)
        closeWhenLoopsEnd();
}

void DeliverGoodsTipsWindow::cancelDeliverStatus()
{
    m_isDelivering = false;
    m_cancelled = true;
    const QVector<DeliverOrderInfo_t> &orders = view();
    // The order in flight keeps its place: its reply is still recorded when it comes.
    for (int i = currentIndex; i < orders.size(); ++i) {
        if (i == m_outstandingIndex)
            continue;
        QList<QStringList> rows;
        if (orders.at(i).lines.size() >= 2)
            rows.append({QString()});
        for (const DeliverLineInfo_t &line : orders.at(i).lines) {
            if (line.shipped)
                rows.append({QStringLiteral("发货成功")});
            else if (line.unknown)
                rows.append({kUnknownResult});
            else
                rows.append({line.checked ? QStringLiteral("取消发货") : QStringLiteral("未发货")});
        }
        m_results[i] = rows;
    }
    // The rows left are marked in one pass: nothing else happens meanwhile.
    refreshResults();
    currentIndex = orders.size();
    unlockWhatIsLeft();
}

void DeliverGoodsTipsWindow::closeWhenLoopsEnd()
{
    if (closePending() && loopDepth() == 0) {
        setClosePending(false);
        close();
    }
}

void DeliverGoodsTipsWindow::NotifyMainTableViewRefreash()
{
    QStringList codes = deliveredCodes;
    for (const QString &code : qAsConst(unknownCodes)) {
        if (!codes.contains(code))
            codes.append(code);
    }
    if (!codes.isEmpty())
        emit TransactioApi::getInstance()->diliverData(codes);
}

void DeliverGoodsTipsWindow::aboutToClose()
{
    // The list's refresh saves the switch and puts it back when done: hand it back first, or
    // the merchant's next update would be stopped as if still delivering.
    TransactioApi::getInstance()->closeDownloadSwitch(false);
    announceLateAnswer();
    NotifyMainTableViewRefreash();
}

void DeliverGoodsTipsWindow::announceLateAnswer()
{
    // A cancelled run's order in flight may still ship after the dialog has gone: its request
    // outlives the dialog, so that the list refreshes the order when it is shipped.
    if (m_outstandingCode.isEmpty() || !m_request)
        return;
    // Freed by its own answer or failure: the request layer ends every request.
    m_request->setParent(QCoreApplication::instance());
    m_request = nullptr;
}
