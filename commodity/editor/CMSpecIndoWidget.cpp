#include "CMSpecIndoWidget.h"
#include "ui_CMSpecIndoWidget.h"

#include "CMDetailReport.h"
#include "commodity/kit/CMCommonCompont.h"
#include "commodity/kit/CMSpecColumns.h"
#include "widgets/tables/QCustomTableWidget.h"

#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "widgets/tables/HTableHeaderView.h"
#include "widgets/tables/HeadViewWidget.h"
#include "widgets/tables/LineEditDelegate.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QScrollBar>

namespace {

QString textOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

QString channelLabel(const QString &code)
{
    if (code == QLatin1String("01"))
        return QStringLiteral("线上");
    if (code == QLatin1String("10"))
        return QStringLiteral("线下");
    if (code == QLatin1String("11"))
        return QStringLiteral("线上/线下");
    return QString();
}

QString channelCell(const QString &code)
{
    return code == QLatin1String("11") ? QStringLiteral("线上线下") : channelLabel(code);
}

QString priceTypeText(const QString &code)
{
    if (code == QLatin1String("01"))
        return QStringLiteral("一口价");
    if (code == QLatin1String("02"))
        return QStringLiteral("O2O特权定金");
    return QString();
}

QString payTemplateText(const QString &code)
{
    static const char *const names[]
        = {"单阶段支付", "两阶段支付", "三阶段支付", "四阶段支付", "五阶段支付"};
    const int index = code.toInt() - 1;
    if (code.size() != 1 || index < 0 || index > 4)
        return QString();
    return QString::fromUtf8(names[index]);
}

} // namespace

namespace SpecColumns {

LineEditDelegate *delegateFor(const Column &column, QObject *owner)
{
    if (column.kind == Column::None)
        return nullptr;
    auto *delegate = new LineEditDelegate(owner);
    if (column.kind == Column::Text) {
        delegate->m_maxLength = int(column.top);
    } else if (column.kind == Column::Integer) {
        delegate->m_intMin = 0;
        delegate->m_intMax = column.top;
    } else {
        // 0 is allowed while typing so that "0.5" can be entered; the save checks 0.01.
        delegate->m_doubleBottom = 0.0;
        delegate->m_doubleTop = 9999999999999.99;
        delegate->m_decimals = 2;
    }
    return delegate;
}

void applyHeaders(QTableWidget *table, HTableHeaderView *header, const QList<Column> &columns)
{
    QStringList labels;
    for (int i = 0; i < columns.size(); ++i) {
        const Column &column = columns.at(i);
        if (!column.headerWidget) {
            labels << column.title;
            continue;
        }
        labels << QString();
        auto *cell = new HeadViewWidget(header);
        cell->setContentLabel(column.required ? CMCommonCompont::getFormatString(column.title)
                                              : column.title);
        cell->setColumnIsEdit(column.editMark);
        if (!column.query.isEmpty())
            cell->setColumnIsQuery(true, column.query);
        header->setColumnWidget(i, cell);
    }
    table->setHorizontalHeaderLabels(labels);
    for (int i = 0; i < columns.size(); ++i) {
        if (LineEditDelegate *delegate = delegateFor(columns.at(i), table))
            table->setItemDelegateForColumn(i, delegate);
    }
}

} // namespace SpecColumns

namespace SpecColumns {

bool isPriceMissing(const QString &text)
{
    if (text.isEmpty())
        return true;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return !ok || value < 0.01;
}

} // namespace SpecColumns

CMSpecIndoWidget::CMSpecIndoWidget(QWidget *parent)
    : CMBasicWidget(parent)
    , ui(new Ui::CMSpecIndoWidget)
{
    ui->setupUi(this);
}

CMSpecIndoWidget::~CMSpecIndoWidget()
{
    delete ui;
}

void CMSpecIndoWidget::setupUI(const QJsonObject &detail)
{
    if (!m_initialized) {
        productCellMap.clear();
        childCellMap.clear();
        m_initialized = true;
        initControl(detail);
        for (const char *key :
             {"itemCode", "mainInv", "mainPrice", "stock", "price", "supplierCmCode"})
            updateData(QLatin1String(key));
    }
    CMDetailReport::click(QStringLiteral("050002"));
}

void CMSpecIndoWidget::initControl(const QJsonObject &detail)
{
    const bool o2o = textOf(detail, QStringLiteral("priceType")) == QLatin1String("02");
    const QJsonArray children = detail.value(QStringLiteral("childList")).toArray();
    QVBoxLayout *layout = ui->specInfoLayout;
    if (children.isEmpty()) {
        m_productTable = getProductTable(detail, o2o);
        layout->addWidget(m_productTable);
        layout->addStretch();
        return;
    }
    const QString channel = channelLabel(textOf(detail, QStringLiteral("sellChannel")));
    if (!channel.isEmpty())
        layout->addWidget(
            CMCommonCompont::getLabelInfoWidget(this, QStringLiteral("销售渠道"), channel));
    const QString priceType = priceTypeText(textOf(detail, QStringLiteral("priceType")));
    if (!priceType.isEmpty())
        layout->addWidget(
            CMCommonCompont::getLabelInfoWidget(this, QStringLiteral("价格类型"), priceType));
    if (o2o && detail.contains(QStringLiteral("payTemplate"))) {
        layout->addWidget(CMCommonCompont::getLabelInfoWidget(
            this,
            QStringLiteral("分阶段支付模板"),
            payTemplateText(textOf(detail, QStringLiteral("payTemplate")))));
    }
    if (o2o && detail.contains(QStringLiteral("deductiblePrice"))) {
        layout->addWidget(CMCommonCompont::getLabelInfoWidget(
            this, QStringLiteral("抵扣金额"), textOf(detail, QStringLiteral("deductiblePrice"))));
    }
    m_childTable = getTableInfoWidget(children.size(), detail, o2o);
    layout->addWidget(m_childTable);
    layout->addStretch();
}

QCustomTableWidget *CMSpecIndoWidget::getProductTable(const QJsonObject &detail, bool o2o)
{
    using SpecColumns::Column;
    struct Cell
    {
        Column column;
        QString text;
        QString saveKey;
    };
    QList<Cell> cells;
    const bool stocked = goodsApi::getInstance()->getParallelWareType() != 2;
    {
        Column c;
        c.title = QStringLiteral("商家商品编码");
        c.headerWidget = c.editMark = true;
        c.kind = Column::Text;
        c.top = 30;
        cells.append(
            {c, textOf(detail, QStringLiteral("supplierCmCode")), QStringLiteral("itemCode")});
    }
    if (stocked && detail.contains(QStringLiteral("invQty"))) {
        Column c;
        c.title = QStringLiteral("库存");
        c.headerWidget = c.editMark = c.required = true;
        c.kind = Column::Integer;
        c.top = 9999999;
        cells.append({c, textOf(detail, QStringLiteral("invQty")), QStringLiteral("mainInv")});
    }
    if (stocked && detail.contains(QStringLiteral("alertQty"))) {
        Column c;
        c.title = QStringLiteral("库存预警值");
        c.headerWidget = c.editMark = true;
        c.kind = Column::Integer;
        c.top = 99999;
        cells.append({c, textOf(detail, QStringLiteral("alertQty")), QStringLiteral("alertQty")});
    }
    if (detail.contains(QStringLiteral("sellChannel"))) {
        Column c;
        c.title = QStringLiteral("销售渠道");
        cells.append({c, channelCell(textOf(detail, QStringLiteral("sellChannel"))), QString()});
    }
    if (detail.contains(QStringLiteral("priceType"))) {
        Column c;
        c.title = QStringLiteral("价格类型");
        cells.append({c, priceTypeText(textOf(detail, QStringLiteral("priceType"))), QString()});
    }
    if (detail.contains(QStringLiteral("price"))) {
        Column c;
        c.title = QStringLiteral("售价");
        c.headerWidget = c.editMark = c.required = true;
        c.kind = Column::Price;
        cells.append({c, textOf(detail, QStringLiteral("price")), QStringLiteral("mainPrice")});
    }
    if (o2o && detail.contains(QStringLiteral("deductiblePrice"))) {
        Column c;
        c.title = QStringLiteral("抵扣金额");
        c.headerWidget = true;
        c.query = QStringLiteral("抵扣金额必须大于等于销售金额");
        cells.append({c, textOf(detail, QStringLiteral("deductiblePrice")), QString()});
    }
    if (o2o && detail.contains(QStringLiteral("payTemplate"))) {
        Column c;
        c.title = QStringLiteral("分阶段支付模板");
        cells.append(
            {c, payTemplateText(textOf(detail, QStringLiteral("payTemplate"))), QString()});
    }

    QCustomTableWidget *table = CMCommonCompont::getNonumberTableWidget(this, 1, cells.size());
    table->setObjectName(QStringLiteral("productSpecTable"));
    table->setProperty("border-left-first", true);
    auto *header = new HTableHeaderView(table);
    table->setHorizontalHeader(header);
    QList<Column> columns;
    for (const Cell &cell : qAsConst(cells))
        columns << cell.column;
    SpecColumns::applyHeaders(table, header, columns);
    for (int i = 0; i < cells.size(); ++i) {
        auto *item = new QTableWidgetItem(cells.at(i).text);
        if (!cells.at(i).saveKey.isEmpty()) {
            item->setData(Qt::UserRole, cells.at(i).text);
            productCellMap.insert(cells.at(i).saveKey, item);
        }
        table->setItem(0, i, item);
    }
    connect(table, &QTableWidget::cellClicked, table, [table](int row, int column) {
        if (table->itemDelegateForColumn(column) && table->item(row, column))
            table->editItem(table->item(row, column));
    });
    return table;
}

void CMSpecIndoWidget::flagNoresultItem(QTableWidgetItem *cell)
{
    QTableWidget *table = cell ? cell->tableWidget() : nullptr;
    if (!table)
        return;
    const int y
        = table->visualItemRect(cell).top() + table->y() + table->horizontalHeader()->height() - 20;
    ui->scrollArea->verticalScrollBar()->setValue(y);
    if (auto *delegate
        = qobject_cast<LineEditDelegate *>(table->itemDelegateForColumn(cell->column())))
        delegate->setProperty("redborder", true);
    table->editItem(cell);
}

void CMSpecIndoWidget::updateData(const QString &key)
{
    if (productCellMap.contains(key)) {
        static const QMap<QString, QString> columns {
            {QStringLiteral("itemCode"), QStringLiteral("supplierCmCode")},
            {QStringLiteral("mainInv"), QStringLiteral("invQty")},
            {QStringLiteral("mainPrice"), QStringLiteral("price")}};
        const QString column = columns.value(key);
        if (!column.isEmpty()) {
            QVector<QStringList> current;
            QVector<QStringList> preEdit;
            CommidityDataStore::getInstance()->getSelectedGoodsData(
                QStringList {m_productCode}, QStringList {column}, current, preEdit);
            if (!current.isEmpty() && !preEdit.isEmpty() && !current.first().isEmpty()
                && !current.first().first().isEmpty()) {
                QTableWidgetItem *cell = productCellMap.value(key);
                cell->setText(current.first().first());
                cell->setData(Qt::UserRole, current.first().first());
            }
        }
    }
    updateChildData(key);
}

int CMSpecIndoWidget::getSaveDataJsonOnject(QJsonObject &out, bool checkOnly)
{
    if (!m_initialized)
        return 0;
    bool changed = false;
    for (auto it = productCellMap.constBegin(); it != productCellMap.constEnd(); ++it) {
        QTableWidgetItem *cell = it.value();
        const QString text = cell->text();
        const bool required
            = it.key() == QLatin1String("mainInv") || it.key() == QLatin1String("mainPrice");
        if (required) {
            const bool missing = it.key() == QLatin1String("mainPrice")
                ? SpecColumns::isPriceMissing(text)
                : text.isEmpty();
            if (missing) {
                if (checkOnly)
                    return 1;
                flagNoresultItem(cell);
                return -1;
            }
        }
        if (text != cell->data(Qt::UserRole).toString()) {
            if (checkOnly)
                return 1;
            out.insert(it.key(), text);
            changed = true;
        }
    }
    const int children = saveChildRows(out, checkOnly);
    if (children == -1)
        return -1;
    return (children == 1 || changed) ? 1 : 0;
}
