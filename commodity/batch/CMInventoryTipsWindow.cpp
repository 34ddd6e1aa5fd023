/*
 * Changes the stock of many products at once, in a dialog whose body is built only for warehouse
 * type 0. The type is checked first: while it is unknown or has another value, a notice panel
 * covers the dialog, and its retry link leads back into the same check. Once the body stands,
 * m_table is set, and the other methods use that pointer to tell whether there is anything to work
 * on. Preview and save count through the same rows, a product's row followed by its SKU rows, so
 * filling and reading must keep one order.
 */
#include "CMInventoryTipsWindow.h"

#include "CMChildSkuLoader.h"
#include "CMParallelwaretipwindow.h"
#include "commodity/data/CMSaveLocalDate.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMCommonCompont.h"
#include "commodity/kit/CMTableView.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

CMInventoryTipsWindow::CMInventoryTipsWindow(const QString &name, QWidget *parent)
    : CMBatchSaveTipsWindow(name, parent)
{
    setTitleName(QStringLiteral("批量修改-库存"));
    setProgressValue(0, 100);
    m_notice = new CMParallelwaretipwindow(this);
    // The panel only asks again; this window decides what the answer leads to.
    connect(m_notice,
            &CMParallelwaretipwindow::wareTypeAnswered,
            this,
            &CMInventoryTipsWindow::onWareTypeAnswered);
}

// Text that is not a whole number counts as 0. With current 5 and amount 8, operation 0 gives 13,
// while operation 1 gives -3, which is raised to 0. Adding 20 to 9999990 gives 10000010, which is
// cut to 9999999.
QString CMInventoryTipsWindow::calculateInventory(const QString &current,
                                                  const QString &amount,
                                                  int operation)
{
    bool ok = false;
    long long c = current.trimmed().toLongLong(&ok);
    if (!ok)
        c = 0;
    long long a = amount.trimmed().toLongLong(&ok);
    if (!ok)
        a = 0;
    // Both stay far below the limits of 64 bits once clamped to the entry's range.
    c = qBound(-MaxStock * 1000, c, MaxStock * 1000);
    a = qBound(-MaxStock * 1000, a, MaxStock * 1000);
    const long long result = operation == 1 ? c - a : c + a;
    return QString::number(qBound(0LL, result, MaxStock));
}

// Takes the products once: a later call is ignored when products are already held or the body
// exists. They are stored before the check because showParallelPage may build the body at once,
// and setupUi reads them.
void CMInventoryTipsWindow::setTableWidgetData(const QList<mainCommidityStr> &products)
{
    if (!m_products.isEmpty() || m_table)
        return;
    m_products = products;
    showParallelPage();
}

// May run several times, once for each retry that succeeded, until the body exists. It reads the
// type from goodsApi on each run, so a new answer changes the outcome.
void CMInventoryTipsWindow::showParallelPage()
{
    if (m_table)
        return;
    const int type = goodsApi::getInstance()->getParallelWareType();
    if (type == -1) {
        m_notice->setLoadFailedPage();
        m_notice->show();
        m_notice->raise();
        return;
    }
    if (type == 0) {
        m_notice->hide();
        setupUi();
        return;
    }
    // Must come before setMutilPage, which builds its link from this code. Of all the selected
    // products, the link opens the first.
    if (!m_products.isEmpty())
        m_notice->setProductCode(m_products.first().productCode);
    m_notice->setMutilPage();
    m_notice->show();
    m_notice->raise();
}

void CMInventoryTipsWindow::onWareTypeAnswered(int err_code)
{
    // The warehouse type matters only until the body stands.
    if (m_table)
        return;
    if (err_code != 0) {
        m_notice->setLoadFailedPage();
        m_notice->show();
        return;
    }
    showParallelPage();
}

void CMInventoryTipsWindow::setupUi()
{
    // Both buttons stay disabled until ready runs, so nothing is previewed or saved while SKU rows
    // are still loading.
    getSaveBtnPointer()->setEnabled(false);
    getpreviewBtnPointer()->setEnabled(false);
    setBottomtextLabel(QStringLiteral("已选中%1个商品，当前进度").arg(m_products.size()));

    auto *body = new QWidget(this);
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // Short selections still get 10 rows: 3 products give 10, 25 give 25. From here on m_table
    // marks the body as built, which keeps showParallelPage from building a second one.
    m_table = CMCommonCompont::getTableView(this, qMax(m_products.size(), 10), 4);
    m_table->setWordWrap(false);
    m_table->setColumnWidth(1, 220);
    m_table->setColumnWidth(2, 220);
    column->addWidget(m_table);

    auto *modeRow = new QHBoxLayout;
    modeRow->setContentsMargins(0, 0, 0, 0);
    modeRow->setSpacing(15);
    modifyRadio = new QRadioButton(QStringLiteral("修改"), body);
    replaceRadio = new QRadioButton(QStringLiteral("替换"), body);
    auto *group = new QButtonGroup(body);
    group->addButton(modifyRadio);
    group->addButton(replaceRadio);
    modifyRadio->setChecked(true);
    modeRow->addWidget(modifyRadio);
    modeRow->addWidget(replaceRadio);
    modeRow->addStretch();
    column->addLayout(modeRow);

    auto *valueRow = new QHBoxLayout;
    valueRow->setContentsMargins(0, 0, 0, 0);
    valueRow->setSpacing(6);
    operationBox = new QComboBox(body);
    auto *view = new QListWidget(operationBox);
    view->setItemDelegate(new QStyledItemDelegate(view));
    view->setProperty("cmtmpletelistview", true);
    // The combo box must take over the list widget's own model before it gets the widget as its
    // view; the items added afterwards then appear in that view.
    operationBox->setModel(view->model());
    operationBox->setView(view);
    operationBox->addItems({QStringLiteral("加"), QStringLiteral("减")});
    operationBox->setProperty("cmcombox", true);
    operationBox->setFixedSize(70, 26);
    operationBox->setContextMenuPolicy(Qt::NoContextMenu);
    operationBox->setEditable(false);
    operationBox->setCurrentIndex(0);
    valueEdit = new QLineEdit(body);
    valueEdit->setProperty("lineedit", true);
    // An empty field remains possible, which is why preview and save both test for it.
    valueEdit->setValidator(new QIntValidator(0, int(MaxStock), valueEdit));
    valueEdit->setContextMenuPolicy(Qt::NoContextMenu);
    valueEdit->setFixedSize(200, 28);
    valueEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    valueRow->addWidget(operationBox);
    valueRow->addWidget(valueEdit);
    valueRow->addStretch();
    column->addLayout(valueRow);
    addBodyWidget(body);
    connect(
        modifyRadio, &QRadioButton::clicked, this, &CMInventoryTipsWindow::onRadioModifyClicked);
    connect(
        replaceRadio, &QRadioButton::clicked, this, &CMInventoryTipsWindow::onRadioReplaceClicked);
    // A preview shows what the inputs gave when it was asked for; any change clears it.
    const auto clearPreview = [this] { m_table->setModifyData({}); };
    connect(valueEdit, &QLineEdit::textChanged, this, clearPreview);
    connect(operationBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, clearPreview);
    // The two buttons exclude each other, so a switch in either direction toggles modifyRadio and
    // one connection is enough.
    connect(modifyRadio, &QRadioButton::toggled, this, clearPreview);

    m_loader = new CMChildSkuLoader(CMChildSkuLoader::Stock, this);
    m_loader->setStopOnFailure(true);
    QList<QStringList> titles;
    QList<QStringList> values;
    for (int i = 0; i < m_products.size(); ++i) {
        const mainCommidityStr &product = m_products.at(i);
        // The title is followed by name and value pairs. preview looks at the second element: here
        // it is "number", in a ticked SKU row "checkbox1".
        titles.append({product.cmTitle,
                       QStringLiteral("number"),
                       QString::number(i + 1),
                       QStringLiteral("productCode"),
                       product.productCode});
        values.append({product.invQty});
        // The loader gets both lists right after the product's own row went in, so SKU rows belong
        // directly below it. preview and onApplyWindow count on that order.
        if (product.cmmdtyType == QLatin1String("01"))
            m_loader->addProduct(product, titles, values);
    }
    m_table->setHeaderData({QStringLiteral("序号"),
                            QStringLiteral("商品标题"),
                            QStringLiteral("当前值"),
                            QStringLiteral("修改后的值")});
    m_table->setData(titles, values);

    const auto ready = [this] {
        getSaveBtnPointer()->setEnabled(!m_products.isEmpty());
        getpreviewBtnPointer()->setEnabled(!m_products.isEmpty());
        setProgressValue(0, 100);
        setBottomtextLabel(QStringLiteral("已选中%1个商品，当前进度").arg(m_products.size()));
    };
    // With no general-code product there is nothing to wait for, and the loader is not started.
    if (!m_loader->hasPending()) {
        ready();
        return;
    }
    setBottomtextLabel(QStringLiteral("加载中"));
    connect(m_loader, &CMChildSkuLoader::progress, this, [this](int answered, int total) {
        setProgressValue(answered, total);
    });
    connect(m_loader, &CMChildSkuLoader::finished, this, ready);
    // ready is not called on failure, so both buttons stay disabled and no stock is saved from an
    // incomplete table.
    connect(m_loader, &CMChildSkuLoader::failed, this, [this] {
        setBottomtextLabel(QStringLiteral("加载失败"));
    });
    // Comes last: the table has its rows and the signals are connected before any answer can
    // arrive.
    m_loader->start(m_table);
}

void CMInventoryTipsWindow::onRadioModifyClicked()
{
    operationBox->show();
}

// The box keeps its index while hidden, so going back to 修改 brings back the operation chosen
// before.
void CMInventoryTipsWindow::onRadioReplaceClicked()
{
    operationBox->hide();
}

// With current stock 10 and 3 entered, 减 gives 7 and 替换 gives 3 whatever the current stock is.
QString CMInventoryTipsWindow::newStock(const QString &current) const
{
    if (replaceRadio->isChecked())
        return valueEdit->text();
    return calculateInventory(current, valueEdit->text(), operationBox->currentIndex());
}

// Builds one entry per table row, in table order. For a single product, a general-code one with
// two SKUs and another single one, the rows are 0, 1 to 3 and 4; the general-code row 1 gets an
// empty entry.
QList<QStringList> CMInventoryTipsWindow::preview()
{
    const QList<QStringList> titles = m_table->getTitleDataLst();
    const QList<QStringList> values = m_table->getCurValueDataLst();
    QList<QStringList> modified;
    int row = 0;
    for (const mainCommidityStr &product : qAsConst(m_products)) {
        if (product.cmmdtyType != QLatin1String("01")) {
            modified.append({newStock(values.value(row).value(0))});
            ++row;
            continue;
        }
        modified.append({QString()});
        ++row;
        const childCommidityListStr *group = m_loader->group(product.productCode);
        // Without a group no SKU rows are counted, and the next product follows directly.
        if (!group)
            continue;
        for (const childCommidityListStr::childItemStr &sku : group->childs) {
            const QStringList title = titles.value(row);
            // A SKU that is not ticked gets its loaded stock, so saving writes the old value back.
            if (title.size() < 2 || title.at(1) != QLatin1String("checkbox1"))
                modified.append({sku.subStock});
            else
                modified.append({newStock(values.value(row).value(0))});
            ++row;
        }
    }
    m_table->setModifyData(modified);
    return modified;
}

void CMInventoryTipsWindow::onPreviewWindow()
{
    if (!m_table || valueEdit->text().isEmpty())
        return;
    preview();
}

void CMInventoryTipsWindow::onApplyWindow()
{
    if (!m_table || m_saving || valueEdit->text().isEmpty())
        return;
    getSaveBtnPointer()->setEnabled(false);
    // Calculated again from the present inputs, so saving needs no earlier preview.
    const QList<QStringList> modified = preview();

    QStringList ids;
    QVector<QStringList> rows;
    m_childLists.clear();
    int row = 0;
    for (mainCommidityStr &product : m_products) {
        ids.append(product.productCode);
        if (product.cmmdtyType != QLatin1String("01")) {
            // A child-code product keeps its own stock like a single one.
            const QString stock = modified.value(row).value(0);
            rows.append({QStringLiteral("1"), stock});
            product.invQty = stock;
            ++row;
            continue;
        }
        // A general-code product keeps its own stock as it is: its SKUs carry the new ones.
        rows.append({QStringLiteral("0"), product.invQty});
        ++row;
        const childCommidityListStr *group = m_loader->group(product.productCode);
        if (!group)
            continue;
        // A copy, so the loader's group keeps the loaded stock that preview uses for unticked
        // SKUs.
        childCommidityListStr list = *group;
        list.title = product.supplierCode;
        for (childCommidityListStr::childItemStr &sku : list.childs) {
            sku.subStock = modified.value(row).value(0);
            ++row;
        }
        m_childLists.append(list);
    }
    // Set before the save starts, because onSaverProgress compares with it; a leftover 0 would
    // complete the save at the first report.
    m_total = ids.size();
    connectSaver();
    CMSaveLocalDate::getInstance()->saveChildProductDate(
        ids, rows, {QStringLiteral("productType"), QStringLiteral("invQty")}, m_childLists);
}

// With 3 products, a report of 2 only moves the bar, and a report of 3 fills it and completes the
// save.
void CMInventoryTipsWindow::onSaverProgress(int num)
{
    m_savedCount = num;
    setProgressValue(num, m_total);
    if (num < m_total)
        return;
    setProgressValue(100, 100);
    completeSave({QStringLiteral("mainInv"), QStringLiteral("stock")}, 0);
}

void CMInventoryTipsWindow::onCancelApplyWindow()
{
    cancelSave();
}
