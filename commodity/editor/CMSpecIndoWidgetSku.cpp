// The child SKU table of the sales page.
#include "CMSpecIndoWidget.h"

#include "commodity/kit/CMCommonCompont.h"
#include "commodity/kit/CMSpecColumns.h"
#include "widgets/tables/QCustomTableWidget.h"

#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "widgets/controls/QNetWorkLabel.h"
#include "widgets/tables/HTableHeaderView.h"
#include "widgets/tables/LineEditDelegate.h"
#include "widgets/tables/NoFocusDelegate.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString textOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

const char kStatusBtn[] = "statusBtn";

// A data column of the child table: the child's key, the cell map key (empty: read-only).
struct DataColumn
{
    QString childKey;
    QString mapKey;
};

} // namespace

QCustomTableWidget *
CMSpecIndoWidget::getTableInfoWidget(int rows, const QJsonObject &detail, bool o2o)
{
    using SpecColumns::Column;
    const QJsonArray children = detail.value(QStringLiteral("childList")).toArray();
    const QJsonObject first = children.first().toObject();
    const bool stocked = goodsApi::getInstance()->getParallelWareType() != 2;

    auto *table = new QCustomTableWidget(this);
    table->setObjectName(QStringLiteral("childSpecTable"));
    // Hundreds of rows of cell widgets: built in one go, painted once at the end.
    table->setUpdatesEnabled(false);
    table->setProperty("border-left-first", true);
    table->setProperty("cmtable", true);
    table->setRowCount(rows);
    table->setItemDelegate(new NoFocusDelegate(table));
    table->setMinimumWidth(942);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setMinimumSectionSize(80);
    table->verticalHeader()->setDefaultSectionSize(80);
    table->setMinimumHeight(80 * rows + 40);
    table->setFont(QFont(QStringLiteral("Microsoft YaHei"), 9));
    table->setWordWrap(true);
    auto *header = new HTableHeaderView(table);
    header->setDefaultSectionSize(124);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setHorizontalHeader(header);

    QList<Column> columns;
    const bool picture = !textOf(first, QStringLiteral("subPic")).isEmpty();
    if (picture) {
        Column c;
        c.title = QStringLiteral("图片");
        columns << c;
    }
    const int firstAttribute = columns.size();
    for (const char *key : {"characterDesc1", "characterDesc2"}) {
        const QString name = textOf(detail, QLatin1String(key));
        if (name.isEmpty())
            continue;
        Column c;
        c.title = name;
        columns << c;
    }
    const int attributeCount = columns.size() - firstAttribute;
    QHash<QString, int> dataColumn; // child key -> column
    QList<DataColumn> data;
    const auto addData = [&](const Column &c, const QString &childKey, const QString &mapKey) {
        dataColumn.insert(childKey, columns.size());
        data.append({childKey, mapKey});
        columns << c;
        if (!mapKey.isEmpty())
            childCellMap.insert(mapKey, {});
    };
    if (first.contains(QStringLiteral("subPrice"))) {
        Column c;
        c.title = QStringLiteral("售价");
        c.headerWidget = c.editMark = c.required = true;
        c.kind = Column::Price;
        addData(c, QStringLiteral("subPrice"), QStringLiteral("price"));
    }
    if (stocked && first.contains(QStringLiteral("subInvQty"))) {
        Column c;
        c.title = QStringLiteral("库存");
        c.headerWidget = c.editMark = c.required = true;
        c.kind = Column::Integer;
        c.top = 9999999;
        addData(c, QStringLiteral("subInvQty"), QStringLiteral("stock"));
    }
    if (stocked && first.contains(QStringLiteral("subAlertQty"))) {
        Column c;
        c.title = QStringLiteral("库存预警值");
        c.headerWidget = c.editMark = true;
        c.kind = Column::Integer;
        c.top = 99999;
        addData(c, QStringLiteral("subAlertQty"), QStringLiteral("subAlertQty"));
    }
    if (first.contains(QStringLiteral("subBarCode"))) {
        Column c;
        c.title = QStringLiteral("条形码");
        addData(c, QStringLiteral("subBarCode"), QString());
    }
    if (o2o && first.contains(QStringLiteral("deductiblePriceChild"))) {
        Column c;
        c.title = QStringLiteral("抵扣金额");
        c.headerWidget = true;
        c.query = QStringLiteral("抵扣金额必须大于等于销售金额");
        addData(c, QStringLiteral("deductiblePriceChild"), QString());
    }
    if (first.contains(QStringLiteral("subItemCode"))) {
        Column c;
        c.title = QStringLiteral("商家商品编码");
        c.headerWidget = c.editMark = true;
        c.kind = Column::Text;
        c.top = 30;
        addData(c, QStringLiteral("subItemCode"), QStringLiteral("supplierCmCode"));
    }
    const int operationColumn = columns.size();
    {
        Column c;
        c.title = QStringLiteral("操作");
        columns << c;
        childCellMap.insert(QStringLiteral("forbidFlag"), {});
    }
    table->setColumnCount(columns.size());
    SpecColumns::applyHeaders(table, header, columns);
    if (picture) {
        // The header stretches its sections; the picture column keeps its own width.
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        table->setColumnWidth(0, 80);
    }

    for (int r = 0; r < rows && r < children.size(); ++r) {
        const QJsonObject child = children.at(r).toObject();
        const QString code = textOf(child, QStringLiteral("subCmCode"));
        const QString status = textOf(child, QStringLiteral("forbidFlag"));
        QList<QTableWidgetItem *> statusCells;
        if (picture) {
            auto *holder = new QWidget(table);
            holder->setObjectName(QStringLiteral("imageWidget"));
            holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            holder->setStyleSheet(QStringLiteral("QWidget#imageWidget{background-color:transparent;"
                                                 "border-left:1px solid #eeeeee;}"));
            auto *layout = new QHBoxLayout(holder);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            auto *label = new QNetWorkLabel(holder);
            label->setProperty("imageLabel", true);
            label->setFixedSize(58, 58);
            label->setAlignment(Qt::AlignCenter);
            label->setSvaeImageScale(true);
            label->setPixmap(
                QPixmap(QStringLiteral(":/Resource/CommodityManagerWindow/uploadimg.png"))
                    .scaled(58, 58, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            label->setLoadImageUrl(textOf(child, QStringLiteral("subPic")));
            layout->addStretch();
            layout->addWidget(label);
            layout->addStretch();
            auto *cell = new QTableWidgetItem;
            table->setItem(r, 0, cell);
            table->setCellWidget(r, 0, holder);
            statusCells << cell;
        }
        const QJsonArray items = child.value(QStringLiteral("itemList")).toArray();
        // Values past the attribute columns have no column of their own and are not shown.
        for (int i = 0; i < attributeCount && i < items.size() && i <= 2; ++i) {
            const QString value = textOf(items.at(i).toObject(), QStringLiteral("itemDesc"));
            const int column = firstAttribute + i;
            auto *cell = new QTableWidgetItem(value);
            cell->setData(Qt::UserRole, value);
            table->setItem(r, column, cell);
            statusCells << cell;
            QString parentValue = value;
            if (i > 0) {
                QTableWidgetItem *left = table->item(r, column - 1);
                parentValue = left ? left->data(Qt::UserRole).toString() : QString();
            }
            const int start = getTableSpanIndex(table, r, column, value, parentValue, i > 0);
            if (start < r) {
                table->setSpan(start, column, r - start + 1, 1);
                table->setSpan(start, 0, r - start + 1, 1);
            }
        }
        // Each value goes under the header of its own key; a key the first child lacks is
        // left out, a key this child lacks leaves its cell empty.
        for (const DataColumn &entry : qAsConst(data)) {
            if (!child.contains(entry.childKey))
                continue;
            const QString value = textOf(child, entry.childKey);
            auto *cell = new QTableWidgetItem(value);
            if (!entry.mapKey.isEmpty()) {
                cell->setData(Qt::UserRole, value);
                cell->setData(Qt::UserRole + 1, code);
                childCellMap[entry.mapKey].append(cell);
            }
            table->setItem(r, dataColumn.value(entry.childKey), cell);
            statusCells << cell;
        }
        auto *operation = new QTableWidgetItem;
        operation->setData(Qt::UserRole, status);
        operation->setData(Qt::UserRole + 1, code);
        operation->setFlags(operation->flags() & ~Qt::ItemIsEditable);
        table->setItem(r, operationColumn, operation);
        childCellMap[QStringLiteral("forbidFlag")].append(operation);
        auto *holder = new QWidget(table);
        holder->setObjectName(QStringLiteral("statuswidget"));
        holder->setStyleSheet(QStringLiteral("QWidget#statuswidget{background:transparent;}"));
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *button = new QPushButton(holder);
        button->setObjectName(QLatin1String(kStatusBtn));
        button->setFixedSize(40, 32);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral(
            "QPushButton{background:transparent;padding-left:4px;border:none;color:#0066FF;"
            "font-size:12px;text-align:left;}"));
        button->setProperty("forbidFlag", status);
        if (status == QLatin1String("00"))
            button->setText(QStringLiteral("禁用"));
        else if (status == QLatin1String("01"))
            button->setText(QStringLiteral("启用"));
        layout->addWidget(button);
        table->setCellWidget(r, operationColumn, holder);
        if (status == QLatin1String("00") || status == QLatin1String("01"))
            statusCells << operation;
        for (QTableWidgetItem *cell : qAsConst(statusCells))
            switchTableItemStatus(status, cell);
        connect(button, &QPushButton::clicked, this, [this, button, statusCells] {
            toggleRowStatus(button, statusCells);
        });
    }
    connect(table, &QTableWidget::cellClicked, table, [table](int row, int column) {
        QTableWidgetItem *item = table->item(row, column);
        if (item && table->itemDelegateForColumn(column) && (item->flags() & Qt::ItemIsEnabled))
            table->editItem(item);
    });
    table->setUpdatesEnabled(true);
    return table;
}

void CMSpecIndoWidget::switchTableItemStatus(const QString &status, QTableWidgetItem *cell)
{
    if (!cell)
        return;
    if (status == QLatin1String("01")) {
        cell->setBackground(QColor(242, 242, 242));
        cell->setFlags(cell->flags() & ~Qt::ItemIsEnabled);
    } else {
        cell->setBackground(Qt::white);
        cell->setFlags(cell->flags() | Qt::ItemIsEnabled);
    }
}

int CMSpecIndoWidget::getTableSpanIndex(QTableWidget *table,
                                        int row,
                                        int column,
                                        const QString &value,
                                        const QString &parentValue,
                                        bool compareParent)
{
    if (row < 1)
        return 0;
    QTableWidgetItem *above = table->item(row - 1, column);
    QTableWidgetItem *left = compareParent ? table->item(row - 1, column - 1) : above;
    if (above && left && above->data(Qt::UserRole).toString() == value
        && left->data(Qt::UserRole).toString() == parentValue)
        return getTableSpanIndex(table, row - 1, column, value, parentValue, compareParent);
    return row;
}

void CMSpecIndoWidget::toggleRowStatus(QPushButton *button, const QList<QTableWidgetItem *> &cells)
{
    const QString status = button->property("forbidFlag").toString();
    QString next;
    if (status == QLatin1String("00")) {
        button->setText(QStringLiteral("启用"));
        next = QStringLiteral("01");
    } else if (status == QLatin1String("01")) {
        button->setText(QStringLiteral("禁用"));
        next = QStringLiteral("00");
    } else {
        return;
    }
    button->setProperty("forbidFlag", next);
    for (QTableWidgetItem *cell : cells)
        switchTableItemStatus(next, cell);
}

void CMSpecIndoWidget::updateChildData(const QString &key)
{
    static const QMap<QString, QString> columns {
        {QStringLiteral("stock"), QStringLiteral("subStock")},
        {QStringLiteral("price"), QStringLiteral("subPrice")},
        {QStringLiteral("supplierCmCode"), QStringLiteral("subSupplierCmCode")}};
    if (!childCellMap.contains(key) || !columns.contains(key))
        return;
    const QList<QTableWidgetItem *> cells = childCellMap.value(key);
    if (cells.isEmpty())
        return;
    const QString column = columns.value(key);
    // All children of the product in one read, not one per cell.
    QVector<QStringList> rows;
    CommidityDataStore::getInstance()->getSelectedGoodsData(
        QStringList {m_productCode},
        QStringList {QStringLiteral("subCmCode"), column, QStringLiteral("org_value")},
        rows,
        1);
    QHash<QString, QStringList> byCode;
    for (const QStringList &row : qAsConst(rows)) {
        if (!row.isEmpty() && !byCode.contains(row.first()))
            byCode.insert(row.first(), row);
    }
    for (QTableWidgetItem *cell : cells) {
        const auto found = byCode.constFind(cell->data(Qt::UserRole + 1).toString());
        if (found == byCode.constEnd() || found->size() < 2)
            continue;
        const QString current = found->at(1);
        const QString orgText = found->value(2);
        const QJsonDocument org = QJsonDocument::fromJson(orgText.toUtf8());
        const bool plain = orgText.isEmpty() || !org.isObject();
        if (plain || org.object().value(column).toVariant().toString() != current) {
            cell->setText(current);
            cell->setData(Qt::UserRole, current);
        }
    }
}

int CMSpecIndoWidget::saveChildRows(QJsonObject &out, bool checkOnly)
{
    const QList<QTableWidgetItem *> operations = childCellMap.value(QStringLiteral("forbidFlag"));
    if (operations.isEmpty())
        return 0;
    // The cells of each key by row, so a row that lacks one is simply passed over.
    const auto byRow = [this](const QString &key) {
        QHash<int, QTableWidgetItem *> cells;
        for (QTableWidgetItem *cell : childCellMap.value(key))
            cells.insert(cell->row(), cell);
        return cells;
    };
    const QHash<int, QTableWidgetItem *> prices = byRow(QStringLiteral("price"));
    const QHash<int, QTableWidgetItem *> stocks = byRow(QStringLiteral("stock"));
    const QHash<int, QTableWidgetItem *> alerts = byRow(QStringLiteral("subAlertQty"));
    const QHash<int, QTableWidgetItem *> codes = byRow(QStringLiteral("supplierCmCode"));
    QJsonArray changedRows;
    for (QTableWidgetItem *operation : operations) {
        const int row = operation->row();
        QJsonObject child;
        const auto write = [&child](const QString &key, QTableWidgetItem *cell) {
            child.insert(key, cell->text());
            child.insert(QStringLiteral("productCode"), cell->data(Qt::UserRole + 1).toString());
        };
        if (QTableWidgetItem *cell = prices.value(row)) {
            if (SpecColumns::isPriceMissing(cell->text())) {
                if (!checkOnly)
                    flagNoresultItem(cell);
                return -1;
            }
            if (cell->text() != cell->data(Qt::UserRole).toString())
                write(QStringLiteral("price"), cell);
        }
        if (QTableWidgetItem *cell = stocks.value(row)) {
            if (cell->text().isEmpty()) {
                if (!checkOnly)
                    flagNoresultItem(cell);
                return -1;
            }
            if (cell->text() != cell->data(Qt::UserRole).toString())
                write(QStringLiteral("stock"), cell);
        }
        if (QTableWidgetItem *cell = alerts.value(row)) {
            if (cell->text() != cell->data(Qt::UserRole).toString())
                write(QStringLiteral("subAlertQty"), cell);
        }
        if (QTableWidgetItem *cell = codes.value(row)) {
            if (cell->text() != cell->data(Qt::UserRole).toString())
                write(QStringLiteral("supplierCmCode"), cell);
        }
        QWidget *holder = operation->tableWidget()->cellWidget(row, operation->column());
        auto *button
            = holder ? holder->findChild<QPushButton *>(QLatin1String(kStatusBtn)) : nullptr;
        if (button) {
            const QString now = button->property("forbidFlag").toString();
            if (now != operation->data(Qt::UserRole).toString()) {
                child.insert(QStringLiteral("forbidFlag"), now);
                child.insert(QStringLiteral("productCode"),
                             operation->data(Qt::UserRole + 1).toString());
            }
        }
        if (!child.isEmpty())
            changedRows.append(child);
    }
    if (changedRows.isEmpty())
        return 0;
    out.insert(QStringLiteral("inList"), changedRows);
    return 1;
}
