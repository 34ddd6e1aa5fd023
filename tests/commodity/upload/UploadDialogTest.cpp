/*
 * Drives the upload dialog through its widgets and checks the table cells, the local database rows
 * and the requests that reach a fake market server. Most tests download goods into the local
 * store, edit them there, open the dialog and press its buttons, then wait for the upload object
 * to vanish before reading the outcome. The window pointer, the logged-in API and the fake are
 * shared between the tests, so cleanup has to wait until background work has ended.
 */
#include "UploadFixture.h"

#include "commodity/batch/CMInventoryTipsWindow.h"
#include "commodity/batch/CMPriceTipsWindow.h"
#include "commodity/kit/CMIncrementUpdate.h"
#include "commodity/kit/CMTableModel.h"
#include "commodity/kit/CMTableView.h"
#include "commodity/upload/CMUploadDate.h"
#include "commodity/upload/CMUploadOpener.h"
#include "commodity/upload/CMUploadTipsWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

// "上传商品" as the merchant sees it, on real local goods against the fake.
class UploadDialogTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once, and init and cleanup around each test function, once per
    // data row where a _data slot supplies rows.
    void initTestCase();
    void init();
    void cleanup();
    void listsTheCommoditiesInTenRowsAtLeast();
    void childChangesFollowTheBaselines_data();
    void childChangesFollowTheBaselines();
    void resultsFillTheirRowsAndCount();
    void uploadAfterBatchEditsShowsEveryOutcome();
    void batchEditOfSkusSendsNoOwnValueOfTheProduct_data();
    void batchEditOfSkusSendsNoOwnValueOfTheProduct();
    void closingDuringTheUploadAsksFirst_data();
    void closingDuringTheUploadAsksFirst();
    void runningDownloadStartsNothing();
    void managerOpensTheDialogForTheTickedGoods();

private:
    // Nothing here deletes the window: the tests count on it destroying itself once closed, which
    // turns m_window null. The helpers below dereference m_window, so they may be used only after
    // this call.
    CMUploadTipsWindow *open(const QStringList &codes)
    {
        auto *window = new CMUploadTipsWindow(QStringLiteral("CommodityUploadTipsWindow"));
        window->setTableWidgetText(UploadFixture::records(codes));
        window->show();
        m_window = window;
        return window;
    }
    // Reads the model rather than the painted view, so rows scrolled out of sight can be checked
    // too. A cell without a value comes back as an empty string.
    QString cell(int row, int column) const
    {
        CMTableModel *model = m_window->table()->tableModel();
        return model->data(model->index(row, column), Qt::DisplayRole).toString();
    }
    QString bottomText() const { return m_window->findChild<QLabel *>("msglabel")->text(); }
    QPushButton *button(const char *name) const { return m_window->findChild<QPushButton *>(name); }

    // Becomes null by itself when the window is destroyed, which is how the tests tell a finished
    // close from a refused one.
    QPointer<CMUploadTipsWindow> m_window;
};

void UploadDialogTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
}

void UploadDialogTest::init()
{
    QVERIFY(UploadFixture::reset());
}

// Also runs after a failed check, when the window may still be open and an upload under way. The
// waits keep a leftover upload, increment update or download from running on into the next test.
void UploadDialogTest::cleanup()
{
    if (m_window) {
        // A running upload asks before it stops.
        TestSupport::Answers yes({Question::Answer::Yes});
        // The prepared Yes has to be in scope during this call, or the question about a running
        // upload would find no answer.
        m_window->reject();
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_window.isNull(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!CMUploadDate::exists(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!CMIncrementUpdate::exists(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!GoodsRoad::api()->getDownloadStatus(), 40000);
}

void UploadDialogTest::listsTheCommoditiesInTenRowsAtLeast()
{
    const QStringList codes = UploadFixture::shopProducts(false, 3);
    QVERIFY(UploadFixture::download(codes));
    open(codes);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("上传商品"));
    QCOMPARE(m_window->table()->model()->rowCount(), 10);
    QCOMPARE(m_window->table()->model()->columnCount(), 4);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(cell(i, 0), QString::number(i + 1));
        QCOMPARE(cell(i, 1), UploadFixture::local(codes.at(i), "cmTitle"));
        QCOMPARE(cell(i, 2), codes.at(i));
    }
    // Three goods fill rows 0 to 2; rows 3 to 9 are padding up to the ten-row minimum and must
    // stay blank.
    for (int row = 3; row < 10; ++row)
        QVERIFY(cell(row, 1).isEmpty() && cell(row, 2).isEmpty());
    QCOMPARE(bottomText(), QStringLiteral("共3个商品"));
    QCOMPARE(button("saveBtn")->text(), QStringLiteral("上传"));
    QCOMPARE(button("cancelBtn")->text(), QStringLiteral("关闭"));
    QVERIFY(!button("previewBtn")->isVisible());
    QVERIFY(!m_window->forceCheckBox()->isChecked());
    // These goods need no comparison of children, so no timer is created and saving is possible at
    // once.
    QVERIFY(!m_window->childTimer());
    QVERIFY(button("saveBtn")->isEnabled());
}

void UploadDialogTest::childChangesFollowTheBaselines_data()
{
    QTest::addColumn<int>("wareType");
    QTest::newRow("several warehouses") << 1;
    QTest::newRow("single warehouse") << 0;
}

void UploadDialogTest::childChangesFollowTheBaselines()
{
    QFETCH(int, wareType);
    FakeMarket &fake = GoodsRoad::market();
    fake.goods().setParallelWareType(wareType);
    GoodsRecorder recorder(GoodsRoad::api());
    // The client learns the warehouse type by asking the server, so the fake is set first, then
    // the request is sent, and the getter is polled until it shows the new value.
    GoodsRoad::api()->testApi(QStringLiteral("getParallelWareType"));
    QVERIFY(recorder.waitResult(goodsApi::OpParallelWareType));
    QTRY_COMPARE(GoodsRoad::api()->getParallelWareType(), wareType);

    QStringList general = UploadFixture::shopProducts(true, 3);
    QString code;
    // Four children are needed because each of the four edits below goes to a child of its own.
    // With several candidates the last one wins.
    for (const QString &candidate : general) {
        if (UploadFixture::serverChildren(candidate).size() >= 4)
            code = candidate;
    }
    QVERIFY2(!code.isEmpty(), "a product with four children");
    QVERIFY(UploadFixture::download({code}));
    QVERIFY(UploadFixture::edit({code}, "cmmdtyType", "01"));
    QStringList children;
    for (const QJsonValue &child : UploadFixture::serverChildren(code))
        children << child.toObject().value("subCmCode").toString();
    // Writes straight to the local table, so the fake server keeps its old values. A column name
    // cannot be a bound parameter in SQL and is put in as text; the value and the code are bound.
    const auto set = [](const QString &child, const QString &column, const QString &value) {
        GoodsRoad::query(
            QStringLiteral("UPDATE childProductInfo SET %1 = ? WHERE subCmCode = ?").arg(column),
            {value, child});
    };
    set(children.at(0), "subPrice", "1.23");
    set(children.at(1), "subStock", "777");
    set(children.at(2), "spare1", "");
    set(children.at(3), "subSupplierCmCode", "NEW-CODE");

    open({code});
    QVERIFY(m_window->childTimer());
    QCOMPARE(m_window->childTimer()->interval(), 300);
    QVERIFY(m_window->childTimer()->isActive());
    // The children are compared on timer ticks, and the timer going inactive marks the end.
    // childChanges() is read only after that, since an earlier look could find a partial list.
    QTRY_VERIFY(!m_window->childTimer()->isActive());
    QCOMPARE(bottomText(), QStringLiteral("共1个商品"));
    QVERIFY(button("saveBtn")->isEnabled());

    const QList<QMap<QString, QVariant>> changes = m_window->childChanges().value(code);
    QMap<QString, QMap<QString, QVariant>> byCode;
    // The changes arrive as a list per product; keying them by child code makes the checks
    // independent of their order.
    for (const QMap<QString, QVariant> &change : changes)
        byCode.insert(change.value("productCode").toString(), change);
    const bool several = wareType != 0;
    // QMap returns its keys sorted, so the expected lists here have to be in alphabetical order.
    QCOMPARE(byCode.value(children.at(0)).keys(), (QStringList {"price", "productCode"}));
    QCOMPARE(byCode.value(children.at(0)).value("price").toString(), QStringLiteral("1.23"));
    // A changed stock counts only with several warehouses. With wareType 0 this child has no other
    // change, so it must be missing altogether.
    QCOMPARE(byCode.contains(children.at(1)), several);
    if (several)
        QCOMPARE(byCode.value(children.at(1)).value("stock").toString(), QStringLiteral("777"));
    const QStringList withoutBaseline = several ? QStringList {"price", "productCode", "stock"}
                                                : QStringList {"price", "productCode"};
    QCOMPARE(byCode.value(children.at(2)).keys(), withoutBaseline);
    QCOMPARE(byCode.value(children.at(3)).value("supplierCmCode").toString(),
             QStringLiteral("NEW-CODE"));
    // Children that were not edited must not be reported.
    for (int i = 4; i < children.size(); ++i)
        QVERIFY(!byCode.contains(children.at(i)));
    fake.goods().setParallelWareType(0);
}

void UploadDialogTest::resultsFillTheirRowsAndCount()
{
    QStringList codes = UploadFixture::shopProducts(false, 12);
    QVERIFY(UploadFixture::download(codes));
    open(codes);
    m_window->resize(m_window->width(), 420);
    // Results are fed in directly, without an upload. The keys are table rows counted from zero,
    // so 4 means the fifth product; only row 1 succeeded, hence a success count of 1.
    m_window->onUploadResult({{1, "上传成功"}, {4, "上传失败-参数错误"}});
    QCOMPARE(cell(1, 3), QStringLiteral("上传成功"));
    QCOMPARE(cell(4, 3), QStringLiteral("上传失败-参数错误"));
    QCOMPARE(m_window->successCount(), 1);
    // The table scrolls to row 4, the last one in the batch. If the scroll range ends earlier, its
    // maximum is the furthest it can get, which qMin allows for.
    QCOMPARE(m_window->table()->verticalScrollBar()->value(),
             qMin(4, m_window->table()->verticalScrollBar()->maximum()));
    // Successes add up over batches: one from the first call and two from this one give the 3 in
    // the text.
    m_window->onUploadResult({{2, "上传成功"}, {3, "上传成功"}});
    QCOMPARE(bottomText(), QStringLiteral("共12个商品，成功上传3个"));
}

void UploadDialogTest::uploadAfterBatchEditsShowsEveryOutcome()
{
    const QStringList codes = UploadFixture::shopProducts(false, 4);
    QVERIFY(UploadFixture::download(codes));
    QVERIFY(UploadFixture::edit(codes, "cmTitle", "上新标题"));
    FakeMarket &fake = GoodsRoad::market();
    fake.uploads().scriptProduct(codes.at(1), UploadRoutes::Outcome::refused("标题过长"));
    // The server copy changes after the download, so the local copy is out of date and product 3
    // ends in a conflict. Touched before the download, it would simply have been fetched with the
    // change.
    QVERIFY(fake.goods().touchProduct(codes.at(3), "线上改过", "2026-12-26 08:00:00"));

    open(codes);
    QSignalSpy changed(m_window.data(), &CMUploadTipsWindow::sendUpdateDate);
    QTest::mouseClick(button("saveBtn"), Qt::LeftButton);
    QVERIFY(!button("saveBtn")->isEnabled());
    for (int i = 0; i < 4; ++i)
        QVERIFY(cell(i, 3) == QStringLiteral("未上传") || !cell(i, 3).isEmpty());
    // The upload object exists only while the upload runs, so its disappearance marks the point
    // where the final cells can be read.
    QTRY_VERIFY_WITH_TIMEOUT(!CMUploadDate::exists(), 30000);
    QCOMPARE(cell(0, 3), QStringLiteral("上传成功"));
    QCOMPARE(cell(1, 3), QStringLiteral("上传失败-参数错误"));
    QCOMPARE(cell(2, 3), QStringLiteral("上传成功"));
    QCOMPARE(cell(3, 3), QStringLiteral("上传失败-数据冲突"));
    QCOMPARE(bottomText(), QStringLiteral("共4个商品，成功上传2个"));
    // The refused commodity keeps its edit and the server's reason.
    QTRY_COMPARE(UploadFixture::local(codes.at(1), "upLoadFailReson"), QStringLiteral("标题过长"));
    // isModified stays 1 for the refused and the conflicting product and drops to 0 for the
    // uploaded ones; the second round below sends just those two.
    QCOMPARE(UploadFixture::local(codes.at(1), "isModified"), QStringLiteral("1"));
    QCOMPARE(UploadFixture::local(codes.at(0), "isModified"), QStringLiteral("0"));
    QCOMPARE(UploadFixture::local(codes.at(2), "isModified"), QStringLiteral("0"));
    QCOMPARE(UploadFixture::local(codes.at(3), "isModified"), QStringLiteral("1"));
    QVERIFY(!changed.isEmpty());

    // The failed ones can go again at once: forced past the conflict, with the reason mended.
    QTRY_VERIFY(button("saveBtn")->isEnabled());
    fake.uploads().clearScripts();
    // Dropping the recorded requests leaves only the second round for the check of what was
    // resent.
    fake.clearRequests();
    m_window->forceCheckBox()->setChecked(true);
    QTest::mouseClick(button("saveBtn"), Qt::LeftButton);
    QVERIFY(!button("saveBtn")->isEnabled());
    QCOMPARE(cell(0, 3), QStringLiteral("上传成功"));
    // The two sent again are one slice, under way from the press.
    QCOMPARE(cell(1, 3), QStringLiteral("上传中…"));
    QCOMPARE(cell(3, 3), QStringLiteral("上传中…"));
    QTRY_VERIFY_WITH_TIMEOUT(!CMUploadDate::exists(), 30000);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(cell(i, 3), QStringLiteral("上传成功"));
    // The two successes of the first round still count, so two more make 4.
    QCOMPARE(bottomText(), QStringLiteral("共4个商品，成功上传4个"));
    QStringList resent;
    for (const QJsonArray &list :
         UploadFixture::sentLists(GoodsRoutes::batchUpdatePath, "queryInfo")) {
        for (const QJsonValue &entry : list)
            resent << entry.toObject().value("productCode").toString();
    }
    // A list rather than a set, so a product sent twice or out of table order would fail the
    // comparison.
    QCOMPARE(resent, (QStringList {codes.at(1), codes.at(3)}));
    QTRY_COMPARE(UploadFixture::local(codes.at(1), "isModified"), QStringLiteral("0"));
    // Nothing is left to upload.
    QCoreApplication::processEvents();
    QVERIFY(!button("saveBtn")->isEnabled());

    // With the upload done, closing asks nothing.
    QTest::mouseClick(button("cancelBtn"), Qt::LeftButton);
    QTRY_VERIFY(m_window.isNull());
}

void UploadDialogTest::batchEditOfSkusSendsNoOwnValueOfTheProduct_data()
{
    // column picks the batch dialog and names the server field to compare; uploadKey is the JSON
    // key that must not appear in the upload.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("uploadKey");
    QTest::newRow("price") << "price"
                           << "mainPrice";
    QTest::newRow("stock") << "invQty"
                           << "mainInv";
}

void UploadDialogTest::batchEditOfSkusSendsNoOwnValueOfTheProduct()
{
    QFETCH(QString, column);
    QFETCH(QString, uploadKey);
    // The stock dialog serves single-warehouse shops only.
    GoodsRoad::market().goods().setParallelWareType(0);
    GoodsRecorder recorder(GoodsRoad::api());
    GoodsRoad::api()->testApi(QStringLiteral("getParallelWareType"));
    QVERIFY(recorder.waitResult(goodsApi::OpParallelWareType));
    QTRY_COMPARE(GoodsRoad::api()->getParallelWareType(), 0);

    const QString code = UploadFixture::shopProducts(true, 1).first();
    QVERIFY(UploadFixture::download({code}));
    // Taken before the edit, to be compared with the server's value at the end. Going through
    // QVariant gives text whether the JSON holds a number or a string.
    const QString online = UploadFixture::serverProduct(code).value(column).toVariant().toString();

    // The batch edit through its real dialog: new values for every SKU.
    QPointer<CMTipsBasicWindow> batch;
    if (column == "price") {
        auto *dialog = new CMPriceTipsWindow(QStringLiteral("CommodityPriceTipsWindow"));
        dialog->setTableWidgetText(UploadFixture::records({code}));
        batch = dialog;
    } else {
        auto *dialog = new CMInventoryTipsWindow(QStringLiteral("CommodityInventoryTipsWindow"));
        dialog->setTableWidgetData(UploadFixture::records({code}));
        batch = dialog;
    }
    batch->show();
    QTRY_VERIFY(batch->findChild<QPushButton *>("saveBtn")->isEnabled());
    batch->findChildren<QLineEdit *>().at(0)->setText(QStringLiteral("19"));
    QTest::mouseClick(batch->findChild<QPushButton *>("saveBtn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(batch.isNull(), 10000);
    QCOMPARE(UploadFixture::local(code, "isModified"), QStringLiteral("1"));

    GoodsRoad::market().clearRequests();
    open({code});
    // The edited SKUs are found by the timed comparison, so saving has to wait until it is
    // through.
    QTRY_VERIFY(!m_window->childTimer()->isActive());
    QTRY_VERIFY(button("saveBtn")->isEnabled());
    QTest::mouseClick(button("saveBtn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!CMUploadDate::exists(), 30000);
    QCOMPARE(cell(0, 3), QStringLiteral("上传成功"));
    // What the merchant changed went up on the SKUs; the product's own value is not sent at all.
    for (const QJsonArray &list :
         UploadFixture::sentLists(GoodsRoutes::batchUpdatePath, "queryInfo")) {
        for (const QJsonValue &entry : list)
            QVERIFY2(!entry.toObject().contains(uploadKey), qPrintable(uploadKey));
    }
    if (column == "price") {
        for (const QJsonValue &child : UploadFixture::serverChildren(code))
            QCOMPARE(child.toObject().value("subPrice").toVariant().toString(),
                     QStringLiteral("19"));
    }
    QCOMPARE(UploadFixture::serverProduct(code).value(column).toVariant().toString(), online);
    // Were the field missing on the server, both readings would be empty and the comparison above
    // would pass without proving anything.
    QVERIFY(!online.isEmpty());
}

void UploadDialogTest::closingDuringTheUploadAsksFirst_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("close button") << false;
    QTest::newRow("Escape") << true;
}

void UploadDialogTest::closingDuringTheUploadAsksFirst()
{
    QFETCH(bool, escape);
    const QStringList codes = UploadFixture::shopProducts(false, 1);
    QVERIFY(UploadFixture::download(codes));
    QVERIFY(UploadFixture::edit(codes, "cmTitle", "慢慢传"));
    FakeMarket &fake = GoodsRoad::market();
    // The slow reply keeps the upload running while the question is asked twice.
    fake.uploads().scriptProduct(codes.first(), UploadRoutes::Outcome::slow(3000), 1);
    open(codes);
    QTest::mouseClick(button("saveBtn"), Qt::LeftButton);
    // Once the request has reached the fake, the upload is certainly under way, so closing has
    // something to interrupt.
    QVERIFY(fake.waitForRequests(GoodsRoutes::batchUpdatePath, 1, 10000));
    const auto close = [&] {
        if (escape)
            QTest::keyClick(m_window.data(), Qt::Key_Escape);
        else
            QTest::mouseClick(button("cancelBtn"), Qt::LeftButton);
    };
    TestSupport::Answers answers({Question::Answer::No});
    close();
    // asked() counts over the whole life of the object: 1 after the refused close, 2 after the
    // accepted one.
    QCOMPARE(answers.asked(), 1);
    // No must leave both the window and the upload alive; the Yes below has to end both.
    QVERIFY(!m_window.isNull());
    QVERIFY(m_window->isVisible());
    QVERIFY(CMUploadDate::exists());

    answers.add({Question::Answer::Yes});
    close();
    QCOMPARE(answers.asked(), 2);
    QTRY_VERIFY(m_window.isNull());
    QTRY_VERIFY(!CMUploadDate::exists());
}

void UploadDialogTest::runningDownloadStartsNothing()
{
    const QStringList codes = UploadFixture::shopProducts(false, 1);
    QVERIFY(UploadFixture::download(codes));
    QVERIFY(UploadFixture::edit(codes, "cmTitle", "等下载"));
    FakeMarket &fake = GoodsRoad::market();
    // The delayed first page keeps the download running while the upload button is pressed.
    fake.goods().scriptListPage(1, FakeReply::asUsual().withDelay(2000));
    fake.goods().scriptListPage(2, GoodsRoutes::pageError(), -1);
    GoodsRoad::api()->testApi(QStringLiteral("queryMainProductList"),
                              QMap<QString, QString> {{QStringLiteral("updateType"), "0"}});
    QVERIFY(fake.waitForRequests(GoodsRoutes::listPath, 1, 10000));
    open(codes);
    QTest::mouseClick(button("saveBtn"), Qt::LeftButton);
    // The press is refused on the spot: no upload object, an empty status cell, and a button that
    // stays enabled for another try.
    QVERIFY(!CMUploadDate::exists());
    QVERIFY(button("saveBtn")->isEnabled());
    QVERIFY(cell(0, 3).isEmpty());
    // The download has to be over before the test ends, so its flag is cleared and the status
    // polled until it drops.
    GoodsRoad::api()->setLoaddownFlag(goodsApi::OpDownload, false);
    QTRY_VERIFY_WITH_TIMEOUT(!GoodsRoad::api()->getDownloadStatus(), 60000);
}

void UploadDialogTest::managerOpensTheDialogForTheTickedGoods()
{
    const QStringList codes = UploadFixture::shopProducts(false, 2);
    QVERIFY(UploadFixture::download(codes));
    int rows = -1;
    QString title;
    // The timer is set before openUpload because the checks need the dialog shown and closed by
    // the time that call returns. It fires inside the dialog's event loop, reads title and row
    // count, and rejects the dialog to let the call go on. If no dialog were found, rows would
    // stay at -1.
    QTimer::singleShot(100, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<CMUploadTipsWindow *>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            title = dialog->windowTitle();
            rows = dialog->table()->tableModel()->rowCount();
            dialog->reject();
        }
    });
    QObject receiver;
    CMUploadOpener::openUpload(&receiver, UploadFixture::records(codes));
    QCOMPARE(title, QStringLiteral("上传商品"));
    QCOMPARE(rows, 10);
}

// The moc include after this is needed because the Q_OBJECT class is declared in a source file,
// not in a header.
TORAVI_TEST_CLASS(UploadDialogTest)
#include "UploadDialogTest.moc"
