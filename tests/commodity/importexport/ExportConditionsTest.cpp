/*
 * Drives the custom export form with a small category tree and one downloaded product, and checks
 * which conditions reach the server. init() rebuilds the tree and clears the list condition, since
 * the form takes its first choices from that condition when it opens. Each test then opens the
 * form through open(), which sets m_window for the box and button helpers, and reads the request
 * with sent(). A closed form is recognised by m_window turning null.
 */
#include "ExchangeFixture.h"
#include "tests/commodity/upload/UploadFixture.h"

#include "app/CommonData.h"
#include "commodity/importexport/CommodityExport.h"
#include "commodity/importexport/CommodityExportWindow.h"
#include "commodity/importexport/cmExportDialog.h"
#include "commodity/kit/GoodsPageState.h"
#include "services/WindowManager.h"
#include "widgets/pickers/QCustomCalendarWidget.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSignalSpy>

// "自定义导出" over the commodity manager page: the cascade, the checks and the request.
class ExportConditionsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cascadeFillsTheLevelsBelow();
    void listConditionPreselectsEveryBox();
    void brandAloneExportsWithoutCategory();
    void firstLevelWithoutFourthIsRefused();
    void confirmedDateSendsBothTimes();
    void nothingChosenClosesWithoutRequest();
    void secondOpenChangesNothing();

private:
    // Must succeed before combo() or exportButton() is called, as both use m_window without
    // checking it. Null means that the window or its dialog is not there.
    cmExportDialog *open()
    {
        WindowManager::getInstance()->openCommodityExportWindow(&m_page);
        m_window = m_page.findChild<CommodityExportWindow *>();
        return m_window ? m_window->dialog() : nullptr;
    }
    QComboBox *combo(const char *name) { return m_window->findChild<QComboBox *>(name); }
    QPushButton *exportButton() { return m_window->findChild<QPushButton *>("pushButton_export"); }
    // Waits for at least one request and returns the body of the latest, so a test may call it
    // again to read another field. An empty object means that none came in time.
    QJsonObject sent()
    {
        if (!GoodsRoad::market().waitForRequests(ExchangeRoutes::exportApplyPath, 1, 10000))
            return QJsonObject();
        return GoodsRoad::market().lastRequest(ExchangeRoutes::exportApplyPath).jsonBody();
    }

    QWidget m_page;
    QString m_brand;
    // Turns null when the window is deleted, not merely hidden, which is what the tests wait for
    // after a close.
    QPointer<CommodityExportWindow> m_window;
};

void ExportConditionsTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
    // Captures nothing, so it does not depend on this object. Each call also empties the target
    // folder.
    CommodityExport::setFileChooser(
        [] { return ExchangeFixture::folder("custom") + "/custom.csv"; });
    m_page.resize(900, 600);
    m_page.show();
}

void ExportConditionsTest::init()
{
    QVERIFY(ExchangeFixture::reset());
    const QString account = CommonData::getInstance()->getUserInfo().userName;
    GoodsRoad::query("DELETE FROM supplyCateInfo");
    // R1 leads through R11 and R111 to two fourth-level categories, R1111 and R1112, while R2
    // leads to one. With the placeholder in front, the first box therefore holds 3 entries and the
    // fourth box under R111 also holds 3.
    for (const QStringList &row : {QStringList {"R1", "R11", "R111", "R1111"},
                                   QStringList {"R1", "R11", "R111", "R1112"},
                                   QStringList {"R2", "R21", "R211", "R2111"}})
        GoodsRoad::query("INSERT INTO supplyCateInfo (account, firstCategoryCode, "
                         "firstCategoryName, secondyCategoryCode, secondyCategoryName, "
                         "thirdCategoryCode, thirdCategoryName, fourCategoryCode, "
                         "fourCategoryName, salesChannels) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1')",
                         {account,
                          row.at(0),
                          "一" + row.at(0),
                          row.at(1),
                          "二" + row.at(1),
                          row.at(2),
                          "三" + row.at(2),
                          row.at(3),
                          "四" + row.at(3)});
    // One downloaded product gives the brand box its brand.
    const QString code = GoodsRoad::shopCodes(0, 1).first();
    QVERIFY(UploadFixture::download({code}));
    // Taken from the server's product, so the tests compare the form's brand with a value the form
    // did not supply.
    m_brand = UploadFixture::serverProduct(code).value("brandCode").toString();
    // Clears what an earlier test left, such as the full condition in
    // listConditionPreselectsEveryBox(), which would fill the boxes on opening.
    GoodsPageState::getInstance()->setCondition(queryConditionStr());
}

// Waits for the deletion as well as the close: a window still hanging under m_page could be the
// one findChild() returns to the next open().
void ExportConditionsTest::cleanup()
{
    if (m_window)
        m_window->close();
    QTRY_VERIFY(m_window.isNull());
}

void ExportConditionsTest::cascadeFillsTheLevelsBelow()
{
    QVERIFY(open());
    QVERIFY(!exportButton()->isEnabled());
    QCOMPARE(combo("comboBox_category_first")->count(), 3);
    // A level opens only once the one above it has a choice.
    QVERIFY(!combo("comboBox_category_second")->isEnabled());
    combo("comboBox_category_first")->setCurrentIndex(1);
    QVERIFY(exportButton()->isEnabled());
    // The placeholder and R11, the only second level under R1.
    QCOMPARE(combo("comboBox_category_second")->count(), 2);
    QVERIFY(!combo("comboBox_category_third")->isEnabled());
    combo("comboBox_category_second")->setCurrentIndex(1);
    combo("comboBox_category_third")->setCurrentIndex(1);
    QCOMPARE(combo("comboBox_category_fourth")->count(), 3);
    // Index 0 is the placeholder and 1 is R1111, so 2 picks R1112, the code expected in the
    // request.
    combo("comboBox_category_fourth")->setCurrentIndex(2);
    exportButton()->click();
    // The whole object is compared: only the fourth-level code is sent, not those above it, and
    // conditions left open go as empty strings instead of being dropped.
    QCOMPARE(sent(),
             (QJsonObject {{"categoryCode", "R1112"},
                           {"brandCode", ""},
                           {"minCreatetime", ""},
                           {"maxCreatetime", ""}}));
    QTRY_VERIFY(m_window.isNull());
}

void ExportConditionsTest::listConditionPreselectsEveryBox()
{
    queryConditionStr condition;
    condition.firstCategoryCode = "R1";
    condition.secondCategoryCode = "R11";
    condition.thirdCategoryCode = "R111";
    condition.categoryCode = "R1112";
    condition.brandCode = m_brand;
    // Set before open(), because the form reads the condition while it is being built.
    GoodsPageState::getInstance()->setCondition(condition);
    QVERIFY(open());
    QCOMPARE(combo("comboBox_category_first")->currentData().toString(), QStringLiteral("R1"));
    QCOMPARE(combo("comboBox_category_second")->currentData().toString(), QStringLiteral("R11"));
    QCOMPARE(combo("comboBox_category_third")->currentData().toString(), QStringLiteral("R111"));
    QCOMPARE(combo("comboBox_category_fourth")->currentData().toString(), QStringLiteral("R1112"));
    QCOMPARE(combo("comboBox_brand")->currentData().toString(), m_brand);
    // Nothing ran during set-up: the button waits for a choice of the user's.
    QVERIFY(!exportButton()->isEnabled());
    QComboBox *brand = combo("comboBox_brand");
    const int chosen = brand->currentIndex();
    // Going to the placeholder leaves the button off although category R1112 is still chosen;
    // going back to the brand turns it on.
    brand->setCurrentIndex(0);
    QVERIFY(!exportButton()->isEnabled());
    brand->setCurrentIndex(chosen);
    QVERIFY(exportButton()->isEnabled());
    exportButton()->click();
    // The category was never touched in the form, yet the preselected R1112 is sent along with the
    // brand.
    QCOMPARE(sent(),
             (QJsonObject {{"categoryCode", "R1112"},
                           {"brandCode", m_brand},
                           {"minCreatetime", ""},
                           {"maxCreatetime", ""}}));
}

void ExportConditionsTest::brandAloneExportsWithoutCategory()
{
    QVERIFY(open());
    // The first real entry after the placeholder, the brand of the downloaded product.
    combo("comboBox_brand")->setCurrentIndex(1);
    QVERIFY(exportButton()->isEnabled());
    exportButton()->click();
    QCOMPARE(sent().value("brandCode").toString(), m_brand);
    // Passes for an empty value and for a missing key alike, unlike the full comparison in the
    // cascade test.
    QCOMPARE(sent().value("categoryCode").toString(), QString());
}

void ExportConditionsTest::firstLevelWithoutFourthIsRefused()
{
    QVERIFY(open());
    // Picks R2 and leaves the three lower levels open, a choice the form must refuse.
    combo("comboBox_category_first")->setCurrentIndex(2);
    // Hides an older toast, so the text read below can only come from this click.
    QCusToolTip::getInstance()->hide();
    exportButton()->click();
    // A refused export keeps the form open for another try.
    QVERIFY(m_window);
    QCOMPARE(ExchangeFixture::toastText(), QStringLiteral("请至少选择四级类目或不选类目"));
    // Gives a wrongly sent request time to arrive; a count taken at once would be 0 either way.
    QTest::qWait(300);
    QCOMPARE(GoodsRoad::market().requestCount(ExchangeRoutes::exportApplyPath), 0);
    // Back to the placeholder: the button goes off until a brand turns it on.
    combo("comboBox_category_first")->setCurrentIndex(0);
    QVERIFY(!exportButton()->isEnabled());
    combo("comboBox_brand")->setCurrentIndex(1);
    exportButton()->click();
    QCOMPARE(sent().value("brandCode").toString(), m_brand);
}

void ExportConditionsTest::confirmedDateSendsBothTimes()
{
    cmExportDialog *dialog = open();
    QVERIFY(dialog);
    const QDate from = QDate::currentDate().addDays(-5);
    // Only the start is confirmed. The form adds today as the end, so with a start five days back
    // the request covers that day up to today.
    emit dialog->fromCalendar()->signalSetCalendarTime(from);
    QVERIFY(exportButton()->isEnabled());
    exportButton()->click();
    const QJsonObject body = sent();
    QCOMPARE(body.value("minCreatetime").toString(), from.toString("yyyy-MM-dd"));
    QCOMPARE(body.value("maxCreatetime").toString(), QDate::currentDate().toString("yyyy-MM-dd"));
}

void ExportConditionsTest::nothingChosenClosesWithoutRequest()
{
    QVERIFY(open());
    // The button is off while nothing is chosen, so it is forced on to reach the form's own
    // handling of an empty choice.
    exportButton()->setEnabled(true);
    exportButton()->click();
    QTRY_VERIFY(m_window.isNull());
    QTest::qWait(300);
    // Zero after the pause shows that the form closed without asking for an export.
    QCOMPARE(GoodsRoad::market().requestCount(ExchangeRoutes::exportApplyPath), 0);
}

void ExportConditionsTest::secondOpenChangesNothing()
{
    QVERIFY(open());
    QPointer<CommodityExportWindow> first = m_window;
    // Called directly and not through open(), so m_window still names the first window while a
    // second one is asked for.
    WindowManager::getInstance()->openCommodityExportWindow(&m_page);
    QCOMPARE(m_page.findChildren<CommodityExportWindow *>().size(), 1);
    QCOMPARE(m_page.findChild<CommodityExportWindow *>(), first.data());
    // Escape ends the form like its buttons, and the cover goes with it.
    QTest::keyClick(first->dialog(), Qt::Key_Escape);
    QTRY_VERIFY(first.isNull());
}

TORAVI_TEST_CLASS(ExportConditionsTest)
#include "ExportConditionsTest.moc"
