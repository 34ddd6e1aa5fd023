#include "CMSellingPointTipsWindow.h"

#include "CMTableView.h"
#include "commodity/data/CMSaveLocalDate.h"

#include <QPushButton>
#include <QScrollBar>

namespace {
const int kLimit = 45;
} // namespace

CMSellingPointTipsWindow::CMSellingPointTipsWindow(const QString &name, QWidget *parent)
    : CMTextBatchTipsWindow(name, parent)
{ }

void CMSellingPointTipsWindow::setTableWidgetText(QList<mainCommidityStr> products)
{
    if (m_table)
        return;
    CMTextBatchTipsWindow::setTableWidgetText(products);
    Setup setup;
    setup.title = QStringLiteral("批量修改-卖点");
    setup.limit = kLimit;
    setup.newValueLabel = QStringLiteral("新卖点：");
    setup.header = QStringList {QStringLiteral("序号"),
                                QStringLiteral("商品标题"),
                                QStringLiteral("当前值"),
                                QStringLiteral("修改后的值")};
    setup.widths = {60, 220, 220};
    setupUi(setup, 4);

    QList<QStringList> titles;
    QList<QStringList> values;
    for (int i = 0; i < m_products.size(); ++i) {
        const mainCommidityStr &product = m_products.at(i);
        titles.append({product.cmTitle,
                       QStringLiteral("number"),
                       QString::number(i + 1),
                       QStringLiteral("productCode"),
                       product.productCode});
        values.append({product.sellPoint});
    }
    m_table->setData(titles, values);
}

QList<QStringList> CMSellingPointTipsWindow::preview()
{
    const Rule rule = currentRule();
    const QList<QStringList> values = m_table->getCurValueDataLst();
    QList<QStringList> modified;
    for (const QStringList &value : values)
        modified.append({rule.apply(value.value(0))});
    m_table->setModifyData(modified);
    return modified;
}

void CMSellingPointTipsWindow::onPreviewWindow()
{
    if (!m_table)
        return;
    preview();
}

void CMSellingPointTipsWindow::onApplyWindow()
{
    if (!m_table || m_saving)
        return;
    const QList<QStringList> modified = preview();
    QList<int> changed;
    for (int i = 0; i < m_products.size(); ++i) {
        if (modified.value(i).value(0).compare(m_products.at(i).sellPoint, Qt::CaseSensitive) != 0)
            changed.append(i);
    }
    for (int i = 0; i < m_products.size(); ++i) {
        if (modified.value(i).value(0).size() <= kLimit)
            continue;
        if (!confirmOverRange(QStringLiteral(
                "商家卖点不能超过45个字符，修改的商家卖点存在异常，\n是否继续保存？"))) {
            onCancelApplyWindow();
            return;
        }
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
        m_products[i].sellPoint = modified.at(i).value(0);
        ids.append(m_products.at(i).productCode);
        rows.append({m_products.at(i).sellPoint});
    }
    connectSaver();
    CMSaveLocalDate::getInstance()->saveMainProductDate(ids, rows, {QStringLiteral("sellPoint")});
}

void CMSellingPointTipsWindow::savedNum(int num)
{
    m_savedCount = num;
    setProgressValue(num, m_changed.size());
    if (num >= 1 && num <= m_changed.size())
        m_table->verticalScrollBar()->setValue(m_changed.at(num - 1));
    if (num >= m_changed.size())
        finishSave(m_changed, {QStringLiteral("sellPoint")});
}

void CMSellingPointTipsWindow::onCancelApplyWindow()
{
    cancelSave(m_changed);
}
