/*
 * Shows and saves the remaining details of a product: packing list, pickup mode, freight, origin,
 * after-sale text, categories and sale status. setupUI builds a section for the data found in the
 * detail object and stores the loaded values beside the controls, as item data, widget properties
 * or loadedSaleRadio. getSaveDataJsonOnject later compares the controls with those baselines and
 * writes what differs. A section that was not built leaves its member pointer null, which is how
 * saving and reloading know to skip it.
 */
#include "CMOtherInfoWidget.h"
#include "ui_CMOtherInfoWidget.h"

#include "CMDetailReport.h"
#include "commodity/kit/CMCommonCompont.h"
#include "commodity/kit/QNoKeyPressDateTimeEdit.h"
#include "widgets/tables/QCustomTableWidget.h"

#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "commodity/data/CommidityDataStore.h"
#include "widgets/pickers/QCustomCalendarWidget.h"
#include "widgets/tables/HTableHeaderView.h"
#include "widgets/tables/HeadViewWidget.h"
#include "widgets/tables/LineEditDelegate.h"
#include "widgets/tables/NoFocusDelegate.h"
#include "widgets/tables/QLimitTextEdit.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Set on the scroll area's content widget, so it reaches the controls placed inside it. A control
// with its own sheet overrides these rules for itself.
const char kPageSheet[]
    = "QLineEdit{border:1px solid #DDDDDD;color:#666666;font-size:12px;border-radius:2px;}"
      "QTextEdit{border:1px solid #EEEEEE;background:#ffffff;font-size:12px;color:#666666;"
      "padding:8px;}"
      "QCheckBox{font-size:12px;color:#666666;spacing:5px;background:transparent;}"
      "QCheckBox::indicator{width:16px;height:16px;}"
      "QCheckBox::indicator:unchecked{image:url(:/Resource/MessageCenter/unchecked.png);}"
      "QCheckBox::indicator:checked{image:url(:/Resource/MessageCenter/checked.png);}"
      "QCheckBox::indicator:unchecked:hover{image:url(:/Resource/MessageCenter/"
      "unchecked-hover.png);}"
      "QCheckBox::indicator:unchecked:disabled{image:url(:/Resource/MessageCenter/"
      "disunchecked.png);}"
      "QCheckBox::indicator:checked:disabled{image:url(:/Resource/MessageCenter/dischecked.png);}"
      "QTreeView{border:1px solid #EEEEEE;border-radius:4px;}"
      "QTreeView::item{margin:4px 1px;}"
      "QTreeView::item:hover,QTreeView::item:selected{background:transparent;}"
      "QTreeView::branch:closed:has-children{image:url(:/Resource/CommodityManagerWindow/"
      "plus.png);}"
      "QTreeView::branch:open:has-children{image:url(:/Resource/CommodityManagerWindow/minus.png);}"
      "QRadioButton{font-size:12px;color:#666666;}"
      "QRadioButton::indicator{width:16px;height:16px;}"
      "QRadioButton::indicator:unchecked{image:url(:/Resource/CommodityManagerWindow/"
      "check-normal.png);}"
      "QRadioButton::indicator:checked{image:url(:/Resource/CommodityManagerWindow/checked.png);}"
      "QRadioButton::indicator:unchecked:hover{image:url(:/Resource/CommodityManagerWindow/"
      "check-hover.png);}"
      "QRadioButton::indicator:unchecked:disabled{image:url(:/Resource/CommodityManagerWindow/"
      "uncheck-disabled.png);}"
      "QRadioButton::indicator:checked:disabled{image:url(:/Resource/CommodityManagerWindow/"
      "check-disabled.png);}";

// This sheet and kDateRed differ in the border colour alone. setStyleSheet replaces the whole
// sheet, so each has to repeat the drop-down rules or the calendar icon would vanish on a switch.
const char kDateNormal[]
    = "QDateTimeEdit{border:1px solid #dddddd;font-size:12px;color:#666666;border-radius:4px;"
      "padding-left:6px;}"
      "QDateTimeEdit::drop-down{image:url(:/Resource/CommodityManagerWindow/calendarico.png);"
      "width:14px;height:14px;margin:4px;}";
const char kDateRed[]
    = "QDateTimeEdit{border:1px solid red;font-size:12px;color:#666666;border-radius:4px;"
      "padding-left:6px;}"
      "QDateTimeEdit::drop-down{image:url(:/Resource/CommodityManagerWindow/calendarico.png);"
      "width:14px;height:14px;margin:4px;}";
// One format for display, parsing and saving. The save compares the formatted date with the loaded
// string, so a different format in one place would make an untouched date look edited.
const char kDateFormat[] = "yyyy-MM-dd";

// Yields an empty string for a missing key and also for a value of another type: a number 5 comes
// back as "". Fields that may arrive as numbers have to go through toVariant() instead, as the
// packing quantity does.
QString textOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

} // namespace

CMOtherInfoWidget::CMOtherInfoWidget(QWidget *parent)
    : CMBasicWidget(parent)
    , ui(new Ui::CMOtherInfoWidget)
{
    ui->setupUi(this);
    ui->scrollAreaWidgetContents_2->setStyleSheet(QLatin1String(kPageSheet));
}

CMOtherInfoWidget::~CMOtherInfoWidget()
{
    delete ui;
}

// The controls are built on the first call and kept; later calls ignore detail and just report the
// click, so edits survive switching between pages. The three updateData calls come after
// initControl because they work on the controls it creates.
void CMOtherInfoWidget::setupUI(const QJsonObject &detail)
{
    if (!m_initialized) {
        m_initialized = true;
        initControl(detail);
        updateData(QStringLiteral("freightTemplateId"));
        updateData(QStringLiteral("saleStatus"));
        updateData(QStringLiteral("assortCode"));
    }
    CMDetailReport::click(QStringLiteral("050005"));
}

// Makes a row with a right-aligned title of fixed width, so the titles of the sections line up.
// Callers cast row->layout() to QHBoxLayout to add their content, so the layout type is part of
// the contract. label may be null when the caller has no use for the title widget.
QWidget *CMOtherInfoWidget::titleRow(const QString &title, bool required, QWidget **label)
{
    auto *row = new QWidget(this);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *titleLabel = new QLabel(required ? CMCommonCompont::getFormatString(title) : title, row);
    titleLabel->setObjectName(QStringLiteral("other-titleLabel"));
    titleLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    titleLabel->setFixedWidth(84);
    titleLabel->setProperty("title", true);
    titleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(titleLabel);
    if (label)
        *label = titleLabel;
    return row;
}

// Adds the sections from top to bottom, in the order they appear on the page. Some need a value
// and others just the key: an empty packing list or freight list gets no section, while an empty
// afterSale still gets an edit field so that the user can fill it in.
void CMOtherInfoWidget::initControl(const QJsonObject &detail)
{
    QVBoxLayout *layout = ui->otherInfoLayout;
    const QJsonArray packing = detail.value(QStringLiteral("packingList")).toArray();
    if (!packing.isEmpty())
        buildPackingList(packing);
    if (detail.contains(QStringLiteral("extractMode")))
        buildExtractMode(detail);
    if (!detail.value(QStringLiteral("freightTemplateList")).toArray().isEmpty())
        layout->addWidget(buildFreight(detail));
    const QString country = textOf(detail, QStringLiteral("sourceCountry"));
    if (!country.isEmpty()) {
        QWidget *row = titleRow(QStringLiteral("来源地国家："), true);
        auto *value = new QLabel(country, row);
        value->setObjectName(QStringLiteral("other-titleLabel"));
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        value->setProperty("title", true);
        value->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        auto *rowLayout = static_cast<QHBoxLayout *>(row->layout());
        rowLayout->addWidget(value);
        rowLayout->addStretch();
        layout->addWidget(row);
    }
    if (detail.contains(QStringLiteral("afterSale")))
        layout->addWidget(getTextEditWidget(textOf(detail, QStringLiteral("afterSale"))));
    if (detail.contains(QStringLiteral("assortCode")))
        layout->addWidget(getTreeInfoWidget(textOf(detail, QStringLiteral("assortCode"))));
    if (detail.contains(QStringLiteral("saleStatus")))
        buildSaleStatus(detail);
    // Takes up spare height at the end, so a page with few sections keeps them at the top.
    layout->addStretch();
}

QCustomTableWidget *CMOtherInfoWidget::getTableWidget(int rows, int columns)
{
    auto *table = new QCustomTableWidget(rows, columns, this);
    table->setProperty("border-left-first", true);
    table->setItemDelegate(new NoFocusDelegate(table));
    table->setMinimumHeight(40 * rows + 40);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    table->setProperty("cmtable", true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    table->verticalHeader()->hide();
    table->verticalHeader()->setMinimumSectionSize(40);
    table->verticalHeader()->setDefaultSectionSize(40);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setFont(QFont(QStringLiteral("Microsoft YaHei"), 9));
    table->setWordWrap(true);
    // A fresh table widget has no items, and item() would return null. Filling the cells here lets
    // callers write to item(row, column) directly.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            table->setItem(row, column, new QTableWidgetItem);
    }
    return table;
}

void CMOtherInfoWidget::buildPackingList(const QJsonArray &list)
{
    const int n = list.size();
    QWidget *row = titleRow(QStringLiteral("发货清单："), true);
    m_packingRow = row;
    // The two lists run in parallel: index i of both belongs to the same packing line. Adding and
    // deleting rows must change both, since the save pairs them by index.
    packingNameItems.clear();
    packingQtyItems.clear();
    QCustomTableWidget *table = getTableWidget(n, 3);
    table->setObjectName(QStringLiteral("packingTable"));
    m_packingTable = table;
    auto *header = new HTableHeaderView(table);
    table->setHorizontalHeader(header);
    header->setMinimumSectionSize(40);
    header->setDefaultSectionSize(120);
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QStringList titles {QStringLiteral("名称"), QStringLiteral("数量")};
    for (int i = 0; i < titles.size(); ++i) {
        auto *cell = new HeadViewWidget(header);
        cell->setContentLabel(titles.at(i));
        cell->setColumnIsEdit(true);
        header->setColumnWidget(i, cell);
    }
    table->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("操作")});
    table->setStyleSheet(
        QStringLiteral("QTableView::item:selected{background-color:#ffffff;color:#666666;}"));
    // Replaces the SelectRows mode from getTableWidget, so a click selects the single cell that is
    // about to be edited.
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setColumnWidth(0, 420);
    table->setColumnWidth(1, 420);
    auto *nameDelegate = new LineEditDelegate(table);
    nameDelegate->m_placeholder = QStringLiteral("请输入名称");
    nameDelegate->m_maxLength = 60;
    auto *qtyDelegate = new LineEditDelegate(table);
    qtyDelegate->m_placeholder = QStringLiteral("请输入数字");
    // Quantities run from 1 to 9999999999999, which needs the LL suffix because it does not fit a
    // 32-bit int.
    qtyDelegate->m_intMin = 1;
    qtyDelegate->m_intMax = 9999999999999LL;
    table->setItemDelegateForColumn(0, nameDelegate);
    table->setItemDelegateForColumn(1, qtyDelegate);
    // The table has no edit triggers, so this handler is what opens the editor on a click. Column
    // 2 has no delegate of its own and therefore stays read-only.
    connect(table, &QTableWidget::cellClicked, table, [table](int r, int c) {
        if (table->itemDelegateForColumn(c) && table->item(r, c))
            table->editItem(table->item(r, c));
    });
    // Baseline for the save: a different number of rows counts as a change even when the remaining
    // texts are untouched.
    packingRowCount = n;
    for (int i = 0; i < n; ++i) {
        const QJsonObject element = list.at(i).toObject();
        const QString name = textOf(element, QStringLiteral("packingListName"));
        const QString qty = element.value(QStringLiteral("packingListQty")).toVariant().toString();
        QTableWidgetItem *nameItem = table->item(i, 0);
        QTableWidgetItem *qtyItem = table->item(i, 1);
        // UserRole keeps the loaded value while the text follows the user's typing. Typing a value
        // and then restoring it therefore compares as unchanged.
        nameItem->setData(Qt::UserRole, name);
        nameItem->setText(name);
        qtyItem->setData(Qt::UserRole, qty);
        qtyItem->setText(qty);
        packingNameItems << nameItem;
        packingQtyItems << qtyItem;
        // The first line gets no delete button, so the list cannot be emptied through the page.
        if (i > 0)
            addPackingDeleteButton(i);
    }
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(table);
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->addStretch();
    auto *hint = new QLabel(QStringLiteral("（最多新增20行）"), row);
    hint->setProperty("title", true);
    auto *add = new QPushButton(QStringLiteral("新增"), row);
    add->setObjectName(QStringLiteral("packingAddBtn"));
    add->setProperty("normal", true);
    add->setFixedSize(90, 30);
    CommonMethod::getInstance()->loadStyleSheet(add, QStringLiteral("PushButton"));
    connect(add, &QPushButton::clicked, this, &CMOtherInfoWidget::addPackingRow);
    line->addWidget(hint);
    line->addWidget(add);
    column->addLayout(line);
    // titleRow made this layout as a QHBoxLayout, which is what makes the cast valid.
    static_cast<QHBoxLayout *>(row->layout())->addLayout(column);
    ui->otherInfoLayout->addWidget(row);
}

void CMOtherInfoWidget::addPackingDeleteButton(int row)
{
    QCustomTableWidget *table = m_packingTable;
    auto *button = new QPushButton(QStringLiteral("删除"), table);
    button->setObjectName(QStringLiteral("packingDeleteBtn"));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton{margin-left:6px;text-align:left;color: #0066FF;font-size:12px;border:none;"
        "background:transparent;}"));
    // The item in column 2 marks the row for the click handler. Row numbers shift when a row above
    // is deleted: after row 1 goes, the button created for row 2 must delete row 1, and
    // anchor->row() gives that current position.
    QTableWidgetItem *anchor = table->item(row, 2);
    if (!anchor) {
        anchor = new QTableWidgetItem;
        table->setItem(row, 2, anchor);
    }
    table->setCellWidget(row, 2, button);
    connect(button, &QPushButton::clicked, this, [this, table, anchor] {
        const int current = anchor->row();
        // row() is -1 once an item no longer belongs to a table.
        if (current < 0)
            return;
        // Both pointers have to leave the lists before removeRow(), which deletes the items;
        // otherwise the next save would read freed memory.
        packingNameItems.removeAll(table->item(current, 0));
        packingQtyItems.removeAll(table->item(current, 1));
        table->removeCellWidget(current, 2);
        table->removeRow(current);
        resizePacking(-40);
    });
}

// Appends an empty line, up to MaxPackingRows rows in total with the loaded ones counted in. The
// new cells have to be filled before saving, because the save answers -1 for an empty name or
// quantity.
void CMOtherInfoWidget::addPackingRow()
{
    QCustomTableWidget *table = m_packingTable;
    if (!table || table->rowCount() >= MaxPackingRows)
        return;
    const int row = table->rowCount();
    table->insertRow(row);
    auto *name = new QTableWidgetItem;
    auto *qty = new QTableWidgetItem;
    // An empty baseline makes whatever is typed here count as a change.
    name->setData(Qt::UserRole, QString());
    qty->setData(Qt::UserRole, QString());
    table->setItem(row, 0, name);
    table->setItem(row, 1, qty);
    table->setItem(row, 2, new QTableWidgetItem);
    packingNameItems << name;
    packingQtyItems << qty;
    // Runs after insertRow and the setItem calls, since the button is tied to the item in column 2
    // of this row.
    addPackingDeleteButton(row);
    resizePacking(40);
}

// Grows or shrinks the table and the row around it by the same amount, so the packing section does
// not leave a gap or cut off lines. Adding a line to a table 160 pixels high makes it 200, and a
// surrounding row of 196 becomes 236.
void CMOtherInfoWidget::resizePacking(int delta)
{
    QCustomTableWidget *table = m_packingTable;
    const int height = table->height() + delta;
    if (delta > 0)
        table->setMinimumHeight(height);
    else
        table->setMinimumHeight(qMax(0, table->minimumHeight() + delta));
    // Pins minimum and maximum height together, so the table keeps exactly this size until the
    // next line is added or removed.
    table->setFixedHeight(height);
    if (m_packingRow)
        m_packingRow->setFixedHeight(m_packingRow->height() + delta);
}

// Makes a title, a table and one label above and one below it. The caller reaches these parts
// through findChild with the object names set here, so renaming one means changing the callers as
// well. withHeader chooses between a table that shows its column header and one that hides it.
QWidget *CMOtherInfoWidget::getTabInfoWidget(int rows, int columns, bool withHeader)
{
    auto *row = new QWidget(this);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *title = new QLabel(row);
    title->setObjectName(QStringLiteral("other-titleLabel"));
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title->setProperty("title", true);
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    const auto label = [row](const char *name) {
        auto *l = new QLabel(row);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setProperty("title", true);
        l->setFixedHeight(16);
        l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return l;
    };
    QLabel *content = label("other-contentLabel");
    QLabel *bottom = label("other-bottomLabel");
    // Hidden by default; buildExtractMode shows it for the mode that has a second line of text.
    bottom->hide();
    QCustomTableWidget *table = nullptr;
    if (withHeader) {
        table = CMCommonCompont::getNonumberTableWidget(this, rows, columns);
    } else {
        table = CMCommonCompont::getTableProductWidget(this, rows, columns);
        table->horizontalHeader()->hide();
    }
    table->setObjectName(QStringLiteral("other-tablewidget"));
    table->setProperty("border-left-first", true);
    table->autoHideScrollBar = true;
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(content);
    column->addWidget(table);
    column->addWidget(bottom);
    layout->addWidget(title);
    layout->addLayout(column);
    return row;
}

void CMOtherInfoWidget::buildExtractMode(const QJsonObject &detail)
{
    // Counts the optional keys to size the table before it exists. The put calls below test the
    // same three keys, so a key added in one place must be added in the other: effectiveDay and
    // shopGroupName without bookingShop give k = 2 and fill rows 0 and 1.
    int k = 0;
    for (const char *key : {"effectiveDay", "bookingShop", "shopGroupName"}) {
        if (detail.contains(QLatin1String(key)))
            ++k;
    }
    QWidget *row = getTabInfoWidget(k, 2, false);
    auto *title = row->findChild<QLabel *>(QStringLiteral("other-titleLabel"));
    title->setAlignment(Qt::AlignRight | Qt::AlignTop);
    title->setFixedWidth(84);
    title->setText(QStringLiteral("提取方式："));
    auto *content = row->findChild<QLabel *>(QStringLiteral("other-contentLabel"));
    auto *bottom = row->findChild<QLabel *>(QStringLiteral("other-bottomLabel"));
    auto *table = row->findChild<QCustomTableWidget *>(QStringLiteral("other-tablewidget"));
    const QString mode = textOf(detail, QStringLiteral("extractMode"));
    // "01" is delivery alone, so the table is hidden, "10" is an electronic voucher, and "11" is
    // both, with delivery named below the table. Another value leaves the label empty and the
    // table visible.
    if (mode == QLatin1String("01")) {
        content->setText(QStringLiteral("快递上门"));
        table->hide();
    } else if (mode == QLatin1String("10")) {
        content->setText(QStringLiteral("电子凭证"));
    } else if (mode == QLatin1String("11")) {
        content->setText(QStringLiteral("电子凭证"));
        bottom->setText(QStringLiteral("快递上门"));
        bottom->show();
    }
    int r = 0;
    // r is captured by reference and moves on with each entry, so skipped keys leave no blank
    // rows. The cells are used without a null test and must already hold items.
    const auto put = [table, &r](const QString &label, const QString &value) {
        table->item(r, 0)->setText(label);
        table->item(r, 1)->setText(value);
        ++r;
    };
    if (detail.contains(QStringLiteral("effectiveDay"))) {
        const QString days = textOf(detail, QStringLiteral("effectiveDay"));
        // The unit is added just to a real value: "30" becomes "30天", while an empty value stays
        // empty instead of showing a lone unit.
        put(QStringLiteral("有效期："), days.isEmpty() ? days : days + QStringLiteral("天"));
    }
    if (detail.contains(QStringLiteral("bookingShop"))) {
        const QString booking = textOf(detail, QStringLiteral("bookingShop"));
        // A value other than "1" or "0" leaves the cell blank rather than claiming either answer.
        put(QStringLiteral("预约到店："),
            booking == QLatin1String("1")       ? QStringLiteral("支持")
                : booking == QLatin1String("0") ? QStringLiteral("不支持")
                                                : QString());
    }
    if (detail.contains(QStringLiteral("shopGroupName")))
        put(QStringLiteral("核销门店组："), textOf(detail, QStringLiteral("shopGroupName")));
    ui->otherInfoLayout->addWidget(row);
}

QWidget *CMOtherInfoWidget::getTextEditWidget(const QString &text)
{
    QWidget *row = titleRow(QStringLiteral("售后服务："), true);
    m_afterSaleRow = row;
    afterSaleEdit = new QLimitTextEdit(row);
    afterSaleEdit->setObjectName(QStringLiteral("afterSaleEdit"));
    afterSaleEdit->setMaxlength(200);
    afterSaleEdit->setContextMenuPolicy(Qt::NoContextMenu);
    afterSaleEdit->setFixedHeight(100);
    afterSaleEdit->setWordWrapMode(QTextOption::WrapAnywhere);
    afterSaleEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    afterSaleEdit->setPlainText(text);
    // Baseline for the save, cut to the same 200 characters as the field's limit. A loaded text of
    // 250 characters is thus compared by its first 200, so the cut alone does not count as an
    // edit.
    afterSaleEdit->setProperty("srcdata", text.left(200));
    connect(afterSaleEdit, &QTextEdit::textChanged, this, &CMOtherInfoWidget::onserviceTextchanged);
    static_cast<QHBoxLayout *>(row->layout())->addWidget(afterSaleEdit);
    return row;
}

// Takes back the error marking as soon as the user types. The redborder property is the flag: the
// save sets it together with the red sheet, and while it is false this returns at once, so
// ordinary typing does not reapply a style sheet on each key.
void CMOtherInfoWidget::onserviceTextchanged()
{
    if (!afterSaleEdit || !afterSaleEdit->property("redborder").toBool())
        return;
    afterSaleEdit->setPlaceholderText(QString());
    afterSaleEdit->setProperty("redborder", false);
    afterSaleEdit->setStyleSheet(
        QStringLiteral("QLimitTextEdit{border:1px solid #EEEEEE;color:#666666;}"));
}

// Builds the three sale choices and the date field, then selects the one matching the loaded
// status. loadedSaleRadio remembers that choice, and the save treats a different checked button as
// an edit.
void CMOtherInfoWidget::buildSaleStatus(const QJsonObject &detail)
{
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    auto *title = new QLabel(CMCommonCompont::getFormatString(QStringLiteral("销售状态：")), this);
    title->setAlignment(Qt::AlignRight | Qt::AlignTop);
    title->setFixedWidth(84);
    title->setProperty("title", true);
    immediateRadio = new QRadioButton(QStringLiteral("立即上架"), this);
    immediateRadio->setObjectName(QStringLiteral("immediateRadio"));
    warehouseRadio = new QRadioButton(QStringLiteral("放入仓库"), this);
    warehouseRadio->setObjectName(QStringLiteral("warehouseRadio"));
    scheduledRadio = new QRadioButton(QStringLiteral("定时上架："), this);
    scheduledRadio->setObjectName(QStringLiteral("scheduledRadio"));
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(immediateRadio, 0);
    group->addButton(warehouseRadio, 1);
    group->addButton(scheduledRadio, 2);
    // Fallback for a status that none of the cases below knows; the button left checked here then
    // also becomes the baseline.
    immediateRadio->setChecked(true);
    loadedSaleRadio = immediateRadio;

    saleDateEdit = new QNoKeyPressDateTimeEdit(QDate(), this);
    saleDateEdit->setObjectName(QStringLiteral("saleDateEdit"));
    saleDateEdit->setDisplayFormat(QLatin1String(kDateFormat));
    saleDateEdit->setNullable(true);
    saleDateEdit->setCalendarPopup(true);
    auto *calendar = new QCustomCalendarWidget(saleDateEdit);
    saleDateEdit->setCalendarWidget(calendar);
    saleDateEdit->setStyleSheet(QLatin1String(kDateNormal));
    CommonMethod::getInstance()->loadStyleSheet(calendar, QStringLiteral("CalendarWidget"));
    saleDateEdit->setContextMenuPolicy(Qt::NoContextMenu);
    saleDateEdit->setFixedSize(150, 26);
    saleDateEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const QDate today = QDate::currentDate();
    // New schedules start tomorrow at the earliest.
    QDate earliest = today.addDays(1);
    const QString saleDate = textOf(detail, QStringLiteral("saleDate"));
    const QString status = textOf(detail, QStringLiteral("saleStatus"));
    const QDate loaded = QDate::fromString(saleDate, QLatin1String(kDateFormat));
    // A stored schedule that has passed still shows as it is, so it does not count as an edit.
    if (status == QLatin1String("0") && loaded.isValid() && loaded < earliest)
        earliest = loaded;
    // Has to come before setDate(loaded), because a date editor keeps its date inside its range.
    // Counting today as day 100, the range is normally 101 to 465; a stored schedule on day 95
    // widens it to 95 to 465.
    saleDateEdit->setDateRange(earliest, today.addDays(365));
    saleDateEdit->setNull(true);
    // The calendar's picks reach the field only through its confirm button.
    disconnect(calendar, &QCalendarWidget::selectionChanged, saleDateEdit, nullptr);
    disconnect(calendar, &QCalendarWidget::clicked, saleDateEdit, nullptr);
    // A confirmed date also answers the missing-date error, so the red border is removed here
    // before the date is set.
    connect(calendar, &QCustomCalendarWidget::signalSetCalendarTime, this, [this](QDate date) {
        if (saleDateEdit->property("redborder").toBool()) {
            saleDateEdit->setProperty("redborder", false);
            saleDateEdit->setStyleSheet(QLatin1String(kDateNormal));
        }
        saleDateEdit->setDate(date);
    });
    CommonUtils::usesWidgetRectLayout(
        {title, immediateRadio, warehouseRadio, scheduledRadio, saleDateEdit});
    auto *scheduled = new QHBoxLayout;
    scheduled->setContentsMargins(0, 0, 0, 0);
    scheduled->setSpacing(4);
    scheduled->addWidget(scheduledRadio);
    scheduled->addWidget(saleDateEdit);
    scheduled->addStretch();
    line->addWidget(title);
    line->addWidget(immediateRadio);
    line->addWidget(warehouseRadio);
    line->addLayout(scheduled);
    ui->otherInfoLayout->addLayout(line);

    if (status == QLatin1String("0")) {
        scheduledRadio->setChecked(true);
        saleDateEdit->setDate(loaded);
        // Keeps the loaded date as text; the save compares it with the field's date in the same
        // format.
        saleDateEdit->setProperty("srctime", saleDate);
    } else if (status == QLatin1String("1")) {
        immediateRadio->setChecked(true);
        // A product already on sale cannot be given a start date, so the button and its field are
        // both disabled.
        scheduledRadio->setEnabled(false);
        saleDateEdit->setEnabled(false);
    } else if (status == QLatin1String("2") || status == QLatin1String("3")
               || status == QLatin1String("4") || status == QLatin1String("5")) {
        // Four different statuses share this button. Just the choice of button is compared on
        // saving, so a product with status "4" that stays in the warehouse is not reported as
        // changed.
        warehouseRadio->setChecked(true);
    }
    loadedSaleRadio = qobject_cast<QRadioButton *>(group->checkedButton());
}

// Reloads one field after it has changed outside this page. Keys other than the three handled here
// are ignored.
void CMOtherInfoWidget::updateData(const QString &key)
{
    if (key == QLatin1String("saleStatus")) {
        // Null means the detail had no saleStatus and the section was not built.
        if (!immediateRadio)
            return;
        QVector<QStringList> current;
        QVector<QStringList> preEdit;
        // Reads the status and its date from the goods store for this product, in the order of the
        // field list: index 0 is the status, index 1 the date.
        CommidityDataStore::getInstance()->getSelectedGoodsData(
            QStringList {m_productCode},
            QStringList {QStringLiteral("saleStatus"), QStringLiteral("effectiveDate")},
            current,
            preEdit);
        if (current.isEmpty() || preEdit.isEmpty() || current.first().isEmpty())
            return;
        const QStringList &row = current.first();
        const QString value = row.first();
        // Here "1", "2" and "0" are known. Another status returns before the baseline is touched,
        // so the choice made from the detail object stays in place.
        if (value == QLatin1String("1")) {
            immediateRadio->setChecked(true);
        } else if (value == QLatin1String("2")) {
            warehouseRadio->setChecked(true);
        } else if (value == QLatin1String("0")) {
            if (row.size() > 1)
                saleDateEdit->setDate(QDate::fromString(row.at(1), QLatin1String(kDateFormat)));
            scheduledRadio->setChecked(true);
        } else {
            return;
        }
        // The baseline follows the reloaded status; without this the next save would take the
        // reload for an edit by the user.
        if (immediateRadio->isChecked())
            loadedSaleRadio = immediateRadio;
        else if (warehouseRadio->isChecked())
            loadedSaleRadio = warehouseRadio;
        else
            loadedSaleRadio = scheduledRadio;
        return;
    }
    if (key == QLatin1String("freightTemplateId") || key == QLatin1String("assortCode"))
        updateChoosers(key);
}

void CMOtherInfoWidget::scrollTo(QWidget *row, int offset)
{
    if (!row)
        return;
    // mapTo gives the position inside the scrolled content, which does not depend on how far the
    // page is scrolled now. The 20 pixels leave some space above: a row at 300 with offset 0
    // scrolls to 280, and the scroll bar limits values outside its range.
    const int top = row->mapTo(ui->scrollAreaWidgetContents_2, QPoint(0, 0)).y();
    ui->scrollArea->verticalScrollBar()->setValue(top + offset - 20);
}

void CMOtherInfoWidget::flagNoresultItem(QTableWidgetItem *cell)
{
    QTableWidget *table = cell->tableWidget();
    // The cell's rectangle starts below the header, so the header height is added to the table's
    // own position. A cell top of 80, a table at 0 and a header of 40 give 100 after the 20 pixel
    // margin is taken off.
    const int y
        = table->visualItemRect(cell).top() + table->y() + table->horizontalHeader()->height() - 20;
    ui->scrollArea->verticalScrollBar()->setValue(y);
    // Set before editItem(), so the delegate already carries the mark when it is asked for the
    // editor.
    if (auto *delegate
        = qobject_cast<LineEditDelegate *>(table->itemDelegateForColumn(cell->column())))
        delegate->setProperty("redborder", true);
    table->editItem(cell);
}

// Walks through the sections in page order and writes the changed ones into out. With checkOnly
// set it returns at the first finding and leaves fields unmarked. During a save it can run several
// times, once per pass of collectSaveData, so it works from the controls and baselines and does
// not move the baselines itself.
int CMOtherInfoWidget::getSaveDataJsonOnject(QJsonObject &out, bool checkOnly)
{
    // A page that was never set up has no controls to read and so no changes.
    if (!m_initialized)
        return 0;
    int result = 0;
    // A -1 from an earlier section must survive: if the after-sale text is empty and the sale
    // status was changed, the status is still written but the result stays -1.
    const auto noteWritten = [&result] {
        if (result != -1)
            result = 1;
    };
    if (m_packingTable) {
        // The count catches plain additions and deletions. Deleting one of three lines and adding
        // another leaves the count at 3, but the new line has an empty baseline, so the comparison
        // in the loop finds it.
        bool changed = packingNameItems.size() != packingRowCount;
        for (int i = 0; i < packingNameItems.size() && i < packingQtyItems.size(); ++i) {
            QTableWidgetItem *name = packingNameItems.at(i);
            QTableWidgetItem *qty = packingQtyItems.at(i);
            // Checked for unchanged lists as well, so an empty name or quantity stops the save in
            // any case. The first empty cell is the one shown to the user.
            if (name->text().isEmpty()) {
                if (!checkOnly)
                    flagNoresultItem(name);
                return -1;
            }
            if (qty->text().isEmpty()) {
                if (!checkOnly)
                    flagNoresultItem(qty);
                return -1;
            }
            if (name->text() != name->data(Qt::UserRole).toString()
                || qty->text() != qty->data(Qt::UserRole).toString())
                changed = true;
        }
        if (changed) {
            if (checkOnly)
                return -1;
            // The complete list is sent, including lines that did not change.
            QJsonArray list;
            for (int i = 0; i < packingNameItems.size() && i < packingQtyItems.size(); ++i) {
                list.append(QJsonObject {
                    {QStringLiteral("packingListName"), packingNameItems.at(i)->text()},
                    {QStringLiteral("packingListQty"), packingQtyItems.at(i)->text()}});
            }
            out.insert(QStringLiteral("packingList"), list);
            noteWritten();
        }
    }
    if (freightCombo) {
        const int answer = saveFreight(out, checkOnly, result);
        // A check-only run stops at the first finding, while a save goes on so that the later
        // sections are collected too.
        if (checkOnly && answer != 0)
            return answer;
    }
    if (afterSaleEdit) {
        const QString text = afterSaleEdit->toPlainText();
        if (text.isEmpty()) {
            if (checkOnly)
                return -1;
            afterSaleEdit->setProperty("redborder", true);
            afterSaleEdit->setStyleSheet(
                QStringLiteral("QLimitTextEdit{border:1px solid red;color:red;}"));
            afterSaleEdit->setPlaceholderText(QStringLiteral("必填"));
            scrollTo(m_afterSaleRow);
            // Does not return here, unlike the packing list: the remaining sections are still gone
            // through, and noteWritten keeps the -1.
            result = -1;
        } else if (text != afterSaleEdit->property("srcdata").toString()) {
            if (checkOnly)
                return 1;
            const std::pair<bool, QString> found
                = checkCurPageSensitive(text, QStringLiteral("N"), QStringLiteral("Y"));
            // Must follow the check directly, because failedCheck reports on the latest text
            // looked up. It also has to come before found.first, which is false for a text that
            // has no answer yet. UncheckedText returned here makes collectSaveData request the
            // check and run this method again.
            if (const int failed = failedCheck(out))
                return failed;
            if (found.first) {
                afterSaleEdit->setProperty("redborder", true);
                afterSaleEdit->setStyleSheet(
                    QStringLiteral("QLimitTextEdit{border:1px solid red;}"));
                scrollTo(m_afterSaleRow);
                // Tells the caller which field holds the sensitive words, to go with the -2.
                out.insert(QStringLiteral("extInfo"), QStringLiteral("售后服务"));
                return -2;
            }
            out.insert(QStringLiteral("afterSaleServiceDec"), text);
            noteWritten();
        }
    }
    if (categoryTree) {
        const int answer = saveCategories(out, checkOnly, result);
        if (checkOnly && answer != 0)
            return answer;
    }
    if (!immediateRadio)
        return result;
    // A checked button that equals the baseline matches neither this test nor the next one, and
    // the method ends with the result of the other sections.
    if (immediateRadio->isChecked() && immediateRadio != loadedSaleRadio) {
        if (checkOnly)
            return 1;
        out.insert(QStringLiteral("saleSet"), QStringLiteral("1"));
        noteWritten();
        return result;
    }
    if (warehouseRadio->isChecked() && warehouseRadio != loadedSaleRadio) {
        if (checkOnly)
            return 1;
        out.insert(QStringLiteral("saleSet"), QStringLiteral("2"));
        noteWritten();
        return result;
    }
    if (scheduledRadio->isChecked()) {
        const QDate date = saleDateEdit->date();
        const QString d = date.isValid() ? date.toString(QLatin1String(kDateFormat)) : QString();
        // A schedule counts as changed when it was newly chosen or when its date differs from the
        // loaded one. For a product loaded as immediate, choosing the schedule is enough, whatever
        // the date.
        const bool changed = loadedSaleRadio != scheduledRadio
            || saleDateEdit->property("srctime").toString() != d;
        if (!changed)
            return result;
        if (checkOnly)
            return 1;
        if (!d.isEmpty()) {
            // The date goes along with the status, since "0" says no more than that the sale is
            // scheduled.
            out.insert(QStringLiteral("saleSet"), QStringLiteral("0"));
            out.insert(QStringLiteral("saleDate"), d);
            noteWritten();
            return result;
        }
        // Reached when the schedule was changed but holds no valid date. The field is marked and
        // brought into view, and -1 replaces whatever result the other sections had.
        saleDateEdit->setProperty("redborder", true);
        saleDateEdit->setStyleSheet(QLatin1String(kDateRed));
        scrollTo(saleDateEdit);
        return -1;
    }
    return result;
}
