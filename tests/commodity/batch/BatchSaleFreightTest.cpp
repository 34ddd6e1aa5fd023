/*
 * Tries two batch dialogs, one for the sale status and one for the freight template, against the
 * local product tables and a fake marketplace with scripted replies. A template case queues
 * replies for the template list and for the rules of a template, hands products to a dialog, and
 * then reads the widgets, the store and the sendUpdateDate signal. Delayed and held replies bring
 * the answers late or out of order, to check which dialog and which template they reach. The
 * tables, the scripted replies and the recorded requests are shared by the class and emptied
 * before each data row.
 */
#include "BatchFixture.h"
#include "GoodsRoadFixture.h"
#include "commodity/batch/CMSaleStatusTipsWindow.h"
#include "commodity/batch/CMTemplateTipsWindow.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMTableView.h"
#include "commodity/kit/GoodsPageState.h"
#include "commodity/kit/QNoKeyPressDateTimeEdit.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"
#include "widgets/pickers/QCustomCalendarWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableWidget>

using namespace BatchFixture;
using namespace GoodsStoreFixture;

// Lets the product list travel in a QVariant: QSignalSpy stores the signal's argument that way,
// and value<>() takes it out again.
Q_DECLARE_METATYPE(QList<mainCommidityStr>)

namespace {
// A template list with two entries. The prefix keeps the ids of two lists apart, "A" giving A001
// and A002, while the names are the same for any prefix.
QJsonObject templates(const QString &prefix = QStringLiteral("FT"))
{
    return QJsonObject {
        {"returnFlag", "Y"},
        {"params",
         QJsonArray {QJsonObject {{"templateid", prefix + "001"}, {"templatename", "包邮"}},
                     QJsonObject {{"templateid", prefix + "002"}, {"templatename", "满99包邮"}}}}};
}

// A rules reply of count rows that differ only in their area, 区域0 up to 区域(count - 1). The type
// shows in the header of the table's column 2: "1" gives 首重(kg), "0" gives 首件(个).
QJsonObject rules(const QString &type, int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject {{"valuationtype", type},
                                 {"totetype", "快递"},
                                 {"specificarea", QStringLiteral("区域%1").arg(i)},
                                 {"firstweight", "1"},
                                 {"firstweightfare", "5"},
                                 {"continuedweight", "1"},
                                 {"continuedweightfare", "2"},
                                 {"firstItem", "1"}});
    return QJsonObject {{"returnFlag", "Y"}, {"params", list}};
}

// Null while the dialog has no such table, so callers wait for it or check it before reading. It
// is looked up again on each call instead of being kept, so a table replaced after a new choice is
// not read through an old pointer.
QTableWidget *ruleTable(QWidget *dialog)
{
    return dialog->findChild<QTableWidget *>(QStringLiteral("freighttemplateTable"));
}

// The rules of each template have a path of their own, so replies can be queued and requests
// counted for FT001 and FT002 separately.
QString rulesPath(const QString &id)
{
    return GoodsRoutes::regionalFreightPrefix + id;
}
} // namespace

class BatchSaleFreightTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Q_DECLARE_METATYPE makes the type known at compile time; this registers it by name at
        // run time, for the spies on sendUpdateDate.
        qRegisterMetaType<QList<mainCommidityStr>>();
        // The templates and their rules come from the fake marketplace; the products are the
        // fixture account's.
        QVERIFY(GoodsRoad::loggedIn());
        login();
    }
    void init()
    {
        clearTables();
        // A reply left over from one case would answer a request of the next, and old requests
        // would be counted by waitForRequests and requestCount.
        GoodsRoad::market().clearScriptedReplies();
        GoodsRoad::market().clearRequests();
    }

    void statusTexts_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        // The test sets an effective date for every row, so the rows also show that the date
        // appears for status 0 alone: 0 gives 设定2027-01-05, 1 gives 立即. A status that is not known
        // gives an empty text.
        QTest::newRow("timed") << "0"
                               << "设定2027-01-05";
        QTest::newRow("now") << "1"
                             << "立即";
        QTest::newRow("warehouse 3") << "3"
                                     << "放入仓库";
        QTest::newRow("unknown") << "9"
                                 << "";
    }
    void statusTexts()
    {
        QFETCH(QString, status);
        QFETCH(QString, text);
        mainCommidityStr product;
        product.saleStatus = status;
        product.effectiveDate = QStringLiteral("2027-01-05");
        // statusText is static and works on the product alone, so no dialog is built.
        QCOMPARE(CMSaleStatusTipsWindow::statusText(product), text);
    }

    void timedListingIsOffOnTheOnSaleList()
    {
        // The page state is a singleton that outlives the case, so a test that depends on the page
        // sets it before it builds its dialog. Index 0 is the on-sale list.
        GoodsPageState::getInstance()->setNavigationIndex(0);
        auto *dialog = new CMSaleStatusTipsWindow(QStringLiteral("CommoditySaleStatusTipsWindow"));
        // An empty list is enough here, as the test reads just the buttons and the date edit.
        dialog->setTableWidgetData({});
        QVERIFY(byText<QRadioButton>(dialog, QStringLiteral("立即上架"))->isChecked());
        QVERIFY(!byText<QRadioButton>(dialog, QStringLiteral("定时上架："))->isEnabled());
        QVERIFY(!dialog->findChild<QNoKeyPressDateTimeEdit *>()->isEnabled());
        delete dialog;
    }

    void timedListingSavesStatusZeroAndTheConfirmedDate()
    {
        // With index 1 定时上架 can be chosen, unlike with index 0 above.
        GoodsPageState::getInstance()->setNavigationIndex(1);
        // Neither product starts with status 0, so the 0 read back at the end comes from the save.
        insertProduct("A", {{"saleStatus", "2"}});
        insertProduct("B", {{"saleStatus", "1"}});
        auto *dialog = new CMSaleStatusTipsWindow(QStringLiteral("CommoditySaleStatusTipsWindow"));
        // The dialog deletes itself once the save is done. The test waits for this pointer to turn
        // null and does not touch dialog after that.
        QPointer<CMSaleStatusTipsWindow> guard(dialog);
        dialog->setTableWidgetData(products({"A", "B"}));
        QSignalSpy reports(dialog, &CMBatchSaveTipsWindow::sendUpdateDate);
        auto *edit = dialog->findChild<QNoKeyPressDateTimeEdit *>();
        const QDate today = QDate::currentDate();
        // The date starts at tomorrow and may go up to 365 days ahead; today is out of range. If
        // today is 2027-01-04, the range is 2027-01-05 to 2028-01-04.
        QCOMPARE(edit->date(), today.addDays(1));
        QCOMPARE(edit->minimumDate(), today.addDays(1));
        QCOMPARE(edit->maximumDate(), today.addDays(365));
        auto *calendar = dialog->findChild<QCustomCalendarWidget *>();
        calendar->setSelectedDate(today.addDays(9));
        // A click on a day does not move the edit yet; signalSetCalendarTime, the confirmation,
        // does. So the edit still shows tomorrow after the first signal and the ninth day after
        // the second.
        emit calendar->clicked(today.addDays(9));
        QCOMPARE(edit->date(), today.addDays(1));
        emit calendar->signalSetCalendarTime(today.addDays(9));
        QCOMPARE(edit->date(), today.addDays(9));
        const QString date = today.addDays(9).toString(QStringLiteral("yyyy-MM-dd"));

        dialog->show();
        clickText(dialog, QStringLiteral("定时上架："));
        // The preview is read before the save, as the table goes with the dialog. It shows a timed
        // status in the form that statusText gives, 设定 followed by the date.
        button(dialog, "previewBtn")->click();
        QCOMPARE(dialog->findChild<CMTableView *>()->getModifyValueDataLst().first(),
                 QStringList {QStringLiteral("设定") + date});
        button(dialog, "saveBtn")->click();
        // The save goes on after the click has returned, so the store and the report are read once
        // the dialog is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        for (const char *code : {"A", "B"}) {
            QCOMPARE(mainValue(code, "saleStatus"), QStringLiteral("0"));
            QCOMPARE(mainValue(code, "effectiveDate"), date);
        }
        // One signal covers the whole save, and its list already carries the new status.
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.first().first().value<QList<mainCommidityStr>>().at(1).saleStatus,
                 QStringLiteral("0"));
    }

    void templatesRulesAndSave()
    {
        QStringList codes;
        for (int i = 0; i < 23; ++i) {
            // Two digits padded with zeros give the codes F00 to F22.
            codes.append(QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')));
            insertProduct(codes.last(), {{"freightTemplateName", "旧模板"}});
        }
        FakeMarket &fake = GoodsRoad::market();
        // The replies are queued before the dialog exists, so that none of its requests finds the
        // queue empty. FT001 gets two rules by weight and FT002 five by piece, so that row count,
        // height and header all tell which template is showing.
        fake.queueReply(GoodsRoutes::freightPath, FakeReply::json(templates()));
        fake.queueReply(rulesPath("FT001"), FakeReply::json(rules("1", 2)));
        fake.queueReply(rulesPath("FT002"), FakeReply::json(rules("0", 5)));
        auto *dialog = new CMTemplateTipsWindow(QStringLiteral("CommodityTmplateTipsWindow"));
        QPointer<CMTemplateTipsWindow> guard(dialog);
        dialog->setTableWidgetData(products(codes));
        QSignalSpy reports(dialog, &CMBatchSaveTipsWindow::sendUpdateDate);
        dialog->show();
        auto *box = dialog->findChild<QComboBox *>();
        QTRY_COMPARE_WITH_TIMEOUT(box->count(), 2, 10000);
        // The first template is chosen with the list and its rules are asked for.
        QTRY_VERIFY_WITH_TIMEOUT(ruleTable(dialog), 10000);
        // The height depends on the number of rules: 122 for the two of FT001, 202 for the five of
        // FT002 below.
        QCOMPARE(ruleTable(dialog)->height(), 122);
        QCOMPARE(ruleTable(dialog)->horizontalHeaderItem(2)->text(), QStringLiteral("首重(kg)"));
        // Row 1 is the second rule; its area is 区域1 because the areas count from 0.
        QCOMPARE(ruleTable(dialog)->item(1, 1)->text(), QStringLiteral("区域1"));

        box->setCurrentIndex(1);
        // The rules of the new choice come by a request of their own, so the height is waited for
        // and not read at once.
        QTRY_COMPARE_WITH_TIMEOUT(ruleTable(dialog)->height(), 202, 10000);
        // A new choice must not leave the earlier table beside the new one; findChildren would
        // find both under the same name.
        QCOMPARE(
            dialog->findChildren<QTableWidget *>(QStringLiteral("freighttemplateTable")).size(), 1);
        QCOMPARE(ruleTable(dialog)->horizontalHeaderItem(2)->text(), QStringLiteral("首件(个)"));

        button(dialog, "saveBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        // What is stored is the template chosen last, not the one selected with the list, and it
        // reaches all 23 products. The name below comes from the list reply.
        QCOMPARE(count("mainProductInfo", "freightTemplateId = 'FT002' AND isModified = '1'"), 23);
        QCOMPARE(mainValue("F22", "freightTemplateName"), QStringLiteral("满99包邮"));
        // However many products are saved, there is one report, and it holds all of them.
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.first().first().value<QList<mainCommidityStr>>().size(), 23);
    }

    // A silent server: the box says it loads, then that it failed; 保存 says why it cannot save
    // and keeps the dialog; the retry fills the box once the server answers.
    void silentTemplateListSaysSoAndSaveTellsWhy()
    {
        // isModified is set to 0 here because the test reads it back to show that the refused
        // saves stored nothing.
        insertProduct("F1", {{"freightTemplateName", "旧模板"}, {"isModified", "0"}});
        FakeMarket &fake = GoodsRoad::market();
        // The request stays unanswered until releaseHeld is called.
        fake.queueReply(GoodsRoutes::freightPath, FakeReply::held());
        // A failed check returns from the test at once; the guard lets the held request go on that
        // way out too.
        const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
        // Shortens the limit for this path, so that the timeout text comes well within the 10000
        // ms waited for below.
        ShortLimitFor limit(fake, GoodsRoutes::freightPath, 1500);
        auto *dialog = new CMTemplateTipsWindow(QStringLiteral("CommodityTmplateTipsWindow"));
        QPointer<CMTemplateTipsWindow> guard(dialog);
        // Deletes the dialog when a check fails half way. After the final save the pointer is null
        // and the delete does nothing. Guards run in reverse order, so the dialog is gone before
        // the first guard releases the held reply.
        const auto close = qScopeGuard([&guard] { delete guard.data(); });
        dialog->setTableWidgetData(products({"F1"}));
        dialog->show();
        // The request has to be on its way before the loading text is read.
        QVERIFY(fake.waitForRequests(GoodsRoutes::freightPath, 1, 10000));
        QLabel *status = dialog->templateStatus();
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QStringLiteral("运费模板加载中…"));
        button(dialog, "saveBtn")->click();
        // Read right after the click: a save during loading is refused at once in the label and is
        // not put off until the list is in.
        QCOMPARE(status->text(), QStringLiteral("运费模板加载中，加载完成后才能保存"));
        QVERIFY(guard);

        // Just the start of the text and the words 重新加载 are compared, so the wording between them
        // is free to change.
        QTRY_VERIFY_WITH_TIMEOUT(status->text().startsWith(QStringLiteral("运费模板加载超时，")),
                                 10000);
        QVERIFY(status->text().contains(QStringLiteral("重新加载")));
        button(dialog, "saveBtn")->click();
        QVERIFY(status->text().startsWith(QStringLiteral("运费模板未能加载，无法保存，")));
        // Lets work queued by the click run first; a close that it had set off would show in the
        // next check.
        QCoreApplication::processEvents();
        QVERIFY(guard && dialog->isVisible());
        QCOMPARE(mainValue("F1", "isModified"), QStringLiteral("0"));

        // The first request is let go, then the retry gets a reply of its own to find.
        fake.releaseHeld();
        fake.queueReply(GoodsRoutes::freightPath, FakeReply::json(templates()));
        // Sends the signal that a click on the label's link sends. The text has to go back to
        // loading at once, before the answer is in.
        emit status->linkActivated(QStringLiteral("reload"));
        QCOMPARE(status->text(), QStringLiteral("运费模板加载中…"));
        auto *box = dialog->findChild<QComboBox *>();
        QTRY_COMPARE_WITH_TIMEOUT(box->count(), 2, 10000);
        QVERIFY(!status->isVisible());
        button(dialog, "saveBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        // The first template is selected when the list fills the box, so a save without a choice
        // stores 包邮.
        QCOMPARE(mainValue("F1", "freightTemplateName"), QStringLiteral("包邮"));
    }

    void typedTextThatNamesNoTemplateSavesNothing()
    {
        insertProduct("F1", {{"freightTemplateName", "旧模板"}, {"isModified", "0"}});
        auto *dialog = new CMTemplateTipsWindow(QStringLiteral("CommodityTmplateTipsWindow"));
        QPointer<CMTemplateTipsWindow> guard(dialog);
        GoodsRoad::market().queueReply(GoodsRoutes::freightPath, FakeReply::json(templates()));
        dialog->setTableWidgetData(products({"F1"}));
        dialog->show();
        auto *box = dialog->findChild<QComboBox *>();
        QTRY_COMPARE_WITH_TIMEOUT(box->count(), 2, 10000);
        // The box can be edited, so its text may match no template. The preview then has no
        // values, and the save closes the dialog with nothing stored, whereas a list that failed
        // to load keeps it open.
        box->setEditText(QStringLiteral("不存在"));
        button(dialog, "previewBtn")->click();
        QVERIFY(dialog->findChild<CMTableView *>()->getModifyValueDataLst().isEmpty());
        button(dialog, "saveBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        QCOMPARE(mainValue("F1", "isModified"), QStringLiteral("0"));
    }

    void twoDialogsEachShowTheirOwnTemplates()
    {
        insertProduct("F1");
        FakeMarket &fake = GoodsRoad::market();
        // The first dialog's list comes last.
        fake.queueReply(GoodsRoutes::freightPath, FakeReply::json(templates("A")).withDelay(400));
        fake.queueReply(GoodsRoutes::freightPath, FakeReply::json(templates("B")));
        CMTemplateTipsWindow first(QStringLiteral("CommodityTmplateTipsWindow"));
        first.setTableWidgetData(products({"F1"}));
        // Replies are handed out in the order they were queued. The first request has to be in
        // before the second dialog asks, otherwise the second could take the A list.
        QVERIFY(fake.waitForRequests(GoodsRoutes::freightPath, 1, 10000));
        CMTemplateTipsWindow second(QStringLiteral("CommodityTmplateTipsWindow"));
        second.setTableWidgetData(products({"F1"}));
        // Each asks for the rules of its first template once its own list is in.
        QVERIFY(fake.waitForRequests(rulesPath("B001"), 1, 10000));
        QVERIFY(fake.waitForRequests(rulesPath("A001"), 1, 10000));
        // One request for each id: a list that reached both dialogs would make the other one ask
        // too, and the count would be 2.
        QCOMPARE(fake.requestCount(rulesPath("A001")), 1);
        QCOMPARE(fake.requestCount(rulesPath("B001")), 1);
        QCOMPARE(first.findChild<QComboBox *>()->count(), 2);
        QCOMPARE(second.findChild<QComboBox *>()->count(), 2);
    }

    void onlyTheRulesOfTheLastChosenTemplateShow()
    {
        insertProduct("F1");
        FakeMarket &fake = GoodsRoad::market();
        fake.queueReply(GoodsRoutes::freightPath, FakeReply::json(templates()));
        // The first template's rules come after the second one's.
        fake.queueReply(rulesPath("FT001"), FakeReply::json(rules("1", 2)).withDelay(400));
        fake.queueReply(rulesPath("FT002"), FakeReply::json(rules("0", 5)));
        // Made before the dialog, so that it is already watching when the first reply comes.
        ReplyWatch replies;
        CMTemplateTipsWindow dialog(QStringLiteral("CommodityTmplateTipsWindow"));
        dialog.setTableWidgetData(products({"F1"}));
        // The request for FT001 must be under way before the choice changes; without it there
        // would be no late answer to ignore.
        QVERIFY(fake.waitForRequests(rulesPath("FT001"), 1, 10000));
        dialog.findChild<QComboBox *>()->setCurrentIndex(1);
        // FT002 answers without delay and FT001 400 ms after its request. Both answers are waited
        // for, as the table may be judged only when the late one has had its chance to replace it.
        QVERIFY(replies.waitFor(rulesPath("FT002")));
        QVERIFY(replies.waitFor(rulesPath("FT001")));
        QCoreApplication::processEvents();
        QVERIFY(ruleTable(&dialog));
        // Five rows and 首件(个) belong to FT002. Two rows would mean that the late answer for FT001
        // had taken over.
        QCOMPARE(ruleTable(&dialog)->rowCount(), 5);
        QCOMPARE(ruleTable(&dialog)->horizontalHeaderItem(2)->text(), QStringLiteral("首件(个)"));
    }

    void rulesAnsweredAfterTheDialogClosedAreDropped()
    {
        insertProduct("F1");
        FakeMarket &fake = GoodsRoad::market();
        fake.queueReply(GoodsRoutes::freightPath, FakeReply::json(templates()));
        // The delay of 300 ms leaves time to close and delete the dialog while the request is
        // still open.
        fake.queueReply(rulesPath("FT001"), FakeReply::json(rules("1", 2)).withDelay(300));
        ReplyWatch replies;
        auto *dialog = new CMTemplateTipsWindow(QStringLiteral("CommodityTmplateTipsWindow"));
        dialog->setTableWidgetData(products({"F1"}));
        dialog->show();
        QVERIFY(fake.waitForRequests(rulesPath("FT001"), 1, 10000));
        dialog->close();
        delete dialog;
        // The answer has to arrive after the deletion, since that is the moment being tested:
        // nothing may touch the deleted dialog or build a table for it.
        QVERIFY(replies.waitFor(rulesPath("FT001")));
        QCoreApplication::processEvents();
        // Looks through the children of the windows that remain for a rule table that outlived its
        // dialog.
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY(!top->findChild<QTableWidget *>(QStringLiteral("freighttemplateTable")));
    }
};

TORAVI_TEST_CLASS(BatchSaleFreightTest)
#include "BatchSaleFreightTest.moc"
