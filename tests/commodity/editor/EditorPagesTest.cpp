/*
 * Drives the goods editor's pages against a fake market and checks what they show, mark and would
 * save. In most tests a JSON detail goes into setupUI, child widgets are then edited, and
 * getSaveDataJsonOnject fills an output object and returns a code. The tests expect 1 for changes,
 * 0 for nothing to save, -1 for a missing or invalid value, -2 for sensitive words and -3 for a
 * word check that failed. Collections that have to wait for that word check go through collect or
 * startCollect. The fake market is shared state, so the fixture is reset before each test.
 */
#include "EditorFixture.h"
#include "PageCollect.h"
#include "tests/commodity/data/GoodsRoadFixture.h"
#include "tests/support/RoadTimers.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"

#include "commodity/data/goodsApi.h"
#include "commodity/editor/CMOtherInfoWidget.h"
#include "commodity/editor/CMProductFailedInfoWidget.h"
#include "commodity/editor/CMSpecIndoWidget.h"
#include "commodity/editor/CmBasicInfoWidget.h"
#include "commodity/kit/CMTableView.h"
#include "commodity/kit/CustomComboBox.h"
#include "commodity/kit/QNoKeyPressDateTimeEdit.h"
#include "widgets/controls/QNetWorkLabel.h"
#include "widgets/tables/LineEditDelegate.h"
#include "widgets/tables/QCustomTableWidget.h"
#include "widgets/tables/QLimitEdit.h"
#include "widgets/tables/QLimitTextEdit.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Without a unit, parUnit is still in the object but empty, so the page shows the value alone.
// With one the two are joined: "250" and "g" appear as 250g.
QJsonObject parameter(const QString &name, const QString &value, const QString &unit = QString())
{
    return QJsonObject {{QStringLiteral("parName"), name},
                        {QStringLiteral("parValue"), value},
                        {QStringLiteral("parUnit"), unit}};
}

// This detail cannot be saved as it stands: it has pictures 1, 2 and 4 but an imageNum of 5, so
// two slots stay empty and a save gives -1. Tests that need a result of 0 or 1 set imageNum to 0
// first.
QJsonObject basicDetail()
{
    return QJsonObject {
        {QStringLiteral("productCode"), QStringLiteral("P100")},
        {QStringLiteral("categoryName"), QStringLiteral("茶叶")},
        {QStringLiteral("brandName"), QStringLiteral("青禾")},
        {QStringLiteral("productName"), QStringLiteral("绿茶")},
        {QStringLiteral("cmmdtyType"), QStringLiteral("03")},
        {QStringLiteral("basicList"),
         QJsonArray {
             parameter(QStringLiteral("产地"), QStringLiteral("杭州")),
             parameter(QStringLiteral("净含量"), QStringLiteral("250"), QStringLiteral("g"))}},
        {QStringLiteral("dynList"),
         QJsonArray {parameter(QStringLiteral("等级"), QStringLiteral("特级"))}},
        {QStringLiteral("cmTitle"), QStringLiteral("明前龙井")},
        {QStringLiteral("sellPoint"), QStringLiteral("清香")},
        {QStringLiteral("supplierImg1"), QStringLiteral("http://127.0.0.1:1/a.png")},
        {QStringLiteral("supplierImg2"), QStringLiteral("http://127.0.0.1:1/b.png")},
        {QStringLiteral("supplierImg4"), QStringLiteral("http://127.0.0.1:1/d.png")},
        {QStringLiteral("imageNum"), 5},
        {QStringLiteral("mainPicVedioUrl"), QStringLiteral("http://127.0.0.1:1/v.png")},
        {QStringLiteral("cmPicVedioUrl"), QString()},
    };
}

// The order inside itemList matters: the first entry belongs to characterDesc1, the second to
// characterDesc2. The merchant code is derived from the code, so C2 gets C2-M. There is no subPic,
// so a test that wants the picture column must insert one.
QJsonObject
child(const QString &code, const QString &colour, const QString &size, const QString &price)
{
    return QJsonObject {
        {QStringLiteral("subCmCode"), code},
        {QStringLiteral("itemList"),
         QJsonArray {QJsonObject {{QStringLiteral("itemDesc"), colour}},
                     QJsonObject {{QStringLiteral("itemDesc"), size}}}},
        {QStringLiteral("subPrice"), price},
        {QStringLiteral("subInvQty"), QStringLiteral("10")},
        {QStringLiteral("subAlertQty"), QStringLiteral("1")},
        {QStringLiteral("subItemCode"), code + QStringLiteral("-M")},
        {QStringLiteral("forbidFlag"), QStringLiteral("00")},
    };
}

// Gives null both when no header has the title and when the cell holds no item. A caller that
// reads the text directly therefore relies on the column being there and filled.
QTableWidgetItem *cellUnder(QTableWidget *table, int row, const QString &title)
{
    for (int c = 0; c < table->columnCount(); ++c) {
        QTableWidgetItem *header = table->horizontalHeaderItem(c);
        if (header && header->text() == title)
            return table->item(row, c);
    }
    return nullptr;
}

// The column whose header label is the title.
int columnOf(QTableWidget *table, const QString &title)
{
    for (int c = 0; c < table->columnCount(); ++c) {
        QTableWidgetItem *header = table->horizontalHeaderItem(c);
        if (header && header->text() == title)
            return c;
    }
    // A plain -1 lets a test assert that a column is absent, which cellUnder cannot tell apart
    // from an empty cell.
    return -1;
}

} // namespace

// Qt Test runs the private slots by itself: initTestCase once, init before each test function and
// before each of its data rows. A slot ending in _data supplies the rows for the slot of the same
// name. A failed QVERIFY or QCOMPARE returns from the slot at once, so cleanup that has to happen
// anyway belongs in a destructor or scope guard.
class EditorPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void basicPageShowsParametersAndPictureSlots();
    void basicPageMissingValueWinsAndIsShownFirst();
    void basicPageVideoTileSavesTheCodeOfWhatItShows();
    void basicPageStopsAtASensitiveTitle();
    void basicPageCheckModeWritesNothing();

    void sensitiveCheckWaitsForItsOwnAnswer();
    void sensitiveCheckThatDoesNotComeBackSavesNothing_data();
    void sensitiveCheckThatDoesNotComeBackSavesNothing();

    void oneRowTableTakesPricesBelowOneAndChecksAtSave();
    void oneRowTableFlagsAnEmptyStock();
    void childTableMergesEqualAttributes();
    void childTableStatusToggleSavesOnlyRealChanges();
    void childTableLooksUpCellsPerRow();
    void childTablePictureColumnFollowsTheFirstChild();

    void packingListAddsAndDeletesRows();
    void afterSaleMissingMarksAndCollectionGoesOn();
    void freightListReplacesItemsAndTypedNameIsMissing();
    void freightChoiceLoadsRulesAndSavesItsId();
    void freightTemplatesOfOneNameAreToldApartById_data();
    void freightTemplatesOfOneNameAreToldApartById();
    void saleStatusFromServer();
    void pastSaleDateShowsAsItIs();

    void failurePageShowsAnUploadResultWithItsChildren();

    void nullableDateFieldStaysEmptyAndTakesNoKeys();
    void comboBoxIgnoresTheWheel();
};

// A failure here makes Qt Test skip the test functions, so a missing login shows up as one error
// and not as one for each page.
void EditorPagesTest::initTestCase()
{
    QVERIFY(EditorFixture::loggedIn());
}

// Tests below assert exact request counts, such as 1 or 2 sensitive-word checks, and queue replies
// for particular routes. Both rely on nothing being left over from the test before.
void EditorPagesTest::init()
{
    EditorFixture::reset();
}

void EditorPagesTest::basicPageShowsParametersAndPictureSlots()
{
    CmBasicInfoWidget page;
    page.setProductCode(QStringLiteral("P100"));
    page.setupUI(basicDetail());
    auto *table = page.findChild<QCustomTableWidget *>(QStringLiteral("basicParameterTable"));
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 4); // ceil(3 / 2) + 2
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("茶叶"));
    QCOMPARE(table->item(1, 3)->text(), QString()); // type "03"
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("产地："));
    QCOMPARE(table->item(2, 3)->text(), QStringLiteral("250g"));
    QCOMPARE(table->item(3, 0)->text(), QStringLiteral("等级："));
    // Three parameters at two to a row leave the right half of the last row blank. The item itself
    // must still exist there, because its text is read without a null check.
    QCOMPARE(table->item(3, 2)->text(), QString());
    // Three pictures found, five slots: the empty ones follow the list's positions.
    QStringList names;
    // The search goes on to 10, past the expected five, so a surplus slot would show up in the
    // list and fail the comparison.
    for (int n = 1; n <= 10; ++n) {
        if (page.findChild<QNetWorkLabel *>(QStringLiteral("supplierImg%1Url").arg(n)))
            names << QString::number(n);
    }
    QCOMPARE(names, (QStringList {"1", "2", "3", "4", "5"}));
    // Pictures are packed without gaps: the third one found, supplierImg4, moves into slot 3. That
    // leaves slots 4 and 5 as the empty ones.
    QCOMPARE(page.findChild<QNetWorkLabel *>(QStringLiteral("supplierImg3Url"))->getImageloadUrl(),
             QStringLiteral("http://127.0.0.1:1/d.png"));
    QJsonObject out;
    // Nothing was edited, yet the result is -1, because the empty slots count as missing values.
    // They get the red border, while the filled slot 1 stays unmarked.
    QCOMPARE(page.getSaveDataJsonOnject(out, false), -1);
    for (const char *slot : {"supplierImg4Url", "supplierImg5Url"})
        QVERIFY(
            page.findChild<QNetWorkLabel *>(QLatin1String(slot))->property("redborder").toBool());
    QVERIFY(!page.findChild<QNetWorkLabel *>(QStringLiteral("supplierImg1Url"))
                 ->property("redborder")
                 .toBool());
}

void EditorPagesTest::basicPageMissingValueWinsAndIsShownFirst()
{
    QJsonObject detail = basicDetail();
    // With the two pictures of basicDetail this makes seven, so slot 7 exists and can be emptied
    // below. With imageNum at 0 the test can tie the failure to the cleared title.
    detail.insert(QStringLiteral("imageNum"), 0);
    for (int n = 3; n <= 7; ++n)
        detail.insert(QStringLiteral("supplierImg%1").arg(n),
                      QStringLiteral("http://127.0.0.1:1/%1.png").arg(n));
    CmBasicInfoWidget page;
    // The page is shown at a height of just 300 so that it has a real layout and a scroll position
    // to compare.
    page.resize(900, 300);
    page.show();
    page.setupUI(detail);
    auto *title = page.findChild<QLimitEdit *>(QStringLiteral("cmTitle"));
    title->clear();
    // A picture removed after the empty title: written, but the save is not a success.
    page.findChild<QNetWorkLabel *>(QStringLiteral("supplierImg7Url"))->onDeleteImage();
    QJsonObject out;
    QCOMPARE(page.getSaveDataJsonOnject(out, false), -1);
    QVERIFY(title->property("redborder").toBool());
    QCOMPARE(title->placeholderText(), QStringLiteral("必填"));
    QCOMPARE(out.value(QStringLiteral("supplierImg7Url")).toString(), QString());
    // Asked separately because toString gives an empty string for an absent key too. The key has
    // to be there, with an empty value, to tell the server that the picture was removed.
    QVERIFY(out.contains(QStringLiteral("supplierImg7Url")));
    QScrollBar *bar
        = page.findChild<QScrollArea *>(QStringLiteral("scrollArea"))->verticalScrollBar();
    // The page scrolls to 20 above the title's parent, held within the bar's range. With a range
    // of 0 to 400, a parent at y 10 would ask for -10 and gets 0, one at 300 gets 280, and one at
    // 600 gets 400.
    QCOMPARE(bar->value(),
             qMax(bar->minimum(), qMin(bar->maximum(), title->parentWidget()->y() - 20)));
    // Check mode reports the missing title as well. It gets an object of its own so that it cannot
    // touch the output examined above.
    QJsonObject scratch;
    QCOMPARE(page.getSaveDataJsonOnject(scratch, true), -1);
}

void EditorPagesTest::basicPageVideoTileSavesTheCodeOfWhatItShows()
{
    QJsonObject detail = basicDetail();
    detail.insert(QStringLiteral("imageNum"), 0);
    CmBasicInfoWidget page;
    page.setupUI(detail);
    auto *mainVideo = page.findChild<QNetWorkLabel *>(QStringLiteral("mainPicVideoCode"));
    auto *video = page.findChild<QNetWorkLabel *>(QStringLiteral("videoCode"));
    // Stands in for the picking dialog and accepts for video tiles alone. The chooser is set for
    // the class and not for one label, so it is put back to an empty one after the clicks;
    // otherwise later tests would inherit it.
    QNetWorkLabel::setChooser([](bool isVideo) {
        QNetWorkLabel::Choice choice;
        choice.accepted = isVideo;
        choice.url = QStringLiteral("http://127.0.0.1:1/cover.png");
        choice.code = QStringLiteral("V9");
        return choice;
    });
    video->onImageClicked();
    mainVideo->onImageClicked();
    // The main video is then removed: its stale chosen code must not travel.
    mainVideo->onDeleteImage();
    QNetWorkLabel::setChooser(QNetWorkLabel::Chooser());
    QJsonObject out;
    // Both tiles were given code V9, but the main one is empty by now. The save has to follow what
    // a tile shows at this moment: V9 for videoCode, and an empty string for mainPicVideoCode.
    QCOMPARE(page.getSaveDataJsonOnject(out, false), 1);
    QCOMPARE(out.value(QStringLiteral("videoCode")).toString(), QStringLiteral("V9"));
    QVERIFY(out.contains(QStringLiteral("mainPicVideoCode")));
    QCOMPARE(out.value(QStringLiteral("mainPicVideoCode")).toString(), QString());
}

void EditorPagesTest::basicPageStopsAtASensitiveTitle()
{
    CmBasicInfoWidget page;
    page.setProductCode(QStringLiteral("P100"));
    page.setupUI(basicDetail());
    page.findChild<QLimitEdit *>(QStringLiteral("cmTitle"))
        ->setText(QStringLiteral("全网最好的茶"));
    page.findChild<QLimitEdit *>(QStringLiteral("sellPoint"))->setText(QStringLiteral("回甘"));
    // The picture slots of this detail are still incomplete, so a plain save would give -1. The
    // sensitive title ends the collection first, and the result is -2.
    const PageCollected collected = collect(page);
    QVERIFY(collected.answered);
    QCOMPARE(collected.result, -2);
    // With a result of -2, extInfo carries the label of the field at fault, here the title's.
    QCOMPARE(collected.out.value(QStringLiteral("extInfo")).toString(), QStringLiteral("商品标题"));
    QVERIFY(!collected.out.contains(QStringLiteral("sellPoint")));
    // The words stop the collection: the selling point is not asked about.
    QCOMPARE(EditorFixture::market().requestCount(GoodsRoutes::sensitivePath), 1);
    const FakeRequest request = EditorFixture::market().lastRequest(GoodsRoutes::sensitivePath);
    QVERIFY(request.isValid());
    // The text travels encoded inside the literal {key:value,...} form.
    QVERIFY2(request.rawQuery.contains(",text:"), request.rawQuery.constData());
    QVERIFY(!request.rawQuery.contains("%E5%85%A8%E7%BD%91%E6%9C%80%E5%A5%BD%E7%9A%84%E8%8C%B6%7D")
            || request.rawQuery.contains(",isTxt:"));
}

void EditorPagesTest::basicPageCheckModeWritesNothing()
{
    CmBasicInfoWidget unset;
    QJsonObject out;
    // A page that was never given a detail has nothing to compare with, so it reports no change
    // and not a missing value.
    QCOMPARE(unset.getSaveDataJsonOnject(out, false), 0);
    QJsonObject detail = basicDetail();
    detail.insert(QStringLiteral("imageNum"), 0);
    CmBasicInfoWidget page;
    page.setupUI(detail);
    QCOMPARE(page.getSaveDataJsonOnject(out, true), 0);
    QCOMPARE(page.getSaveDataJsonOnject(out, false), 0);
    QVERIFY(out.isEmpty());
    page.findChild<QLimitEdit *>(QStringLiteral("sellPoint"))->setText(QStringLiteral("新"));
    // Check mode sees the changed selling point and answers 1 without sending its text to the word
    // check. That keeps it free of network waits, as the request count of 0 confirms.
    QCOMPARE(page.getSaveDataJsonOnject(out, true), 1);
    QCOMPARE(EditorFixture::market().requestCount(GoodsRoutes::sensitivePath), 0);
}

void EditorPagesTest::sensitiveCheckWaitsForItsOwnAnswer()
{
    FakeMarket &fake = EditorFixture::market();
    // Slower than any wait a page might keep of its own.
    fake.queueReply(GoodsRoutes::sensitivePath, FakeReply::asUsual().withDelay(2600));
    // No picture slots to fill: the title alone decides.
    QJsonObject detail = basicDetail();
    detail.insert(QStringLiteral("imageNum"), 0);
    CmBasicInfoWidget page;
    page.setProductCode(QStringLiteral("P100"));
    page.setupUI(detail);
    auto *title = page.findChild<QLimitEdit *>(QStringLiteral("cmTitle"));
    title->setText(QStringLiteral("最好的"));
    bool fired = false;
    // Runs the page's long timers 300 ms in, while the answer is still 2600 ms away. If the page
    // gave up on a timer of its own, the collection would end here and the elapsed time checked
    // below would be too short.
    QTimer::singleShot(300, &page, [&] {
        RoadTimers::fireLong(&page);
        fired = true;
    });
    QElapsedTimer clock;
    clock.start();
    // startCollect returns before the answer is in. The shared result is filled later from the
    // event loop, which is why it is polled below and not read straight away.
    const std::shared_ptr<PageCollected> first = startCollect(page);
    // The collection goes on from the answer; nothing waits for it meanwhile.
    QVERIFY(!first->answered);
    QVERIFY(page.isWaiting());
    QTRY_VERIFY_WITH_TIMEOUT(first->answered, 15000);
    // The reply is delayed by 2600 ms; the limit of 2500 leaves 100 ms for timer inaccuracy.
    QVERIFY(clock.elapsed() >= 2500);
    QVERIFY(fired);
    QVERIFY(!page.isWaiting());
    QCOMPARE(first->result, -2);
    // Finding sensitive words is a valid answer of the check, so the result is -2 and checkFailure
    // stays empty. Its text is kept for checks that did not come back.
    QVERIFY(page.checkFailure().isEmpty());

    // The next collection asks again and takes nothing of what the last one found.
    title->setText(QStringLiteral("普通的, 茶:叶"));
    const PageCollected second = collect(page);
    QVERIFY(second.answered);
    QCOMPARE(second.result, 1);
    QCOMPARE(second.out.value(QStringLiteral("cmTitle")).toString(),
             QStringLiteral("普通的, 茶:叶"));
    // One request for each collection: the unchanged selling point is not asked about.
    QCOMPARE(fake.requestCount(GoodsRoutes::sensitivePath), 2);
    const FakeRequest last = fake.lastRequest(GoodsRoutes::sensitivePath);
    // The title contains a comma and a colon, which also separate the keys of this literal form.
    // They must arrive unchanged after the query is decoded.
    QCOMPARE(last.queryValue(QStringLiteral("requestInfo")),
             QStringLiteral("{isCode:N,isTxt:Y,text:普通的, 茶:叶}"));
}

// Each row is a way for the check to fail, together with the text the user should see. The held
// reply is the one that needs a shortened time limit, because the other three end by themselves.
void EditorPagesTest::sensitiveCheckThatDoesNotComeBackSavesNothing_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("shortLimit");
    QTest::addColumn<QString>("said");
    // What the save says of its other requests that met the network.
    const QString network = QStringLiteral("网络异常，请稍后重试");
    QTest::newRow("HTTP 500") << FakeReply::httpStatus(500, "broken") << false << network;
    // The server did answer here, so this is not reported as a network error. The text is the
    // page's own message about the failed check, not the server's 系统繁忙.
    QTest::newRow("refused by the server")
        << FakeReply::contractError(QStringLiteral("E1"), QStringLiteral("系统繁忙")) << false
        << QStringLiteral("敏感词检查失败，请稍后重试");
    QTest::newRow("dropped") << FakeReply::dropped() << false << network;
    QTest::newRow("the time limit") << FakeReply::held() << true << network;
}

void EditorPagesTest::sensitiveCheckThatDoesNotComeBackSavesNothing()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, shortLimit);
    QFETCH(QString, said);
    FakeMarket &fake = EditorFixture::market();
    // Set for every request to the route and not queued once, so a repeated request would meet the
    // same failure and could not turn the result into a success.
    fake.setAlwaysReply(GoodsRoutes::sensitivePath, reply);
    // Lets the held reply go on every way out, including an early return from a failed assertion.
    // It is declared before the limit and the page, so it runs after both are destroyed.
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    // Held by pointer so that the shortened limit lasts until the end of the test. An object
    // declared inside the branch would be gone before the collection starts.
    std::unique_ptr<ShortLimitFor> limit;
    if (shortLimit)
        limit = std::make_unique<ShortLimitFor>(fake, GoodsRoutes::sensitivePath, 400);
    CmBasicInfoWidget page;
    page.setProductCode(QStringLiteral("P100"));
    page.setupUI(basicDetail());
    page.findChild<QLimitEdit *>(QStringLiteral("cmTitle"))
        ->setText(QStringLiteral("全网最好的茶"));
    // An unchecked text is not saved: the check's failure is said instead.
    const PageCollected collected = collect(page);
    QVERIFY(collected.answered);
    // The result is -3 although picture slots are empty too: the failed check ends the collection
    // before they can turn it into -1.
    QCOMPARE(collected.result, -3);
    QCOMPARE(collected.out.value(QStringLiteral("extMsg")).toString(), said);
    QVERIFY(!collected.out.contains(QStringLiteral("cmTitle")));
    QCOMPARE(page.checkFailure(), said);
}

void EditorPagesTest::oneRowTableTakesPricesBelowOneAndChecksAtSave()
{
    const QJsonObject detail {{QStringLiteral("supplierCmCode"), QStringLiteral("M-1")},
                              {QStringLiteral("invQty"), QStringLiteral("5")},
                              {QStringLiteral("price"), QStringLiteral("12.00")},
                              {QStringLiteral("sellChannel"), QStringLiteral("11")},
                              {QStringLiteral("priceType"), QStringLiteral("01")},
                              {QStringLiteral("deductiblePrice"), QStringLiteral("3")}};
    CMSpecIndoWidget page;
    page.setupUI(detail);
    QCustomTableWidget *table = page.productTable();
    QVERIFY(table);
    // A detail without childList gets the one-row product table, one with children gets the child
    // table. The accessor of the table not in use returns null.
    QVERIFY(!page.childTable());
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(cellUnder(table, 0, QStringLiteral("销售渠道"))->text(), QStringLiteral("线上线下"));
    QCOMPARE(columnOf(table, QStringLiteral("抵扣金额")), -1); // not O2O
    // The column is found by the loaded price text, so the test does not depend on its position.
    // The loop reads an item in each column, so every cell of row 0 must have one.
    int priceColumn = -1;
    for (int c = 0; c < table->columnCount(); ++c) {
        if (table->item(0, c)->text() == QLatin1String("12.00"))
            priceColumn = c;
    }
    QVERIFY(priceColumn >= 0);
    auto *delegate = qobject_cast<LineEditDelegate *>(table->itemDelegateForColumn(priceColumn));
    QVERIFY(delegate);
    // The editor is made directly from the delegate to test its validator without opening a cell.
    // The view does not know about it, so the test deletes it itself.
    QWidget *editor
        = delegate->createEditor(table->viewport(), QStyleOptionViewItem(), QModelIndex());
    auto *edit = qobject_cast<QLineEdit *>(editor);
    QString typed = QStringLiteral("0.5");
    int position = typed.size();
    QCOMPARE(edit->validator()->validate(typed, position), QValidator::Acceptable);
    delete editor;

    // Setting the item's text goes around the validator of the editor, so a price of 0 does reach
    // the table. The check at save has to catch it.
    table->item(0, priceColumn)->setText(QStringLiteral("0"));
    QJsonObject out;
    QCOMPARE(page.getSaveDataJsonOnject(out, false), -1);
    // The red mark is a property of the column's delegate and not of the item, so tests look for
    // it there.
    QVERIFY(delegate->property("redborder").toBool());
    table->item(0, priceColumn)->setText(QStringLiteral("0.5"));
    out = QJsonObject();
    QCOMPARE(page.getSaveDataJsonOnject(out, false), 1);
    // The whole object is compared: only the changed price is sent, under the key mainPrice, and
    // none of the untouched fields.
    QCOMPARE(out, (QJsonObject {{QStringLiteral("mainPrice"), QStringLiteral("0.5")}}));
}

void EditorPagesTest::oneRowTableFlagsAnEmptyStock()
{
    CMSpecIndoWidget page;
    page.resize(900, 400);
    page.show();
    page.setupUI(QJsonObject {{QStringLiteral("supplierCmCode"), QStringLiteral("M-1")},
                              {QStringLiteral("invQty"), QStringLiteral("5")},
                              {QStringLiteral("price"), QStringLiteral("12.00")}});
    QCustomTableWidget *table = page.productTable();
    QTableWidgetItem *stock = table->item(0, 1);
    QCOMPARE(stock->text(), QStringLiteral("5"));
    stock->setText(QString());
    QJsonObject out;
    // Check mode treats the emptied stock as a change and leaves the delegate unmarked. The real
    // save then reports it as missing and sets the mark.
    QCOMPARE(page.getSaveDataJsonOnject(out, true), 1);
    QVERIFY(!qobject_cast<LineEditDelegate *>(table->itemDelegateForColumn(1))
                 ->property("redborder")
                 .toBool());
    QCOMPARE(page.getSaveDataJsonOnject(out, false), -1);
    QVERIFY(qobject_cast<LineEditDelegate *>(table->itemDelegateForColumn(1))
                ->property("redborder")
                .toBool());
    // After the failed save an editor opens in the table so that the user can type at once. It may
    // appear with a delay, hence the polling, and it is the reason why this page is shown.
    QTRY_VERIFY(table->findChild<QLineEdit *>());
    // Typed back to its loaded value, the code is unchanged.
    table->item(0, 1)->setText(QStringLiteral("5"));
    // Changes are found by comparing with the loaded value, not by remembering that a cell was
    // edited. M-1 to M-2 and back to M-1 therefore counts as nothing to save.
    table->item(0, 0)->setText(QStringLiteral("M-2"));
    table->item(0, 0)->setText(QStringLiteral("M-1"));
    out = QJsonObject();
    QCOMPARE(page.getSaveDataJsonOnject(out, false), 0);
}

// Cells merge over runs of equal text but not across a border in the column before. The colours 红,
// 红, 蓝 give spans of 2 and 1; the sizes S, M, M all stay at 1, because the two Ms belong to
// different colours.
void EditorPagesTest::childTableMergesEqualAttributes()
{
    QJsonObject detail {{QStringLiteral("characterDesc1"), QStringLiteral("颜色")},
                        {QStringLiteral("characterDesc2"), QStringLiteral("尺码")},
                        {QStringLiteral("sellChannel"), QStringLiteral("11")},
                        {QStringLiteral("priceType"), QStringLiteral("02")},
                        {QStringLiteral("payTemplate"), QStringLiteral("7")}};
    detail.insert(QStringLiteral("childList"),
                  QJsonArray {child("C1", "红", "S", "1.00"),
                              child("C2", "红", "M", "2.00"),
                              child("C3", "蓝", "M", "3.00")});
    CMSpecIndoWidget page;
    page.setupUI(detail);
    QCustomTableWidget *table = page.childTable();
    QVERIFY(table);
    QVERIFY(!page.productTable());
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("颜色"));
    QCOMPARE(table->rowSpan(0, 0), 2); // 红 over two rows
    QCOMPARE(table->rowSpan(2, 0), 1);
    QCOMPARE(table->rowSpan(1, 1), 1); // M under different colours stays apart
    // Label rows of a product with children: channel text and an unknown payment template.
    QStringList labels;
    for (QLabel *label : page.findChildren<QLabel *>())
        labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("线上/线下")));
    QVERIFY(labels.contains(QStringLiteral("分阶段支付模板：")));
}

void EditorPagesTest::childTableStatusToggleSavesOnlyRealChanges()
{
    QJsonObject detail {{QStringLiteral("characterDesc1"), QStringLiteral("颜色")}};
    detail.insert(QStringLiteral("childList"),
                  QJsonArray {child("C1", "红", "S", "1.00"), child("C2", "蓝", "S", "2.00")});
    CMSpecIndoWidget page;
    page.setupUI(detail);
    QCustomTableWidget *table = page.childTable();
    const QList<QPushButton *> buttons
        = table->findChildren<QPushButton *>(QStringLiteral("statusBtn"));
    QCOMPARE(buttons.size(), 2);
    QPushButton *first = buttons.at(0);
    // The button names what a click will do, not the present state: a child with forbidFlag "00"
    // is in use and offers 禁用, and after the click 启用. The cells of a disabled child also lose
    // their enabled flag.
    QCOMPARE(first->text(), QStringLiteral("禁用"));
    first->click();
    QCOMPARE(first->text(), QStringLiteral("启用"));
    QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEnabled));
    // A second click returns the child to its loaded state, so the save finds no difference and
    // gives 0. The third click below leaves it disabled for the check of the list.
    first->click();
    QJsonObject out;
    QCOMPARE(page.getSaveDataJsonOnject(out, false), 0);
    first->click();
    // With a single characterDesc there is one attribute column, which puts the price in column 1.
    // With two, as in the merging test, the columns after them stand one further to the right.
    table->item(1, 1)->setText(QStringLiteral("2.50")); // price of C2
    QCOMPARE(page.getSaveDataJsonOnject(out, false), 1);
    const QJsonArray inList = out.value(QStringLiteral("inList")).toArray();
    // One entry for each changed child, holding the changed fields and the productCode that
    // identifies it. C1 sends its flag alone and C2 its price alone.
    QCOMPARE(inList.size(), 2);
    QCOMPARE(inList.at(0).toObject(),
             (QJsonObject {{QStringLiteral("forbidFlag"), QStringLiteral("01")},
                           {QStringLiteral("productCode"), QStringLiteral("C1")}}));
    QCOMPARE(inList.at(1).toObject(),
             (QJsonObject {{QStringLiteral("price"), QStringLiteral("2.50")},
                           {QStringLiteral("productCode"), QStringLiteral("C2")}}));
    table->item(1, 1)->setText(QString());
    // An empty child price is reported as -1 in check mode too, unlike the emptied stock of the
    // one-row table, which gives 1 there.
    QCOMPARE(page.getSaveDataJsonOnject(out, true), -1);
}

void EditorPagesTest::childTableLooksUpCellsPerRow()
{
    QJsonObject lacking = child("C2", "蓝", "S", "2.00");
    // The key is removed, not left blank. If cells were filled in the order of the values present,
    // the merchant code of this row would slip from column 4 into column 3.
    lacking.remove(QStringLiteral("subAlertQty"));
    QJsonObject detail {{QStringLiteral("characterDesc1"), QStringLiteral("颜色")}};
    detail.insert(QStringLiteral("childList"),
                  QJsonArray {child("C1", "红", "S", "1.00"), lacking});
    CMSpecIndoWidget page;
    page.setupUI(detail);
    QCustomTableWidget *table = page.childTable();
    // The second row's merchant code stays under its own header, its alert cell is empty.
    QCOMPARE(table->item(1, 4)->text(), QStringLiteral("C2-M"));
    // Either no item or one without text will do, as both look empty to the user.
    QVERIFY(!table->item(1, 3) || table->item(1, 3)->text().isEmpty());
    table->item(1, 4)->setText(QStringLiteral("C2-X"));
    QJsonObject out;
    // The absent alert quantity neither blocks the save nor appears in it; the edited merchant
    // code is the one field sent for C2.
    QCOMPARE(page.getSaveDataJsonOnject(out, false), 1);
    QCOMPARE(out.value(QStringLiteral("inList")).toArray(),
             (QJsonArray {QJsonObject {{QStringLiteral("supplierCmCode"), QStringLiteral("C2-X")},
                                       {QStringLiteral("productCode"), QStringLiteral("C2")}}}));
}

void EditorPagesTest::childTablePictureColumnFollowsTheFirstChild()
{
    QJsonObject pictured = child("C1", "红", "S", "1.00");
    pictured.insert(QStringLiteral("subPic"), QStringLiteral("http://127.0.0.1:1/c1.png"));
    QJsonObject second = child("C2", "蓝", "S", "2.00");
    second.insert(QStringLiteral("subPic"), QStringLiteral("http://127.0.0.1:1/c2.png"));
    QJsonObject detail {{QStringLiteral("characterDesc1"), QStringLiteral("颜色")}};
    detail.insert(QStringLiteral("childList"), QJsonArray {pictured, second});
    CMSpecIndoWidget page;
    page.resize(1200, 500);
    page.show();
    page.setupUI(detail);
    QCustomTableWidget *table = page.childTable();
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("图片"));
    QCOMPARE(table->columnWidth(0), 80);
    for (int row = 0; row < 2; ++row) {
        // The picture label sits inside a container widget, since findChild looks at descendants
        // and not at the cell widget itself. Row 0 must show c1.png and row 1 c2.png.
        auto *label = table->cellWidget(row, 0)->findChild<QNetWorkLabel *>();
        QVERIFY(label);
        QCOMPARE(label->getImageloadUrl(),
                 QStringLiteral("http://127.0.0.1:1/c%1.png").arg(row + 1));
    }
    // A first child without a picture: no picture column, whatever the later ones carry.
    detail.insert(QStringLiteral("childList"), QJsonArray {child("C3", "白", "S", "3.00"), second});
    // A new page is used so that no column from the pictured table can influence the result.
    CMSpecIndoWidget plain;
    plain.setupUI(detail);
    QCOMPARE(plain.childTable()->horizontalHeaderItem(0)->text(), QStringLiteral("颜色"));
}

void EditorPagesTest::packingListAddsAndDeletesRows()
{
    const QJsonObject detail {
        {QStringLiteral("packingList"),
         QJsonArray {QJsonObject {{QStringLiteral("packingListName"), QStringLiteral("主机")},
                                  {QStringLiteral("packingListQty"), QStringLiteral("1")}},
                     QJsonObject {{QStringLiteral("packingListName"), QStringLiteral("说明书")},
                                  {QStringLiteral("packingListQty"), QStringLiteral("1")}}}}};
    CMOtherInfoWidget page;
    page.resize(900, 600);
    page.show();
    page.setupUI(detail);
    QCustomTableWidget *table = page.packingTable();
    QVERIFY(table);
    // The first row has no delete button, so the list cannot be emptied by clicks. Rows after it
    // carry theirs in column 2.
    QVERIFY(!table->cellWidget(0, 2));
    QVERIFY(table->cellWidget(1, 2));
    auto *add = page.findChild<QPushButton *>(QStringLiteral("packingAddBtn"));
    const int height = table->height();
    add->click();
    QCOMPARE(table->rowCount(), 3);
    // The table grows with its content, by 40 for the added row.
    QCOMPARE(table->height(), height + 40);
    QJsonObject out;
    // An added row without a name is incomplete, so both modes give -1. The list must then be left
    // out of the output altogether, not sent without that row.
    QCOMPARE(page.getSaveDataJsonOnject(out, true), -1);
    QCOMPARE(page.getSaveDataJsonOnject(out, false), -1);
    QVERIFY(!out.contains(QStringLiteral("packingList")));
    // Deleting the empty added row leaves the list as loaded.
    qobject_cast<QPushButton *>(table->cellWidget(2, 2))->click();
    QCOMPARE(page.getSaveDataJsonOnject(out, false), 0);
    // Thirty clicks on two rows would make 32, which is more than the cap allows, so the last
    // clicks have no effect.
    for (int i = 0; i < 30; ++i)
        add->click();
    QCOMPARE(table->rowCount(), CMOtherInfoWidget::MaxPackingRows);
    // Deletes from the bottom up to row 0, where the loop must stop because cellWidget is null
    // there.
    while (table->rowCount() > 1)
        qobject_cast<QPushButton *>(table->cellWidget(table->rowCount() - 1, 2))->click();
    out = QJsonObject();
    QCOMPARE(page.getSaveDataJsonOnject(out, false), 1);
    // The packing list is sent as a whole and not as differences, so after the deletions it holds
    // the one remaining row.
    QCOMPARE(out.value(QStringLiteral("packingList")).toArray().size(), 1);
}

void EditorPagesTest::afterSaleMissingMarksAndCollectionGoesOn()
{
    const QJsonObject detail {{QStringLiteral("afterSale"), QString(250, QLatin1Char('a'))},
                              {QStringLiteral("saleStatus"), QStringLiteral("1")}};
    CMOtherInfoWidget page;
    page.setupUI(detail);
    auto *edit = page.findChild<QLimitTextEdit *>(QStringLiteral("afterSaleEdit"));
    // The text of 250 characters is cut to 200 on loading, and srcdata holds the cut form. A
    // comparison with the full text would see an edit the user had not made.
    QCOMPARE(edit->property("srcdata").toString().size(), 200);
    auto *scheduled = page.findChild<QRadioButton *>(QStringLiteral("scheduledRadio"));
    // With saleStatus "1" a scheduled sale can no longer be chosen.
    QVERIFY(!scheduled->isEnabled());
    edit->clear();
    page.findChild<QRadioButton *>(QStringLiteral("warehouseRadio"))->setChecked(true);
    QJsonObject out;
    QCOMPARE(page.getSaveDataJsonOnject(out, false), -1);
    QVERIFY(edit->property("redborder").toBool());
    QCOMPARE(edit->placeholderText(), QStringLiteral("必填"));
    // The emptied text comes first and makes the result -1, yet the sale setting is still
    // collected. One pass can thus mark every missing field, not just the first.
    QCOMPARE(out.value(QStringLiteral("saleSet")).toString(), QStringLiteral("2"));
    edit->setPlainText(QStringLiteral("包退"));
    // New text clears the red border at once, without waiting for the next save.
    QVERIFY(!edit->property("redborder").toBool());
}

void EditorPagesTest::freightListReplacesItemsAndTypedNameIsMissing()
{
    FakeMarket &fake = EditorFixture::market();
    const QJsonObject detail {
        {QStringLiteral("freightTemplateList"), EditorRoutes::rulesOf("FT003")},
        {QStringLiteral("freighttemplatename"), QStringLiteral("按件计费")}};
    CMOtherInfoWidget page;
    page.setupUI(detail);
    CustomComboBox *combo = page.freightComboBox();
    QVERIFY(combo);
    // The template list comes from the server after setupUI has returned. It replaces the items
    // instead of adding to them, so the count settles at 3 and the product's own template stays
    // selected.
    QTRY_COMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), QStringLiteral("按件计费"));
    // The template list another part of the program asks for is not this page's.
    fake.queueReply(
        GoodsRoutes::freightPath,
        FakeReply::contractOk({{QStringLiteral("params"),
                                QJsonArray {QJsonObject {{QStringLiteral("templateid"), "X1"},
                                                         {QStringLiteral("templatename"),
                                                          QStringLiteral("别人的模板")}}}}}));
    // Heard after the page: the page has had its chance to take the list by then.
    GoodsRecorder recorder(goodsApi::getInstance());
    // Both requests go through the one goodsApi instance, so the page may hear this result as
    // well. It has to tell its own answer from another caller's, otherwise the combo box would end
    // up with 别人的模板.
    goodsApi::getInstance()->testApi(QStringLiteral("searchFreight"));
    QVERIFY(recorder.waitResult(goodsApi::OpSearchFreight));
    QCoreApplication::processEvents();
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->findText(QStringLiteral("别人的模板")), -1);
    QJsonObject out;
    QCOMPARE(page.getSaveDataJsonOnject(out, true), 0);
    // The combo box is editable, but a typed name that matches no template has no id to send. It
    // is therefore handled as missing: -1, a red border and no freightTemplateId.
    combo->setEditText(QStringLiteral("不存在的模板"));
    QCOMPARE(page.getSaveDataJsonOnject(out, false), -1);
    QVERIFY(combo->property("redborder").toBool());
    QCOMPARE(combo->lineEdit()->placeholderText(), QStringLiteral("必填"));
    QVERIFY(!out.contains(QStringLiteral("freightTemplateId")));
    // Any typing removes the mark, even a text that is not a complete template name yet.
    combo->setEditText(QStringLiteral("包"));
    QVERIFY(!combo->property("redborder").toBool());
}

void EditorPagesTest::freightChoiceLoadsRulesAndSavesItsId()
{
    FakeMarket &fake = EditorFixture::market();
    CMOtherInfoWidget page;
    page.setupUI(
        QJsonObject {{QStringLiteral("freightTemplateList"), EditorRoutes::rulesOf("FT001")},
                     {QStringLiteral("freighttemplatename"), QStringLiteral("包邮")}});
    CustomComboBox *combo = page.freightComboBox();
    QTRY_COMPARE(combo->count(), 3);
    combo->setCurrentIndex(2);
    QVERIFY(fake.waitForRequests(GoodsRoutes::regionalFreightPrefix + "FT003"));
    // The rules table is looked up again on each poll, because it may be replaced when the new
    // rules arrive. Waiting for the row count and the height together avoids reading a table that
    // is half filled.
    QTRY_VERIFY([&] {
        auto *table = page.findChild<QCustomTableWidget *>(QStringLiteral("freighttemplateTable"));
        return table && table->rowCount() == 2 && table->height() == 122;
    }());
    auto *table = page.findChild<QCustomTableWidget *>(QStringLiteral("freighttemplateTable"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("首件(个)"));
    QJsonObject out;
    QCOMPARE(page.getSaveDataJsonOnject(out, false), 1);
    QCOMPARE(out.value(QStringLiteral("freightTemplateId")).toString(), QStringLiteral("FT003"));
}

// shown and picked are positions in the combo box. The ids are numbered from 1 in the same order,
// so position 1 belongs to T2.
void EditorPagesTest::freightTemplatesOfOneNameAreToldApartById_data()
{
    QTest::addColumn<QString>("productTemplate");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("picked");
    QTest::newRow("on the first, picks the second") << "T1" << 0 << 1;
    QTest::newRow("on the second, picks the first") << "T2" << 1 << 0;
}

void EditorPagesTest::freightTemplatesOfOneNameAreToldApartById()
{
    QFETCH(QString, productTemplate);
    QFETCH(int, shown);
    QFETCH(int, picked);
    FakeMarket &fake = EditorFixture::market();
    const auto entry = [](const char *id, const QString &name) {
        return QJsonObject {{QStringLiteral("templateid"), QLatin1String(id)},
                            {QStringLiteral("templatename"), name}};
    };
    fake.queueReply(GoodsRoutes::freightPath,
                    FakeReply::contractOk({{QStringLiteral("params"),
                                            QJsonArray {entry("T1", QStringLiteral("D")),
                                                        entry("T2", QStringLiteral("D")),
                                                        entry("T3", QStringLiteral("E"))}}}));
    CMOtherInfoWidget page;
    page.setupUI(
        QJsonObject {{QStringLiteral("freightTemplateList"), EditorRoutes::rulesOf("FT001")},
                     {QStringLiteral("freighttemplatename"), QStringLiteral("D")},
                     {QStringLiteral("freightCode"), productTemplate}});
    CustomComboBox *combo = page.freightComboBox();
    QTRY_COMPARE(combo->count(), 3);
    // Two entries are called D, and a search by name would stop at position 0 for both data rows.
    // The product's freightCode has to decide: T2 gives position 1.
    QCOMPARE(combo->currentIndex(), shown);
    QJsonObject out;
    QCOMPARE(page.getSaveDataJsonOnject(out, true), 0);

    // The other template of the same name is a change, and its own id is saved.
    combo->setCurrentIndex(picked);
    QCOMPARE(combo->currentText(), QStringLiteral("D"));
    // The displayed text is still D, so a comparison of names would miss this change. The ids
    // differ, and the save sends the one picked: position 1 gives T2.
    QCOMPARE(page.getSaveDataJsonOnject(out, true), 1);
    QCOMPARE(page.getSaveDataJsonOnject(out, false), 1);
    QCOMPARE(out.value(QStringLiteral("freightTemplateId")).toString(),
             QStringLiteral("T%1").arg(picked + 1));
    // Back on the product's own: nothing to save.
    combo->setCurrentIndex(shown);
    // A new object, because the earlier one already contains a freightTemplateId and would hide
    // whether this save writes one.
    QJsonObject again;
    QCOMPARE(page.getSaveDataJsonOnject(again, false), 0);
    QVERIFY(!again.contains(QStringLiteral("freightTemplateId")));
}

void EditorPagesTest::saleStatusFromServer()
{
    const QString tomorrow = QDate::currentDate().addDays(3).toString(QStringLiteral("yyyy-MM-dd"));
    CMOtherInfoWidget page;
    page.setupUI(QJsonObject {{QStringLiteral("saleStatus"), QStringLiteral("0")},
                              {QStringLiteral("saleDate"), tomorrow}});
    QJsonObject out;
    // A scheduled sale with a date three days ahead loads without counting as an edit.
    QCOMPARE(page.getSaveDataJsonOnject(out, true), 0);
    auto *date = page.findChild<QNoKeyPressDateTimeEdit *>(QStringLiteral("saleDateEdit"));
    // The empty date is a missing value as long as the sale is scheduled. Setting a date below
    // ends the null state, and the save then sends the sale setting and the date together.
    date->setNull(true);
    QCOMPARE(page.getSaveDataJsonOnject(out, false), -1);
    QVERIFY(date->property("redborder").toBool());
    date->setDate(QDate::currentDate().addDays(5));
    QCOMPARE(page.getSaveDataJsonOnject(out, false), 1);
    QCOMPARE(out.value(QStringLiteral("saleSet")).toString(), QStringLiteral("0"));
    QCOMPARE(out.value(QStringLiteral("saleDate")).toString(),
             QDate::currentDate().addDays(5).toString(QStringLiteral("yyyy-MM-dd")));
}

void EditorPagesTest::pastSaleDateShowsAsItIs()
{
    const QDate past = QDate::currentDate().addDays(-10);
    const QString text = past.toString(QStringLiteral("yyyy-MM-dd"));
    CMOtherInfoWidget page;
    page.setupUI(QJsonObject {{QStringLiteral("saleStatus"), QStringLiteral("0")},
                              {QStringLiteral("saleDate"), text}});
    auto *date = page.findChild<QNoKeyPressDateTimeEdit *>(QStringLiteral("saleDateEdit"));
    QVERIFY(date);
    // Not pulled up to tomorrow, which would read as an edit of the schedule.
    QCOMPARE(date->date(), past);
    QCOMPARE(date->text(), text);
    QJsonObject out;
    // A date that has already passed is neither an edit nor an error as long as the user leaves it
    // alone, so both modes give 0 and saleSet is not sent.
    QCOMPARE(page.getSaveDataJsonOnject(out, true), 0);
    QCOMPARE(page.getSaveDataJsonOnject(out, false), 0);
    QVERIFY(!out.contains(QStringLiteral("saleSet")));
}

void EditorPagesTest::failurePageShowsAnUploadResultWithItsChildren()
{
    // A child without attributes still has to get its row. Its name is then the title followed by
    // a space and nothing else, as the comparison for C2 shows.
    QJsonObject bare = child("C2", "蓝", "S", "2.00");
    bare.remove(QStringLiteral("itemList"));
    const QJsonObject detail {
        {QStringLiteral("productCode"), QStringLiteral("P100")},
        {QStringLiteral("cmTitle"), QStringLiteral("明前龙井")},
        {QStringLiteral("cmmdtyType"), QStringLiteral("01")},
        {QStringLiteral("childList"), QJsonArray {bare, child("C1", "红", "S", "1.00")}}};
    CMProductFailedInfoWidget page;
    // Children in the order of their codes; a failed code the detail does not list adds no row.
    page.setTmpFailedData(detail,
                          QStringLiteral("子商品参数错误"),
                          {{QStringLiteral("C2"), QStringLiteral("库存格式异常")},
                           {QStringLiteral("C1"), QStringLiteral("价格格式异常")},
                           {QStringLiteral("C9"), QStringLiteral("商品编码异常")}});
    CMTableView *table = page.table();
    QVERIFY(table);
    const auto rowTexts = [table](int row) {
        QStringList texts;
        for (int column = 1; column <= 4; ++column)
            texts << table->model()->index(row, column).data().toString();
        return texts;
    };
    // One row for the product itself and one for each of the two listed children; C9 is dropped.
    // The failures were passed with C2 first, but the rows come out as C1, C2.
    QCOMPARE(table->model()->rowCount(), 3);
    QCOMPARE(rowTexts(0), (QStringList {"明前龙井", "P100", "通码", "子商品参数错误"}));
    QCOMPARE(rowTexts(1), (QStringList {"明前龙井 红 S", "C1", "子码", "价格格式异常"}));
    QCOMPARE(rowTexts(2), (QStringList {"明前龙井 ", "C2", "子码", "库存格式异常"}));
    // The height follows the rows: 168 for three and 84 for one, which is 42 for each row and 42
    // for the rest.
    QCOMPARE(table->height(), 168);
    // A later result refills the same table; an unknown type leaves its cell empty.
    QJsonObject other = detail;
    other.insert(QStringLiteral("cmmdtyType"), QStringLiteral("03"));
    page.setTmpFailedData(other, QStringLiteral("标题不合规"), {});
    QCOMPARE(page.table(), table);
    // The second result names no failed children. The product row remains alone, although the
    // detail still lists its children.
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(rowTexts(0), (QStringList {"明前龙井", "P100", "", "标题不合规"}));
    QCOMPARE(table->height(), 84);
}

void EditorPagesTest::nullableDateFieldStaysEmptyAndTakesNoKeys()
{
    QNoKeyPressDateTimeEdit edit(QDate(2026, 1, 2));
    edit.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit.setNullable(true);
    // A plain QDateTimeEdit ignores an invalid date and would keep 2 January. The nullable field
    // takes it as empty, so setNullable has to come first.
    edit.setDate(QDate());
    edit.show();
    QVERIFY(!edit.date().isValid());
    QString any = QStringLiteral("xyz");
    int position = 0;
    QCOMPARE(edit.validate(any, position), QValidator::Acceptable);
    // Qt gives this object name to the line edit inside its spin boxes. It is read here because
    // the visible text can differ from the date the field holds.
    auto *line = edit.findChild<QLineEdit *>(QStringLiteral("qt_spinbox_lineedit"));
    QTRY_COMPARE(line->text(), QString());
    QTest::keyClicks(&edit, QStringLiteral("2026"));
    QVERIFY(!edit.date().isValid());
    edit.setText(QStringLiteral("待定"));
    // A real date has to replace the free text set just before, so the text must not block later
    // dates.
    edit.setDate(QDate(2026, 3, 4));
    QCOMPARE(edit.date(), QDate(2026, 3, 4));
    edit.setText(QStringLiteral("待定"));
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // Forces a repaint, which needs an exposed window. The free text must survive it and not be
    // replaced by the formatted date.
    edit.update();
    QTRY_COMPARE(line->text(), QStringLiteral("待定"));
}

void EditorPagesTest::comboBoxIgnoresTheWheel()
{
    QScrollArea area;
    auto *content = new QWidget;
    // Much taller than the area's 200, so there is room to scroll and a bar value of 0 at the end
    // means something.
    content->setFixedSize(300, 3000);
    auto *combo = new CustomComboBox(content);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    area.setWidget(content);
    area.resize(300, 200);
    area.show();
    // A delta of -120 is one notch downwards, which would move an ordinary combo box from item 0
    // to item 1.
    QWheelEvent wheel(QPointF(5, 5),
                      combo->mapToGlobal(QPoint(5, 5)),
                      QPoint(),
                      QPoint(0, -120),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(combo, &wheel);
    QCOMPARE(combo->currentIndex(), 0);
    // The page must not scroll either. An ignored wheel event goes on to the parent widgets, so
    // the combo box has to consume it and not just leave its own index alone.
    QCOMPARE(area.verticalScrollBar()->value(), 0);
}

// The class with Q_OBJECT is declared in a .cpp file, so its generated meta-object code has to be
// included below; without it the test does not link.
TORAVI_TEST_CLASS(EditorPagesTest)
#include "EditorPagesTest.moc"
