/*
 * Lets the user edit the filter of the commodity list and turns a stored filter back into form
 * values. The constructor builds the form once; init() then loads the core's condition into it,
 * and confirming writes a changed copy back and refreshes the table. Ranges go through
 * applyRange() on the way out and rangeTexts() on the way back, so the two must agree on how a
 * lone upper bound is stored. The category boxes depend on each other through signals, which
 * init() switches off while it fills them itself.
 */
#include "CommodityManagerSearchDialog.h"

#include "CommodityManagerCore.h"
#include "ManagerResources.h"
#include "app/WindowRegistry.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/SupplyCategoryFetch.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegExpValidator>
#include <QVBoxLayout>

namespace {
// Placeholders of the four category levels. Being UTF-8 byte arrays, they are converted with
// QString::fromUtf8 wherever they are used.
const char kFirst[] = "请选择一级类目";
const char kSecond[] = "请选择二级类目";
const char kThird[] = "请选择三级类目";
const char kFourth[] = "请选择四级类目";

// Stock counts whole pieces, prices fen: the smallest step of each kind of range.
constexpr int kStockDecimals = 0;
constexpr int kPriceDecimals = 2;

// The value one step of the kind above or below text; text itself when it is no number.
QString stepped(const QString &text, int decimals, int steps)
{
    // An empty text fails the conversion too and comes back unchanged.
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return text;
    // Becomes 100 for two decimals and stays 1 for none, so that one step is always a whole
    // number.
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Steps are counted in integers to avoid binary fractions: 0.29 * 100 gives slightly less than
    // 29, which plain truncation would turn into 28. With steps 1, the price "5" becomes 500 + 1 =
    // 501, later shown as "5.01"; the stock "5" becomes 6.
    const qint64 moved = qRound64(value * scale) + steps;
    if (decimals <= 0)
        return QString::number(moved);
    // Shown without trailing zeros, as a merchant types it.
    QString result = QString::number(double(moved) / scale, 'f', decimals);
    // The decimal point stops this loop, so "10.00" shrinks to "10." and not to "1". Texts without
    // decimals have already returned above, which keeps the zero of a stock of 10.
    while (result.endsWith(QLatin1Char('0')))
        result.chop(1);
    if (result.endsWith(QLatin1Char('.')))
        result.chop(1);
    return result;
}

// A bound alone is a bound: "从 5" is 5 and more, "至 5" 5 and less (the query's upper bound
// excludes its value, so an upper bound alone becomes the next value of its kind). Two bounds
// are passed as typed, and two equal ones ask for that value. Returns the range text, empty
// when nothing was given.
QString
applyRange(const QString &from, const QString &to, int decimals, QString &lower, QString &upper)
{
    // Both outputs are set before the early return, so clearing both edits also clears bounds left
    // from an earlier filter.
    lower = from;
    upper = to;
    if (from.isEmpty() && to.isEmpty())
        return QString();
    // With prices, an empty from and a to of "5" give an empty lower bound and "5.01" as the upper
    // one, so 5.00 itself still matches.
    if (from.isEmpty()) {
        upper = stepped(to, decimals, 1);
    } else if (!to.isEmpty()) {
        bool fromOk = false;
        bool toOk = false;
        const double a = from.toDouble(&fromOk);
        const double b = to.toDouble(&toOk);
        // "100" and "100.00" are one price: the query knows equal bounds by their text.
        if (fromOk && toOk && a == b)
            upper = lower;
    }
    // Built from the typed texts, not from the adjusted bounds: a lone upper bound of "5" reads
    // "~5", a lone lower one "5~".
    return from + QLatin1Char('~') + to;
}

// The edits' texts for bounds with nothing typed beside them: an upper bound alone is shown as
// the most it lets through.
void boundTexts(
    const QString &lower, const QString &upper, int decimals, QLineEdit *from, QLineEdit *to)
{
    // Undoes the step applyRange() adds to a lone upper bound: "5.01" is shown as "5" again. With
    // a lower bound present nothing was added, so the upper one is shown as it is.
    from->setText(lower);
    to->setText(lower.isEmpty() && !upper.isEmpty() ? stepped(upper, decimals, -1) : upper);
}

// A range whose lower bound lies above its upper one matches nothing.
bool inverted(const QString &from, const QString &to)
{
    // An empty side is tested first because it would convert to 0 and make a lone lower bound look
    // inverted. Equal bounds are allowed.
    return !from.isEmpty() && !to.isEmpty() && from.toDouble() > to.toDouble();
}

// What the merchant typed into the four range edits travels in the filter beside the bounds
// the query uses, so that reopening shows only what was typed, not the bound an upper value
// alone stands for.
QString &typedPriceFrom(queryConditionStr &c)
{
    // These four helpers return references, so the same function serves init() for reading and the
    // confirm slot for writing. Each spare field must keep its one meaning in both places.
    return c.spareText1;
}
QString &typedPriceTo(queryConditionStr &c)
{
    return c.spareText2;
}
QString &typedStockFrom(queryConditionStr &c)
{
    return c.spareText3;
}
QString &typedStockTo(queryConditionStr &c)
{
    return c.spareText4;
}

// The texts for the two edits of a range: what was typed, as long as it still gives the
// filter's bounds; otherwise the bounds themselves.
void rangeTexts(const QString &lower,
                const QString &upper,
                const QString &typedFrom,
                const QString &typedTo,
                int decimals,
                QLineEdit *from,
                QLineEdit *to)
{
    // The typed texts are run through applyRange() again and the outcome compared with the stored
    // bounds. Typed "5" as the upper price gives "5.01"; if the filter still holds that, "5" is
    // shown. If the bound has since become "8.01", the typed text is outdated and boundTexts()
    // shows "8".
    QString typedLower;
    QString typedUpper;
    applyRange(typedFrom, typedTo, decimals, typedLower, typedUpper);
    // With both bounds empty the typed texts are ignored, and boundTexts() empties the two edits.
    if ((!lower.isEmpty() || !upper.isEmpty()) && typedLower == lower && typedUpper == upper) {
        from->setText(typedFrom);
        to->setText(typedTo);
        return;
    }
    boundTexts(lower, upper, decimals, from, to);
}
} // namespace

// buildForm() has to run before the validators and the placeholder are set, since it creates the
// edits they are attached to. The values of the current filter are not loaded here but in init().
CommodityManagerSearchDialog::CommodityManagerSearchDialog(QWidget *parent)
    : QDialog(parent)
{
    ManagerResources::ensureLoaded();
    buildForm();
    // Without a system frame the window has no title bar of its own; buildForm() supplies one with
    // minimise and close buttons.
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("高级搜索"));
    // Listed in the window list, where it comes back from when minimised.
    WindowRegistry::instance()->add(QStringLiteral("CommodityManagerSearchDialog"), this);
    // The entry is removed only if it still points to this dialog, so destroying an old dialog
    // leaves a newer one registered under the same name in place. The captured pointer is used for
    // comparison only, as the object is already being destroyed.
    connect(this, &QObject::destroyed, [self = static_cast<QWidget *>(this)] {
        WindowRegistry *registry = WindowRegistry::instance();
        if (registry->find(QStringLiteral("CommodityManagerSearchDialog")) == self)
            registry->remove(QStringLiteral("CommodityManagerSearchDialog"));
    });
    m_shadow.setImage(QStringLiteral(":res_main/shadow/about_shadow.png"), QPoint(50, 50));
    m_key->setPlaceholderText(QStringLiteral("请输入商品标题/Vesmor商品编码/商家编码"));
    m_key->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("^.{0,60}$")), this));
    // The decimal point is a point, not any character.
    auto *price = new QRegExpValidator(
        QRegExp(QStringLiteral("^(0|[1-9][0-9]{0,12})(\\.[0-9]{1,2})?$")), this);
    // Both price edits share one validator owned by the dialog. It accepts "0.5" and "12.30" but
    // not "05" or "1.234". Thirteen digits before the point make at most 15 digits once scaled by
    // 100, which a double in stepped() still holds exactly.
    m_priceFrom->setValidator(price);
    m_priceTo->setValidator(price);
    // Seven digits at most, with leading zeros allowed; the comparisons work on the number, so
    // "007" counts as 7.
    auto *stock = new QRegExpValidator(QRegExp(QStringLiteral("^[0-9]{1,7}$")), this);
    m_stockFrom->setValidator(stock);
    m_stockTo->setValidator(stock);
    // The rules with a # select by object name, so renaming a button in buildForm() silently loses
    // its style.
    setStyleSheet(QStringLiteral(
        "QLabel{color:#333333;font-size:12px;}"
        "QLineEdit,QComboBox{border:1px solid #DDDDDD;border-radius:2px;color:#666666;"
        "padding-left:6px;font-size:12px;}"
        "QComboBox::drop-down{border:none;width:20px;}"
        "QComboBox::down-arrow{image:url(:/Resource/CommodityManagerWindow/drop-down.png);}"
        "QComboBox::down-arrow:on{image:url(:/Resource/CommodityManagerWindow/drop-up.png);}"
        "QComboBox:disabled{background:#f8f8f8;}"
        "QComboBox QAbstractItemView QScrollBar:vertical{width:6px;background:#ffffff;}"
        "QComboBox QAbstractItemView QScrollBar::handle:vertical{background:#cccccc;"
        "border-radius:3px;}"
        "QPushButton#pushButton_confirm{background:qlineargradient(x1:0, y1:0, x2:1, y2:0, "
        "stop:0 #009AFF, stop:1 #0066FF);color:#FFFFFF;font-size:12px;border-radius:4px;}"
        "QPushButton#pushButton_confirm:hover{background:#0066FF;}"
        "QPushButton#pushButton_confirm:disabled{background:#dddddd;}"
        "QPushButton#pushButton_cancel{background:#FFFFFF;border:1px solid #dddddd;"
        "color:#666666;font-size:12px;border-radius:4px;}"
        "QPushButton#pushButton_cancel:hover{border-color:#0066FF;color:#0066FF;}"
        "QPushButton#sysMin{border-image:url(:/Resource/Common/min.png);}"
        "QPushButton#sysMin:hover,QPushButton#sysMin:pressed{border-image:url(:/Resource/Common/"
        "min_hover.png);}"
        "QPushButton#sysClose{border-image:url(:/Resource/Common/close.png);}"
        "QPushButton#sysClose:hover,QPushButton#sysClose:pressed{border-image:url(:/Resource/"
        "Common/close_hover.png);}"));
}

// Creates all child widgets in code. The object names matter beyond styling: the automatic slot
// connection at the end matches them against the on_..._clicked methods.
void CommodityManagerSearchDialog::buildForm()
{
    setObjectName(QStringLiteral("CommodityManagerSearchDialog"));
    resize(439, 477);
    auto *main = new QVBoxLayout(this);
    main->setSpacing(0);
    // Leaves a rim of 7 pixels free of child widgets, where the image drawn in paintEvent() stays
    // visible.
    main->setContentsMargins(7, 7, 7, 7);
    auto *title = new QWidget(this);
    title->setFixedHeight(36);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(20, 0, 10, 0);
    auto *titleLabel = new QLabel(QStringLiteral("高级搜素"), title);
    titleLabel->setObjectName(QStringLiteral("label_title"));
    titleLabel->setStyleSheet(
        QStringLiteral("QLabel{color: #333333;font-weight:bold;background-color:transparent;}"));
    titleLayout->addWidget(titleLabel);
    titleLayout->addStretch();
    auto *minButton = new QPushButton(title);
    minButton->setObjectName(QStringLiteral("sysMin"));
    minButton->setToolTip(QStringLiteral("最小化"));
    auto *closeButton = new QPushButton(title);
    closeButton->setObjectName(QStringLiteral("sysClose"));
    closeButton->setToolTip(QStringLiteral("关闭"));
    for (QPushButton *button : {minButton, closeButton}) {
        button->setFixedSize(20, 20);
        titleLayout->addWidget(button);
    }
    main->addWidget(title);

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("bodyWidget"));
    // The body uses fixed coordinates instead of a layout. Rows are 40 pixels apart and 26 high,
    // so the last one ends at 330 + 26 = 356. Of the dialog's 477 pixels, margins, title and
    // bottom bar leave at most 381, so another row needs a taller dialog.
    auto label = [body](const char *name, const char *text, int x, int y, int w) {
        auto *l = new QLabel(QString::fromUtf8(text), body);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(x, y, w, 26);
    };
    auto edit = [body](const char *name, int x, int y, int w) {
        auto *e = new QLineEdit(body);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(x, y, w, 26);
        return e;
    };
    auto combo = [body](const char *name, int y) {
        auto *c = new QComboBox(body);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(80, y, 330, 26);
        return c;
    };
    label("label", "关键字:", 20, 10, 48);
    m_key = edit("lineEdit_key", 80, 10, 330);
    label("label_2", "价格:", 20, 50, 48);
    m_priceFrom = edit("lineEdit_price_from", 80, 50, 149);
    label("label_3", "至", 240, 50, 21);
    m_priceTo = edit("lineEdit_price_to", 260, 50, 149);
    label("label_4", "库存:", 20, 90, 48);
    m_stockFrom = edit("lineEdit_inventory_from", 80, 90, 149);
    label("label_5", "至", 240, 90, 21);
    m_stockTo = edit("lineEdit_inventory_to", 260, 90, 149);
    label("label_7", "商品类型:", 7, 130, 61);
    m_type = combo("comboBox_category_item", 130);
    label("label_8", "类目:", 20, 170, 48);
    m_first = combo("comboBox_category_first", 170);
    m_second = combo("comboBox_category_second", 210);
    m_third = combo("comboBox_category_third", 250);
    m_fourth = combo("comboBox_category_fourth", 290);
    label("label_9", "品牌:", 20, 330, 48);
    m_brand = combo("comboBox_brand", 330);
    main->addWidget(body, 1);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:#eeeeee"));
    main->addWidget(line);
    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("bottomWidget"));
    bottom->setFixedHeight(46);
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(20, 0, 20, 0);
    m_hint = new QLabel(bottom);
    m_hint->setObjectName(QStringLiteral("progresstext"));
    m_hint->setStyleSheet(QStringLiteral("QLabel{color:#FF3333;font-size:12px;}"));
    bottomLayout->addWidget(m_hint);
    bottomLayout->addStretch();
    auto *confirm = new QPushButton(QStringLiteral("确定"), bottom);
    confirm->setObjectName(QStringLiteral("pushButton_confirm"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), bottom);
    cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    for (QPushButton *button : {confirm, cancel}) {
        button->setFixedSize(90, 30);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(false);
        bottomLayout->addWidget(button);
    }
    main->addWidget(bottom);
    // A refused range keeps its hint only until one of its bounds is changed.
    for (QLineEdit *edit : {m_priceFrom, m_priceTo, m_stockFrom, m_stockTo})
        connect(edit, &QLineEdit::textEdited, m_hint, &QLabel::clear);
    // Must come after all children exist and have their names: it searches the present children
    // once, and a button added later would stay unconnected.
    QMetaObject::connectSlotsByName(this);
}

// Only three boxes are wired, since no further level hangs on the fourth. Connecting twice would
// run each slot twice, which is why init() disconnects before it connects again.
void CommodityManagerSearchDialog::connectCascade(bool on)
{
    // The signal is overloaded in Qt 5, so the int version has to be picked explicitly.
    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    if (!on) {
        disconnect(m_first, changed, this, nullptr);
        disconnect(m_second, changed, this, nullptr);
        disconnect(m_third, changed, this, nullptr);
        return;
    }
    connect(m_first, changed, this, &CommodityManagerSearchDialog::onFirstCategoryChanged);
    connect(m_second, changed, this, &CommodityManagerSearchDialog::onSecondCategoryChanged);
    connect(m_third, changed, this, &CommodityManagerSearchDialog::onThirdCategoryChanged);
}

// Can be called repeatedly. It overwrites every field from the stored filter, so edits abandoned
// by cancelling disappear here.
void CommodityManagerSearchDialog::init()
{
    // With the cascade on, each selection made below would also refill the next box through its
    // slot, doing the same work twice.
    connectCascade(false);
    queryConditionStr c = CommodityManagerCore::getInstance()->condition();
    m_key->setText(c.keyword);
    rangeTexts(c.price_lower_limit,
               c.price_upper_limit,
               typedPriceFrom(c),
               typedPriceTo(c),
               kPriceDecimals,
               m_priceFrom,
               m_priceTo);
    rangeTexts(c.invQty_lower_limit,
               c.invQty_upper_limit,
               typedStockFrom(c),
               typedStockTo(c),
               kStockDecimals,
               m_stockFrom,
               m_stockTo);
    initCategoryComboBox(m_type);
    if (!c.cmmdtyType.isEmpty())
        setComboBox(m_type, c.cmmdtyType);
    // The first level has no parent, hence the empty code. It must be filled before the loop,
    // which selects in it.
    initComboBox(m_first, 0, QString(), QString::fromUtf8(kFirst));
    const QString codes[] = {c.firstCategoryCode, c.secondCategoryCode, c.thirdCategoryCode};
    QComboBox *boxes[] = {m_first, m_second, m_third, m_fourth};
    const char *const placeholders[] = {kSecond, kThird, kFourth};
    // Each round selects the stored code on one level, then fills the level below with its
    // children. With a first and second code but no third, rounds 0 and 1 fill the second and
    // third boxes, and round 2 disables the fourth.
    for (int level = 0; level < 3; ++level) {
        if (!codes[level].isEmpty()) {
            setComboBox(boxes[level], codes[level]);
            initComboBox(
                boxes[level + 1], level + 1, codes[level], QString::fromUtf8(placeholders[level]));
        } else {
            clearComboBox(boxes[level + 1], QString::fromUtf8(placeholders[level]));
        }
    }
    // The confirm slot stores the deepest chosen code here, which may belong to a higher level.
    // When the fourth box does not contain it, setComboBox() changes nothing and the placeholder
    // stays.
    if (!c.categoryCode.isEmpty())
        setComboBox(m_fourth, c.categoryCode);
    initBrandComboBox(m_brand, QString());
    if (!c.brandCode.isEmpty())
        setComboBox(m_brand, c.brandCode);
    // Only from here on do changes made by the user reset the lower levels.
    connectCascade(true);
    // With no category stored (an LP merchant's start-up fetches none) the server is asked;
    // the first level fills in once they are stored.
    SupplyCategoryFetch::askWhenEmpty(this, [this] {
        // A count of 1 means the placeholder alone. A box that already has categories is left
        // untouched, because refilling it would drop the user's choice and, with the cascade on,
        // clear the levels below.
        if (m_first->count() <= 1)
            initComboBox(m_first, 0, QString(), QString::fromUtf8(kFirst));
    });
}

void CommodityManagerSearchDialog::initCategoryComboBox(QComboBox *box)
{
    box->clear();
    goodsApi *api = goodsApi::getInstance();
    // Empty data stands for no restriction. The other entries carry their codes as text, the form
    // in which cmmdtyType is stored and looked up.
    box->addItem(QStringLiteral("全部"), QString());
    box->addItem(api->getCmmdtyTypeName(0), QStringLiteral("0"));
    box->addItem(api->getCmmdtyTypeName(1), QStringLiteral("1"));
}

void CommodityManagerSearchDialog::initComboBox(QComboBox *box,
                                                int level,
                                                QString parentCode,
                                                QString placeholder)
{
    // Needed because clearComboBox() may have disabled the box earlier.
    box->setEnabled(true);
    box->clear();
    box->addItem(placeholder, QString());
    QVector<QStringList> rows;
    CommidityDataStore::getInstance()->getSupplyCateInfo(level, parentCode, rows);
    for (const QStringList &row : qAsConst(rows)) {
        // A row gives the code first and the name second; shorter rows are skipped, so the access
        // below stays in range. The name is shown and the code kept as item data.
        if (row.size() > 1)
            box->addItem(row.at(1), row.at(0));
    }
}

// Puts a level out of use while its parent has no choice. The placeholder's empty data makes the
// confirm slot read it as nothing chosen.
void CommodityManagerSearchDialog::clearComboBox(QComboBox *box, QString placeholder)
{
    box->setEnabled(false);
    box->clear();
    box->addItem(placeholder, QString());
}

// Selects by stored code, not by shown name, so the box must be filled first. A code that is not
// in the list leaves the current selection as it was.
void CommodityManagerSearchDialog::setComboBox(QComboBox *box, QVariant value)
{
    if (!box || value.isNull())
        return;
    const int at = box->findData(value);
    if (at >= 0)
        box->setCurrentIndex(at);
}

// The brand list is filled from init() with an empty category code; the category slots do not
// touch it.
void CommodityManagerSearchDialog::initBrandComboBox(QComboBox *box, QString categoryCode)
{
    box->clear();
    queryConditionStr c;
    c.categoryCode = categoryCode;
    QVector<QStringList> rows;
    CommidityDataStore::getInstance()->getTargetInfo(0, rows, c);
    box->addItem(QStringLiteral("全部"), QString());
    for (const QStringList &row : qAsConst(rows)) {
        if (row.size() > 1)
            box->addItem(row.at(1), row.at(0));
    }
}

// Clearing or refilling the second box changes its current index, which in turn runs its own slot.
// So a new first category also resets the third and fourth boxes, one level at a time, without
// naming them here.
void CommodityManagerSearchDialog::onFirstCategoryChanged()
{
    const QString code = m_first->currentData().toString();
    if (code.isEmpty())
        clearComboBox(m_second, QString::fromUtf8(kSecond));
    else
        initComboBox(m_second, 1, code, QString::fromUtf8(kSecond));
}

void CommodityManagerSearchDialog::onSecondCategoryChanged()
{
    const QString code = m_second->currentData().toString();
    if (code.isEmpty())
        clearComboBox(m_third, QString::fromUtf8(kThird));
    else
        initComboBox(m_third, 2, code, QString::fromUtf8(kThird));
}

void CommodityManagerSearchDialog::onThirdCategoryChanged()
{
    const QString code = m_third->currentData().toString();
    if (code.isEmpty())
        clearComboBox(m_fourth, QString::fromUtf8(kFourth));
    else
        initComboBox(m_fourth, 3, code, QString::fromUtf8(kFourth));
}

// Checks both ranges before anything is changed, so a refused input leaves the stored filter as it
// was and the dialog open.
void CommodityManagerSearchDialog::on_pushButton_confirm_clicked()
{
    // An inverted range would empty the list without a word: refused, with the reason.
    if (inverted(m_priceFrom->text(), m_priceTo->text())) {
        m_hint->setText(QStringLiteral("最低价格不能高于最高价格"));
        return;
    }
    if (inverted(m_stockFrom->text(), m_stockTo->text())) {
        m_hint->setText(QStringLiteral("最低库存不能高于最高库存"));
        return;
    }
    m_hint->clear();
    CommodityManagerCore *core = CommodityManagerCore::getInstance();
    // Starts from a copy of the current filter, so conditions that have no field in this form keep
    // their values.
    queryConditionStr c = core->condition();
    c.keyword = m_key->text();
    c.cmmdtyType = m_type->currentData().toString();
    c.brandCode = m_brand->currentData().toString();
    // Without a choice this is the text of the first entry, so whether a brand is set must be
    // judged by brandCode.
    c.brandName = m_brand->currentText();
    c.firstCategoryCode = m_first->currentData().toString();
    c.secondCategoryCode = m_second->currentData().toString();
    c.thirdCategoryCode = m_third->currentData().toString();
    // The deepest level chosen narrows the list, whichever it is.
    c.categoryCode = m_fourth->currentData().toString();
    c.categoryName = m_fourth->currentText();
    // Ordered from deep to shallow and left at the first code found. With a first and a second
    // category chosen, the third is empty, the second supplies code and name, and the first is no
    // longer looked at.
    QComboBox *const path[] = {m_third, m_second, m_first};
    for (QComboBox *box : path) {
        if (!c.categoryCode.isEmpty())
            break;
        if (!box->currentData().toString().isEmpty()) {
            c.categoryCode = box->currentData().toString();
            c.categoryName = box->currentText();
        }
    }
    // Writes the two bounds straight into the copy; the return value is only the readable text. An
    // edit pair of "100" and "100.00" stores "100" twice.
    const QString priceText = applyRange(m_priceFrom->text(),
                                         m_priceTo->text(),
                                         kPriceDecimals,
                                         c.price_lower_limit,
                                         c.price_upper_limit);
    if (!priceText.isEmpty())
        c.priceText = priceText;
    const QString stockText = applyRange(m_stockFrom->text(),
                                         m_stockTo->text(),
                                         kStockDecimals,
                                         c.invQty_lower_limit,
                                         c.invQty_upper_limit);
    if (!stockText.isEmpty())
        c.invQtyText = stockText;
    // Stored unadjusted, so that rangeTexts() can recompute the bounds from them when the form is
    // next loaded.
    typedPriceFrom(c) = m_priceFrom->text();
    typedPriceTo(c) = m_priceTo->text();
    typedStockFrom(c) = m_stockFrom->text();
    typedStockTo(c) = m_stockTo->text();
    // The new filter has to be in place before the table is refreshed.
    core->setCondition(c);
    core->freshTableView();
    hide();
}

// Hides without writing to the core, so the filter in force stays. The typed values remain in the
// form until init() loads it again.
void CommodityManagerSearchDialog::on_pushButton_cancel_clicked()
{
    hide();
}

void CommodityManagerSearchDialog::on_sysClose_clicked()
{
    hide();
}

void CommodityManagerSearchDialog::on_sysMin_clicked()
{
    setWindowState(Qt::WindowMinimized);
}

void CommodityManagerSearchDialog::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // Covers the whole window, including the rim the layout leaves free; the child widgets are
    // painted over it.
    m_shadow.draw(&painter, rect());
}

// Describes the filter passed in, not the state of the form. A lower price of "10" alone gives "价格
// 10~", and several conditions are joined by a comma. The keyword is not included, and a filter
// without any of these conditions gives an empty text.
QString CommodityManagerSearchDialog::filterSummary(const queryConditionStr &condition)
{
    QStringList parts;
    // An upper bound alone reads as the most it lets through ("库存 ~5").
    const auto range
        = [&parts](const char *name, const QString &lower, const QString &upper, int decimals) {
              if (lower.isEmpty() && upper.isEmpty())
                  return;
              const QString most = lower.isEmpty() ? stepped(upper, decimals, -1) : upper;
              parts << QString::fromUtf8(name) + QLatin1Char(' ') + lower + QLatin1Char('~') + most;
          };
    range("价格", condition.price_lower_limit, condition.price_upper_limit, kPriceDecimals);
    range("库存", condition.invQty_lower_limit, condition.invQty_upper_limit, kStockDecimals);
    if (!condition.cmmdtyType.isEmpty()) {
        // The code is stored as text, "0" or "1" when it comes from this form, and is converted to
        // look up its name.
        parts << QStringLiteral("商品类型 ")
                + goodsApi::getInstance()->getCmmdtyTypeName(condition.cmmdtyType.toInt());
    }
    // Decided by the code, because with no category chosen categoryName holds the placeholder of
    // the fourth box.
    if (!condition.categoryCode.isEmpty())
        parts << QStringLiteral("类目 ") + condition.categoryName;
    if (!condition.brandCode.isEmpty())
        parts << QStringLiteral("品牌 ") + condition.brandName;
    return parts.join(QStringLiteral("，"));
}
