/*
 * Shows the chosen products in a table, works out which child values differ from their saved
 * baseline, and hands both to the upload engine. Filling the table comes first, since it also
 * builds the interface and schedules the reading of children. The engine's signals then bring
 * progress and results back as row texts, and these texts also decide which rows a further run
 * sends. A row is a position in the product list throughout, while the engine counts only within
 * the products of its run.
 */
#include "CMUploadTipsWindow.h"

#include "CMUploadDate.h"

#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMCommonCompont.h"
#include "commodity/kit/CMTableView.h"
#include "widgets/QCusToolTip.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Child upload key -> the field of the child's saved baseline.
struct ChildField
{
    const char *key;
    const char *baseline;
};
} // namespace

CMUploadTipsWindow::CMUploadTipsWindow(const QString &name, QWidget *parent)
    : CMTipsBasicWindow(name, parent)
{ }

// Runs from setTableWidgetText once the products are stored, because the table size and the state
// of the upload button depend on them.
void CMUploadTipsWindow::setupUi()
{
    setProgressVisible(false);
    setTitleName(QStringLiteral("上传商品"));
    setBottomtextLabel(QString());
    setPreviewBtnVisible(false);
    setSavebtnText(QStringLiteral("上传"));
    setCancelbtnText(QStringLiteral("关闭"));

    // The table has at least ten rows: 3 products give 10, 25 products give 25.
    m_table = CMCommonCompont::getTableView(this, qMax(10, m_products.size()), 4);
    m_table->setHeaderData({QStringLiteral("序号"),
                            QStringLiteral("商品标题"),
                            QStringLiteral("商品编码"),
                            QStringLiteral("上传结果")});
    m_force = new QCheckBox(
        QStringLiteral("强制上传（当本地数据最后修改时间与线上不一致时，仍旧上传）"), this);
    m_force->setObjectName(QStringLiteral("forceUploadCheckBox"));
    m_force->setChecked(false);

    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(m_table);
    layout->addWidget(m_force);
    addBodyWidget(body);

    if (m_products.isEmpty())
        getSaveBtnPointer()->setEnabled(false);
}

QString CMUploadTipsWindow::countText() const
{
    return QStringLiteral("共%1个商品").arg(m_products.size());
}

void CMUploadTipsWindow::setTableWidgetText(const QList<mainCommidityStr> &products)
{
    m_products = products;
    // Must be known before children are gathered, as it decides whether their stock is compared
    // and sent.
    m_singleWarehouse = goodsApi::getInstance()->getParallelWareType() == 0;
    setupUi();
    m_table->setColumnWidth(0, 60);
    m_table->setColumnWidth(1, 320);
    m_table->setColumnWidth(2, 100);

    QList<QStringList> titles;
    QList<QStringList> current;
    for (int i = 0; i < m_products.size(); ++i) {
        mainCommidityStr &p = m_products[i];
        // The title comes first, then pairs of a name and its value; the number shown starts at 1
        // for position 0.
        titles << QStringList {p.cmTitle,
                               QStringLiteral("number"),
                               QString::number(i + 1),
                               QStringLiteral("productCode"),
                               p.productCode};
        current << QStringList {p.productCode};
        if (p.cmmdtyType == QLatin1String("01")) {
            m_generalPositions << i;
            // The children carry the prices of a commodity with specifications.
            p.price = QString();
        }
    }
    m_table->setData(titles, current);

    if (m_generalPositions.isEmpty()) {
        setBottomtextLabel(countText());
        return;
    }
    // The children are read from the event loop 300 ms later, and the first tick stops the timer,
    // so this load runs once.
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &CMUploadTipsWindow::getChildProductList);
    m_timer->start(300);
}

void CMUploadTipsWindow::getChildProductList()
{
    getSaveBtnPointer()->setEnabled(false);
    setBottomtextLabel(QStringLiteral("加载中"));
    setProgressVisible(true);
    if (m_timer)
        m_timer->stop();
    gatherChildChanges(m_generalPositions);
    setProgressVisible(false);
    setBottomtextLabel(countText());
    getSaveBtnPointer()->setEnabled(true);
}

// Rebuilds the entry of each given product in m_childChanges from the local store, keeping only
// children with something to send. A child whose baseline has price 10 and stock 5, and which now
// has price 12 and stock 5, yields just the price 12 and its code.
void CMUploadTipsWindow::gatherChildChanges(const QList<int> &positions)
{
    static const ChildField fields[]
        = {{"price", "subPrice"}, {"stock", "subStock"}, {"supplierCmCode", "subSupplierCmCode"}};
    CommidityDataStore *store = CommidityDataStore::getInstance();
    for (int j = 0; j < positions.size(); ++j) {
        const mainCommidityStr &p = m_products.at(positions.at(j));
        // Without this, a product whose children are no longer in the store would keep the changes
        // of an earlier reading.
        m_childChanges.remove(p.productCode);
        QVector<QStringList> rows;
        // The order of these fields fixes the indexes used below: 0 code, 1 price, 2 stock, 3
        // baseline, 4 supplier code.
        store->getSelectedGoodsData({p.productCode},
                                    {QStringLiteral("subCmCode"),
                                     QStringLiteral("subPrice"),
                                     QStringLiteral("subStock"),
                                     QStringLiteral("org_value"),
                                     QStringLiteral("subSupplierCmCode")},
                                    rows,
                                    1);
        if (!rows.isEmpty()) {
            QList<QMap<QString, QVariant>> changes;
            for (const QStringList &row : qAsConst(rows)) {
                // Runs parallel to the fields table, so index 3, the baseline, is left out.
                const QString values[] = {row.value(1), row.value(2), row.value(4)};
                QMap<QString, QVariant> change;
                const QString saved = row.value(3);
                if (!saved.isEmpty()) {
                    const QJsonObject before = QJsonDocument::fromJson(saved.toUtf8()).object();
                    for (int f = 0; f < 3; ++f) {
                        // Stock is the warehouse's business for single-warehouse shops.
                        if (f == 1 && m_singleWarehouse)
                            continue;
                        // Values are compared as text, so 10 and 10.0 count as a change.
                        if (GoodsJson::textOf(before.value(QLatin1String(fields[f].baseline)))
                            != values[f])
                            change.insert(QLatin1String(fields[f].key), values[f]);
                    }
                } else {
                    // With no baseline there is nothing to compare: price goes as it is, stock too
                    // unless there is a single warehouse, and the supplier code is not sent.
                    change.insert(QStringLiteral("price"), values[0]);
                    if (!m_singleWarehouse)
                        change.insert(QStringLiteral("stock"), values[1]);
                }
                if (change.isEmpty())
                    continue;
                // Added only after the test for an empty change, which the code would otherwise
                // always defeat.
                change.insert(QStringLiteral("productCode"), row.value(0));
                changes << change;
            }
            // A product whose children are all unchanged gets an empty list, unlike one without
            // children, which gets no entry.
            m_childChanges.insert(p.productCode, changes);
        }
        setProgressValue(j, positions.size());
    }
}

// Selects by the text of the last result, so the wording matters: a failure can be sent again only
// while its text starts with the prefix tested here.
QList<int> CMUploadTipsWindow::rowsToUpload() const
{
    QList<int> rows;
    for (int i = 0; i < m_products.size(); ++i) {
        const QString result = m_results.value(i);
        // What went up, had nothing to send, or may have been applied is not sent again.
        if (result.isEmpty() || result == QStringLiteral("未上传")
            || result.startsWith(QStringLiteral("上传失败")))
            rows << i;
    }
    return rows;
}

void CMUploadTipsWindow::onApplyWindow()
{
    if (goodsApi::getInstance()->getDownloadStatus()) {
        QCusToolTip::getInstance()->setShowText(mapToGlobal(rect().center()),
                                                QStringLiteral("商品下载中，请下载完成后再上传"),
                                                2000,
                                                QCusToolTip::WARING_TYPE);
        return;
    }
    const QList<int> rows = rowsToUpload();
    if (rows.isEmpty())
        return;
    QList<mainCommidityStr> products;
    QList<int> general;
    for (int row : rows) {
        products << m_products.at(row);
        // Only these rows have children to read again; the positions still refer to the full
        // product list.
        if (m_generalPositions.contains(row))
            general << row;
    }
    // A run before may have sent some children: what is left is read again from the store.
    if (!m_results.isEmpty())
        gatherChildChanges(general);
    // The engine reports indexes within the products of this run. If rows 1 and 4 are sent, its
    // index 1 means row 4.
    m_runRows = rows;

    CMUploadDate *engine = CMUploadDate::getInstance();
    // Connected before the upload starts, so that no early signal is missed.
    connect(engine, &CMUploadDate::sendUpdateDate, this, &CMUploadTipsWindow::sendUpdateDate);
    connect(engine, &CMUploadDate::sending, this, &CMUploadTipsWindow::onSending);
    connect(engine, &CMUploadDate::uploadResult, this, &CMUploadTipsWindow::onUploadResult);
    connect(engine, &QObject::destroyed, this, &CMUploadTipsWindow::onRunEnded);

    QList<QStringList> pending = m_table->getModifyValueDataLst();
    // One entry per product is needed, since the loop below writes by row index.
    while (pending.size() < m_products.size())
        pending << QStringList {QString()};
    for (int row : rows) {
        pending[row] = QStringList {QStringLiteral("未上传")};
        // A row that never gets a result keeps this text and so stays among those to upload.
        m_results.insert(row, QStringLiteral("未上传"));
    }
    m_table->setModifyData(pending);
    // Stays disabled until onRunEnded, which keeps a second run from starting over this one.
    getSaveBtnPointer()->setEnabled(false);
    engine->setUploadData(products, m_childChanges, m_force->isChecked());
}

// Changes only the table, not m_results, so a row that was being sent when the run ended without a
// result still counts as not uploaded.
void CMUploadTipsWindow::onSending(const QList<int> &indexes)
{
    QList<QStringList> rows = m_table->getModifyValueDataLst();
    for (int index : indexes) {
        const int row = index < m_runRows.size() ? m_runRows.at(index) : index;
        while (rows.size() <= row)
            rows << QStringList {QString()};
        rows[row] = QStringList {QStringLiteral("上传中…")};
    }
    m_table->setModifyData(rows);
}

void CMUploadTipsWindow::onUploadResult(const QMap<int, QString> &result)
{
    QList<QStringList> rows = m_table->getModifyValueDataLst();
    int last = 0;
    for (auto it = result.constBegin(); it != result.constEnd(); ++it) {
        const int row = it.key() < m_runRows.size() ? m_runRows.at(it.key()) : it.key();
        while (rows.size() <= row)
            rows << QStringList {QString()};
        rows[row] = QStringList {it.value()};
        // Remembered for rowsToUpload, which reads these texts rather than the table.
        m_results.insert(row, it.value());
        // The count carries over between runs, as rows that succeeded are not sent again: 3 in the
        // first run and 2 in the next show 5.
        if (it.value() == QStringLiteral("上传成功"))
            ++m_successCount;
        last = qMax(last, row);
    }
    m_table->setModifyData(rows);
    // Brings the furthest row just reported into view; an empty report goes back to the top.
    m_table->verticalScrollBar()->setValue(result.isEmpty() ? 0 : last);
    setBottomtextLabel(QStringLiteral("共%1个商品，成功上传").arg(m_products.size())
                       + QStringLiteral("%1个").arg(m_successCount));
}

// Triggered by the destruction of the engine, so it works from the stored results alone and does
// not touch the engine.
void CMUploadTipsWindow::onRunEnded()
{
    m_runRows.clear();
    // The failed ones may go again, forced or after a fix, without closing the dialog.
    getSaveBtnPointer()->setEnabled(!rowsToUpload().isEmpty());
}

void CMUploadTipsWindow::onCancelApplyWindow()
{
    // Cancelling can ask the user, and the dialog may be gone by the time that returns; the
    // guarded pointer shows it.
    QPointer<CMUploadTipsWindow> self(this);
    // Only a running upload asks; the engine ends itself once the list is done.
    const bool mayClose = !CMUploadDate::exists() || CMUploadDate::getInstance()->cancelUpload();
    if (self && mayClose)
        closeWindow();
}

// Nothing to do: setupUi hides the preview button.
void CMUploadTipsWindow::onPreviewWindow() { }
