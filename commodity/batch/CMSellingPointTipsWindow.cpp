/*
 * Edits the selling point of many products by supplying the sellPoint field, its limit and its
 * texts to the shared flow of CMTextBatchTipsWindow. The preview computes the new texts from the
 * table, and apply passes them on to the base class.
 */
#include "CMSellingPointTipsWindow.h"

#include "commodity/kit/CMTableView.h"

namespace {
const int kLimit = 45;
} // namespace

CMSellingPointTipsWindow::CMSellingPointTipsWindow(const QString &name, QWidget *parent)
    : CMTextBatchTipsWindow(name, parent)
{ }

// Saving and progress handling both call this, so they work from the same column, limit and
// messages.
CMTextBatchTipsWindow::FieldEdit CMSellingPointTipsWindow::fieldEdit()
{
    FieldEdit edit;
    edit.field = &mainCommidityStr::sellPoint;
    edit.column = QStringLiteral("sellPoint");
    edit.limit = kLimit;
    edit.overRangeText
        = QStringLiteral("商家卖点不能超过45个字符，修改的商家卖点存在异常，\n是否继续保存？");
    edit.closeOnRefusal = true;
    edit.emptyText = QStringLiteral("卖点不能为空，无法保存");
    return edit;
}

void CMSellingPointTipsWindow::setTableWidgetText(QList<mainCommidityStr> products)
{
    if (m_table)
        return;
    CMTextBatchTipsWindow::setTableWidgetText(products);
    Setup setup;
    setup.title = QStringLiteral("批量修改-卖点");
    setup.limit = kLimit;
    setup.newValueLabel = QStringLiteral("新卖点：");
    setup.paste = SingleLinePaste::Kind::FreeText;
    setupUi(setup);

    fillProductRows(&mainCommidityStr::sellPoint);
}

QList<QStringList> CMSellingPointTipsWindow::preview()
{
    const Rule rule = currentRule();
    // Starts from the current values, not from an earlier preview, so previewing twice does not
    // apply the rule twice.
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
    // Computes the texts again, so a rule changed after the last preview is the one saved.
    applyFieldEdit(preview(), fieldEdit());
}

void CMSellingPointTipsWindow::savedNum(int num)
{
    fieldSavedNum(num, fieldEdit());
}

void CMSellingPointTipsWindow::onCancelApplyWindow()
{
    cancelSave(m_changed);
}
