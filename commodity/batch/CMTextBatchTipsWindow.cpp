/*
 * Runs a dialog that changes one text of many products at once by adding a prefix or suffix,
 * replacing a pattern or overwriting the value. The products go in through setTableWidgetText
 * before setupUi, which sizes the table from them. currentRule snapshots the inputs, and
 * Rule::apply turns one value into the next without touching a widget. applyFieldEdit compares the
 * edited rows with m_products and hands the changed ones to the shared CMSaveLocalDate, whose
 * progress comes back as a count. Read against the order of the saved rows, that count tells
 * finishSave and cancelSave which products to report.
 */
#include "CMTextBatchTipsWindow.h"

#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "commodity/data/CMSaveLocalDate.h"
#include "commodity/kit/CMCommonCompont.h"
#include "commodity/kit/CMTableView.h"
#include "widgets/tables/SingleLinePaste.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExp>
#include <QRegExpValidator>
#include <QScrollBar>
#include <QVBoxLayout>

// Works from the texts held in the rule alone, so one rule treats all rows alike. With prefix "A-"
// switched on and the suffix off, "12" becomes "A-12"; a text whose switch is off is ignored even
// if it is filled in.
QString CMTextBatchTipsWindow::Rule::apply(const QString &value) const
{
    switch (mode) {
    case AddMode:
        return (prefixOn ? prefix : QString()) + value + (suffixOn ? suffix : QString());
    case ReplaceMode:
        // An empty pattern addresses the blank values: "" becomes replaceWith, while "red" stays
        // "red".
        if (find.isEmpty())
            return value.isEmpty() ? replaceWith : value;
        // replace() edits in place, hence the copy of the const value. The search text is a
        // case-sensitive regular expression, not plain text: "a+" with "x" turns "baac" into
        // "bxc".
        return QString(value).replace(QRegExp(find, Qt::CaseSensitive, QRegExp::RegExp),
                                      replaceWith);
    case CoverMode:
        return cover;
    }
    return value;
}

CMTextBatchTipsWindow::CMTextBatchTipsWindow(const QString &name, QWidget *parent)
    : CMTipsBasicWindow(name, parent)
{ }

// Has to run before setupUi, which reads m_products for the row count, the footer text and the
// state of the buttons.
void CMTextBatchTipsWindow::setTableWidgetText(QList<mainCommidityStr> products)
{
    m_products = products;
}

// Needs setupUi first, since the input pointers are null until then. 增加 is the fallback when
// neither other mode is checked. The texts are copied whatever the mode; apply picks those that
// count.
CMTextBatchTipsWindow::Rule CMTextBatchTipsWindow::currentRule() const
{
    Rule rule;
    rule.mode = replaceBtn->isChecked() ? ReplaceMode : coverBtn->isChecked() ? CoverMode : AddMode;
    rule.prefixOn = checkBoxPrefix->isChecked();
    rule.prefix = prefixEdit->text();
    rule.suffixOn = checkBoxSuffix->isChecked();
    rule.suffix = suffixEdit->text();
    rule.find = findEdit->text();
    rule.replaceWith = replaceEdit->text();
    rule.cover = newValueEdit->text();
    return rule;
}

// Creates the inputs of all three modes up front; switching the mode later only shows and hides
// them. setup is read during this call alone, so the caller may pass a temporary.
void CMTextBatchTipsWindow::setupUi(const Setup &setup)
{
    setTitleName(setup.title);
    setProgressValue(0, 100);
    showSelectedCount();

    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    // A small selection still gets ten rows: 3 products give 10, 25 give 25.
    m_table = CMCommonCompont::getTableView(this, qMax(10, m_products.size()), setup.header.size());
    m_table->setWordWrap(false);
    m_table->setHeaderData(setup.header);
    column->addWidget(m_table);

    auto *modeRow = new QHBoxLayout;
    modeRow->setSpacing(15);
    addBtn = new QRadioButton(QStringLiteral("增加"), body);
    replaceBtn = new QRadioButton(QStringLiteral("替换"), body);
    coverBtn = new QRadioButton(QStringLiteral("覆盖"), body);
    auto *group = new QButtonGroup(body);
    group->setExclusive(true);
    for (QRadioButton *button : {addBtn, replaceBtn, coverBtn}) {
        group->addButton(button);
        modeRow->addWidget(button);
    }
    modeRow->addStretch();
    column->addLayout(modeRow);

    // For limit 30 the pattern becomes ^(.{0,30})?$, which accepts anything from an empty text to
    // 30 characters. It bounds each input by itself; a prefix joined to a value can still be
    // longer, so applyFieldEdit tests the result.
    auto *validator
        = new QRegExpValidator(QRegExp(QStringLiteral("^(.{0,%1})?$").arg(setup.limit)), body);
    const auto edit = [body, &setup](QValidator *v) {
        auto *line = new QLineEdit(body);
        SingleLinePaste::setKind(line, setup.paste);
        line->setFixedSize(200, 26);
        // The base window's style rules select on this property. It is set before the field is
        // first shown because a style sheet does not pick up a later change by itself.
        line->setProperty("lineedit", true);
        if (v) {
            line->setValidator(v);
            SingleLinePaste::setTips(
                line,
                QString(),
                QStringLiteral("最多可输入%1个字符，超出部分已去掉").arg(setup.limit));
        }
        return line;
    };
    const auto label = [body](const QString &text) {
        auto *l = new QLabel(text, body);
        l->setAlignment(Qt::AlignCenter);
        l->setProperty("title", true);
        return l;
    };

    auto *addRow = new QHBoxLayout;
    addRow->setSpacing(4);
    checkBoxPrefix = new QCheckBox(QStringLiteral("前缀:"), body);
    prefixEdit = edit(validator);
    checkBoxSuffix = new QCheckBox(QStringLiteral("后缀:"), body);
    suffixEdit = edit(validator);
    addRow->addWidget(checkBoxPrefix);
    addRow->addWidget(prefixEdit);
    addRow->addStretch(1);
    addRow->addWidget(checkBoxSuffix);
    addRow->addWidget(suffixEdit);
    addRow->addStretch(10);
    column->addLayout(addRow);
    CommonUtils::usesWidgetRectLayout({checkBoxPrefix, prefixEdit, checkBoxSuffix, suffixEdit});

    auto *replaceRow = new QHBoxLayout;
    replaceRow->setSpacing(0);
    findLabel = label(QStringLiteral("查找："));
    // No validator: this is a search pattern and does not become part of the value, so the length
    // limit does not apply.
    findEdit = edit(nullptr);
    replaceLabel = label(QStringLiteral("替换："));
    replaceEdit = edit(validator);
    replaceRow->addWidget(findLabel);
    replaceRow->addWidget(findEdit);
    replaceRow->addStretch(1);
    replaceRow->addWidget(replaceLabel);
    replaceRow->addWidget(replaceEdit);
    replaceRow->addStretch(10);
    column->addLayout(replaceRow);

    auto *coverRow = new QHBoxLayout;
    newValueLabel = label(setup.newValueLabel);
    newValueEdit = edit(validator);
    coverRow->addWidget(newValueLabel);
    coverRow->addWidget(newValueEdit);
    coverRow->addStretch();
    column->addLayout(coverRow);
    addBodyWidget(body);

    // There may be fewer widths than columns: the default three cover columns 0 to 2 and leave out
    // the last.
    for (int i = 0; i < setup.widths.size(); ++i)
        m_table->setColumnWidth(i, setup.widths.at(i));

    if (m_products.isEmpty()) {
        getSaveBtnPointer()->setEnabled(false);
        getpreviewBtnPointer()->setEnabled(false);
    }
    // setChecked does not emit clicked, the signal connected below, so the starting state is set
    // by hand: both fields are locked to match their unticked boxes, and a direct call shows the
    // right row.
    addBtn->setChecked(true);
    prefixEdit->setEnabled(false);
    suffixEdit->setEnabled(false);
    widgetItemDisplayControl();

    connect(addBtn, &QRadioButton::clicked, this, &CMTextBatchTipsWindow::addBtn_clicked);
    connect(replaceBtn, &QRadioButton::clicked, this, &CMTextBatchTipsWindow::replaceBtn_clicked);
    connect(coverBtn, &QRadioButton::clicked, this, &CMTextBatchTipsWindow::coverBtn_clicked);
    connect(
        checkBoxPrefix, &QCheckBox::clicked, this, &CMTextBatchTipsWindow::checkBoxPrefix_clicked);
    connect(
        checkBoxSuffix, &QCheckBox::clicked, this, &CMTextBatchTipsWindow::checkBoxSuffix_clicked);
}

// index must lie within m_products, as at() accepts nothing else.
QStringList CMTextBatchTipsWindow::productRow(int index) const
{
    const mainCommidityStr &product = m_products.at(index);
    return {product.cmTitle,
            QStringLiteral("number"),
            QString::number(index + 1),
            QStringLiteral("productCode"),
            product.productCode};
}

// Both lists run in product order, so row i stands for m_products[i]; applyFieldEdit relies on the
// same match when it reads the edited rows.
void CMTextBatchTipsWindow::fillProductRows(QString mainCommidityStr::*current)
{
    QList<QStringList> titles;
    QList<QStringList> values;
    for (int i = 0; i < m_products.size(); ++i) {
        titles.append(productRow(i));
        values.append({current ? m_products.at(i).*current : QString()});
    }
    m_table->setData(titles, values);
}

// Saves one field for the rows that differ. m_products is not written until the empty-value
// refusal and the over-length prompt are both passed, so a refused attempt leaves the records as
// they were.
void CMTextBatchTipsWindow::applyFieldEdit(const QList<QStringList> &modified,
                                           const FieldEdit &edit)
{
    QList<int> changed;
    bool overRange = false;
    bool blanked = false;
    for (int i = 0; i < m_products.size(); ++i) {
        const QString value = modified.value(i).value(0);
        if (value.compare(m_products.at(i).*edit.field, Qt::CaseSensitive) != 0) {
            changed.append(i);
            // Only a changed row can count as blanked: a value that was empty and stays empty does
            // not block the save.
            blanked = blanked || value.isEmpty();
        }
        // Length is tested on unchanged rows too: under a limit of 30, an old value of 31
        // characters brings up the prompt even if a different row was edited.
        overRange = overRange || value.size() > edit.limit;
    }
    if (blanked && !edit.emptyText.isEmpty()) {
        setBottomtextLabel(edit.emptyText);
        m_refusalShown = true;
        if (coverBtn->isChecked())
            newValueEdit->setFocus();
        return;
    }
    // The dialog may be destroyed while the prompt is open; self is then null and the refusal path
    // returns without touching a member.
    QPointer<CMTextBatchTipsWindow> self(this);
    if (overRange && !confirm(edit.overRangeText)) {
        if (self && edit.closeOnRefusal)
            onCancelApplyWindow();
        return;
    }
    m_changed = changed;
    getSaveBtnPointer()->setEnabled(false);
    // No difference counts as done: the dialog closes without calling the saver.
    if (m_changed.isEmpty()) {
        closeWindow();
        return;
    }
    // ids, rows and m_changed line up entry by entry, which lets a saved count be turned back into
    // products. The records take the new value now because reportSaved later sends them from
    // m_products.
    QStringList ids;
    QVector<QStringList> rows;
    for (int i : qAsConst(m_changed)) {
        mainCommidityStr &product = m_products[i];
        product.*edit.field = modified.at(i).value(0);
        ids.append(product.productCode);
        rows.append({product.*edit.field});
    }
    // Connected before the save starts, so that its first progress signal is not missed.
    connectSaver();
    CMSaveLocalDate::getInstance()->saveMainProductDate(ids, rows, {edit.column});
}

// num counts saved rows from 1, so the latest is m_changed[num - 1]. With m_changed {1, 4, 7}, num
// 2 sets the scroll bar to 4, and num 3 ends the save. The range test keeps a count of 0 from
// indexing the list.
void CMTextBatchTipsWindow::fieldSavedNum(int num, const FieldEdit &edit)
{
    m_savedCount = num;
    setProgressValue(num, m_changed.size());
    if (num >= 1 && num <= m_changed.size())
        m_table->verticalScrollBar()->setValue(m_changed.at(num - 1));
    if (num >= m_changed.size())
        finishSave(m_changed, {edit.column});
}

void CMTextBatchTipsWindow::showSelectedCount()
{
    setBottomtextLabel(QStringLiteral("已选中%1个商品，当前进度").arg(m_products.size()));
}

// Hides all inputs before showing those of the checked mode, so the result does not depend on the
// mode left. Hidden fields keep their text.
void CMTextBatchTipsWindow::widgetItemDisplayControl()
{
    // The refusal spoke of the mode left: the mode chosen now has not been tried.
    if (m_refusalShown && !m_saving) {
        m_refusalShown = false;
        showSelectedCount();
    }
    for (QWidget *widget : std::initializer_list<QWidget *> {findLabel,
                                                             findEdit,
                                                             replaceLabel,
                                                             replaceEdit,
                                                             newValueLabel,
                                                             newValueEdit,
                                                             checkBoxPrefix,
                                                             prefixEdit,
                                                             checkBoxSuffix,
                                                             suffixEdit})
        widget->hide();
    if (addBtn->isChecked()) {
        for (QWidget *widget : std::initializer_list<QWidget *> {
                 checkBoxPrefix, prefixEdit, checkBoxSuffix, suffixEdit})
            widget->show();
    } else if (replaceBtn->isChecked()) {
        for (QWidget *widget :
             std::initializer_list<QWidget *> {findLabel, findEdit, replaceLabel, replaceEdit})
            widget->show();
    } else {
        newValueLabel->show();
        newValueEdit->show();
    }
}

void CMTextBatchTipsWindow::addBtn_clicked()
{
    widgetItemDisplayControl();
}

void CMTextBatchTipsWindow::replaceBtn_clicked()
{
    widgetItemDisplayControl();
}

void CMTextBatchTipsWindow::coverBtn_clicked()
{
    widgetItemDisplayControl();
}

// Unticking only locks the field; its text stays and counts again once the box is ticked.
void CMTextBatchTipsWindow::checkBoxPrefix_clicked(bool checked)
{
    prefixEdit->setEnabled(checked);
}

void CMTextBatchTipsWindow::checkBoxSuffix_clicked(bool checked)
{
    suffixEdit->setEnabled(checked);
}

// Drops earlier connections first, as a second save would otherwise handle each signal twice.
// Having this as context also ends both connections when the dialog is destroyed.
void CMTextBatchTipsWindow::connectSaver()
{
    disconnectSaver();
    CMSaveLocalDate *saver = CMSaveLocalDate::getInstance();
    m_savedConnection
        = connect(saver, &CMSaveLocalDate::savedNum, this, [this](int num) { savedNum(num); });
    m_failedConnection = connect(saver, &CMSaveLocalDate::saveFailed, this, [this](int num) {
        // Kept so that cancelSave can still report the products saved before the failure.
        m_savedCount = num;
        disconnectSaver();
        m_saving = false;
        setBottomtextLabel(QStringLiteral("保存失败，已保存%1个商品").arg(num));
        getSaveBtnPointer()->setEnabled(true);
    });
    m_saving = true;
}

// May be called with no save under way, as cancelSave does: disconnecting an empty or already
// dropped connection has no effect.
void CMTextBatchTipsWindow::disconnectSaver()
{
    disconnect(m_savedConnection);
    disconnect(m_failedConnection);
}

// order lists product indexes in the sequence of saving. With {0, 2, 5} and two saved, products 0
// and 2 go out and 5 does not. A call with nothing saved returns before m_reported is set, so a
// later one can still report.
void CMTextBatchTipsWindow::reportSaved(const QList<int> &order)
{
    if (m_reported || m_savedCount < 1)
        return;
    m_reported = true;
    QList<mainCommidityStr> saved;
    for (int k = 0; k < m_savedCount && k < order.size(); ++k) {
        mainCommidityStr &product = m_products[order.at(k)];
        // product is a reference, so the mark stays in m_products as well as in the copy sent.
        product.isModified = QStringLiteral("1");
        saved.append(product);
    }
    emit sendUpdateDate(saved);
}

// Leaves the saving state before the pause, so a cancel during it does not raise the saver's stop
// flag.
void CMTextBatchTipsWindow::finishSave(const QList<int> &order, const QStringList &refreshKeys)
{
    disconnectSaver();
    m_saving = false;
    // Closed during the pause, the dialog's cancel path has reported instead.
    pauseThen(1000, [this, order, refreshKeys] {
        reportSaved(order);
        closeWindow();
        for (const QString &key : refreshKeys)
            ControlManagerClass::getInstance()->NotifyRefreashCommodityDetailData(key);
    });
}

// stop_flag belongs to the shared saver, so it is raised only during this dialog's own save;
// m_saving must be read before it is cleared.
void CMTextBatchTipsWindow::cancelSave(const QList<int> &order)
{
    if (m_saving)
        CMSaveLocalDate::getInstance()->stop_flag = true;
    disconnectSaver();
    m_saving = false;
    reportSaved(order);
    closeWindow();
}
