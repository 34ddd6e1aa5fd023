#include "CMProductFailedInfoWidget.h"
#include "ui_CMProductFailedInfoWidget.h"

#include "CMDetailReport.h"
#include "commodity/kit/CMCommonCompont.h"

#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMTableView.h"

#include <QHeaderView>
#include <QJsonArray>

namespace {

const char kSheet[]
    = "QTableView QHeaderView{background-color:transparent;color:#333333;}"
      "QTableView QHeaderView::section{ background-color:#f8f8f8;border-style:solid;"
      "border-width:1px;border-left-width:0px;border-top-width:0px;border-color:#eeeeee;"
      "padding-left:9px;}"
      "QTableView QHeaderView::section:first{background-color:#f8f8f8;border-style:solid;"
      "border-width:1px;border-top-width:0px;border-color:#eeeeee;padding-left:9px;}"
      "QTableView::item{border-color:red;padding-left:8px;background-color: #ffffff;"
      "color:#666666;}"
      "QTableView::item:alternate{background-color: #f8f8f8;}"
      "QTableView::item:selected{background-color:#EBF3FF;color:#666666;}"
      "QTableView{border-width:1px;border-style:solid;border-color:#eeeeee;"
      "gridline-color:#eeeeee;background-color:white;}";

QString typeText(const QString &code)
{
    if (code == QLatin1String("00"))
        return QStringLiteral("单一");
    if (code == QLatin1String("01"))
        return QStringLiteral("通码");
    if (code == QLatin1String("02"))
        return QStringLiteral("子码");
    return QString();
}

} // namespace

CMProductFailedInfoWidget::CMProductFailedInfoWidget(QWidget *parent)
    : CMBasicWidget(parent)
    , ui(new Ui::CMProductFailedInfoWidget)
{
    ui->setupUi(this);
    setStyleSheet(QLatin1String(kSheet));
}

CMProductFailedInfoWidget::~CMProductFailedInfoWidget()
{
    delete ui;
}

void CMProductFailedInfoWidget::setupUI(const QJsonObject &obj)
{
    if (!m_initialized) {
        m_initialized = true;
        initControl(obj);
    }
    CMDetailReport::click(QStringLiteral("050006"));
}

void CMProductFailedInfoWidget::initControl(const QJsonObject &obj)
{
    const QString code = obj.value(QStringLiteral("productCode")).toString();
    if (obj.value(QStringLiteral("isTmp")).toBool())
        return;
    CommidityDataStore *store = CommidityDataStore::getInstance();
    QVector<QStringList> products;
    store->getSelectedGoodsData(QStringList {code},
                                QStringList {QStringLiteral("cmTitle"),
                                             QStringLiteral("cmmdtyType"),
                                             QStringLiteral("upLoadFail"),
                                             QStringLiteral("upLoadFailReson")},
                                products,
                                0);
    Rows rows;
    for (const QStringList &product : qAsConst(products)) {
        if (product.value(2) == QLatin1String("0"))
            continue;
        rows.add(product.value(0),
                 code,
                 goodsApi::getInstance()->getCmmdtyTypeName(product.value(1).toInt()),
                 product.value(3));
        if (product.value(1) != QLatin1String("01"))
            continue;
        QVector<QStringList> children;
        store->getSelectedGoodsData(QStringList {code},
                                    QStringList {QStringLiteral("subCmName"),
                                                 QStringLiteral("subCmCode"),
                                                 QStringLiteral("upLoadFail"),
                                                 QStringLiteral("upLoadFailReson")},
                                    children,
                                    1);
        for (const QStringList &child : qAsConst(children)) {
            if (child.value(2) != QLatin1String("0"))
                rows.add(child.value(0), child.value(1), QStringLiteral("子码"), child.value(3));
        }
    }
    // An upload result shown before the tab was first chosen is newer than the stored rows.
    if (!rows.titles.isEmpty() && !m_table)
        showRows(rows);
}

void CMProductFailedInfoWidget::setTmpFailedData(const QJsonObject &detail,
                                                 const QString &reason,
                                                 const QMap<QString, QString> &childCmFail)
{
    const QString title = detail.value(QStringLiteral("cmTitle")).toString();
    Rows rows;
    rows.add(title,
             detail.value(QStringLiteral("productCode")).toString(),
             typeText(detail.value(QStringLiteral("cmmdtyType")).toString()),
             reason);
    const QJsonArray children = detail.value(QStringLiteral("childList")).toArray();
    for (auto it = childCmFail.constBegin(); it != childCmFail.constEnd(); ++it) {
        for (const QJsonValue &value : children) {
            const QJsonObject child = value.toObject();
            if (child.value(QStringLiteral("subCmCode")).toString() != it.key())
                continue;
            QStringList descs;
            for (const QJsonValue &item : child.value(QStringLiteral("itemList")).toArray())
                descs << item.toObject().value(QStringLiteral("itemDesc")).toString();
            rows.add(title + QLatin1Char(' ') + descs.join(QLatin1Char(' ')),
                     it.key(),
                     QStringLiteral("子码"),
                     it.value());
        }
    }
    showRows(rows);
}

void CMProductFailedInfoWidget::showRows(const Rows &rows)
{
    const int n = rows.titles.size();
    if (!m_table) {
        m_table = CMCommonCompont::getTableView(this, n, 5);
        m_table->setAutoHideScrollBar(true);
        m_table->setColumnWidth(1, 210);
        m_table->setColumnWidth(2, 98);
        m_table->setColumnWidth(3, 72);
        m_table->setFixedHeight(42 * n + 42);
        m_table->setHeaderData(QStringList {QStringLiteral("序号"),
                                            QStringLiteral("商品标题"),
                                            QStringLiteral("Vesmor商品编码"),
                                            QStringLiteral("商品类型"),
                                            QStringLiteral("失败原因")});
        m_table->setData(rows.titles, rows.codes, rows.types, rows.reasons);
        m_table->setColumnHidden(0, true);
        ui->vlayout->addWidget(m_table);
        ui->vlayout->addStretch();
        return;
    }
    m_table->setRowConunt(n);
    m_table->setFixedHeight(42 * n + 42);
    m_table->setData(rows.titles, rows.codes, rows.types, rows.reasons);
}
