/*
 * Builds one flat preview table in which each product row is followed by the rows of its SKUs,
 * applies the chosen text rule to it, and turns the result back into products and SKUs to save.
 * SKUs come from the loader, some only after a server answer, so previewing and saving wait until
 * it has finished. Applying relies on the table rows, the product list and the loader's groups
 * having the same order. Only changed products go to the saver, whose progress therefore counts
 * entries of m_changed.
 */
#include "CMBusinessCodeTipsWindow.h"

#include "CMChildSkuLoader.h"
#include "commodity/data/CMSaveLocalDate.h"
#include "commodity/kit/CMTableView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const int kLimit = 30;
} // namespace

CMBusinessCodeTipsWindow::CMBusinessCodeTipsWindow(const QString &name, QWidget *parent)
    : CMTextBatchTipsWindow(name, parent)
    , m_loader(new CMChildSkuLoader(CMChildSkuLoader::SupplierCode, this))
{ }

void CMBusinessCodeTipsWindow::setTableWidgetText(QList<mainCommidityStr> products)
{
    if (m_table)
        return;
    CMTextBatchTipsWindow::setTableWidgetText(products);
    Setup setup;
    setup.title = QStringLiteral("批量修改-商家编码");
    setup.limit = kLimit;
    setup.newValueLabel = QStringLiteral("新商家编码：");
    setupUi(setup);

    QList<QStringList> titles;
    QList<QStringList> values;
    for (int i = 0; i < m_products.size(); ++i) {
        const mainCommidityStr &product = m_products.at(i);
        titles.append(productRow(i));
        values.append({product.supplierCmCode});
        // The product's own row has to be appended first, since the loader takes the list length
        // at this point as the place for its SKU rows.
        if (product.cmmdtyType == QLatin1String("01"))
            m_loader->addProduct(product, titles, values);
    }
    m_table->setData(titles, values);
    if (!m_loader->hasPending())
        return;
    // Until the missing SKUs are in the table, rows and groups do not yet agree, so neither button
    // may act. A failed query does not keep them disabled: the loader is left in its move-on mode
    // and still emits finished.
    getSaveBtnPointer()->setEnabled(false);
    getpreviewBtnPointer()->setEnabled(false);
    setBottomtextLabel(QStringLiteral("加载中"));
    connect(m_loader, &CMChildSkuLoader::progress, this, [this](int answered, int total) {
        setProgressValue(answered, total);
    });
    connect(m_loader, &CMChildSkuLoader::finished, this, [this] {
        setBottomtextLabel(QStringLiteral("已选中%1个商品，当前进度").arg(m_products.size()));
        setProgressValue(0, m_products.size());
        getSaveBtnPointer()->setEnabled(true);
        getpreviewBtnPointer()->setEnabled(true);
    });
    m_loader->start(m_table);
}

QList<QStringList> CMBusinessCodeTipsWindow::preview()
{
    const Rule rule = currentRule();
    const QList<QStringList> titles = m_table->getTitleDataLst();
    const QList<QStringList> values = m_table->getCurValueDataLst();
    QList<QStringList> modified;
    for (int r = 0; r < titles.size(); ++r) {
        const QString value = values.value(r).value(0);
        // An unticked SKU keeps its code.
        if (titles.at(r).value(1) == QLatin1String("checkbox0"))
            modified.append({value});
        else
            modified.append({rule.apply(value)});
    }
    m_table->setModifyData(modified);
    return modified;
}

void CMBusinessCodeTipsWindow::onPreviewWindow()
{
    if (!m_table)
        return;
    preview();
}

// Tells whether the rule has no input to work with. Covering gives false even with an empty field,
// because an empty new code is a real change that onApplyWindow asks about.
bool CMBusinessCodeTipsWindow::checkDataEmpty() const
{
    if (addBtn->isChecked())
        return prefixEdit->text().isEmpty() && suffixEdit->text().isEmpty();
    if (replaceBtn->isChecked())
        return findEdit->text().isEmpty() && replaceEdit->text().isEmpty();
    return false;
}

void CMBusinessCodeTipsWindow::onApplyWindow()
{
    if (!m_table || m_saving)
        return;
    const QList<QStringList> modified = preview();
    if (checkDataEmpty()) {
        onCancelApplyWindow();
        return;
    }
    // Covering with nothing wipes every ticked code: only on the merchant's word.
    if (coverBtn->isChecked() && newValueEdit->text().isEmpty()
        && !confirm(QStringLiteral("新商家编码为空，保存后将清空所选商品的商家编码，是否继续？")))
        return;
    for (const QStringList &row : modified) {
        if (row.value(0).size() <= kLimit)
            continue;
        if (!confirm(QStringLiteral(
                "商家编码不能超过30个字符，修改的商家编码存在异常，\n是否继续保存？")))
            return;
        break;
    }

    // Only what the rule changed is stored: the products whose own code or one of whose SKUs'
    // codes changed, and of the SKUs only the changed ones.
    const QList<childCommidityListStr> groups = m_loader->groups();
    m_childLists.clear();
    m_changed.clear();
    // r walks the preview rows and group the loader's groups. With a general-code product holding
    // 2 SKUs followed by a plain one, the products sit at rows 0 and 3 and the SKUs at 1 and 2.
    int r = 0;
    int group = 0;
    for (int i = 0; i < m_products.size(); ++i) {
        mainCommidityStr &product = m_products[i];
        const QString code = modified.value(r).value(0);
        bool changed = code != product.supplierCmCode;
        product.supplierCmCode = code;
        ++r;
        if (product.cmmdtyType == QLatin1String("01") && group < groups.size()) {
            childCommidityListStr children = groups.at(group++);
            QVector<childCommidityListStr::childItemStr> changedSkus;
            for (int k = 0; k < children.childs.size(); ++k) {
                childCommidityListStr::childItemStr sku = children.childs.at(k);
                const QString skuCode = modified.value(r + k).value(0);
                if (skuCode == sku.subSupplierCmCode)
                    continue;
                sku.subSupplierCmCode = skuCode;
                changedSkus.append(sku);
            }
            // Advances by the full SKU count before the list is cut down to the changed ones, or
            // every later product would read a wrong row. A group left empty by a failed query
            // adds nothing, just as it has no rows.
            r += children.childs.size();
            children.childs = changedSkus;
            changed = changed || !changedSkus.isEmpty();
            // The group is also kept when only the product's own code changed; its SKU list is
            // then empty.
            if (changed)
                m_childLists.append(children);
        }
        if (changed)
            m_changed.append(i);
    }
    getSaveBtnPointer()->setEnabled(false);
    if (m_changed.isEmpty()) {
        closeWindow();
        return;
    }
    saveDate();
}

void CMBusinessCodeTipsWindow::saveDate()
{
    QStringList ids;
    QVector<QStringList> rows;
    for (int i : qAsConst(m_changed)) {
        const mainCommidityStr &product = m_products.at(i);
        // ids and rows run in parallel, and the values follow the order of the column names passed
        // below.
        ids.append(product.productCode);
        rows.append(
            {product.cmmdtyType == QLatin1String("01") ? QStringLiteral("0") : QStringLiteral("1"),
             product.supplierCmCode});
    }
    connectSaver();
    CMSaveLocalDate::getInstance()->saveChildProductDate(
        ids, rows, {QStringLiteral("productType"), QStringLiteral("supplierCmCode")}, m_childLists);
}

void CMBusinessCodeTipsWindow::savedNum(int num)
{
    m_savedCount = num;
    setProgressValue(num, m_changed.size());
    if (num >= m_changed.size())
        finishSave(m_changed, {QStringLiteral("itemCode"), QStringLiteral("supplierCmCode")});
}

void CMBusinessCodeTipsWindow::onCancelApplyWindow()
{
    cancelSave(m_changed);
}
