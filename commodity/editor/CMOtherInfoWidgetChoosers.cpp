// The freight template and shop category sections of the other information page.
#include "CMOtherInfoWidget.h"

#include "commodity/kit/CMCommonCompont.h"
#include "commodity/kit/CustomComboBox.h"
#include "widgets/tables/QCustomTableWidget.h"
#include "widgets/tables/QCustomTreeWidget.h"

#include "app/CommonMethod.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "commodity/data/shopCategoryListStr.h"
#include "widgets/controls/LightTextBackBox.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// The %1 must be filled through arg(), with extra properties or an empty text. setComboNormalStyle
// searches this text literally for the colour and border pair, so a change to that pair or its
// order here has to be made there too, or the red state no longer appears.
const char kComboBase[]
    = "QComboBox{color:#666666;border:1px solid #DDDDDD;border-radius:2px;margin-bottom:2px;%1}"
      "QComboBox:disabled{background:#f8f8f8;}"
      "QComboBox::drop-down{background:transparent;}"
      "QComboBox::down-arrow{image:url(:/Resource/CommodityManagerWindow/drop-down.png);"
      "padding-right:4px;}"
      "QComboBox::down-arrow:on{image:url(:/Resource/CommodityManagerWindow/drop-up.png);}"
      "QComboBox QAbstractItemView{outline:none;background:#ffffff;border:1px solid #DDDDDD;"
      "color:#666666;selection-color:#666666;selection-background-color:#f6f6f6;}";
const char kComboScroll[]
    = "QScrollBar:vertical{width:6px;background:#ffffff;}"
      "QScrollBar::handle:vertical{background:#cccccc;border-radius:3px;min-height:20px;}";

// Accepts a field sent either as text or as a number: "2" and 2 both give "2". A key that is
// absent gives an empty string, which callers can tell from a real "0".
QString textOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : value.toVariant().toString();
}

// Tree items carry their level (0 for a first category, 1 for a second) and their category code
// under these roles; the visible text sits in the box placed over the item.
const int kLevelRole = Qt::UserRole;
const int kCodeRole = Qt::UserRole + 1;

} // namespace

// Shows the product's own template name and rules at once from detail, while the shop's template
// list is requested; onFreightTemplates later finds the matching entry through the properties set
// near the end.
QWidget *CMOtherInfoWidget::buildFreight(const QJsonObject &detail)
{
    auto *row = new QWidget(this);
    m_freightRow = row;
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    freightLayout = new QVBoxLayout;
    freightLayout->setContentsMargins(0, 0, 0, 0);
    freightLayout->setSpacing(6);
    freightCombo = new CustomComboBox(row);
    freightCombo->setObjectName(QStringLiteral("freightCombo"));
    freightCombo->setContextMenuPolicy(Qt::NoContextMenu);
    freightCombo->setFixedSize(300, 30);
    freightCombo->setEditable(true);
    freightCombo->setStyleSheet(QString::fromUtf8(kComboBase).arg(QStringLiteral("font-size:12px;"))
                                + QLatin1String(kComboScroll));
    connect(freightCombo,
            &QComboBox::editTextChanged,
            this,
            &CMOtherInfoWidget::onCategoryBoxTextChanged);
    goodsApi::getInstance()->call(
        goodsApi::OpSearchFreight,
        goodsApi::ParamMap(),
        this,
        [this](int err_code, const QJsonObject &obj) { onFreightTemplates(err_code, obj); });

    auto *title = new QLabel(CMCommonCompont::getFormatString(QStringLiteral("运费模板：")), row);
    title->setObjectName(QStringLiteral("other-titleLabel"));
    title->setAlignment(Qt::AlignRight | Qt::AlignTop);
    title->setFixedWidth(84);
    title->setProperty("title", true);

    const QJsonArray rules = detail.value(QStringLiteral("freightTemplateList")).toArray();
    QCustomTableWidget *table = CMCommonCompont::getNonumberTableWidget(row, rules.size(), 6);
    table->setProperty("border-left-first", true);
    table->autoHideScrollBar = true;
    // onFreightRules finds the table to replace by this object name, so both places must use the
    // same one.
    table->setObjectName(QStringLiteral("freighttemplateTable"));
    freightLayout->addWidget(freightCombo);
    freightLayout->addWidget(table);
    layout->addWidget(title);
    layout->addLayout(freightLayout);

    const QString name = detail.value(QStringLiteral("freighttemplatename")).toString();
    freightCombo->setProperty("srcdata", name);
    // Names may repeat among the shop's templates; the id tells them apart.
    freightCombo->setProperty("srcid", textOf(detail, QStringLiteral("freightCode")));
    // The combo has no entries yet; being editable, it shows the name as plain text until the
    // template list arrives.
    freightCombo->setCurrentText(name);
    fillFreightTable(table, rules);
    return row;
}

// Writes one row per rule and expects a table that already has rules.size() rows and six columns.
// The first two columns are common to all rules, the other four depend on how the rule is charged.
void CMOtherInfoWidget::fillFreightTable(QCustomTableWidget *table, const QJsonArray &rules)
{
    struct Kind
    {
        const char *keys[4];
        const char *headers[4];
    };
    // The position in this array is the valuationtype, so the order matters. Keys are looked up
    // exactly as spelled; one that the rule lacks leaves an empty text in its cell.
    static const Kind kinds[] = {
        {{"firstItem", "firstitemFare", "continuedItem", "continueditemFare"},
         {"首件(个)", "首费(元)", "续件(个)", "续费(元)"}},
        {{"firstweight", "firstweightfare", "continuedweight", "continuedweightfare"},
         {"首重(kg)", "首费(元)", "续重(kg)", "续费(元)"}},
        {{"firstbulk", "firstbulkfare", "continuedtbulk", "continuedbulkfare"},
         {"首体(m³)", "首费(m³)", "续体(m³)", "续费(m³)"}},
    };
    for (int i = 0; i < rules.size(); ++i) {
        const QJsonObject rule = rules.at(i).toObject();
        QStringList labels {QStringLiteral("运送方式"), QStringLiteral("运送到")};
        const auto put = [table, i](int column, const QString &text) {
            auto *item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignCenter);
            table->setItem(i, column, item);
        };
        put(0, textOf(rule, QStringLiteral("totetype")));
        put(1, textOf(rule, QStringLiteral("specificarea")));
        const QString type = textOf(rule, QStringLiteral("valuationtype"));
        // Comparing text rather than converting to a number keeps an absent type apart from type
        // 0: it gives -1, and the last four columns stay unfilled.
        const int kind = type == QLatin1String("0") ? 0
            : type == QLatin1String("1")            ? 1
            : type == QLatin1String("2")            ? 2
                                                    : -1;
        if (kind >= 0) {
            for (int c = 0; c < 4; ++c) {
                put(c + 2, textOf(rule, QLatin1String(kinds[kind].keys[c])));
                labels << QString::fromUtf8(kinds[kind].headers[c]);
            }
        }
        table->setHorizontalHeaderLabels(labels);
    }
}

// The index is -1 when the combo loses its selection, and then nothing is requested and the table
// stays. Otherwise each request takes the next number: if template A gets 1 and B gets 2, a late
// answer for A finds 1 != 2 and is dropped.
void CMOtherInfoWidget::onFrieightComboxIndexChanged(int index)
{
    if (index < 0 || index >= freightTemplateIds.size())
        return;
    // Only the rules of the template chosen last are shown.
    const int request = ++m_rulesRequest;
    goodsApi::getInstance()->call(
        goodsApi::OpRegionalFreight,
        goodsApi::ParamMap {{QStringLiteral("freighttemplateid"), freightTemplateIds.at(index)}},
        this,
        [this, request](int err_code, const QJsonObject &obj) {
            if (request == m_rulesRequest)
                onFreightRules(err_code, obj);
        });
}

void CMOtherInfoWidget::setComboNormalStyle(bool red)
{
    QString style = QString::fromUtf8(kComboBase).arg(QString());
    if (red) {
        // Only the combo's own rule has the colour directly before the border. The popup list has
        // them the other way round, so it does not match and stays grey.
        style.replace(QStringLiteral("color:#666666;border:1px solid #DDDDDD;"),
                      QStringLiteral("color:red;border:1px solid red;"));
    }
    freightCombo->setStyleSheet(style);
}

// Connected to the edit text of the freight combo. The redborder property, set by a failed
// saveFreight, makes the first edit after it restore the normal look; later edits return early and
// do not set the style sheet again.
void CMOtherInfoWidget::onCategoryBoxTextChanged(const QString &text)
{
    Q_UNUSED(text)
    if (!freightCombo || !freightCombo->property("redborder").toBool())
        return;
    if (QLineEdit *edit = freightCombo->lineEdit())
        edit->setPlaceholderText(QString());
    freightCombo->setProperty("redborder", false);
    setComboNormalStyle(false);
}

// Refills the combo, then selects an entry in one of two ways: an id left by updateChoosers wins
// and becomes the new baseline, otherwise the product's own template is looked up. On an error the
// entries and the shown text stay as they were.
void CMOtherInfoWidget::onFreightTemplates(int err, const QJsonObject &object)
{
    if (err != 0 || !freightCombo)
        return;
    freightTemplateIds.clear();
    freightTemplateNames.clear();
    for (const QJsonValue &value : object.value(QStringLiteral("params")).toArray()) {
        const QJsonObject entry = value.toObject();
        freightTemplateIds << textOf(entry, QStringLiteral("templateid"));
        freightTemplateNames << textOf(entry, QStringLiteral("templatename"));
    }
    // Each list replaces the items, so index and id always belong together.
    const QString shown = freightCombo->currentText();
    {
        // Filling an empty combo selects its first entry, and clearing it empties the edit line.
        // Signals are blocked so that neither counts as a choice; the index then goes back to -1
        // and the previous text is restored.
        const QSignalBlocker blocker(freightCombo);
        freightCombo->clear();
        freightCombo->addItems(freightTemplateNames);
        freightCombo->setCurrentIndex(-1);
        freightCombo->setEditText(shown);
    }
    // Must stand before the selection of a pending id below, since that selection relies on the
    // connection to load the rules.
    if (!m_freightConnected) {
        m_freightConnected = true;
        connect(freightCombo,
                QOverload<int>::of(&QComboBox::currentIndexChanged),
                this,
                &CMOtherInfoWidget::onFrieightComboxIndexChanged);
    }
    const int k = pendingFreightTemplateId.isEmpty()
        ? -1
        : freightTemplateIds.indexOf(pendingFreightTemplateId);
    if (k >= 0) {
        pendingFreightTemplateId.clear();
        freightCombo->setProperty("srcdata", freightTemplateNames.at(k));
        freightCombo->setProperty("srcid", freightTemplateIds.at(k));
        // Not blocked, unlike the selection further down: this template may differ from the one
        // whose rules are on show, so the change signal has to request the new rules.
        freightCombo->setCurrentIndex(k);
        return;
    }
    if (pendingFreightTemplateId.isEmpty()) {
        const QString name = freightCombo->property("srcdata").toString();
        // The id goes first because names can repeat; the name is the fallback when the id is not
        // in the list.
        const int byId = freightTemplateIds.indexOf(freightCombo->property("srcid").toString());
        const int index = byId >= 0 ? byId : freightTemplateNames.indexOf(name);
        const QSignalBlocker blocker(freightCombo);
        if (index >= 0)
            freightCombo->setCurrentIndex(index);
        // Keeps the name from the product even if the template has since been renamed. saveFreight
        // then finds no template of that name, but the text equals srcdata, so it still reports no
        // change.
        freightCombo->setCurrentText(name);
    }
}

// Replaces the rule table as a whole, because the number of rows changes with the template. When
// the request failed, the previous table stays in place.
void CMOtherInfoWidget::onFreightRules(int err, const QJsonObject &object)
{
    if (err != 0 || !freightCombo)
        return;
    if (auto *old = findChild<QCustomTableWidget *>(QStringLiteral("freighttemplateTable"))) {
        freightLayout->removeWidget(old);
        // Deleted at once rather than later, so that the next lookup by object name cannot find
        // the old table beside the new one.
        delete old;
    }
    const QJsonArray rules = object.value(QStringLiteral("params")).toArray();
    const int m = rules.size();
    QCustomTableWidget *table = CMCommonCompont::getNonumberTableWidget(this, m, 6);
    table->setProperty("border-left-first", true);
    table->setObjectName(QStringLiteral("freighttemplateTable"));
    // 40 per rule plus 42, capped at the height of four: one rule gives 82, three give 162, four
    // or more give 202.
    table->setFixedHeight(m > 3 ? 202 : 40 * m + 42);
    fillFreightTable(table, rules);
    if (m == 0) {
        // A table without rules stays out of the layout, but it is still a child of this widget,
        // so the next answer finds and deletes it like a visible one.
        table->hide();
        return;
    }
    freightLayout->addWidget(table);
    QScrollBar *bar = table->verticalScrollBar();
    // Grows the table by the ratio of scroll range to page: at height 202, a maximum of 300 and a
    // page step of 150 give 204 * 2 = 408. The test for a positive page step also keeps the
    // division from zero.
    if (bar->maximum() > bar->pageStep() && bar->pageStep() > 0)
        table->setFixedHeight(
            int((table->height() + 2) * double(bar->maximum()) / bar->pageStep()));
}

// Builds the search line and the tree, checks the boxes whose codes appear in assortCode, and
// records the result as the baseline for saveCategories.
QWidget *CMOtherInfoWidget::getTreeInfoWidget(const QString &assortCode)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *title = new QLabel(QStringLiteral("店铺分类："), row);
    title->setObjectName(QStringLiteral("other-titleLabel"));
    title->setAlignment(Qt::AlignRight | Qt::AlignTop);
    title->setFixedWidth(84);
    title->setProperty("title", true);
    auto *frame = new QWidget(row);
    frame->setObjectName(QStringLiteral("treeInfoWidget"));
    frame->setMinimumHeight(240);
    frame->setFixedWidth(320);
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    frame->setStyleSheet(
        QStringLiteral("QWidget#treeInfoWidget{border: 1px solid #EEEEEE;border-radius:4px;}"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    auto *searchLine = new QHBoxLayout;
    searchLine->setContentsMargins(8, 8, 8, 8);
    searchLine->setSpacing(0);
    categorySearchEdit = new QLineEdit(frame);
    categorySearchEdit->setObjectName(QStringLiteral("categorySearchEdit"));
    categorySearchEdit->setFixedSize(302, 28);
    categorySearchEdit->setPlaceholderText(QStringLiteral("查找"));
    QAction *search = categorySearchEdit->addAction(QIcon(QStringLiteral(":/res_main/h_10.png")),
                                                    QLineEdit::TrailingPosition);
    categorySearchEdit->setStyleSheet(
        QStringLiteral("QLineEdit{padding:0 8px;border:none;background: #F8F8F8;border-radius: "
                       "14px;color: #666666;"
                       "font-size:12px;}"));
    connect(categorySearchEdit,
            &QLineEdit::returnPressed,
            this,
            &CMOtherInfoWidget::onClassiftSearchResult);
    connect(search, &QAction::triggered, this, &CMOtherInfoWidget::onClassiftSearchResult);
    searchLine->addStretch();
    searchLine->addWidget(categorySearchEdit);
    searchLine->addStretch();
    frameLayout->addLayout(searchLine);

    categoryTree = CMCommonCompont::getTreeWidget(this);
    categoryTree->setObjectName(QStringLiteral("categoryTree"));
    CommonMethod::getInstance()->loadStyleSheet(categoryTree, QStringLiteral("CMTreeWidget"));
    CommonMethod::getInstance()->loadStyleSheet(categoryTree, QStringLiteral("SquareCheckBox"));
    frameLayout->addWidget(categoryTree);

    // These containers hold raw pointers to items and boxes of the tree built last, so they are
    // emptied before addTreeChildData fills them for the new one.
    childBoxesOfParent.clear();
    parentBoxOfChild.clear();
    parentItemOfChild.clear();
    categoryItems.clear();
    QVector<shopCategoryListStr> categories;
    CommidityDataStore::getInstance()->getshopCategory(QStringList(), categories);
    int count = 0;
    for (const shopCategoryListStr &category : qAsConst(categories)) {
        addTreeChildData(categoryTree, category);
        // Counts a line for each category of both levels, as the tree is fully expanded. Two first
        // categories with three children in total make 5, and the frame becomes 28 * 5 + 84 = 224
        // high.
        count += 1 + category.secondCategory.size();
    }
    categoryTree->expandAll();
    // Paths ("A>A1;B;") as the detail has them, or codes joined by "," as the list has them.
    const QStringList segments = assortCode.split(QRegularExpression(QStringLiteral("[;>,]")));
    for (QTreeWidgetItem *item : qAsConst(categoryItems)) {
        if (!segments.contains(item->data(0, kCodeRole).toString()))
            continue;
        if (auto *box = qobject_cast<LightTextBackBox *>(categoryTree->itemWidget(item, 0)))
            box->setChecked(true);
    }
    // Has to follow the loop above: taken earlier, the baseline would be empty and an untouched
    // product would count as edited.
    categoryTree->setProperty("assortCode", checkedCategoryPaths());
    frame->setFixedHeight(28 * count + 84);
    layout->addWidget(title);
    layout->addWidget(frame);
    layout->addStretch();
    return row;
}

// Adds one first category with its children and registers the boxes in the lookup maps that the
// click handlers use.
void CMOtherInfoWidget::addTreeChildData(QCustomTreeWidget *tree,
                                         const shopCategoryListStr &category)
{
    auto *top = new QTreeWidgetItem;
    categoryItems << top;
    top->setData(0, kLevelRole, 0);
    top->setData(0, kCodeRole, category.firstCategoryCode);
    auto *topBox = new LightTextBackBox(tree);
    topBox->setText(category.firstCategoryName);
    // clicked is emitted for the user's clicks but not by setChecked, so code can check boxes
    // without starting the parent and child handlers. With toggled, checking A for the sake of A1
    // would check all of A's children.
    connect(topBox, &QCheckBox::clicked, this, &CMOtherInfoWidget::onStateChanged);
    // An item must belong to the tree before setItemWidget can place a box on it; the children
    // below follow the same order.
    tree->addTopLevelItem(top);
    tree->setItemWidget(top, 0, topBox);
    QList<LightTextBackBox *> boxes;
    for (const shopCategoryListStr::secondCategoryStr &second : category.secondCategory) {
        auto *item = new QTreeWidgetItem;
        categoryItems << item;
        item->setData(0, kLevelRole, 1);
        item->setData(0, kCodeRole, second.secondCategoryCode);
        auto *box = new LightTextBackBox(tree);
        box->setText(second.secondCategoryName);
        connect(box, &QCheckBox::clicked, this, &CMOtherInfoWidget::onChildStateChanged);
        parentBoxOfChild.insert(box, topBox);
        parentItemOfChild.insert(item, top);
        top->addChild(item);
        tree->setItemWidget(item, 0, box);
        boxes << box;
    }
    childBoxesOfParent.insert(topBox, boxes);
}

// Passes the user's click on a first category on to all its children. If A is checked because only
// A1 is, a click unchecks A and with it A1; a second click checks every child.
void CMOtherInfoWidget::onStateChanged(bool checked)
{
    auto *box = qobject_cast<LightTextBackBox *>(sender());
    if (!box || !childBoxesOfParent.contains(box))
        return;
    for (LightTextBackBox *child : childBoxesOfParent.value(box))
        child->setChecked(checked);
}

// Derives the parent from its children after a click: one checked child is enough to check it, and
// it is unchecked when the last one goes. With A1 checked and A2 not, A is checked and A2 stays as
// it is.
void CMOtherInfoWidget::onChildStateChanged(bool checked)
{
    Q_UNUSED(checked)
    auto *box = qobject_cast<LightTextBackBox *>(sender());
    LightTextBackBox *parent = box ? parentBoxOfChild.value(box) : nullptr;
    if (!parent)
        return;
    bool any = false;
    for (LightTextBackBox *child : childBoxesOfParent.value(parent))
        any = any || child->isChecked();
    parent->setCheckState(any ? Qt::Checked : Qt::Unchecked);
}

// Collects the checked categories in tree order as pairs of path and code. With A1 checked under
// A, and a childless B checked, the result is {"A>A1", "A1"} and {"B", "B"}.
QList<QPair<QString, QString>> CMOtherInfoWidget::getTreeWidgetData() const
{
    QList<QPair<QString, QString>> pairs;
    if (!categoryTree)
        return pairs;
    for (int i = 0; i < categoryTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = categoryTree->topLevelItem(i);
        const QString firstCode = top->data(0, kCodeRole).toString();
        // A first category counts by its own box only when it has no children; otherwise just its
        // checked children are reported, and its own box is display.
        if (top->childCount() == 0) {
            auto *box = qobject_cast<LightTextBackBox *>(categoryTree->itemWidget(top, 0));
            if (box && box->isChecked())
                pairs.append({firstCode, firstCode});
            continue;
        }
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem *child = top->child(c);
            auto *box = qobject_cast<LightTextBackBox *>(categoryTree->itemWidget(child, 0));
            if (!box || !box->isChecked())
                continue;
            const QString code = child->data(0, kCodeRole).toString();
            pairs.append({firstCode + QLatin1Char('>') + code, code});
        }
    }
    return pairs;
}

// The baseline of the categories is what the tree shows checked once loaded: showing a
// product is no edit, whatever codes of it the shop's tree does not hold.
QString CMOtherInfoWidget::checkedCategoryPaths() const
{
    QStringList paths;
    for (const auto &pair : getTreeWidgetData())
        paths << pair.first;
    return paths.join(QLatin1Char(';'));
}

// Marks the boxes whose text contains the search text, ignoring case. Boxes that do not match are
// set to false as well, which removes the marks of the previous search.
void CMOtherInfoWidget::onClassiftSearchResult()
{
    if (!categoryTree || !categorySearchEdit)
        return;
    const QString s = categorySearchEdit->text();
    for (int i = 0; i < categoryTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = categoryTree->topLevelItem(i);
        if (auto *box = qobject_cast<LightTextBackBox *>(categoryTree->itemWidget(top, 0)))
            box->setSelectBackVisible(box->text().contains(s, Qt::CaseInsensitive));
        for (int c = 0; c < top->childCount(); ++c) {
            auto *box
                = qobject_cast<LightTextBackBox *>(categoryTree->itemWidget(top->child(c), 0));
            if (!box)
                continue;
            const bool match = box->text().contains(s, Qt::CaseInsensitive);
            box->setSelectBackVisible(match);
            // A match inside a collapsed category would stay out of sight, so its parent is
            // opened; categories without a match keep their state.
            if (match)
                top->setExpanded(true);
        }
    }
}

// Brings the page in line with the value the data store now holds for this product and moves the
// baseline with it, so the new value does not count as an edit here. Every key other than
// freightTemplateId takes the category path, so callers should pass only keys of these two
// sections.
void CMOtherInfoWidget::updateChoosers(const QString &key)
{
    QVector<QStringList> current;
    QVector<QStringList> preEdit;
    if (key == QLatin1String("freightTemplateId")) {
        if (!freightCombo)
            return;
        CommidityDataStore::getInstance()->getSelectedGoodsData(
            QStringList {m_productCode}, QStringList {key}, current, preEdit);
        if (current.isEmpty() || preEdit.isEmpty() || current.first().isEmpty())
            return;
        // One product and one key were asked for, so the first value of the first row is the one
        // wanted.
        const QString v = current.first().first();
        // Without the template list there is no index to select; the id is kept, and
        // onFreightTemplates applies it when the list arrives.
        if (freightTemplateIds.isEmpty()) {
            pendingFreightTemplateId = v;
            return;
        }
        const int k = freightTemplateIds.indexOf(v);
        if (k < 0)
            return;
        // The baseline moves together with the selection; otherwise saveFreight would compare the
        // new template with the old id and report a change.
        freightCombo->setProperty("srcdata", freightTemplateNames.at(k));
        freightCombo->setProperty("srcid", v);
        freightCombo->setCurrentIndex(k);
        return;
    }
    if (!categoryTree)
        return;
    CommidityDataStore::getInstance()->getSelectedGoodsData(
        QStringList {m_productCode}, QStringList {key}, current, preEdit);
    if (current.isEmpty() || preEdit.isEmpty() || current.first().isEmpty())
        return;
    const QString v = current.first().first();
    // All boxes are cleared first, because the loop below only ever checks boxes and would leave
    // earlier choices standing.
    for (QTreeWidgetItem *item : qAsConst(categoryItems)) {
        if (auto *box = qobject_cast<LightTextBackBox *>(categoryTree->itemWidget(item, 0)))
            box->setChecked(false);
    }
    for (const QString &code : v.split(QLatin1Char(','))) {
        for (QTreeWidgetItem *item : qAsConst(categoryItems)) {
            if (item->data(0, kCodeRole).toString() != code)
                continue;
            // The value may name a second category alone, so its parent is checked along with it:
            // "A1,B" checks A, A1 and B, while A2 stays unchecked.
            if (item->data(0, kLevelRole).toInt() == 1) {
                QTreeWidgetItem *top = parentItemOfChild.value(item);
                if (top) {
                    if (auto *box
                        = qobject_cast<LightTextBackBox *>(categoryTree->itemWidget(top, 0)))
                        box->setChecked(true);
                }
            }
            if (auto *box = qobject_cast<LightTextBackBox *>(categoryTree->itemWidget(item, 0)))
                box->setChecked(true);
        }
    }
    categoryTree->setProperty("assortCode", checkedCategoryPaths());
}

// Takes the current entry only while the text still equals it, because typing can change the text
// without moving the index. With "Std" at 0 and 1 and entry 1 picked, the answer is 1; if "Std" is
// typed with no entry selected, it is 0.
int CMOtherInfoWidget::chosenFreightIndex() const
{
    const QString text = freightCombo->currentText();
    const int current = freightCombo->currentIndex();
    // Of two templates with one name, the entry picked counts, not the first of that name.
    if (current >= 0 && current < freightTemplateIds.size()
        && freightCombo->itemText(current) == text)
        return current;
    return freightTemplateNames.indexOf(text);
}

int CMOtherInfoWidget::saveFreight(QJsonObject &out, bool checkOnly, int &result)
{
    const QString text = freightCombo->currentText();
    const int index = text.isEmpty() ? -1 : chosenFreightIndex();
    const QString baseId = freightCombo->property("srcid").toString();
    // Ids decide when both sides have one: a switch from "Std" with id 11 to "Std" with id 12 is a
    // change although the text is equal. Without an id the names are compared, which also covers
    // the time before the template list arrives. An empty text never counts as unchanged, even if
    // the product had no template.
    const bool unchanged = index >= 0 && !baseId.isEmpty()
        ? freightTemplateIds.at(index) == baseId
        : !text.isEmpty() && text == freightCombo->property("srcdata").toString();
    if (unchanged)
        return 0;
    // An empty text, or a typed name that is no template of the shop, names no template.
    if (text.isEmpty() || index < 0) {
        // A mere check reports the state without colouring the combo, scrolling or touching
        // result.
        if (checkOnly)
            return text.isEmpty() ? -1 : 1;
        // Set so that onCategoryBoxTextChanged knows there is a red state to undo at the next
        // edit.
        freightCombo->setProperty("redborder", true);
        setComboNormalStyle(true);
        if (QLineEdit *edit = freightCombo->lineEdit())
            edit->setPlaceholderText(QStringLiteral("必填"));
        if (m_freightRow)
            scrollTo(m_freightRow);
        result = -1;
        return -1;
    }
    if (checkOnly)
        return 1;
    out.insert(QStringLiteral("freightTemplateId"), freightTemplateIds.at(index));
    // A -1 already in result stays, so a valid section cannot hide the failure of another one that
    // shares the variable.
    if (result != -1)
        result = 1;
    return 1;
}

// Compares paths but writes codes: the baseline "A>A1;B" against "A>A1" is a change, and "A1" is
// stored. Both path strings come from the same walk over the tree, so the order of the clicks has
// no effect.
int CMOtherInfoWidget::saveCategories(QJsonObject &out, bool checkOnly, int &result)
{
    if (checkedCategoryPaths() == categoryTree->property("assortCode").toString())
        return 0;
    QStringList codes;
    for (const auto &pair : getTreeWidgetData())
        codes << pair.second;
    if (checkOnly)
        return 1;
    // Unchecking everything is a valid edit: it stores an empty text and returns 1, whereas an
    // empty freight template is refused.
    out.insert(QStringLiteral("assortCode"), codes.join(QLatin1Char(',')));
    if (result != -1)
        result = 1;
    return 1;
}
