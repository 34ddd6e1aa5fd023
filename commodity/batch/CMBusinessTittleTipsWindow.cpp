#include "CMBusinessTittleTipsWindow.h"

#include "CMTableView.h"
#include "commodity/data/CMSaveLocalDate.h"

#include <QPushButton>
#include <QScrollBar>

namespace {
const int kLimit = 60;
} // namespace

CMBusinessTittleTipsWindow::CMBusinessTittleTipsWindow(const QString &name, QWidget *parent)
    : CMTextBatchTipsWindow(name, parent)
{ }

void CMBusinessTittleTipsWindow::setTableWidgetText(QList<mainCommidityStr> products)
{
    if (m_table)
        return;
    CMTextBatchTipsWindow::setTableWidgetText(products);
    Setup setup;
    setup.title = QStringLiteral("批量修改-商品标题");
    setup.limit = kLimit;
    setup.newValueLabel = QStringLiteral("新商品标题：");
    setup.header = QStringList {
        QStringLiteral("序号"), QStringLiteral("商品标题"), QStringLiteral("修改后的值")};
    setup.widths = {60, 313};
    setupUi(setup, 3);

    QList<QStringList> titles;
    QList<QStringList> values;
    for (int i = 0; i < m_products.size(); ++i) {
        const mainCommidityStr &product = m_products.at(i);
        titles.append({product.cmTitle,
                       QStringLiteral("number"),
                       QString::number(i + 1),
                       QStringLiteral("productCode"),
                       product.productCode});
        values.append({QString()});
    }
    m_table->setData(titles, values);
}

// The new titles take the place of the current-value list, shown as "修改后的值".
QList<QStringList> CMBusinessTittleTipsWindow::preview()
{
    const Rule rule = currentRule();
    const QList<QStringList> titles = m_table->getTitleDataLst();
    QList<QStringList> modified;
    for (const QStringList &title : titles)
        modified.append({rule.apply(title.value(0))});
    m_table->setData(titles, modified);
    return modified;
}

void CMBusinessTittleTipsWindow::onPreviewWindow()
{
    if (!m_table)
        return;
    preview();
}

void CMBusinessTittleTipsWindow::onApplyWindow()
{
    if (!m_table || m_saving)
        return;
    const QList<QStringList> modified = preview();
    QList<int> changed;
    for (int i = 0; i < m_products.size(); ++i) {
        if (modified.value(i).value(0).compare(m_products.at(i).cmTitle, Qt::CaseSensitive) != 0)
            changed.append(i);
    }
    for (int i = 0; i < m_products.size(); ++i) {
        if (modified.value(i).value(0).size() <= kLimit)
            continue;
        if (!confirmOverRange(QStringLiteral(
                "商品标题不能超过60个字符，修改的商品标题存在异常，\n是否继续保存？")))
            return;
        break;
    }
    m_changed = changed;
    getSaveBtnPointer()->setEnabled(false);
    if (m_changed.isEmpty()) {
        closeWindow();
        return;
    }
    QStringList ids;
    QVector<QStringList> rows;
    for (int i : qAsConst(m_changed)) {
        m_products[i].cmTitle = modified.at(i).value(0);
        ids.append(m_products.at(i).productCode);
        rows.append({m_products.at(i).cmTitle});
    }
    connectSaver();
    CMSaveLocalDate::getInstance()->saveMainProductDate(ids, rows, {QStringLiteral("cmTitle")});
}

void CMBusinessTittleTipsWindow::savedNum(int num)
{
    m_savedCount = num;
    setProgressValue(num, m_changed.size());
    if (num >= 1 && num <= m_changed.size())
        m_table->verticalScrollBar()->setValue(m_changed.at(num - 1));
    if (num >= m_changed.size())
        finishSave(m_changed, {QStringLiteral("cmTitle")});
}

void CMBusinessTittleTipsWindow::onCancelApplyWindow()
{
    cancelSave(m_changed);
}
