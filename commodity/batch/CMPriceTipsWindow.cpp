/*
 * Calculates new prices for many products and their SKUs, shows them in a table and saves them.
 * setTableWidgetText builds the body and fills the rows, and the buttons wait when SKU prices
 * still have to be loaded. Preview and save both go through checkDataValid and preview, which also
 * marks the rows whose price is refused. The visible range warning doubles as state: onApplyWindow
 * saves nothing while it is shown. Rows are counted as a product's row followed by its SKU rows,
 * and the save step walks them in the same order.
 */
#include "CMPriceTipsWindow.h"

#include "CMChildSkuLoader.h"
#include "commodity/data/CMSaveLocalDate.h"
#include "commodity/kit/CMCommonCompont.h"
#include "commodity/kit/CMTableView.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExp>
#include <QRegExpValidator>
#include <QSet>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Allows an empty field, 0 with one or two decimals, up to 16 digits, or up to 13 digits with
// decimals, so 16 characters at most, the length outOfRange accepts too. 12.34 matches, 012 does
// not. 0.00 also matches, so checkDataValid has to test for a value above 0.
const char kPricePattern[] = "^(0\\.[0-9]{1,2}|[1-9][0-9]{0,15}|[1-9][0-9]{0,12}\\.[0-9]{1,2})?$";

// The list widget is a child of the box and shares its model with it, so addItems fills the popup
// as well.
QComboBox *listCombo(QWidget *parent, const QStringList &items, QSize size)
{
    auto *box = new QComboBox(parent);
    auto *view = new QListWidget(box);
    view->setItemDelegate(new QStyledItemDelegate(view));
    view->setProperty("cmtmpletelistview", true);
    box->setModel(view->model());
    box->setView(view);
    box->addItems(items);
    box->setEditable(false);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setProperty("cmcombox", true);
    box->setFixedSize(size);
    return box;
}
} // namespace

CMPriceTipsWindow::CMPriceTipsWindow(const QString &name, QWidget *parent)
    : CMBatchSaveTipsWindow(name, parent)
    , m_loader(new CMChildSkuLoader(CMChildSkuLoader::Price, this))
{ }

// A current price that is not a number counts as 0. 10 divided by 3 gives 3.33 with rounding 0, 3
// with 1, 4 with 2 and 3 with 3. Rounding 1 takes halves upwards, so 2.5 becomes 3. The operand
// must not be 0 when dividing; preview and save ensure this through checkDataValid.
QString CMPriceTipsWindow::calculatePrice(const QString &current,
                                          const QString &operand,
                                          int operation,
                                          int rounding)
{
    bool ok = false;
    double a = current.toDouble(&ok);
    if (!ok)
        a = 0;
    const double b = operand.toDouble();
    double result = a;
    switch (operation) {
    case 0:
        result = a + b;
        break;
    case 1:
        result = a - b;
        break;
    case 2:
        result = a * b;
        break;
    case 3:
        result = a / b;
        break;
    default:
        break;
    }
    switch (rounding) {
    case 0:
        return QString::number(result, 'f', 2);
    case 1:
        return QString::number(std::floor(result + 0.5), 'f', 0);
    case 2:
        return QString::number(std::ceil(result), 'f', 0);
    case 3:
        return QString::number(std::floor(result), 'f', 0);
    default:
        // An unknown rounding gives no price at all, unlike an unknown operation, which leaves the
        // current price to be rounded.
        return QString();
    }
}

bool CMPriceTipsWindow::outOfRange(const QString &price)
{
    if (price.isEmpty())
        return false; // a general-code product's own row: its SKUs carry the price
    // 13 digits with two decimals make 16 characters and pass; 14 digits make 17 and are refused.
    // The minus sign is looked for in the text, so a result of -0.004, written as -0.00, is
    // refused too.
    if (price.size() > 16 || price.contains(QLatin1Char('-')) || price == QLatin1String("0.00"))
        return true;
    // A rounding can give 0 as well; no price of 0 is taken.
    bool ok = false;
    const double value = price.toDouble(&ok);
    return !ok || value <= 0;
}

// Works once, since m_table is set by the first call. The products are stored before setupUi,
// which reads their number for the table size, the label and the buttons.
void CMPriceTipsWindow::setTableWidgetText(const QList<mainCommidityStr> &products)
{
    if (m_table)
        return;
    m_products = products;
    setupUi();
    m_table->setColumnWidth(0, 60);
    m_table->setColumnWidth(1, 220);
    m_table->setColumnWidth(2, 220);

    QList<QStringList> titles;
    QList<QStringList> values;
    for (int i = 0; i < m_products.size(); ++i) {
        const mainCommidityStr &product = m_products.at(i);
        titles.append({product.cmTitle,
                       QStringLiteral("number"),
                       QString::number(i + 1),
                       QStringLiteral("productCode"),
                       product.productCode});
        // Only a general-code product hands its price to its SKUs.
        if (product.cmmdtyType != QLatin1String("01")) {
            values.append({product.price});
            continue;
        }
        // The empty value marks this row for preview, which leaves it empty, and outOfRange lets
        // it pass.
        values.append({QString()});
        m_loader->addProduct(product, titles, values);
    }
    m_table->setData(titles, values);
    if (!m_loader->hasPending())
        return;
    // Saving now would miss the SKU prices still on their way; finished enables both buttons
    // again.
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
    // Started after setData and the connections, so the answers find their rows and their
    // receivers.
    m_loader->start(m_table);
}

void CMPriceTipsWindow::setupUi()
{
    setTitleName(QStringLiteral("批量修改-价格"));
    setProgressValue(0, 100);
    setBottomtextLabel(QStringLiteral("已选中%1个商品，当前进度").arg(m_products.size()));

    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    m_table = CMCommonCompont::getTableView(this, qMax(m_products.size(), 10), 4);
    m_table->setWordWrap(false);
    m_table->setHeaderData({QStringLiteral("序号"),
                            QStringLiteral("商品标题"),
                            QStringLiteral("当前值"),
                            QStringLiteral("修改后的值")});
    column->addWidget(m_table);

    auto *modeRow = new QHBoxLayout;
    modeRow->setSpacing(15);
    newPriceBtn = new QRadioButton(QStringLiteral("新的价格"), body);
    replaceBtn = new QRadioButton(QStringLiteral("替换"), body);
    auto *group = new QButtonGroup(body);
    group->addButton(newPriceBtn);
    group->addButton(replaceBtn);
    modeRow->addWidget(newPriceBtn);
    modeRow->addWidget(replaceBtn);
    modeRow->addStretch();
    column->addLayout(modeRow);

    // One validator serves both entry fields; the body owns it.
    auto *validator = new QRegExpValidator(QRegExp(QLatin1String(kPricePattern)), body);
    auto *priceRow = new QHBoxLayout;
    newPriceEdit = new QLineEdit(body);
    newPriceEdit->setFixedSize(200, 26);
    newPriceEdit->setProperty("lineedit", true);
    newPriceEdit->setValidator(validator);
    priceRow->addWidget(newPriceEdit);
    priceRow->addStretch();
    column->addLayout(priceRow);

    auto *replaceRow = new QHBoxLayout;
    operationBox = listCombo(
        body,
        {QStringLiteral("加"), QStringLiteral("减"), QStringLiteral("乘"), QStringLiteral("除")},
        QSize(70, 26));
    operandEdit = new QLineEdit(body);
    operandEdit->setFixedSize(150, 26);
    operandEdit->setProperty("lineedit", true);
    operandEdit->setValidator(validator);
    // The first entry looks like a prompt but is a valid choice: index 0 gives two decimals.
    roundingBox = listCombo(body,
                            {QStringLiteral("请选择"),
                             QStringLiteral("四舍五入"),
                             QStringLiteral("进位取整"),
                             QStringLiteral("舍位取整")},
                            QSize(200, 26));
    roundingBox->setStyleSheet(QStringLiteral("QComboBox{color: #BBBBBB;}"));
    replaceRow->addWidget(operationBox);
    replaceRow->addStretch(8);
    replaceRow->addWidget(operandEdit);
    replaceRow->addStretch(5);
    replaceRow->addWidget(roundingBox);
    replaceRow->addStretch(153);
    column->addLayout(replaceRow);

    rangeWarning = new QLabel(QStringLiteral("商品价格超出适用范围，无法保存"), body);
    rangeWarning->setStyleSheet(QStringLiteral("QLabel{color: #FF0000;}"));
    rangeWarning->setProperty("title", true);
    // The warning keeps its room while hidden: the fields below the table stay where they are
    // when it comes and goes.
    QSizePolicy keepsRoom = rangeWarning->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    rangeWarning->setSizePolicy(keepsRoom);
    column->addWidget(rangeWarning);
    addBodyWidget(body);

    newPriceBtn->setChecked(true);
    // setChecked does not emit clicked, so the fields of the other mode are hidden by a direct
    // call.
    btn_newPrice_clicked();
    rangeWarning->hide();
    if (m_products.isEmpty()) {
        getSaveBtnPointer()->setEnabled(false);
        getpreviewBtnPointer()->setEnabled(false);
    }
    connect(newPriceBtn, &QRadioButton::clicked, this, &CMPriceTipsWindow::btn_newPrice_clicked);
    connect(replaceBtn, &QRadioButton::clicked, this, &CMPriceTipsWindow::btn_replace_clicked);
    connect(roundingBox,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &CMPriceTipsWindow::comboxCurrentIndexChanged);
    // A preview shows what the inputs gave when it was asked for; any change clears it.
    connect(newPriceEdit, &QLineEdit::textChanged, this, &CMPriceTipsWindow::clearPreview);
    connect(operandEdit, &QLineEdit::textChanged, this, &CMPriceTipsWindow::clearPreview);
    // The rounding box has two receivers: comboxCurrentIndexChanged for its colour and
    // clearPreview for the result.
    for (QComboBox *box : {operationBox, roundingBox})
        connect(box,
                QOverload<int>::of(&QComboBox::currentIndexChanged),
                this,
                &CMPriceTipsWindow::clearPreview);
    // The buttons exclude each other, so this one toggles on a switch in either direction.
    connect(newPriceBtn, &QRadioButton::toggled, this, &CMPriceTipsWindow::clearPreview);
}

void CMPriceTipsWindow::clearPreview()
{
    // Runs on each keystroke, so it leaves the table alone when there is neither a preview nor a
    // warning to remove. isHidden reports the label's own state, even while the window itself is
    // not on screen.
    if (!m_previewValid && rangeWarning->isHidden())
        return;
    m_previewValid = false;
    m_table->setModifyData({}, {});
    rangeWarning->hide();
}

void CMPriceTipsWindow::btn_newPrice_clicked()
{
    operationBox->hide();
    roundingBox->hide();
    operandEdit->hide();
    newPriceEdit->show();
}

// Hidden fields keep their contents, so a switch between the modes loses no entry.
void CMPriceTipsWindow::btn_replace_clicked()
{
    newPriceEdit->hide();
    operationBox->show();
    roundingBox->show();
    operandEdit->show();
}

void CMPriceTipsWindow::comboxCurrentIndexChanged(int index)
{
    // Grey marks the prompt at index 0, and a darker colour marks a chosen rounding.
    roundingBox->setStyleSheet(index != 0 ? QStringLiteral("QComboBox{color: #666666;}")
                                          : QStringLiteral("QComboBox{color: #BBBBBB;}"));
}

// Tests only the entry of the active mode. Empty text and 0.00 both fail; the entry is then
// emptied so that its placeholder can show the hint.
bool CMPriceTipsWindow::checkDataValid()
{
    QLineEdit *entry = newPriceBtn->isChecked() ? newPriceEdit : operandEdit;
    bool ok = false;
    const double value = entry->text().toDouble(&ok);
    if (ok && value > 0)
        return true;
    // Must come before m_previewValid is reset: clearing text emits textChanged, and clearPreview
    // would return early on a false flag with the warning hidden, leaving old results in the
    // table.
    entry->clear();
    entry->setPlaceholderText(QStringLiteral("请输入大于0的数字"));
    entry->setFocus();
    m_previewValid = false;
    return false;
}

// Returns one entry per table row, so callers can address the result by row number. Nothing in
// m_products or the loaded groups is changed here.
QList<QStringList> CMPriceTipsWindow::preview()
{
    const QList<QStringList> titles = m_table->getTitleDataLst();
    const QList<QStringList> values = m_table->getCurValueDataLst();
    QList<QStringList> modified;
    QSet<int> refused;
    for (int r = 0; r < titles.size(); ++r) {
        const QString current = values.value(r).value(0);
        // Empty general-code rows and unticked SKUs keep what they have. Product rows hold
        // "number" as their second title element, so the checkbox test does not apply to them.
        if (current.isEmpty() || titles.at(r).value(1) == QLatin1String("checkbox0"))
            modified.append({current});
        else if (newPriceBtn->isChecked())
            modified.append({newPriceEdit->text()});
        else
            modified.append({calculatePrice(current,
                                            operandEdit->text(),
                                            operationBox->currentIndex(),
                                            roundingBox->currentIndex())});
        // Kept prices are tested as well, so an unticked SKU with 0.00 also raises the warning.
        if (outOfRange(modified.last().value(0)))
            refused.insert(r);
    }
    // What 保存 would refuse is told with the preview, row by row.
    m_table->setModifyData(modified, refused);
    // onApplyWindow reads the outcome back from this label, so it must be set on each run, also
    // when no row is refused.
    rangeWarning->setVisible(!refused.isEmpty());
    m_previewValid = true;
    return modified;
}

void CMPriceTipsWindow::onPreviewWindow()
{
    if (!m_table || !checkDataValid())
        return;
    preview();
}

void CMPriceTipsWindow::onApplyWindow()
{
    if (!m_table || m_saving || !checkDataValid())
        return;
    const QList<QStringList> modified = preview();
    // Up to this point no product has been changed, so a refused price leaves all of them as they
    // were.
    if (!m_previewValid || !rangeWarning->isHidden())
        return;
    // Groups are matched by position: the first one belongs to the first general-code product, the
    // second to the next. Their order must therefore follow m_products.
    m_childLists = m_loader->groups();
    int cursor = 0;
    int group = 0;
    for (mainCommidityStr &product : m_products) {
        if (product.cmmdtyType != QLatin1String("01")) {
            product.price = modified.value(cursor).value(0);
            ++cursor;
            continue;
        }
        // A general-code product keeps its own price as it is: its SKUs carry the new ones.
        ++cursor;
        // Without a group the cursor has moved past the product's own row only.
        if (group >= m_childLists.size())
            continue;
        childCommidityListStr &children = m_childLists[group++];
        // With a single product in row 0 and a general-code one in row 1 with three SKUs, the
        // cursor is 2 here, rows 2 to 4 are read, and the next product starts at 5.
        for (int j = 0; j < children.childs.size(); ++j)
            children.childs[j].subPrice = modified.value(cursor + j).value(0);
        cursor += children.childs.size();
    }
    getSaveBtnPointer()->setEnabled(false);
    rangeWarning->hide();
    saveDate();
}

// Expects the new prices in m_products and m_childLists already, as onApplyWindow leaves them.
// Each product's row has the same position as its code in ids.
void CMPriceTipsWindow::saveDate()
{
    QStringList ids;
    QVector<QStringList> rows;
    for (const mainCommidityStr &product : qAsConst(m_products)) {
        ids.append(product.productCode);
        rows.append(
            {product.cmmdtyType == QLatin1String("01") ? QStringLiteral("0") : QStringLiteral("1"),
             product.price});
    }
    connectSaver();
    CMSaveLocalDate::getInstance()->saveChildProductDate(
        ids, rows, {QStringLiteral("productType"), QStringLiteral("price")}, m_childLists);
}

// With 3 products, a report of 2 moves the bar and a report of 3 also completes the save.
void CMPriceTipsWindow::onSaverProgress(int num)
{
    m_savedCount = num;
    setProgressValue(num, m_products.size());
    if (num >= m_products.size())
        completeSave({QStringLiteral("mainPrice"), QStringLiteral("price")}, 1000);
}

void CMPriceTipsWindow::onCancelApplyWindow()
{
    cancelSave();
}
