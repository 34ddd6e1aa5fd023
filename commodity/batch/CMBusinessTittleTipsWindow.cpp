/*
 * Rewrites product titles by the chosen text rule and shows the result in place of the old value.
 * Preview and apply share one computation, and the inherited field-edit methods take over from
 * there with the description from fieldEdit. The same description is used when applying and on
 * each progress step, so both work on the same field.
 */
#include "CMBusinessTittleTipsWindow.h"

#include "commodity/kit/CMTableView.h"

namespace {
// The warning text in fieldEdit spells this number out, so both have to change together.
const int kLimit = 60;
} // namespace

CMBusinessTittleTipsWindow::CMBusinessTittleTipsWindow(const QString &name, QWidget *parent)
    : CMTextBatchTipsWindow(name, parent)
{ }

CMTextBatchTipsWindow::FieldEdit CMBusinessTittleTipsWindow::fieldEdit()
{
    FieldEdit edit;
    edit.field = &mainCommidityStr::cmTitle;
    edit.column = QStringLiteral("cmTitle");
    edit.limit = kLimit;
    edit.overRangeText
        = QStringLiteral("商品标题不能超过60个字符，修改的商品标题存在异常，\n是否继续保存？");
    edit.closeOnRefusal = false;
    edit.emptyText = QStringLiteral("商品标题不能为空，无法保存");
    return edit;
}

void CMBusinessTittleTipsWindow::setTableWidgetText(QList<mainCommidityStr> products)
{
    if (m_table)
        return;
    CMTextBatchTipsWindow::setTableWidgetText(products);
    Setup setup;
    setup.title = QStringLiteral("批量修改-商品标题");
    setup.limit = kLimit;
    setup.newValueLabel = QStringLiteral("新商品标题：");
    setup.paste = SingleLinePaste::Kind::FreeText;
    setup.header = QStringList {
        QStringLiteral("序号"), QStringLiteral("商品标题"), QStringLiteral("修改后的值")};
    setup.widths = {60, 313};
    setupUi(setup);

    fillProductRows(nullptr);
}

// The new titles take the place of the current-value list, shown as "修改后的值".
QList<QStringList> CMBusinessTittleTipsWindow::preview()
{
    const Rule rule = currentRule();
    const QList<QStringList> titles = m_table->getTitleDataLst();
    QList<QStringList> modified;
    // The rule starts from the title column, which setData writes back unchanged, so repeated
    // previews do not pile up: prefix A on Shirt gives AShirt each time.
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
    applyFieldEdit(preview(), fieldEdit());
}

void CMBusinessTittleTipsWindow::savedNum(int num)
{
    fieldSavedNum(num, fieldEdit());
}

void CMBusinessTittleTipsWindow::onCancelApplyWindow()
{
    cancelSave(m_changed);
}
