/*
 * Checks what becomes of locally stored edits when the detail editor loads, uploads and refreshes
 * a product. A test stores a shop product as a local row, opens it in PaneWindow, changes the
 * title or a SKU's price and clicks upload, then compares the requests the fake shop recorded, the
 * local rows and the toast. Edits are measured from an earlier value: mainProductInfoModify holds
 * it for the product, the JSON in spare1 for a child. The refresh after an upload works on the
 * database thread and can end after the pane stops saving, so its results are polled, and
 * DatabaseGate holds that thread where the order matters.
 */
#include "EditorFixture.h"
#include "UploadRoutes.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"

#include "app/ControlManagerClass.h"
#include "commodity/data/CMSaveLocalDate.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/StoreCommidityData.h"
#include "commodity/editor/CMBasicWidget.h"
#include "commodity/editor/CMProductFailedInfoWidget.h"
#include "commodity/editor/CommodityInfoWidget.h"
#include "commodity/kit/CMCheckTimeMatch.h"
#include "commodity/kit/CMTableView.h"
#include "commodity/kit/CMUploadCheck.h"
#include "commodity/kit/GoodsPageState.h"
#include "net/RequestTimeLimit.h"
#include "widgets/tables/QLimitEdit.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

namespace {

// As a row's lastModifyTime this is older than the shop's copy, so loading the product refreshes
// the local row.
const char kOldTime[] = "2026-11-01 08:00:00";

// The pane in a shown window, with the upload button beside it. The window is the parent of
// everything in it, so deleting it in the destructor takes the pane along, even in the middle of a
// refresh.
struct PaneWindow
{
    PaneWindow()
    {
        auto *layout = new QVBoxLayout(window);
        auto *splitter = new QSplitter(Qt::Vertical, window);
        splitter->addWidget(new QWidget(splitter));
        pane = new CommodityInfoWidget(splitter);
        splitter->addWidget(pane);
        upload = new QPushButton(QStringLiteral("上传"), window);
        layout->addWidget(splitter);
        layout->addWidget(upload);
        // The button lies outside the pane, which gets to know it here; from then on a click on it
        // starts the pane's upload.
        pane->setUploadBtn(upload);
        window->resize(1200, 900);
        window->show();
    }
    ~PaneWindow() { delete window; }
    bool open(const QString &code)
    {
        pane->onProductCodeTriggered(code, false);
        // Both conditions are needed: the code tells which product the pane is on, the end of
        // placeholder mode that its fields can be read and edited.
        return TestSupport::waitUntil(
            [this, code] { return pane->productCode() == code && !pane->isPlaceholderMode(); },
            8000);
    }
    bool waitSaved() const
    {
        // True whenever the pane is not saving, whatever the result. Whether the upload went
        // through is for the toast, the requests and the rows to tell.
        return TestSupport::waitUntil([this] { return !pane->isSaving(); }, 15000);
    }
    QLimitEdit *title() const
    {
        return pane->page(0)->findChild<QLimitEdit *>(QStringLiteral("cmTitle"));
    }
    // Members get their initial values before the constructor's body runs, so the body can already
    // use the window as a parent.
    QWidget *window = new QWidget;
    // Becomes null by itself when the window deletes the pane.
    QPointer<CommodityInfoWidget> pane;
    QPushButton *upload = nullptr;
};

// The local row of a shop product as a download stores it, with every value an edit touches.
void storeDownloadedProduct(const QString &code)
{
    const QJsonObject detail = EditorFixture::market().editor().madeDetail(code);
    QMap<QString, QString> columns;
    // toVariant() also turns JSON numbers into text, where QJsonValue::toString() gives an empty
    // string for anything that isn't a string. A key the detail lacks leaves its column empty.
    for (const char *key : {"cmTitle",
                            "sellPoint",
                            "price",
                            "invQty",
                            "supplierCmCode",
                            "saleStatus",
                            "effectiveDate",
                            "assortCode",
                            "freightTemplateId",
                            "lastModifyTime",
                            "cmmdtyType"})
        columns.insert(QLatin1String(key), detail.value(QLatin1String(key)).toVariant().toString());
    EditorFixture::insertProduct(code, columns);
}

// A batch edit as the batch dialogs store it: through the writer, chunk by chunk.
bool batchEdit(const QString &code, const QString &column, const QString &value)
{
    // The spy is connected before the save starts, and wait() then runs the event loop until the
    // signal comes. The arguments nest by row: one list of values for each code, with one value
    // for each column.
    QSignalSpy saved(CMSaveLocalDate::getInstance(), &CMSaveLocalDate::savedNum);
    CMSaveLocalDate::getInstance()->saveMainProductDate({code}, {{value}}, {column});
    return saved.wait(10000);
}

QString mainValue(const QString &table, const QString &code, const QString &column)
{
    const QVector<QStringList> rows = EditorFixture::sql(
        QStringLiteral("SELECT %1 FROM %2 WHERE productCode = ?").arg(column, table), {code});
    // The marker tells a missing row from a row whose column is empty, which the tests need to see
    // that a pre-edit copy is gone.
    return rows.isEmpty() ? QStringLiteral("<no row>") : rows.first().value(0);
}

// Looks in the latest main-record request only, so after a second upload it shows that one. If the
// product isn't in it the object is empty and its values read as empty texts.
QJsonObject sentMain(const QString &code)
{
    const QJsonObject body
        = EditorFixture::market().lastRequest(GoodsRoutes::batchUpdatePath).jsonBody();
    for (const QJsonValue &value : body.value(QStringLiteral("queryInfo")).toArray()) {
        if (value.toObject().value(QStringLiteral("productCode")).toString() == code)
            return value.toObject();
    }
    return QJsonObject();
}

// The price cell of a child SKU in the sales page's table.
QTableWidgetItem *priceCell(CommodityInfoWidget *pane, const QString &sku, const QString &price)
{
    for (QTableWidget *table : pane->page(1)->findChildren<QTableWidget *>()) {
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                QTableWidgetItem *item = table->item(r, c);
                // Both the SKU in the item's data and the shown text have to match, as the SKU
                // alone doesn't say which column holds the price. After a price is changed, the
                // cell is found only under its new text.
                if (item && item->data(Qt::UserRole + 1).toString() == sku && item->text() == price)
                    return item;
            }
        }
    }
    return nullptr;
}

void insertShopChild(const QString &code, const QJsonObject &child)
{
    const QString price = child.value("subPrice").toString();
    const QString stock = child.value("subInvQty").toString();
    // The columns and the JSON in spare1 get the same values, so the row counts as unedited: price
    // 12.00 and stock 5 are stored along with {"subPrice":"12.00","subStock":"5"}. The shop's
    // subInvQty becomes the local subStock.
    EditorFixture::insertChild(
        code,
        {{QStringLiteral("subCmCode"), child.value("subCmCode").toString()},
         {QStringLiteral("subPrice"), price},
         {QStringLiteral("subStock"), stock},
         {QStringLiteral("spare1"),
          QStringLiteral(R"({"subPrice":"%1","subStock":"%2"})").arg(price, stock)}});
}

QStringList childRow(const QString &sku)
{
    // Index 0 is the price, 1 the stock, 2 the JSON with the values edits are measured from. An
    // unknown SKU gives an empty list, on which value() still returns an empty text.
    return EditorFixture::sql(QStringLiteral("SELECT subPrice, subStock, spare1 FROM "
                                             "childProductInfo WHERE subCmCode = ?"),
                              {sku})
        .value(0);
}

// Runs on the database thread and holds it until released.
struct DatabaseGate
{
    DatabaseGate()
    {
        // Queued, so the constructor returns at once and the thread stops when it reaches this
        // call; work queued later waits behind it. waitHeld() tells when it has got there. The
        // call uses members of the gate, so the gate must outlive it.
        QMetaObject::invokeMethod(
            CommidityDataStore::getInstance()->writer,
            [this] {
                entered.storeRelease(1);
                gate.acquire();
            },
            Qt::QueuedConnection);
    }
    // A failed check returns from the test early; opening here lets the thread go on even then, or
    // it would stay blocked for the tests after.
    ~DatabaseGate() { open(); }
    bool waitHeld() const
    {
        return TestSupport::waitUntil([this] { return entered.loadAcquire() == 1; }, 5000);
    }
    void open()
    {
        // The flag makes the destructor's call do nothing after an explicit open(), so the
        // semaphore is released once.
        if (!released) {
            released = true;
            gate.release();
        }
    }
    // Written on the database thread and read on the test's, hence atomic; released is touched by
    // the test's thread only.
    QAtomicInt entered;
    QSemaphore gate;
    bool released = false;
};

// Whatever the database thread was given before this returns true has run.
bool flushDatabaseThread()
{
    QAtomicInt done;
    // Calls queued to one thread run in the order they were posted, so once this marker has run,
    // those posted before it have too.
    QMetaObject::invokeMethod(
        CommidityDataStore::getInstance()->writer,
        [&done] { done.storeRelease(1); },
        Qt::QueuedConnection);
    return TestSupport::waitUntil([&done] { return done.loadAcquire() == 1; }, 10000);
}

// Counts the refresh notices and keeps the thread each came from. Being a QObject, it takes its
// connection with it when it goes.
struct NoticeCounter : QObject
{
    NoticeCounter()
    {
        connect(
            ControlManagerClass::getInstance(),
            &ControlManagerClass::signalRefreashcmProcuctData,
            this,
            [this] {
                // The direct connection runs this in the thread that sends the signal, which is
                // the thread to be recorded; a queued one would report the counter's own. The
                // count goes up after the append, so a test that sees 1 also finds the entry.
                threads.append(QThread::currentThread());
                count.ref();
            },
            Qt::DirectConnection);
    }
    QAtomicInt count;
    QList<QThread *> threads;
};

} // namespace

class EditorLocalEditsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(EditorFixture::loggedIn()); }
    void init()
    {
        EditorFixture::reset();
        // Scripts for uploads are kept apart from those reset() clears; a refusal left over would
        // meet the next test's upload.
        EditorFixture::market().uploads().clearScripts();
    }

    void uploadCarriesBatchEditsBesidesThePanesOwn();
    void editMadeWhileUploadingKeepsTheMark();
    void loadedDetailRefreshesChildRowsKeepingEdits();
    void panesChildUploadBecomesTheStoredValue();
    void refusedChildKeepsItsStoredValue();
    void aChildWhoseBatchGotNoAnswerIsNotCalledFailed();
    void aMainRecordLeftUnansweredAfterItsChildrenIsToldByItsValues();
    void aChildBatchThatMetSilenceEndsTheUploadInOneWait();
    void aConfirmedUploadSettlesAnUnknownResult_data();
    void aConfirmedUploadSettlesAnUnknownResult();
    void refreshRunsOnTheDatabaseThreadAndNotAfterThePane();
};

void EditorLocalEditsTest::uploadCarriesBatchEditsBesidesThePanesOwn()
{
    const QString code = EditorFixture::shopCode(false, 21);
    storeDownloadedProduct(code);
    // The batch edit is made before the pane opens, and the pane never touches the price. The
    // upload therefore has to take the price from the local store and the title from the pane.
    QVERIFY(batchEdit(code, QStringLiteral("price"), QStringLiteral("88.00")));
    QCOMPARE(mainValue(QStringLiteral("mainProductInfo"), code, QStringLiteral("isModified")),
             QStringLiteral("1"));
    PaneWindow w;
    QVERIFY(w.open(code));
    w.title()->setText(QStringLiteral("面板里改的标题"));
    EditorFixture::market().clearRequests();
    w.upload->click();
    QVERIFY(w.waitSaved());
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("上传成功"));
    const QJsonObject sent = sentMain(code);
    QCOMPARE(sent.value(QStringLiteral("cmTitle")).toString(), QStringLiteral("面板里改的标题"));
    // The local column price goes up as mainPrice. Comparing numbers leaves the text form open, so
    // 88 and 88.00 both pass.
    QCOMPARE(sent.value(QStringLiteral("mainPrice")).toString().toDouble(), 88.0);
    // Everything went up: the refresh clears the mark and the pre-edit copy.
    QTRY_COMPARE_WITH_TIMEOUT(
        mainValue(QStringLiteral("mainProductInfo"), code, QStringLiteral("isModified")),
        QStringLiteral("0"),
        10000);
    // The refresh clears the mark but has to keep the uploaded price, not bring back the one from
    // before the edit.
    QCOMPARE(mainValue(QStringLiteral("mainProductInfo"), code, QStringLiteral("price")).toDouble(),
             88.0);
    QCOMPARE(mainValue(QStringLiteral("mainProductInfoModify"), code, QStringLiteral("price")),
             QStringLiteral("<no row>"));
}

void EditorLocalEditsTest::editMadeWhileUploadingKeepsTheMark()
{
    const QString code = EditorFixture::shopCode(false, 22);
    storeDownloadedProduct(code);
    const QString sellPointBefore
        = mainValue(QStringLiteral("mainProductInfo"), code, QStringLiteral("sellPoint"));
    PaneWindow w;
    QVERIFY(w.open(code));
    w.title()->setText(QStringLiteral("上传的标题"));
    // Once the time check has answered the save is collected; an edit now is not in it.
    QMetaObject::Connection during = connect(
        CMCheckTimeMatch::getInstance(), &CMCheckTimeMatch::checkTimeReselt, this, [code] {
            QVector<QStringList> values {{QStringLiteral("上传时改的卖点"), QStringLiteral("1")}};
            // Goes past the pane and straight to the store, mark included, so the edit is known to
            // the local row but not to the save under way.
            CommidityDataStore::getInstance()->setSelectedGoodsData(
                {code}, {QStringLiteral("sellPoint"), QStringLiteral("isModified")}, values);
        });
    w.upload->click();
    QVERIFY(w.waitSaved());
    // Cut off before the checks, so that a later time check can't write the edit again while they
    // poll.
    disconnect(during);
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("上传成功"));
    QVERIFY(!sentMain(code).contains(QStringLiteral("sellPoint")));
    // The refresh stores the uploaded title as the value edits are measured from, and keeps
    // the unsent edit with its mark.
    QTRY_COMPARE_WITH_TIMEOUT(
        mainValue(QStringLiteral("mainProductInfoModify"), code, QStringLiteral("cmTitle")),
        QStringLiteral("上传的标题"),
        10000);
    QCOMPARE(mainValue(QStringLiteral("mainProductInfo"), code, QStringLiteral("isModified")),
             QStringLiteral("1"));
    QCOMPARE(mainValue(QStringLiteral("mainProductInfo"), code, QStringLiteral("sellPoint")),
             QStringLiteral("上传时改的卖点"));
    // The unsent edit is still measured from the selling point the row had before it. With the
    // uploaded values here instead, the edit would no longer show as one.
    QCOMPARE(mainValue(QStringLiteral("mainProductInfoModify"), code, QStringLiteral("sellPoint")),
             sellPointBefore);
}

void EditorLocalEditsTest::loadedDetailRefreshesChildRowsKeepingEdits()
{
    const QString code = EditorFixture::shopCode(true, 3);
    const QJsonArray server
        = EditorFixture::market().editor().madeDetail(code).value("childList").toArray();
    QVERIFY(server.size() >= 2);
    const QJsonObject first = server.at(0).toObject();
    const QJsonObject second = server.at(1).toObject();
    EditorFixture::insertProduct(code, {{QStringLiteral("lastModifyTime"), kOldTime}});
    // Stale local rows; the second child's stock was edited here and not uploaded.
    const auto insert = [&code](const QJsonObject &child, const QString &stock) {
        EditorFixture::insertChild(
            code,
            {{QStringLiteral("subCmCode"), child.value("subCmCode").toString()},
             {QStringLiteral("subPrice"), QStringLiteral("1.00")},
             {QStringLiteral("subStock"), stock},
             {QStringLiteral("subSupplierCmCode"), QStringLiteral("OLD")},
             {QStringLiteral("spare1"),
              QStringLiteral(R"({"subPrice":"1.00","subStock":"5","subSupplierCmCode":"OLD"})")}});
    };
    // Both rows are measured from stock 5. The first has 5 and counts as untouched, so it takes
    // the shop's stock; the second has 999, which is an edit and has to survive the refresh. Price
    // and supplier code equal their base in both rows and may be replaced.
    insert(first, QStringLiteral("5"));
    insert(second, QStringLiteral("999"));
    PaneWindow w;
    QVERIFY(w.open(code));
    const auto child = [](const QJsonObject &c) {
        return EditorFixture::sql(
                   QStringLiteral("SELECT subPrice, subStock, subSupplierCmCode, "
                                  "spare1 FROM childProductInfo WHERE subCmCode = ?"),
                   {c.value("subCmCode").toString()})
            .value(0);
    };
    QTRY_COMPARE_WITH_TIMEOUT(child(first).value(0), first.value("subPrice").toString(), 10000);
    // The names differ between the two sides: the shop's subInvQty is stored as subStock, and its
    // subItemCode as subSupplierCmCode.
    QCOMPARE(child(first).value(1), first.value("subInvQty").toString());
    QCOMPARE(child(first).value(2), first.value("subItemCode").toString());
    // A refreshed value is also what a later edit is measured from.
    const QJsonObject baseline = QJsonDocument::fromJson(child(first).value(3).toUtf8()).object();
    QCOMPARE(baseline.value("subPrice").toString(), first.value("subPrice").toString());
    QTRY_COMPARE_WITH_TIMEOUT(child(second).value(0), second.value("subPrice").toString(), 10000);
    QCOMPARE(child(second).value(1), QStringLiteral("999"));
    const QJsonObject kept = QJsonDocument::fromJson(child(second).value(3).toUtf8()).object();
    // The base stays at 5 together with the edit, so 999 still reads as changed here.
    QCOMPARE(kept.value("subStock").toString(), QStringLiteral("5"));
}

void EditorLocalEditsTest::panesChildUploadBecomesTheStoredValue()
{
    const QString code = EditorFixture::shopCode(true, 4);
    const QJsonObject detail = EditorFixture::market().editor().madeDetail(code);
    const QJsonObject first = detail.value("childList").toArray().at(0).toObject();
    const QString sku = first.value("subCmCode").toString();
    storeDownloadedProduct(code);
    const QString price = first.value("subPrice").toString();
    const QString stock = first.value("subInvQty").toString();
    EditorFixture::insertChild(
        code,
        {{QStringLiteral("subCmCode"), sku},
         {QStringLiteral("subPrice"), price},
         {QStringLiteral("subStock"), stock},
         {QStringLiteral("spare1"),
          QStringLiteral(R"({"subPrice":"%1","subStock":"%2"})").arg(price, stock)}});
    // A batch edit of the child's stock, stored as the batch dialogs store it.
    EditorFixture::sql(
        QStringLiteral("UPDATE childProductInfo SET subStock = '321' WHERE subCmCode = ?"), {sku});
    // Changes the main row too, which sets the product's isModified mark; the last check waits for
    // that mark to clear.
    QVERIFY(batchEdit(code, QStringLiteral("invQty"), QStringLiteral("321")));
    PaneWindow w;
    QVERIFY(w.open(code));
    QVERIFY(w.pane->page(1));
    auto *tabs = w.pane->findChild<QTabWidget *>(QStringLiteral("commodityTabWidget"));
    tabs->setCurrentIndex(1);
    QTableWidget *table = nullptr;
    QTableWidgetItem *priceCell = nullptr;
    for (QTableWidget *candidate : w.pane->page(1)->findChildren<QTableWidget *>()) {
        // The inner break leaves only the column loop. The test on priceCell then ends the row
        // loop and keeps later tables from being searched, so the first match stands.
        for (int r = 0; r < candidate->rowCount() && !priceCell; ++r) {
            for (int c = 0; c < candidate->columnCount(); ++c) {
                QTableWidgetItem *item = candidate->item(r, c);
                if (item && item->data(Qt::UserRole + 1).toString() == sku
                    && item->text() == price) {
                    table = candidate;
                    priceCell = item;
                    break;
                }
            }
        }
    }
    QVERIFY(table && priceCell);
    // Surely different from the old price and written with two decimals like a typed one: 12.50
    // becomes 15.50.
    const QString newPrice = QString::number(price.toDouble() + 3, 'f', 2);
    priceCell->setText(newPrice);
    EditorFixture::market().clearRequests();
    w.upload->click();
    QVERIFY(w.waitSaved());
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("上传成功"));
    const QJsonObject body
        = EditorFixture::market().lastRequest(GoodsRoutes::batchModifyChildPath).jsonBody();
    QJsonObject sentChild;
    for (const QJsonValue &value : body.value(QStringLiteral("inList")).toArray()) {
        // In the child request productCode carries the SKU's code, not the code of the main
        // product.
        if (value.toObject().value(QStringLiteral("productCode")).toString() == sku)
            sentChild = value.toObject();
    }
    QCOMPARE(sentChild.value(QStringLiteral("price")).toString(), newPrice);
    // One entry has to carry both edits, the price typed in the pane and the stock that only the
    // local row knew.
    QCOMPARE(sentChild.value(QStringLiteral("stock")).toString(), QStringLiteral("321"));
    const QVector<QStringList> rows = EditorFixture::sql(
        QStringLiteral(
            "SELECT subPrice, subStock, spare1 FROM childProductInfo WHERE subCmCode = ?"),
        {sku});
    // Compared without polling: the child's row must be stored by the time the pane stops saving.
    // The main row's mark is cleared by the later refresh, so it gets 10 seconds below.
    QCOMPARE(rows.value(0).value(0), newPrice);
    QCOMPARE(rows.value(0).value(1), QStringLiteral("321"));
    // The uploaded values are also the new base, so the row no longer differs from it and is not
    // sent again as an edit.
    const QJsonObject baseline = QJsonDocument::fromJson(rows.value(0).value(2).toUtf8()).object();
    QCOMPARE(baseline.value("subPrice").toString(), newPrice);
    QCOMPARE(baseline.value("subStock").toString(), QStringLiteral("321"));
    QTRY_COMPARE_WITH_TIMEOUT(
        mainValue(QStringLiteral("mainProductInfo"), code, QStringLiteral("isModified")),
        QStringLiteral("0"),
        10000);
}

void EditorLocalEditsTest::refusedChildKeepsItsStoredValue()
{
    const QString code = EditorFixture::shopCode(true, 5);
    const QJsonArray server
        = EditorFixture::market().editor().madeDetail(code).value("childList").toArray();
    QVERIFY(server.size() >= 2);
    const QJsonObject taken = server.at(0).toObject();
    const QJsonObject refused = server.at(1).toObject();
    storeDownloadedProduct(code);
    insertShopChild(code, taken);
    insertShopChild(code, refused);
    // The refusal is bound to one SKU, so the shop takes the other one from the same upload.
    EditorFixture::market().uploads().scriptChild(refused.value("subCmCode").toString(),
                                                  UploadRoutes::Outcome::refusedChild(7));
    PaneWindow w;
    QVERIFY(w.open(code));
    w.pane->findChild<QTabWidget *>(QStringLiteral("commodityTabWidget"))->setCurrentIndex(1);
    const QString oldRefusedPrice = refused.value("subPrice").toString();
    // Both cells are looked up before either is changed, as the search goes by the price shown.
    QTableWidgetItem *first = priceCell(
        w.pane, taken.value("subCmCode").toString(), taken.value("subPrice").toString());
    QTableWidgetItem *second
        = priceCell(w.pane, refused.value("subCmCode").toString(), oldRefusedPrice);
    QVERIFY(first && second);
    first->setText(QStringLiteral("11.11"));
    second->setText(QStringLiteral("22.22"));
    w.upload->click();
    QVERIFY(w.waitSaved());
    // One refused SKU is enough for the upload to be reported as failed, though the other one went
    // through.
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("上传失败"));
    // The accepted SKU is stored with its new price all the same; its result doesn't depend on its
    // neighbour's.
    QCOMPARE(childRow(taken.value("subCmCode").toString()).value(0), QStringLiteral("11.11"));
    const QStringList kept = childRow(refused.value("subCmCode").toString());
    // Neither the price column nor the base takes the 22.22 the shop turned down.
    QCOMPARE(kept.value(0), oldRefusedPrice);
    QCOMPARE(QJsonDocument::fromJson(kept.value(2).toUtf8()).object().value("subPrice").toString(),
             oldRefusedPrice);
}

void EditorLocalEditsTest::aChildWhoseBatchGotNoAnswerIsNotCalledFailed()
{
    FakeMarket &fake = EditorFixture::market();
    const QString code = EditorFixture::shopCode(true, 6);
    const QJsonObject child
        = fake.editor().madeDetail(code).value("childList").toArray().at(0).toObject();
    const QString sku = child.value("subCmCode").toString();
    const QString oldPrice = child.value("subPrice").toString();
    storeDownloadedProduct(code);
    insertShopChild(code, child);
    PaneWindow w;
    QVERIFY(w.open(code));
    w.pane->findChild<QTabWidget *>(QStringLiteral("commodityTabWidget"))->setCurrentIndex(1);
    QTableWidgetItem *cell = priceCell(w.pane, sku, oldPrice);
    QVERIFY(cell);
    cell->setText(QStringLiteral("33.33"));
    // The batch is taken and its answer comes too late: the silent server is not asked again.
    const int limitMs = 500;
    // The answer comes after 8 * 500 = 4000 ms, long past the limit of 500 ms, so the upload gives
    // up while the shop has the batch.
    fake.queueReply(GoodsRoutes::batchModifyChildPath, FakeReply::asUsual().withDelay(8 * limitMs));
    fake.clearRequests();
    // Makes sure that no earlier test left the general limit changed.
    QCOMPARE(RequestTimeLimit::interval(), 30000);
    bool saved = false;
    {
        // Only the batch has the short limit.
        ShortLimitFor limit(fake, GoodsRoutes::batchModifyChildPath, limitMs);
        w.upload->click();
        saved = w.waitSaved();
    }
    QVERIFY(saved);
    QCOMPARE(EditorFixture::toastText(), CMUploadCheck::unknownText());
    auto *tabs = w.pane->findChild<QTabWidget *>(QStringLiteral("commodityTabWidget"));
    // The tab with the reasons for the failure is added as the last one. Column 4 of its table
    // holds the reason's text.
    QCOMPARE(tabs->tabText(tabs->count() - 1), QStringLiteral("上传失败原因"));
    QVERIFY(w.pane->failedPage()->table()->model()->index(0, 4).data().toString().contains(
        CMUploadCheck::unknownText()));
    // Not sent again, and not stored as gone up: the store keeps it as the child's edit, of
    // unknown result.
    QCOMPARE(fake.requestCount(GoodsRoutes::batchModifyChildPath), 1);
    // The pane doesn't ask for the detail either to find out what the shop holds; a server that
    // has just gone silent would cost one more wait.
    QCOMPARE(fake.requestCount(GoodsRoutes::detailPrefix + code), 0);
    QTRY_COMPARE(childRow(sku).value(0), QStringLiteral("33.33"));
    // The base is still the old price, so 33.33 stays an edit that a later upload can send.
    QCOMPARE(QJsonDocument::fromJson(childRow(sku).value(2).toUtf8())
                 .object()
                 .value("subPrice")
                 .toVariant()
                 .toString(),
             oldPrice);
    // 5 is the state stored for an unknown result. A refused or a finished upload must not be
    // mixed up with it, as the shop may still take the batch.
    QCOMPARE(
        EditorFixture::sql(
            QStringLiteral("SELECT upLoadFail FROM childProductInfo WHERE subCmCode = ?"), {sku})
            .value(0)
            .value(0),
        QStringLiteral("5"));
}

void EditorLocalEditsTest::aMainRecordLeftUnansweredAfterItsChildrenIsToldByItsValues()
{
    FakeMarket &fake = EditorFixture::market();
    const QString code = EditorFixture::shopCode(true, 7);
    const QJsonObject child
        = fake.editor().madeDetail(code).value("childList").toArray().at(0).toObject();
    storeDownloadedProduct(code);
    insertShopChild(code, child);
    PaneWindow w;
    QVERIFY(w.open(code));
    const QString title = QStringLiteral("规格之后没有回音");
    w.title()->setText(title);
    w.pane->findChild<QTabWidget *>(QStringLiteral("commodityTabWidget"))->setCurrentIndex(1);
    QTableWidgetItem *cell = priceCell(
        w.pane, child.value("subCmCode").toString(), child.value("subPrice").toString());
    QVERIFY(cell);
    cell->setText(QStringLiteral("44.44"));
    // The children go up and move the product's edit time; the main record is taken only well
    // after the time limit.
    const int limitMs = 800;
    // Applied after 6 * 800 = 4800 ms, against a limit of 800 ms. Only this path is given the
    // short limit, so the children's request before it is answered in its usual time.
    fake.queueReply(GoodsRoutes::batchUpdatePath, FakeReply::appliedAfter(6 * limitMs));
    fake.clearRequests();
    QCOMPARE(RequestTimeLimit::interval(), 30000);
    bool saved = false;
    {
        ShortLimitFor limit(fake, GoodsRoutes::batchUpdatePath, limitMs);
        w.upload->click();
        saved = w.waitSaved();
    }
    QVERIFY(saved);
    // Not held yet is not refused: the server may still apply it.
    QCOMPARE(EditorFixture::toastText(), CMUploadCheck::unknownText());
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 1);
    // The server fell silent: its values are not asked, and the product is stored of unknown
    // result with the edit.
    QCOMPARE(fake.requestCount(GoodsRoutes::detailPrefix + code), 0);
    // The pane keeps the typed title as well; it must not fall back to the shop's old one.
    QCOMPARE(w.title()->text(), title);
    QTRY_COMPARE(EditorFixture::sql(QStringLiteral("SELECT cmTitle, upLoadFail FROM "
                                                   "mainProductInfo WHERE productCode = ?"),
                                    {code})
                     .value(0),
                 (QStringList {title, "5"}));
    // The server applies it late; nothing is sent again meanwhile.
    QTRY_COMPARE_WITH_TIMEOUT(
        fake.editor().madeDetail(code).value("cmTitle").toString(), title, 12 * limitMs);
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 1);
}

// The server falls silent once the children's batch reached it, and takes the batch only later.
// The upload stops there, as the batch upload does: the main record, a new change, is not sent
// to wait on the silent server once more. One wait, and the product is stored of unknown result
// with its edits; once the server took the child, its own change is no conflict for the next
// upload.
void EditorLocalEditsTest::aChildBatchThatMetSilenceEndsTheUploadInOneWait()
{
    FakeMarket &fake = EditorFixture::market();
    const QString code = EditorFixture::shopCode(true, 8);
    const QJsonObject child
        = fake.editor().madeDetail(code).value("childList").toArray().at(0).toObject();
    const QString sku = child.value("subCmCode").toString();
    storeDownloadedProduct(code);
    insertShopChild(code, child);
    PaneWindow w;
    QVERIFY(w.open(code));
    const QString title = QStringLiteral("子码没有回音");
    w.title()->setText(title);
    w.pane->findChild<QTabWidget *>(QStringLiteral("commodityTabWidget"))->setCurrentIndex(1);
    QTableWidgetItem *cell = priceCell(w.pane, sku, child.value("subPrice").toString());
    QVERIFY(cell);
    cell->setText(QStringLiteral("55.55"));
    const int limitMs = 1000;
    // Taken by the shop after 8000 ms, with the limit at 1000 ms.
    fake.queueReply(GoodsRoutes::batchModifyChildPath, FakeReply::appliedAfter(8 * limitMs));
    // Silent for the main record too, should it be sent.
    fake.queueReply(GoodsRoutes::batchUpdatePath, FakeReply::held());
    // Runs on a failed check too, so that no held reply or script stays behind in the fake shop,
    // which all tests share.
    const auto release = qScopeGuard([&fake] {
        fake.clearScriptedReplies(GoodsRoutes::batchUpdatePath);
        fake.releaseHeld();
    });
    fake.clearRequests();
    QCOMPARE(RequestTimeLimit::interval(), 30000);
    // The general limit is shortened here, not that of one path: a main-record request would then
    // add a second wait of its own, which the time measured below would show.
    RequestTimeLimit::setInterval(limitMs);
    QElapsedTimer clock;
    clock.start();
    w.upload->click();
    const bool saved = TestSupport::waitUntil([&w] { return !w.pane->isSaving(); }, 10 * limitMs);
    const qint64 waited = clock.elapsed();
    // Put back before the first check, because a failing QVERIFY returns at once and would leave
    // the short limit to the tests after.
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    QVERIFY(saved);
    // One wait takes about 1000 ms and two take 2000. The bound of 1800 leaves 800 ms for
    // everything else and still fails on a second wait.
    QVERIFY2(waited < 2 * limitMs - 200, qPrintable(QString::number(waited)));
    QCOMPARE(fake.requestCount(GoodsRoutes::batchModifyChildPath), 1);
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 0);
    QCOMPARE(fake.requestCount(GoodsRoutes::detailPrefix + code), 0);
    // The batch upload's word, for the product and for the child.
    QCOMPARE(EditorFixture::toastText(), CMUploadCheck::unknownText());
    QAbstractItemModel *reasons = w.pane->failedPage()->table()->model();
    // One row for the product and one for its child, although the main record was never sent.
    QCOMPARE(reasons->rowCount(), 2);
    QCOMPARE(reasons->index(0, 4).data().toString().trimmed(), CMUploadCheck::unknownText());
    QCOMPARE(reasons->index(1, 4).data().toString().trimmed(), CMUploadCheck::unknownText());
    // The store holds the edits, the product and the child of unknown result, under 修改过.
    QCOMPARE(w.title()->text(), title);
    // The title that was not sent is stored as well, with its mark, so the edit outlives the pane.
    QTRY_COMPARE(EditorFixture::sql(QStringLiteral("SELECT cmTitle, isModified, upLoadFail FROM "
                                                   "mainProductInfo WHERE productCode = ?"),
                                    {code})
                     .value(0),
                 (QStringList {title, "1", "5"}));
    QCOMPARE(childRow(sku).value(0), QStringLiteral("55.55"));
    QCOMPARE(
        EditorFixture::sql(
            QStringLiteral("SELECT upLoadFail FROM childProductInfo WHERE subCmCode = ?"), {sku})
            .value(0)
            .value(0),
        QStringLiteral("5"));

    // The shop applies the batch 8000 ms after it came; the poll allows 16 * 1000 ms. The second
    // upload must not start earlier, as it is to meet a product that its own first upload has
    // changed.
    QTRY_COMPARE_WITH_TIMEOUT(fake.editor()
                                  .madeDetail(code)
                                  .value("childList")
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value("subPrice")
                                  .toString(),
                              QStringLiteral("55.55"),
                              16 * limitMs);
    // The held reply was never used, since no main record was sent. Left in the queue it would now
    // keep the second upload waiting.
    fake.clearScriptedReplies(GoodsRoutes::batchUpdatePath);
    // Any question would be answered with No and counted. None may come: the shop's newer edit
    // time stems from this editor's own batch.
    TestSupport::Answers answers {Question::Answer::No};
    w.upload->click();
    QVERIFY(w.waitSaved());
    QCOMPARE(answers.asked(), 0);
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("上传成功"));
    // The requests were last cleared before the first upload, so this 1 covers both uploads.
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 1);
    QCOMPARE(fake.lastRequest(GoodsRoutes::batchUpdatePath)
                 .jsonBody()
                 .value(QStringLiteral("queryInfo"))
                 .toArray()
                 .first()
                 .toObject()
                 .value(QStringLiteral("cmTitle"))
                 .toString(),
             title);
}

// An upload of unknown result, then one of the same product that the server took and the editor
// confirmed: the store and the list no longer read 上传结果未知, whether the main record went up
// again or the SKUs alone.
void EditorLocalEditsTest::aConfirmedUploadSettlesAnUnknownResult_data()
{
    // False uploads a SKU's price alone and sends no main record; true changes the title as well,
    // so both requests go out.
    QTest::addColumn<bool>("withTitle");
    QTest::newRow("规格") << false;
    QTest::newRow("规格和标题") << true;
}

void EditorLocalEditsTest::aConfirmedUploadSettlesAnUnknownResult()
{
    QFETCH(bool, withTitle);
    FakeMarket &fake = EditorFixture::market();
    // Each data row works on a product of its own, the tenth or the eleventh with children.
    const QString code = EditorFixture::shopCode(true, withTitle ? 10 : 9);
    QVERIFY(!code.isEmpty());
    const QJsonObject child
        = fake.editor().madeDetail(code).value("childList").toArray().at(0).toObject();
    const QString sku = child.value("subCmCode").toString();
    storeDownloadedProduct(code);
    insertShopChild(code, child);
    PaneWindow w;
    QVERIFY(w.open(code));
    w.pane->findChild<QTabWidget *>(QStringLiteral("commodityTabWidget"))->setCurrentIndex(1);
    QTableWidgetItem *cell = priceCell(w.pane, sku, child.value("subPrice").toString());
    QVERIFY(cell);
    cell->setText(QStringLiteral("33.33"));
    const int limitMs = 500;
    // Answered after 4000 ms against a limit of 500 ms, which leaves the product and its SKU with
    // an unknown result, the state the second upload has to settle.
    fake.queueReply(GoodsRoutes::batchModifyChildPath, FakeReply::asUsual().withDelay(8 * limitMs));
    bool saved = false;
    {
        ShortLimitFor limit(fake, GoodsRoutes::batchModifyChildPath, limitMs);
        w.upload->click();
        saved = w.waitSaved();
    }
    QVERIFY(saved);
    QCOMPARE(EditorFixture::toastText(), CMUploadCheck::unknownText());
    // The product's state first, then the SKU's. Both are read anew on each call, so the QTRY
    // macros can poll them as a pair.
    const auto states = [&code, &sku] {
        return QStringList {mainValue(QStringLiteral("mainProductInfo"), code, "upLoadFail"),
                            childRow(sku).isEmpty()
                                ? QString()
                                : EditorFixture::sql(QStringLiteral("SELECT upLoadFail FROM "
                                                                    "childProductInfo WHERE "
                                                                    "subCmCode = ?"),
                                                     {sku})
                                      .value(0)
                                      .value(0)};
    };
    QTRY_COMPARE(states(), (QStringList {"5", "5"}));
    // The late batch reaches the server before the next upload.
    QTRY_COMPARE_WITH_TIMEOUT(fake.editor()
                                  .madeDetail(code)
                                  .value("childList")
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value("subPrice")
                                  .toString(),
                              QStringLiteral("33.33"),
                              16 * limitMs);

    // Looked up again by the price now shown, in place of the pointer taken before the first
    // upload.
    cell = priceCell(w.pane, sku, QStringLiteral("33.33"));
    QVERIFY(cell);
    cell->setText(QStringLiteral("44.44"));
    if (withTitle)
        w.title()->setText(QStringLiteral("确认过的标题"));
    QList<mainCommidityStr> heard;
    // Declared after heard and so destroyed before it, which ends the connection while the list it
    // writes to still exists.
    QObject listener;
    connect(GoodsPageState::getInstance(),
            &GoodsPageState::itemsChanged,
            &listener,
            [&heard, &code](const QList<mainCommidityStr> &records) {
                for (const mainCommidityStr &record : records) {
                    if (record.productCode == code)
                        heard << record;
                }
            });
    TestSupport::Answers answers;
    // Whatever the editor asks before the second upload is answered with Yes, so a question can't
    // stop it.
    answers.every(Question::Answer::Yes);
    fake.clearRequests();
    w.upload->click();
    QVERIFY(w.waitSaved());
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("上传成功"));
    QCOMPARE(fake.requestCount(GoodsRoutes::batchModifyChildPath), 1);
    // Without a title change the main record is not sent, yet its state has to go from 5 to 0
    // below just the same.
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), withTitle ? 1 : 0);
    QTRY_COMPARE_WITH_TIMEOUT(states(), (QStringList {"0", "0"}), 10000);
    // What the list last heard of the product is the settled row.
    QTRY_VERIFY_WITH_TIMEOUT(!heard.isEmpty() && heard.last().upLoadFail == QLatin1String("0"),
                             10000);
    QCOMPARE(mainValue(QStringLiteral("mainProductInfo"), code, "isModified"), QStringLiteral("0"));
}

void EditorLocalEditsTest::refreshRunsOnTheDatabaseThreadAndNotAfterThePane()
{
    QStringList codes;
    for (int i = 0; i < 4; ++i) {
        codes << EditorFixture::shopCode(false, 30 + i);
        // Older than the server's copy: every load of these sends a refresh notice.
        EditorFixture::insertProduct(codes.last(), {{QStringLiteral("lastModifyTime"), kOldTime}});
    }
    {
        // Shows first that loading such a product does send a notice, one for the load and from
        // the writer's thread. Without this part the count of 0 at the end would prove nothing.
        NoticeCounter notices;
        PaneWindow w;
        QVERIFY(w.open(codes.at(0)));
        QTRY_COMPARE_WITH_TIMEOUT(notices.count.loadAcquire(), 1, 10000);
        QCOMPARE(notices.threads.first(), CommidityDataStore::getInstance()->writer->thread());
    }
    // A second counter starts from 0. It is declared before the gate and so outlives it, ready for
    // notices that come once the thread goes on.
    NoticeCounter notices;
    DatabaseGate gate;
    QVERIFY(gate.waitHeld());
    // On the heap, so that the pane can be deleted while the gate still holds the database thread.
    auto *w = new PaneWindow;
    // These products open although the database thread stands still, so showing a detail doesn't
    // wait for its refresh. Three refreshes are left queued behind the gate.
    for (int i = 1; i < codes.size(); ++i)
        QVERIFY(w->open(codes.at(i)));
    // The pane goes while its refreshes wait for the database thread.
    delete w;
    gate.open();
    // The marker is queued behind the three refreshes, so they have had their turn when it has
    // run. Checked earlier, the count could be 0 only because they were still waiting.
    QVERIFY(flushDatabaseThread());
    QCOMPARE(notices.count.loadAcquire(), 0);
}

TORAVI_TEST_CLASS(EditorLocalEditsTest)
#include "EditorLocalEditsTest.moc"
