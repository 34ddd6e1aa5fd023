/*
 * Lets the merchant tick shop categories in a tree and either replaces or extends the categories
 * of each selected product. Codes and names are kept as two separate strings, codes joined by
 * commas and names added here ended by semicolons, and both are built from the same ticked list.
 * Preview only computes and shows names; applying writes both strings into m_products, then links
 * the saver and starts it. Saver progress comes back through onSaverProgress, which ends the
 * dialog once every product is saved.
 */
#include "CMClassifyTipsWindow.h"

#include "app/CommonMethod.h"
#include "commodity/data/CMSaveLocalDate.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMCommonCompont.h"
#include "commodity/kit/CMTableView.h"
#include "widgets/controls/LightTextBackBox.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kSeparator = QStringLiteral(";");

// Splits a comma list and drops empty parts, so a product without categories gives an empty list
// instead of one blank code.
QStringList tokens(const QString &codes)
{
    return codes.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString joinedTexts(const QList<CMClassifyTipsWindow::Category> &categories)
{
    QString texts;
    for (const CMClassifyTipsWindow::Category &category : categories)
        texts += category.first + kSeparator;
    return texts;
}

// Names saved here end with the separator; names of the download need not, and keep their
// last character.
QString withoutLast(const QString &text)
{
    return text.endsWith(kSeparator) ? text.chopped(kSeparator.size()) : text;
}
} // namespace

CMClassifyTipsWindow::CMClassifyTipsWindow(const QString &name, QWidget *parent)
    : CMBatchSaveTipsWindow(name, parent)
{ }

// Extends codes and names by the ticked categories the product does not have yet. The code alone
// decides: with codes 1,2 and ticks 2 and 3 the codes become 1,2,3 and only the name of 3 is
// appended. Ticks without a code are skipped.
QPair<QString, QString> CMClassifyTipsWindow::added(const QString &codes,
                                                    const QString &names,
                                                    const QList<Category> &ticked)
{
    QStringList have = tokens(codes);
    QString texts = names;
    for (const Category &category : ticked) {
        if (category.second.isEmpty() || have.contains(category.second))
            continue;
        have.append(category.second);
        texts += category.first + kSeparator;
    }
    return qMakePair(have.join(QLatin1Char(',')), texts);
}

void CMClassifyTipsWindow::setTableWidgetData(const QList<mainCommidityStr> &products)
{
    if (m_table)
        return;
    // setupUi sizes and fills the table from m_products, so the list has to be set first.
    m_products = products;
    setupUi();
}

void CMClassifyTipsWindow::setupUi()
{
    setTitleName(QStringLiteral("批量修改-店铺分类"));
    setProgressValue(0, 100);
    setBottomtextLabel(QStringLiteral("已选中%1个商品，当前进度").arg(m_products.size()));

    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    m_table = CMCommonCompont::getTableView(this, qMax(m_products.size(), 6), 4);
    m_table->setWordWrap(false);
    m_table->setMinimumHeight(282);
    m_table->setColumnWidth(1, 220);
    m_table->setColumnWidth(2, 220);
    m_table->setHeaderData({QStringLiteral("序号"),
                            QStringLiteral("商品标题"),
                            QStringLiteral("当前值"),
                            QStringLiteral("修改后的值")});
    column->addWidget(m_table);

    auto *modeRow = new QHBoxLayout;
    modeRow->setSpacing(8);
    replaceBtn = new QRadioButton(QStringLiteral("替换"), body);
    addBtn = new QRadioButton(QStringLiteral("添加"), body);
    auto *group = new QButtonGroup(body);
    group->setExclusive(true);
    group->addButton(replaceBtn);
    group->addButton(addBtn);
    // One mode is set from the start, because preview and apply treat replace not being ticked as
    // add.
    replaceBtn->setChecked(true);
    modeRow->addWidget(replaceBtn);
    modeRow->addWidget(addBtn);
    modeRow->addStretch();
    column->addLayout(modeRow);
    column->addWidget(getTreeInfoWidget());
    addBodyWidget(body);

    QList<QStringList> titles;
    QList<QStringList> values;
    for (const mainCommidityStr &product : qAsConst(m_products)) {
        titles.append({product.cmTitle});
        // Only the shown text loses its last separator; assortName itself is left as it is.
        values.append({withoutLast(product.assortName)});
    }
    m_table->setData(titles, values);
    if (m_products.isEmpty()) {
        getSaveBtnPointer()->setEnabled(false);
        getpreviewBtnPointer()->setEnabled(false);
    }
}

QWidget *CMClassifyTipsWindow::getTreeInfoWidget()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *label = new QLabel(QStringLiteral("店铺分类："), box);
    label->setProperty("title", true);
    row->addWidget(label, 0, Qt::AlignLeft | Qt::AlignTop);

    auto *panel = new QWidget(box);
    panel->setObjectName(QStringLiteral("treeInfoWidget"));
    panel->setFixedSize(320, 240);
    panel->setStyleSheet(
        QStringLiteral("QWidget#treeInfoWidget{border: 1px solid #EEEEEE;border-radius:4px;}"));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(8, 8, 8, 8);
    searchEdit = new QLineEdit(panel);
    searchEdit->setFixedSize(302, 28);
    searchEdit->setPlaceholderText(QStringLiteral("查找"));
    searchEdit->setStyleSheet(
        QStringLiteral("QLineEdit{border:none;padding:0 8px;background: #F8F8F8;border-radius: "
                       "14px;color: #666666;font-size:12px;}"));
    QAction *searchAction = searchEdit->addAction(QIcon(QStringLiteral(":/res_main/h_10.png")),
                                                  QLineEdit::TrailingPosition);
    searchRow->addStretch();
    searchRow->addWidget(searchEdit);
    searchRow->addStretch();
    panelLayout->addLayout(searchRow);

    m_tree = CMCommonCompont::getTreeWidget(panel);
    CommonMethod::getInstance()->loadStyleSheet(m_tree, QStringLiteral("CMTreeWidget"));
    CommonMethod::getInstance()->loadStyleSheet(m_tree, QStringLiteral("SquareCheckBox"));
    panelLayout->addWidget(m_tree);
    row->addWidget(panel);
    row->addStretch();

    // The two maps link each top box with its child boxes in both directions; addTreeChildData
    // fills them.
    m_children.clear();
    m_parents.clear();
    QVector<shopCategoryListStr> categories;
    CommidityDataStore::getInstance()->getshopCategory(QStringList(), categories);
    for (const shopCategoryListStr &category : qAsConst(categories))
        addTreeChildData(m_tree, category);
    m_tree->expandAll();

    connect(
        searchEdit, &QLineEdit::returnPressed, this, &CMClassifyTipsWindow::onClassiftSearchResult);
    connect(searchAction, &QAction::triggered, this, &CMClassifyTipsWindow::onClassiftSearchResult);
    return box;
}

// Adds one top category with its second-level ones as check boxes laid over tree items. The item
// holds the level and the category code in its user roles, while the box holds name and tick, so
// reading the selection needs both.
void CMClassifyTipsWindow::addTreeChildData(QTreeWidget *tree, const shopCategoryListStr &category)
{
    auto *top = new QTreeWidgetItem;
    top->setData(0, Qt::UserRole, 0);
    top->setData(0, Qt::UserRole + 1, category.firstCategoryCode);
    auto *topBox = new LightTextBackBox(tree);
    topBox->setText(QStringLiteral(" %1 ").arg(category.firstCategoryName));
    // clicked is emitted for user clicks but not for setChecked or setCheckState, so the parent
    // and child handlers can set each other's boxes without calling each other in a loop.
    connect(topBox, &QCheckBox::clicked, this, [this, topBox](bool checked) {
        onStateChanged(topBox, checked);
    });
    // A widget can be set only for an item that is already in the tree, so adding comes first here
    // and for the children.
    tree->addTopLevelItem(top);
    tree->setItemWidget(top, 0, topBox);
    QList<QCheckBox *> boxes;
    for (const shopCategoryListStr::secondCategoryStr &second : category.secondCategory) {
        auto *item = new QTreeWidgetItem;
        item->setData(0, Qt::UserRole, 1);
        item->setData(0, Qt::UserRole + 1, second.secondCategoryCode);
        auto *box = new LightTextBackBox(topBox);
        box->setText(QStringLiteral(" %1 ").arg(second.secondCategoryName));
        connect(box, &QCheckBox::clicked, this, [this, box](bool checked) {
            onChildStateChanged(box, checked);
        });
        boxes.append(box);
        m_parents.insert(box, topBox);
        top->addChild(item);
        tree->setItemWidget(item, 0, box);
    }
    m_children.insert(topBox, boxes);
}

// The new state goes to every child, so unticking the top category also clears children that were
// ticked one by one. A top category without children has an empty list and just keeps its own
// tick.
void CMClassifyTipsWindow::onStateChanged(QCheckBox *box, bool checked)
{
    for (QCheckBox *child : m_children.value(box))
        child->setChecked(checked);
}

// Keeps the top box ticked only while all its children are. With 3 children, ticking the third
// also ticks the parent; unticking one clears the parent and leaves the other 2 ticked.
void CMClassifyTipsWindow::onChildStateChanged(QCheckBox *box, bool checked)
{
    QCheckBox *parent = m_parents.value(box);
    if (!parent)
        return;
    bool all = checked;
    for (QCheckBox *sibling : m_children.value(parent))
        all = all && sibling->isChecked();
    parent->setCheckState(all ? Qt::Checked : Qt::Unchecked);
}

// Passes each box whether its name contains the search text, ignoring case. Ticks are not touched,
// so a search does not change what will be saved.
void CMClassifyTipsWindow::onClassiftSearchResult()
{
    const QString text = searchEdit->text();
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = m_tree->topLevelItem(i);
        if (auto *box = qobject_cast<LightTextBackBox *>(m_tree->itemWidget(top, 0)))
            box->setSelectBackVisible(box->text().contains(text, Qt::CaseInsensitive));
        for (int j = 0; j < top->childCount(); ++j) {
            auto *box = qobject_cast<LightTextBackBox *>(m_tree->itemWidget(top->child(j), 0));
            if (!box)
                continue;
            const bool hit = box->text().contains(text, Qt::CaseInsensitive);
            box->setSelectBackVisible(hit);
            // A hit under a collapsed top category would stay out of sight, so its branch is
            // opened.
            if (hit)
                top->setExpanded(true);
        }
    }
}

// Walks the tree in display order and lists the ticked children of a top category before the
// category itself. With top 1 and its children 11 and 12 ticked, the codes come out as 11, 12, 1;
// a child's name carries its parent's in front.
QList<CMClassifyTipsWindow::Category> CMClassifyTipsWindow::getTreeWidgetData() const
{
    QList<Category> ticked;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = m_tree->topLevelItem(i);
        auto *topBox = qobject_cast<QCheckBox *>(m_tree->itemWidget(top, 0));
        if (!topBox)
            continue;
        for (int j = 0; j < top->childCount(); ++j) {
            QTreeWidgetItem *item = top->child(j);
            auto *box = qobject_cast<QCheckBox *>(m_tree->itemWidget(item, 0));
            if (box && box->isChecked())
                ticked.append({topBox->text() + QStringLiteral(">") + box->text(),
                               item->data(0, Qt::UserRole + 1).toString()});
        }
        if (topBox->isChecked())
            ticked.append({topBox->text(), top->data(0, Qt::UserRole + 1).toString()});
    }
    return ticked;
}

// Computes from m_products without changing it, so it can be run again after ticks or mode change
// without adding up.
QList<QStringList> CMClassifyTipsWindow::preview()
{
    const QList<Category> ticked = getTreeWidgetData();
    QList<QStringList> modified;
    for (const mainCommidityStr &product : qAsConst(m_products)) {
        if (replaceBtn->isChecked())
            modified.append({withoutLast(joinedTexts(ticked))});
        else
            modified.append(
                {withoutLast(added(product.assortCode, product.assortName, ticked).second)});
    }
    m_table->setModifyData(modified);
    return modified;
}

void CMClassifyTipsWindow::onPreviewWindow()
{
    if (!m_table)
        return;
    preview();
}

void CMClassifyTipsWindow::onApplyWindow()
{
    // connectSaver sets m_saving, so a second click during a running save does nothing.
    if (!m_table || m_saving)
        return;
    const QList<Category> ticked = getTreeWidgetData();
    // Replacing with nothing removes every category of the ticked goods: only on their word.
    if (replaceBtn->isChecked() && ticked.isEmpty()
        && !confirm(QStringLiteral("未选择店铺分类，保存后将清空所选商品的店铺分类，是否继续？")))
        return;
    getSaveBtnPointer()->setEnabled(false);
    preview();
    QStringList codes;
    for (const Category &category : ticked)
        codes.append(category.second);
    QStringList ids;
    QVector<QStringList> rows;
    // The new values are written into m_products, from which the finished products are later
    // reported. Every product gets a row, changed or not, so the saver's count can be compared
    // with the size of the whole list.
    for (mainCommidityStr &product : m_products) {
        if (replaceBtn->isChecked()) {
            product.assortCode = codes.join(QLatin1Char(','));
            product.assortName = joinedTexts(ticked);
        } else {
            const QPair<QString, QString> result
                = added(product.assortCode, product.assortName, ticked);
            product.assortCode = result.first;
            product.assortName = result.second;
        }
        ids.append(product.productCode);
        rows.append({product.assortCode, product.assortName});
    }
    // Linked before the save starts, so that no progress step is missed and cancelling knows a
    // save is running.
    connectSaver();
    CMSaveLocalDate::getInstance()->saveMainProductDate(
        ids, rows, {QStringLiteral("assortCode"), QStringLiteral("assortName")});
    emit goodsApi::getInstance()->mainProductListFinshed(ids, QString(), 0, 2);
}

void CMClassifyTipsWindow::onSaverProgress(int num)
{
    // Set before completeSave, which reports as many products as this count says.
    m_savedCount = num;
    setProgressValue(num, m_products.size());
    if (num < m_products.size())
        return;
    setProgressValue(100, 100);
    completeSave({QStringLiteral("assortCode")}, 0);
}

void CMClassifyTipsWindow::onCancelApplyWindow()
{
    cancelSave();
}
