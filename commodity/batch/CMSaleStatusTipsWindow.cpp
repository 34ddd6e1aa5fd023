/*
 * Gives all chosen products one new sale status, after showing it beside their current one.
 * setTableWidgetData() keeps the products and builds the window once; the radio buttons and the
 * date field then hold the choice. onPreviewWindow() only fills the last table column, while
 * onApplyWindow() writes the choice into m_products and hands it to CMSaveLocalDate. The saver's
 * progress comes back through onSaverProgress(), which completes the save when the count reaches
 * the number of products.
 */
#include "CMSaleStatusTipsWindow.h"

#include "app/CommonMethod.h"
#include "app/ControlManagerClass.h"
#include "commodity/data/CMSaveLocalDate.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMCommonCompont.h"
#include "commodity/kit/CMTableView.h"
#include "commodity/kit/GoodsPageState.h"
#include "commodity/kit/QNoKeyPressDateTimeEdit.h"
#include "widgets/pickers/QCustomCalendarWidget.h"

#include <QButtonGroup>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
} // namespace

CMSaleStatusTipsWindow::CMSaleStatusTipsWindow(const QString &name, QWidget *parent)
    : CMBatchSaveTipsWindow(name, parent)
{ }

// Status 0 shows its effectiveDate after 设定, 1 shows 立即, and 2 to 5 share 放入仓库. An unknown or
// empty status gives an empty text, so its cell stays blank.
QString CMSaleStatusTipsWindow::statusText(const mainCommidityStr &product)
{
    const QString &status = product.saleStatus;
    if (status == QLatin1String("0"))
        return QStringLiteral("设定%1").arg(product.effectiveDate);
    if (status == QLatin1String("1"))
        return QStringLiteral("立即");
    if (status == QLatin1String("2") || status == QLatin1String("3") || status == QLatin1String("4")
        || status == QLatin1String("5"))
        return QStringLiteral("放入仓库");
    return QString();
}

void CMSaleStatusTipsWindow::setTableWidgetData(const QList<mainCommidityStr> &products)
{
    // The table also marks the window as built: a second call is ignored together with its
    // products.
    if (m_table)
        return;
    m_products = products;
    setupUi();
}

void CMSaleStatusTipsWindow::setupUi()
{
    setTitleName(QStringLiteral("批量修改-销售状态"));
    setProgressValue(0, 100);
    setBottomtextLabel(QStringLiteral("已选中%1个商品，当前进度").arg(m_products.size()));

    auto *body = new QWidget(this);
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // Asks for at least 10 rows: 3 products still ask for 10, 25 products ask for 25.
    m_table = CMCommonCompont::getTableView(this, qMax(m_products.size(), 10), 4);
    m_table->setWordWrap(false);
    m_table->setColumnWidth(1, 220);
    m_table->setColumnWidth(2, 220);
    column->addWidget(m_table);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto *label = new QLabel(QStringLiteral("销售状态："), body);
    label->setProperty("title", true);
    label->setAlignment(Qt::AlignCenter);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    nowRadio = new QRadioButton(QStringLiteral("立即上架"), body);
    warehouseRadio = new QRadioButton(QStringLiteral("放入仓库"), body);
    timedRadio = new QRadioButton(QStringLiteral("定时上架："), body);
    auto *group = new QButtonGroup(this);
    group->addButton(nowRadio, 0);
    group->addButton(warehouseRadio, 1);
    group->addButton(timedRadio, 2);
    // One button is checked from the start, so newText() and onApplyWindow() always find a choice.
    nowRadio->setChecked(true);

    const QDate today = QDate::currentDate();
    dateEdit = new QNoKeyPressDateTimeEdit(today, body);
    dateEdit->setDisplayFormat(kDateFormat);
    CommonMethod::getInstance()->loadStyleSheet(dateEdit, QStringLiteral("LineTimeEdit"));
    // The allowed range runs from tomorrow to 365 days ahead. The field was created with today,
    // which is below the minimum, so Qt moves it to tomorrow.
    dateEdit->setMinimumDate(today.addDays(1));
    dateEdit->setMaximumDate(today.addDays(365));
    dateEdit->setCalendarPopup(true);
    auto *calendar = new QCustomCalendarWidget(this);
    CommonMethod::getInstance()->loadStyleSheet(calendar, QStringLiteral("CalendarWidget"));
    // Has to come before the disconnects below, because this call makes the connections between
    // field and calendar that they remove.
    dateEdit->setCalendarWidget(calendar);
    // Only the calendar's confirm button takes a date over.
    disconnect(calendar, &QCalendarWidget::selectionChanged, nullptr, nullptr);
    disconnect(calendar, &QCalendarWidget::clicked, nullptr, nullptr);
    connect(calendar, &QCustomCalendarWidget::signalSetCalendarTime, dateEdit, [this](QDate date) {
        dateEdit->setDate(date);
    });
    dateEdit->setContextMenuPolicy(Qt::NoContextMenu);
    dateEdit->setFixedSize(150, 26);
    dateEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *timedRow = new QHBoxLayout;
    timedRow->setContentsMargins(0, 0, 0, 0);
    timedRow->setSpacing(4);
    timedRow->addWidget(timedRadio);
    timedRow->addWidget(dateEdit);
    timedRow->addStretch();
    row->addWidget(label);
    row->addWidget(nowRadio);
    row->addWidget(warehouseRadio);
    row->addLayout(timedRow);
    column->addLayout(row);
    addBodyWidget(body);

    // Goods on sale cannot be listed at a later date.
    if (GoodsPageState::getInstance()->navigationIndex() == 0) {
        // With now checked by default and this button disabled, the timed branches of newText()
        // and onApplyWindow() are not reached on this page.
        timedRadio->setEnabled(false);
        dateEdit->setEnabled(false);
    }

    QList<QStringList> titles;
    QList<QStringList> values;
    // Both lists get one entry per product in the order of m_products, so titles and values meet
    // in the same row.
    for (const mainCommidityStr &product : qAsConst(m_products)) {
        titles.append({product.cmTitle});
        values.append({statusText(product)});
    }
    m_table->setHeaderData({QStringLiteral("序号"),
                            QStringLiteral("商品标题"),
                            QStringLiteral("当前值"),
                            QStringLiteral("修改后的值")});
    m_table->setData(titles, values);
    if (m_products.isEmpty()) {
        getSaveBtnPointer()->setEnabled(false);
        getpreviewBtnPointer()->setEnabled(false);
    }
}

// Uses the same wording as statusText(), so the current and the new column can be compared
// directly. Neither of the first two buttons checked means the timed one.
QString CMSaleStatusTipsWindow::newText() const
{
    if (nowRadio->isChecked())
        return QStringLiteral("立即");
    if (warehouseRadio->isChecked())
        return QStringLiteral("放入仓库");
    return QStringLiteral("设定%1").arg(dateEdit->date().toString(kDateFormat));
}

void CMSaleStatusTipsWindow::onPreviewWindow()
{
    if (!m_table)
        return;
    QList<QStringList> modified;
    const QString text = newText();
    for (int i = 0; i < m_products.size(); ++i)
        modified.append({text});
    m_table->setModifyData(modified);
}

void CMSaleStatusTipsWindow::onApplyWindow()
{
    // Ignores a call before the table exists and a second apply while a save is running.
    if (!m_table || m_saving)
        return;
    getSaveBtnPointer()->setEnabled(false);
    // Fills the new-value column even if the user never asked for a preview, so the table shows
    // what is being saved.
    onPreviewWindow();
    // Columns and values must match by position. Now gives saleStatus with 1, warehouse saleStatus
    // with 2, and timed gives saleStatus and effectiveDate with 0 and the date.
    QStringList columns {QStringLiteral("saleStatus")};
    QStringList values;
    if (nowRadio->isChecked()) {
        values = QStringList {QStringLiteral("1")};
    } else if (warehouseRadio->isChecked()) {
        values = QStringList {QStringLiteral("2")};
    } else {
        columns.append(QStringLiteral("effectiveDate"));
        values = QStringList {QStringLiteral("0"), dateEdit->date().toString(kDateFormat)};
    }
    QStringList ids;
    QVector<QStringList> rows;
    for (mainCommidityStr &product : m_products) {
        product.saleStatus = values.first();
        // Only the timed choice carries a second value; for the others the product keeps its
        // former effectiveDate.
        if (values.size() > 1)
            product.effectiveDate = values.at(1);
        ids.append(product.productCode);
        rows.append(values);
    }
    // Connected before the save starts, so that no progress report is missed.
    connectSaver();
    CMSaveLocalDate::getInstance()->saveMainProductDate(ids, rows, columns);
    // Sent as soon as the save call returns, not from onSaverProgress().
    emit goodsApi::getInstance()->mainProductListFinshed(ids, QString(), 0, 2);
}

void CMSaleStatusTipsWindow::onSaverProgress(int num)
{
    m_savedCount = num;
    setProgressValue(num, m_products.size());
    // The count is a running total, not a step. With 20 products, 5 shows 5 of 20 and returns; 20
    // goes on to complete the save.
    if (num < m_products.size())
        return;
    setProgressValue(100, 100);
    completeSave({QStringLiteral("saleStatus")}, 0);
    ControlManagerClass::getInstance()->NotifyRefreashCommodityLeftData();
}

void CMSaleStatusTipsWindow::onCancelApplyWindow()
{
    cancelSave();
}
