/*
 * Collects the conditions of a goods export, namely a category picked through four dependent
 * lists, a brand and a range of publish dates, and passes them to CommodityExport as one request.
 * The lists start from the goods page's current condition; after that each category choice refills
 * the next list and resets those below it. Dates count only once a day is confirmed in a calendar,
 * and the visibility of the date fields records that. Every way out emits closeWindow() instead of
 * closing the dialog, so its receiver has to put the dialog away.
 */
#include "cmExportDialog.h"
#include "ImportExportResources.h"

#include "CommodityExport.h"

#include "app/CommonMethod.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/kit/GoodsPageState.h"
#include "commodity/kit/SupplyCategoryFetch.h"
#include "widgets/QCusToolTip.h"
#include "widgets/pickers/QCustomCalendarWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
const char kStyle[]
    = "QComboBox{border:1px solid #DDDDDD;color:#666666;padding-left:6px;}"
      "QComboBox:disabled{background:#f8f8f8;}"
      "QComboBox::drop-down{border:none;}"
      "QComboBox::down-arrow{image:url(:/Resource/CommodityManagerWindow/drop-down.png);}"
      "QComboBox::down-arrow:on{image:url(:/Resource/CommodityManagerWindow/drop-up.png);}"
      "QScrollBar:vertical{width:6px;}"
      "QLabel#titleLabel{font-weight:bold;font-size:12px;color:#333333;background:transparent;}"
      "QPushButton#sysClose{border-image:url(:/Resource/Common/close.png);}"
      "QPushButton#sysClose:hover,QPushButton#sysClose:pressed{"
      "border-image:url(:/Resource/Common/close_hover.png);}"
      "QPushButton#pushButton_export{color:white;font-size:12px;border:none;border-radius:2px;"
      "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #009AFF,stop:1 #0066FF);}"
      "QPushButton#pushButton_export:disabled{background:#dddddd;}"
      "QPushButton#pushButton_cancel{border:1px solid #dddddd;color:#666666;background:white;}"
      "QPushButton#pushButton_cancel:hover{color:#0066FF;}";

// The body has no layout: lists are placed by coordinates, one row every 40 pixels, and only y
// differs between them.
QComboBox *box(QWidget *parent, const char *name, int y)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setGeometry(80, y, 330, 26);
    return combo;
}

QLabel *label(QWidget *parent, const QString &text, const QRect &place, bool right)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    if (right)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}
} // namespace

// The order matters: setupUi() creates the widgets, setupDates() configures the date edits among
// them, the slots are connected by the buttons' object names, and init() fills the lists last.
cmExportDialog::cmExportDialog(const QString &name, QWidget *parent)
    : QDialog(parent)
    , m_name(name)
{
    ImportExportResources::ensureLoaded();
    setObjectName(QStringLiteral("cmExportDialog"));
    setWindowFlags(Qt::FramelessWindowHint);
    // The dialog is deleted when it is really closed, so a pointer to it must not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("导出规则"));
    setFixedSize(442, 388);
    m_shadow.setImage(QImage(QStringLiteral(":/res_main/shadow/about_shadow.png")), QPoint(50, 50));
    setupUi();
    setupDates();
    QMetaObject::connectSlotsByName(this);
    init();
}

void cmExportDialog::setupUi()
{
    setStyleSheet(QLatin1String(kStyle));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(0);
    auto *title = new QWidget(this);
    title->setFixedHeight(36);
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(10, 0, 10, 0);
    titleRow->setSpacing(0);
    auto *titleLabel = new QLabel(QStringLiteral("自定义导出"), title);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    auto *close = new QPushButton(title);
    close->setObjectName(QStringLiteral("sysClose"));
    close->setFixedSize(20, 20);
    close->setFocusPolicy(Qt::NoFocus);
    close->setToolTip(QStringLiteral("关闭"));
    titleRow->addWidget(titleLabel);
    titleRow->addStretch();
    titleRow->addWidget(close);
    outer->addWidget(title);

    auto *body = new QWidget(this);
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label(body, QStringLiteral("类目:"), QRect(20, 10, 48, 26), true);
    m_first = box(body, "comboBox_category_first", 10);
    m_second = box(body, "comboBox_category_second", 50);
    m_third = box(body, "comboBox_category_third", 90);
    m_fourth = box(body, "comboBox_category_fourth", 130);
    label(body, QStringLiteral("品牌:"), QRect(20, 170, 48, 26), true);
    m_brand = box(body, "comboBox_brand", 170);
    label(body, QStringLiteral("发布时间:"), QRect(7, 210, 61, 26), true);
    m_from = new QDateEdit(body);
    m_from->setObjectName(QStringLiteral("lineEdit_time_from"));
    m_from->setGeometry(80, 210, 151, 31);
    label(body, QStringLiteral("至"), QRect(240, 210, 21, 26), false);
    m_to = new QDateEdit(body);
    m_to->setObjectName(QStringLiteral("lineEdit_time_to"));
    m_to->setGeometry(260, 210, 151, 31);
    outer->addWidget(body);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:#eeeeee;"));
    outer->addWidget(line);
    auto *bottom = new QWidget(this);
    bottom->setFixedHeight(46);
    auto *bottomRow = new QHBoxLayout(bottom);
    bottomRow->addWidget(new QLabel(bottom));
    bottomRow->addStretch();
    m_export = new QPushButton(QStringLiteral("导出"), bottom);
    m_export->setObjectName(QStringLiteral("pushButton_export"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), bottom);
    cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    for (QPushButton *button : {m_export, cancel}) {
        button->setFixedSize(90, 30);
        button->setCursor(Qt::PointingHandCursor);
    }
    // Enter triggers the export, once the button is enabled.
    m_export->setDefault(true);
    // Stays off until the user chooses something; values preset from the goods page don't enable
    // it.
    m_export->setEnabled(false);
    bottomRow->addWidget(m_export);
    bottomRow->addWidget(cancel);
    outer->addWidget(bottom);
}

// Gives both edits their calendars and limits, hides their text until a day is confirmed, and
// links them so that the end can't lie before the start.
void cmExportDialog::setupDates()
{
    const QDate today = QDate::currentDate();
    m_fromCalendar = new QCustomCalendarWidget(this);
    m_toCalendar = new QCustomCalendarWidget(this);
    for (QDateEdit *edit : {m_from, m_to}) {
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
        edit->setCalendarPopup(true);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        CommonMethod::getInstance()->loadStyleSheet(edit, QStringLiteral("ExportTimeEdit"));
    }
    for (QCustomCalendarWidget *calendar : {m_fromCalendar, m_toCalendar})
        CommonMethod::getInstance()->loadStyleSheet(calendar, QStringLiteral("CalendarWidget"));
    m_from->setCalendarWidget(m_fromCalendar);
    m_to->setCalendarWidget(m_toCalendar);
    m_from->setDate(today);
    m_to->setDate(today);
    m_from->setMaximumDate(today);
    // Until a start day is confirmed, today is the only day the end can take.
    m_to->setMinimumDate(today);
    m_to->setMaximumDate(today);
    // The line edit inside each date edit shows its text; it is looked up as a child because
    // QDateEdit does not offer it publicly.
    m_fromField = m_from->findChild<QLineEdit *>();
    m_toField = m_to->findChild<QLineEdit *>();
    // The inner fields are watched as well as the edits, since a click on the text goes to the
    // field and not to the edit around it.
    for (QObject *watched : {static_cast<QObject *>(m_from),
                             static_cast<QObject *>(m_to),
                             static_cast<QObject *>(m_fromField),
                             static_cast<QObject *>(m_toField)})
        watched->installEventFilter(this);
    // Hidden fields mean that no range is chosen, though the edits already hold today's date. The
    // export handler relies on this.
    m_fromField->hide();
    m_toField->hide();
    // A day is taken only through the calendar's confirm button.
    for (QCustomCalendarWidget *calendar : {m_fromCalendar, m_toCalendar}) {
        // Must follow setCalendarWidget(), which connects these signals to the popup; earlier
        // there would be nothing to cut.
        disconnect(calendar, &QCalendarWidget::selectionChanged, nullptr, nullptr);
        disconnect(calendar, &QCalendarWidget::clicked, nullptr, nullptr);
    }
    connect(
        m_fromCalendar, &QCustomCalendarWidget::signalSetCalendarTime, this, [this](QDate date) {
            // Confirming one end shows both, because from then on the pair is sent as a range with
            // the other end at its current value.
            m_fromField->show();
            m_toField->show();
            m_export->setEnabled(true);
            m_from->setDate(date);
            // An end before the new start is pulled up with it: with an end on the 12th,
            // confirming the 15th as start moves the end to the 15th.
            m_to->setMinimumDate(m_from->date());
        });
    connect(m_toCalendar, &QCustomCalendarWidget::signalSetCalendarTime, this, [this](QDate date) {
        m_fromField->show();
        m_toField->show();
        m_export->setEnabled(true);
        m_to->setDate(date);
    });
}

// Fills the lists from the goods page's condition. The change signals are connected after that, so
// the preset neither marks the category as changed nor enables the export button.
void cmExportDialog::init()
{
    m_firstChanged = false;
    const queryConditionStr condition = GoodsPageState::getInstance()->condition();
    initBrandComboBox(m_brand, QStringLiteral("请选择品牌"));
    if (!condition.brandCode.isEmpty())
        setComboBox(m_brand, condition.brandCode);
    initComboBox(m_first, 0, QString(), QStringLiteral("请选择一级类目"));
    const struct
    {
        // Refers into the local condition, which must therefore outlive this table.
        const QString &code;
        QComboBox *current;
        QComboBox *next;
        int level;
        const char *placeholder;
    } levels[] = {
        {condition.firstCategoryCode, m_first, m_second, 1, "请选择二级类目"},
        {condition.secondCategoryCode, m_second, m_third, 2, "请选择三级类目"},
        {condition.thirdCategoryCode, m_third, m_fourth, 3, "请选择四级类目"},
    };
    // Each pass selects a code in a list and fills the next list with its children, so the levels
    // must run from the top. With codes for the first two levels, the second and third lists are
    // filled and the fourth is disabled.
    for (const auto &level : levels) {
        if (!level.code.isEmpty()) {
            setComboBox(level.current, level.code);
            initComboBox(level.next, level.level, level.code, QString::fromUtf8(level.placeholder));
        } else {
            clearComboBox(level.next, QString::fromUtf8(level.placeholder));
        }
    }
    // The fourth level has no list below it, so it is only selected, after the loop has filled it.
    if (!condition.categoryCode.isEmpty())
        setComboBox(m_fourth, condition.categoryCode);
    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_first, changed, this, &cmExportDialog::onFirstCategoryChanged);
    connect(m_second, changed, this, &cmExportDialog::onSecondCategoryChanged);
    connect(m_third, changed, this, &cmExportDialog::onThirdCategoryChanged);
    connect(m_brand, changed, this, &cmExportDialog::brandslot);
    // With no category stored (an LP merchant's start-up fetches none) the server is asked;
    // the first level fills in once they are stored.
    SupplyCategoryFetch::askWhenEmpty(this, [this] {
        // More than the placeholder means the list is already filled; filling it again would lose
        // the selection.
        if (m_first->count() > 1)
            return;
        // Filling in is no choice of the merchant's.
        const QSignalBlocker blocker(m_first);
        initComboBox(m_first, 0, QString(), QStringLiteral("请选择一级类目"));
    });
}

// Refills a list with the children of parentCode. Once the signals are connected, clear() itself
// reports a change with no current data, so refilling the second list empties the third, and that
// in turn the fourth.
void cmExportDialog::initComboBox(QComboBox *box,
                                  int level,
                                  const QString &parentCode,
                                  const QString &placeholder)
{
    box->setEnabled(true);
    box->clear();
    QVector<QStringList> rows;
    CommidityDataStore::getInstance()->getSupplyCateInfo(level, parentCode, rows);
    // The placeholder is always index 0 and carries an empty code; that is how the other methods
    // recognise that nothing is chosen.
    box->addItem(placeholder, QString());
    for (const QStringList &row : qAsConst(rows)) {
        // A row holds the code first and the name second; rows that are too short or have no name
        // are left out.
        if (row.size() >= 2 && !row.at(1).isEmpty())
            box->addItem(row.at(1), row.at(0));
    }
}

// Disables a list but keeps its placeholder, so reading its current code gives an empty string.
void cmExportDialog::clearComboBox(QComboBox *box, const QString &placeholder)
{
    box->setEnabled(false);
    box->clear();
    box->addItem(placeholder, QString());
}

void cmExportDialog::setComboBox(QComboBox *box, const QVariant &value)
{
    if (value.isNull())
        return;
    // A code that is not in the list leaves the selection as it was, normally on the placeholder.
    const int found = box->findData(value);
    if (found >= 0)
        box->setCurrentIndex(found);
}

void cmExportDialog::initBrandComboBox(QComboBox *box, const QString &placeholder)
{
    box->clear();
    QVector<QStringList> rows;
    // Asks with a default-constructed condition instead of the goods page's current one.
    CommidityDataStore::getInstance()->getTargetInfo(0, rows, queryConditionStr());
    box->addItem(placeholder, QString());
    for (const QStringList &row : qAsConst(rows)) {
        if (row.size() >= 2 && !row.at(1).isEmpty())
            box->addItem(row.at(1), row.at(0));
    }
}

void cmExportDialog::onFirstCategoryChanged()
{
    // Tells the export handler to insist on a complete category from now on.
    m_firstChanged = true;
    const QString code = m_first->currentData().toString();
    if (code.isEmpty()) {
        clearComboBox(m_second, QStringLiteral("请选择二级类目"));
        m_export->setEnabled(false);
        return;
    }
    // This also resets the third and fourth lists through the change signals. The button is
    // enabled afterwards, so the reset has no say in its state.
    initComboBox(m_second, 1, code, QStringLiteral("请选择二级类目"));
    m_export->setEnabled(true);
}

void cmExportDialog::onSecondCategoryChanged()
{
    const QString code = m_second->currentData().toString();
    // Also reached while the first level refills this list, as it has no current item for a
    // moment. The export button is left alone here for that reason: the caller sets it.
    if (code.isEmpty()) {
        clearComboBox(m_third, QStringLiteral("请选择三级类目"));
        return;
    }
    initComboBox(m_third, 2, code, QStringLiteral("请选择三级类目"));
    m_export->setEnabled(true);
}

void cmExportDialog::onThirdCategoryChanged()
{
    const QString code = m_third->currentData().toString();
    if (code.isEmpty()) {
        clearComboBox(m_fourth, QStringLiteral("请选择四级类目"));
        return;
    }
    // The fourth list is the end of the chain and has no change handler; its code is read when the
    // export starts.
    initComboBox(m_fourth, 3, code, QStringLiteral("请选择四级类目"));
    m_export->setEnabled(true);
}

void cmExportDialog::brandslot(int index)
{
    Q_UNUSED(index)
    m_export->setEnabled(!m_brand->currentData().toString().isEmpty());
}

// Turns a mouse release on a date edit, or on the field inside it, into a press on the edit's
// drop-down arrow.
bool cmExportDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        QDateEdit *edit = nullptr;
        if (watched == m_from || watched == m_fromField)
            edit = m_from;
        else if (watched == m_to || watched == m_toField)
            edit = m_to;
        if (edit) {
            // A click anywhere on the edit opens its calendar.
            const QPoint corner(edit->width() - 8, edit->height() - 8);
            // QDateEdit opens its calendar on a press at the arrow, at the right end. For an edit
            // of 151 x 31 the point is (143, 23). As a press, it does not enter this branch again.
            QMouseEvent press(QEvent::MouseButtonPress,
                              corner,
                              edit->mapToGlobal(corner),
                              Qt::LeftButton,
                              Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &press);
            // The original release still reaches the widget.
            return false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void cmExportDialog::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    m_shadow.draw(&painter, rect(), 255);
}

// QDialog sends Escape and its close handling through here. The base version is not called, so
// this neither hides the dialog nor sets a result.
void cmExportDialog::reject()
{
    // Escape ends the form the same way as its buttons, so the cover goes too.
    emit closeWindow();
}

void cmExportDialog::on_sysClose_clicked()
{
    emit closeWindow();
}

void cmExportDialog::on_pushButton_cancel_clicked()
{
    emit closeWindow();
}

// Checks the category, gathers the conditions and sends them. Only the fourth level's code is
// sent; the upper levels just lead to it.
void cmExportDialog::on_pushButton_export_clicked()
{
    const QString category = m_fourth->currentData().toString();
    if (m_firstChanged) {
        // Once the first level was touched, the choice must be complete or absent: a first level
        // without a fourth shows the tip and keeps the form open. m_firstChanged stays set, so the
        // next click is checked again.
        if (category.isEmpty() && m_first->currentIndex() != 0) {
            QCusToolTip::getInstance()->setShowText(m_export->mapToGlobal(QPoint(0, 0))
                                                        + QPoint(-10, 26),
                                                    QStringLiteral("请至少选择四级类目或不选类目"),
                                                    2000,
                                                    QCusToolTip::WARING_TYPE);
            return;
        }
        m_firstChanged = false;
    }
    const QString brand = m_brand->currentData().toString();
    QString from;
    QString to;
    // Visible fields mean a day was confirmed; otherwise both ends stay empty and today's preset
    // date is not taken for a choice.
    if (m_fromField->isVisible()) {
        from = m_from->text();
        to = m_to->text();
    }
    // With no condition at all the form just ends, without a request.
    if (category.isEmpty() && brand.isEmpty() && from.isEmpty() && to.isEmpty()) {
        emit closeWindow();
        return;
    }
    // Conditions not chosen go out as empty strings: with only a brand picked, the category and
    // both times are empty.
    CommodityExport::getInstance()->exportApi(QStringLiteral("exportApply"),
                                              {{QStringLiteral("categoryCode"), category},
                                               {QStringLiteral("brandCode"), brand},
                                               {QStringLiteral("minCreatetime"), from},
                                               {QStringLiteral("maxCreatetime"), to}});
    emit closeWindow();
}
