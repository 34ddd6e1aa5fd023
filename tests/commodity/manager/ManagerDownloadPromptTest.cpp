/*
 * Plays a merchant answering the real download questions and checks what each answer does to a
 * locally edited product. A typical case stores an edit and an update record, changes the same
 * products on the fake marketplace, installs a PromptClicker and triggers the action. It then
 * waits for the download to finish, if one is expected, and for the goods work to go quiet before
 * comparing requests and tables. The update record decides which question appears, so it must be
 * in place before the action. Later cases cover interrupted runs and windows that were closed.
 */
#include "GoodsRoadFixture.h"
#include "ManagerFixture.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/kit/CMDownloadPromptWindow.h"
#include "commodity/kit/CMFullDownloadPromptWindow.h"
#include "commodity/manager/CommodityManagerCommodityTableModel.h"
#include "commodity/manager/CommodityManagerCommodityTableView.h"
#include "commodity/manager/CommodityManagerCore.h"
#include "commodity/manager/CommodityManagerWindow.h"
#include "mainframe/CommonPageWidget.h"
#include "services/WindowManager.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>

namespace {
// Local time in the text form the update records use. Negative values lie in the past: -60 is one
// minute ago. The gaps between these offsets decide whether a server change falls inside a run's
// time window.
QString timeText(qint64 secondsFromNow)
{
    return QDateTime::currentDateTime()
        .addSecs(secondsFromNow)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Answers the download questions as the merchant does with `how`: the download question's
// "是" or "否" choice and 确定, its cancel, the close button or Escape (both its cancel), and the
// full download's "是" or "否" (Escape is its "否"). Any other question is cancelled and counted.
class PromptClicker
{
public:
    // The handler captures this object and answers for as long as the clicker lives, so create it
    // before the action that asks and keep it until the answer has been given.
    explicit PromptClicker(const QString &how)
    {
        m_answers.onAsked([this, how](QDialog *box) {
            looks << lookOf(box);
            // Must be tested before the casts: this question has the same class as the full
            // download warning, so only its object name tells them apart. After the cast it would
            // be counted as a full download warning.
            if (box->objectName() == QLatin1String("commodityFinishFullDownloadPrompt")) {
                ++finish;
                // The text of all labels is joined, so a test can search for a sentence without
                // knowing which label shows it.
                for (QLabel *label : box->findChildren<QLabel *>())
                    finishText += label->text();
                Question::answerNext(
                    {how == QLatin1String("yes") ? Question::Answer::Yes : Question::Answer::No});
            } else if (qobject_cast<CMDownloadPromptWindow *>(box)) {
                ++download;
                // "overwrite" maps to Yes and "skip" to No. Any other word, including "close" and
                // "escape", is sent as Cancel.
                Question::answerNext(
                    {how == QLatin1String("overwrite")
                         ? Question::Answer::Yes
                         : (how == QLatin1String("skip") ? Question::Answer::No
                                                         : Question::Answer::Cancel)});
            } else if (qobject_cast<CMFullDownloadPromptWindow *>(box)) {
                ++full;
                // Anything but "yes" counts as No, so a clicker made with "cancel" also refuses
                // the full download.
                Question::answerNext(
                    {how == QLatin1String("yes") ? Question::Answer::Yes : Question::Answer::No});
            }
        });
    }

    // How a question is drawn: its class, title, buttons, and the icon beside its text.
    static QString lookOf(QDialog *box)
    {
        // The parts are joined with '|', class first and title second. The body text is left out
        // on purpose of the comparison, as two questions drawn alike may still say different
        // things.
        QStringList look {QLatin1String(box->metaObject()->className()), box->windowTitle()};
        for (QPushButton *button : box->findChildren<QPushButton *>()) {
            // Buttons that are hidden or have no text are not part of what the merchant sees.
            if (!button->text().isEmpty() && !button->isHidden())
                look << button->objectName() + QLatin1Char('=') + button->text();
        }
        for (QLabel *label : box->findChildren<QLabel *>()) {
            // Labels without a picture return a null pixmap and are skipped. One with a 24 by 24
            // picture would add "icon 24x24".
            if (!label->pixmap(Qt::ReturnByValue).isNull())
                look << QStringLiteral("icon %1x%2")
                            .arg(label->pixmap(Qt::ReturnByValue).width())
                            .arg(label->pixmap(Qt::ReturnByValue).height());
        }
        return look.join(QLatin1Char('|'));
    }

    // How often each kind of question was asked. Tests check the kinds that must not appear as
    // well as the one that must.
    int download = 0;
    int full = 0;
    int finish = 0;
    QString finishText;
    QStringList looks;

private:
    // Declared last, so it is destroyed first, while the counters its handler writes to still
    // exist.
    TestSupport::Answers m_answers;
};
} // namespace

// The download questions of the goods manager, as the real prompts, over the real goods store
// and the fake marketplace's download.
class ManagerDownloadPromptTest : public QObject
{
    Q_OBJECT

private:
    CommodityManagerCore *core = CommodityManagerCore::getInstance();
    // Listens to the goods API so that a test can wait for a download to finish. It is created
    // once and emptied before each case.
    std::unique_ptr<GoodsRecorder> recorder;
    // Used by the cases that need a real table, and destroyed in cleanup().
    std::unique_ptr<CommodityManagerCommodityTableView> view;
    // M is edited here and changed on the server; U only changed on the server.
    QString modified;
    // Both codes come from the fake shop, so the server has its own version of each product to
    // send.
    QString untouched;

    static QString titleOf(const QString &code)
    {
        // Title and modified flag come back as one text, such as "本地 X|1" for an edited product X,
        // so one comparison covers both. A product that is not stored gives an empty text.
        const QVector<QStringList> rows = ManagerFixture::sql(
            QStringLiteral("SELECT cmTitle, isModified FROM mainProductInfo WHERE productCode = ?"),
            {code});
        return rows.isEmpty() ? QString() : rows.first().join(QLatin1Char('|'));
    }
    static int countOf(const char *table, const char *column, const QString &code)
    {
        // Table and column names cannot be bound as SQL parameters, so they are put into the text,
        // while the code is bound. An empty result reads as 0.
        return ManagerFixture::sql(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                                       .arg(QLatin1String(table), QLatin1String(column)),
                                   {code})
            .value(0)
            .value(0)
            .toInt();
    }
    static int copiesOf(const QString &code)
    {
        return countOf("mainProductInfoModify", "productCode", code);
    }
    // The local child row of M (server children may arrive beside it).
    int localChildren() const
    {
        // The fixed suffix "-1" marks the child row that storeEdit() inserts, so children sent by
        // the server do not disturb the count.
        return countOf("childProductInfo", "subCmCode", modified + QStringLiteral("-1"));
    }
    // The two prefixes differ from each other and from the fixture's "商品 ", so a stored title
    // tells which version of the product won.
    static QString serverTitle(const QString &code) { return QStringLiteral("线上 ") + code; }
    static QString localTitle(const QString &code) { return QStringLiteral("本地 ") + code; }

    // M edited locally with its pre-edit copy and a child row; U stored as downloaded. Both
    // changed on the server at `changedAt` seconds from now.
    bool storeEditAndServerChange(qint64 changedAt)
    {
        storeEdit(changedAt);
        // A failed check inside storeEdit() returns from that method alone. Handing the state back
        // as a bool lets the caller's QVERIFY end the test as well.
        return !QTest::currentTestFailed();
    }
    // Returns void because QCOMPARE and QVERIFY leave the method with a plain return.
    void storeEdit(qint64 changedAt)
    {
        ManagerFixture::insertProduct(modified,
                                      {{QStringLiteral("cmTitle"), localTitle(modified)},
                                       {QStringLiteral("isModified"), QStringLiteral("1")}});
        // Keeps the fixture's default title "商品 " plus the code and is not marked as modified, so
        // a download may replace it without a question.
        ManagerFixture::insertProduct(untouched);
        // The copy carries its own title and the flag 0. It must survive when the edit is kept and
        // vanish when the edit is overwritten.
        ManagerFixture::sql(QStringLiteral("INSERT INTO mainProductInfoModify (account, "
                                           "supplierCode, productCode, cmTitle, createTime, "
                                           "isModified) VALUES (?, 'S1', ?, '改前', 'now', '0')"),
                            {ManagerFixture::account(), modified});
        ManagerFixture::sql(QStringLiteral("INSERT INTO childProductInfo (account, productCode, "
                                           "subCmName, subCmCode, subPrice, lastModifyTime) "
                                           "VALUES (?, ?, '本地子品', ?, '1.00', 'now')"),
                            {ManagerFixture::account(), modified, modified + QStringLiteral("-1")});
        // Proves that both rows exist before the action; otherwise a later count of 0 could come
        // from a failed insert.
        QCOMPARE(copiesOf(modified), 1);
        QCOMPARE(localChildren(), 1);
        FakeMarket &fake = GoodsRoad::market();
        for (const QString &code : {modified, untouched})
            QVERIFY(fake.goods().touchProduct(code, serverTitle(code), timeText(changedAt)));
        // The request counts checked after the action start from zero here.
        fake.clearRequests();
    }

    // Writes the record of an earlier run. An empty start time makes it a full download, any other
    // a partial one. For example, unfinished with no start time and page 3 is a full download cut
    // off on page 3, while unfinished with a start time is an interrupted update.
    void
    insertRecord(bool finished, const QString &startTime, const QString &endTime, int pageNo = 1)
    {
        // The end time is bound twice, as stopTime and as endTime. The page size comes from the
        // API, so that the page number refers to pages of the size it uses.
        ManagerFixture::sql(
            QStringLiteral("INSERT INTO updateRecordInfo (account, isFinished, stopTime, pageNo, "
                           "pageSize, upddateType, startTime, endTime) VALUES (?, ?, ?, ?, ?, ?, "
                           "?, ?)"),
            {ManagerFixture::account(),
             finished ? 1 : 0,
             endTime,
             pageNo,
             goodsApi::getInstance()->getMainPageSize(),
             startTime.isEmpty() ? QStringLiteral("all") : QStringLiteral("sub"),
             startTime,
             endTime});
    }

    // What the merchant's answer must have done to the edit of M.
    void verifyEdit(bool overwritten)
    {
        // Product, pre-edit copy and local child row must go together or stay together. A failed
        // comparison marks the test as failed but returns only from this helper, so the caller
        // carries on.
        if (overwritten) {
            QCOMPARE(titleOf(modified), serverTitle(modified) + QStringLiteral("|0"));
            QCOMPARE(copiesOf(modified), 0);
            QCOMPARE(localChildren(), 0);
        } else {
            QCOMPARE(titleOf(modified), localTitle(modified) + QStringLiteral("|1"));
            QCOMPARE(copiesOf(modified), 1);
            QCOMPARE(localChildren(), 1);
        }
    }

    // Everything the answer set off has run; false when it did not end.
    static bool quiet() { return ManagerFixture::settle(); }

    // Closing the question any other way is its cancel; the update road shows that for all.
    static void addAnswers(bool otherCancels = false)
    {
        // "skip" downloads but spares the edit, which is why downloading and overwriting are
        // separate columns. Cancelling does neither.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("downloads");
        QTest::addColumn<bool>("overwritten");
        QTest::newRow("overwrite") << "overwrite" << true << true;
        QTest::newRow("skip") << "skip" << true << false;
        QTest::newRow("cancel") << "cancel" << false << false;
        if (!otherCancels)
            return;
        QTest::newRow("close button") << "close" << false << false;
        QTest::newRow("escape") << "escape" << false << false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ManagerFixture::ready());
        // The real questions, whatever another class put in their place.
        CommodityManagerCore::setDownloadPrompt(nullptr);
        // Passing null removes any stub, so the clicker meets the dialogs the application shows.
        CommodityManagerCore::setFullDownloadPrompt(nullptr);
        recorder = std::make_unique<GoodsRecorder>(goodsApi::getInstance());
        // Taken once for the whole class, as the first two products of the fake shop.
        const QStringList codes = GoodsRoad::shopCodes(0, 2);
        modified = codes.value(0);
        untouched = codes.value(1);
    }

    void init()
    {
        // Waiting comes first: a download still running could otherwise write into the tables or
        // the marketplace while they are being reset.
        QVERIFY(quiet());
        QVERIFY(GoodsRoad::reset());
        ManagerFixture::clear();
        recorder->clear();
        // Whatever an earlier answer left: each case must set it through its own.
        CommidityDataStore::getInstance()->setUpdateSwitch(13, true);
    }

    void cleanup()
    {
        // The view goes before the wait, so work that finishes late no longer finds a table to
        // refresh.
        view.reset();
        QVERIFY(quiet());
    }

    void updateDownloadFollowsTheAnswer_data() { addAnswers(true); }
    void updateDownloadFollowsTheAnswer()
    {
        QFETCH(QString, how);
        QFETCH(bool, downloads);
        QFETCH(bool, overwritten);
        // The last finished run ended 60 seconds ago and the server change is 30 seconds old, so
        // the change is newer than that run and an update has to fetch it.
        insertRecord(true, QString(), timeText(-60));
        QVERIFY(storeEditAndServerChange(-30));
        // Starts as the opposite of the expected outcome, so a leftover setting cannot pass for
        // the effect of the answer.
        CommidityDataStore::getInstance()->setUpdateSwitch(13, !overwritten);

        PromptClicker clicker(how);
        core->onUpdateAction();
        // Checked right after the call, so the question must have been asked and answered before
        // onUpdateAction() returned.
        QCOMPARE(clicker.download, 1);
        QCOMPARE(clicker.full, 0);
        // A cancelled question starts no download, so there would be no finish to wait for.
        if (downloads)
            QVERIFY(recorder->waitFinish());
        QVERIFY(quiet());
        FakeMarket &fake = GoodsRoad::market();
        // One list request covers both changed products, as an update asks by time and not by
        // product.
        QCOMPARE(fake.requestCount(GoodsRoutes::listPath), downloads ? 1 : 0);
        verifyEdit(overwritten);
        // The unedited product follows the download whether the edit was overwritten or skipped;
        // on cancel it keeps the fixture's title.
        QCOMPARE(titleOf(untouched),
                 (downloads ? serverTitle(untouched) : QStringLiteral("商品 ") + untouched)
                     + QStringLiteral("|0"));
    }

    void fullDownloadRunsOnlyOnYes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("downloads");
        QTest::newRow("yes") << "yes" << true;
        QTest::newRow("no") << "no" << false;
        QTest::newRow("escape") << "escape" << false;
    }
    void fullDownloadRunsOnlyOnYes()
    {
        QFETCH(QString, how);
        QFETCH(bool, downloads);
        insertRecord(true, QString(), timeText(-60));
        QVERIFY(storeEditAndServerChange(-30));
        PromptClicker clicker(how);
        core->onUpgradeAction();
        QCOMPARE(clicker.full, 1);
        QCOMPARE(clicker.download, 0);
        if (downloads)
            QVERIFY(recorder->waitFinish());
        QVERIFY(quiet());
        FakeMarket &fake = GoodsRoad::market();
        // Without a yes the marketplace must not be asked, and the edit with its copy and child
        // row stays as it was.
        if (!downloads) {
            QCOMPARE(fake.requestCount(GoodsRoutes::listPath), 0);
            verifyEdit(false);
            return;
        }
        // A full download begins at page 1 and sends no start time, which sets it apart from an
        // update.
        const FakeRequest first = fake.requestsTo(GoodsRoutes::listPath).value(0);
        QCOMPARE(first.queryValue(QStringLiteral("pageNo")), QStringLiteral("1"));
        QCOMPARE(first.queryValue(QStringLiteral("startTime")), QString());
        // The store ends up with exactly the codes of the shop, not just the two products stored
        // before.
        QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes());
        QCOMPARE(titleOf(modified), serverTitle(modified) + QStringLiteral("|0"));
    }

    void selectedProductsAskBeforeOverwritingAnEdit_data() { addAnswers(); }
    void selectedProductsAskBeforeOverwritingAnEdit()
    {
        QFETCH(QString, how);
        QFETCH(bool, downloads);
        QFETCH(bool, overwritten);
        // No update record is inserted, as this action downloads by product code and not by time.
        QVERIFY(storeEditAndServerChange(-30));
        CommidityDataStore::getInstance()->setUpdateSwitch(13, !overwritten);
        view = std::make_unique<CommodityManagerCommodityTableView>();
        view->setType(1);
        // The view has to be in its slot before the tab is made current, because the controller
        // takes its current view from there.
        core->tabViews[0] = view.get();
        core->setCurrentTableView(0);
        core->onShopCategoryChanged(1, {QString()});
        CommodityManagerCommodityTableModel *model = view->tableModel();
        QCOMPARE(model->rowCount(), 2);
        // Both products are selected, so an edited and an unedited one share a single question.
        for (int row = 0; row < model->rowCount(); ++row)
            model->setChecked({row}, true);

        PromptClicker clicker(how);
        core->onBtnpdateSelectedAction();
        QCOMPARE(clicker.download, 1);
        if (downloads)
            QVERIFY(recorder->waitFinish());
        QVERIFY(quiet());
        // Each selected product is requested on its own: two products give two list requests.
        QCOMPARE(GoodsRoad::market().requestCount(GoodsRoutes::listPath), downloads ? 2 : 0);
        // Cuts the flag off the "title|flag" text, so the title alone is compared.
        QCOMPARE(titleOf(modified).section(QLatin1Char('|'), 0, 0),
                 overwritten ? serverTitle(modified) : localTitle(modified));
        QCOMPARE(copiesOf(modified), overwritten ? 0 : 1);
        if (!downloads)
            return;
        QCOMPARE(titleOf(untouched), serverTitle(untouched) + QStringLiteral("|0"));
        // The children follow the products; let them land before the next case.
        for (const QString &code : {modified, untouched})
            QVERIFY(GoodsRoad::market().waitForRequests(GoodsRoutes::childListPrefix + code, 1));
    }

    void selectedProductsWithoutEditsAreNotAsked()
    {
        QVERIFY(storeEditAndServerChange(-30));
        view = std::make_unique<CommodityManagerCommodityTableView>();
        view->setType(1);
        core->tabViews[0] = view.get();
        core->setCurrentTableView(0);
        core->onShopCategoryChanged(1, {QString()});
        CommodityManagerCommodityTableModel *model = view->tableModel();
        // Only the unedited product is checked. The edited one stays in the table unselected and
        // must not cause a question.
        for (int row = 0; row < model->rowCount(); ++row)
            model->setChecked({row}, model->item(row).productCode == untouched);
        // If a question did appear, this answer would refuse the download and the wait for its
        // finish would fail too.
        PromptClicker clicker(QStringLiteral("cancel"));
        core->onBtnpdateSelectedAction();
        QVERIFY(recorder->waitFinish());
        QVERIFY(quiet());
        QCOMPARE(clicker.download + clicker.full, 0);
        QCOMPARE(titleOf(untouched), serverTitle(untouched) + QStringLiteral("|0"));
        // The product that was not selected keeps its edit even though the server has a newer
        // version.
        verifyEdit(false);
        QVERIFY(GoodsRoad::market().waitForRequests(GoodsRoutes::childListPrefix + untouched, 1));
    }

    // The start-up goes on with a run the last session left unfinished.
    void resumedRunFollowsTheAnswer_data() { addAnswers(); }
    void resumedRunFollowsTheAnswer()
    {
        QFETCH(QString, how);
        QFETCH(bool, downloads);
        QFETCH(bool, overwritten);
        // An unfinished partial run that covers the time from one hour to one minute ago. The
        // server change, 600 seconds old, lies inside that window.
        insertRecord(false, timeText(-3600), timeText(-60));
        QVERIFY(storeEditAndServerChange(-600));

        PromptClicker clicker(how);
        goodsApi *api = goodsApi::getInstance();
        // The queued call runs on the thread the API object belongs to and returns here at once.
        QMetaObject::invokeMethod(
            api, [api] { api->getFirstData(); }, Qt::QueuedConnection);
        // The question comes up some time after the queued call, so the test waits until it was
        // asked before judging the outcome.
        QVERIFY(TestSupport::waitUntil([&clicker] { return clicker.download > 0; }, 10000));
        if (downloads)
            QVERIFY(recorder->waitFinish());
        QVERIFY(quiet());
        QCOMPARE(clicker.download, 1);
        QCOMPARE(clicker.full, 0);
        FakeMarket &fake = GoodsRoad::market();
        QCOMPARE(fake.requestCount(GoodsRoutes::listPath), downloads ? 1 : 0);
        verifyEdit(overwritten);
        if (downloads) {
            QCOMPARE(titleOf(untouched), serverTitle(untouched) + QStringLiteral("|0"));
            // The first field tells whether the run is finished. Overwriting and skipping both
            // complete it, while cancelling leaves it at 0, so it can still be resumed.
            QCOMPARE(GoodsRoad::newestRecord().value(0).toInt(), 1);
        } else {
            QCOMPARE(GoodsRoad::newestRecord().value(0).toInt(), 0);
        }
    }

    // A full download cut short on its first page starts over, which empties every table.
    void resumeStartingOverAsksTheFullDownloadQuestion()
    {
        // No start time and page 1: a full download that never got past its first page, so there
        // is nothing to continue from.
        insertRecord(false, QString(), timeText(-60));
        QVERIFY(storeEditAndServerChange(-600));
        PromptClicker clicker(QStringLiteral("no"));
        goodsApi *api = goodsApi::getInstance();
        QMetaObject::invokeMethod(
            api, [api] { api->getFirstData(); }, Qt::QueuedConnection);
        QVERIFY(TestSupport::waitUntil([&clicker] { return clicker.full > 0; }, 10000));
        QVERIFY(quiet());
        // The question about overwriting edits must not appear here, as starting over is covered
        // by the full download warning alone.
        QCOMPARE(clicker.download, 0);
        QCOMPARE(GoodsRoad::market().requestCount(GoodsRoutes::listPath), 0);
        verifyEdit(false);
    }

    // Opening the manager checks for updates; after a full download cut off, that check has
    // nothing to compare with, and the run waits to be finished: no question, nothing deleted.
    void openingTheManagerAfterACutOffRunAsksNothing_data()
    {
        QTest::addColumn<bool>("cutOff");
        QTest::newRow("full download cut off") << true;
        QTest::newRow("nothing ever downloaded") << false;
    }
    void openingTheManagerAfterACutOffRunAsksNothing()
    {
        QFETCH(bool, cutOff);
        // Unedited products, so that a wrongly started full download would show as missing rows.
        ManagerFixture::insertProducts(QStringLiteral("CUT"), 3);
        if (cutOff)
            insertRecord(false, QString(), timeText(-600), 3);
        GoodsRoad::market().clearRequests();
        PromptClicker clicker(QStringLiteral("no"));
        // Set up before the window exists, because opening the window already starts the check
        // that emits this signal.
        QSignalSpy refused(goodsApi::getInstance(), &goodsApi::fullDownloadRequired);
        auto *window = new CommodityManagerWindow;
        // Emitted on the goods thread, maybe before a wait would begin.
        QTRY_VERIFY_WITH_TIMEOUT(refused.count() > 0, 10000);
        QVERIFY(quiet());
        // The signal arrives in both cases, but it becomes a question only when no run is waiting
        // to be finished.
        QCOMPARE(clicker.full, cutOff ? 0 : 1);
        QCOMPARE(clicker.download + clicker.finish, 0);
        QCOMPARE(GoodsRoad::market().requestCount(GoodsRoutes::listPath), 0);
        QCOMPARE(ManagerFixture::sql(QStringLiteral("SELECT count(*) FROM mainProductInfo"))
                     .value(0)
                     .value(0)
                     .toInt(),
                 3);
        delete window;
    }

    // 下载全部商品 while a full download waits to be finished finishes it: it says so instead
    // of warning that everything is deleted, unless the run starts over from its first page.
    void fullDownloadFinishingACutOffRunSaysSo_data()
    {
        // Page 3 can be continued and page 1 cannot, which selects between the offer to finish and
        // the warning.
        QTest::addColumn<int>("cutAtPage");
        QTest::addColumn<QString>("how");
        QTest::newRow("finished on yes") << 3 << "yes";
        QTest::newRow("nothing on no") << 3 << "no";
        QTest::newRow("cut on its first page") << 1 << "no";
    }
    void fullDownloadFinishingACutOffRunSaysSo()
    {
        QFETCH(int, cutAtPage);
        QFETCH(QString, how);
        insertRecord(false, QString(), timeText(-600), cutAtPage);
        ManagerFixture::insertProducts(QStringLiteral("CUT"), 2);
        GoodsRoad::market().clearRequests();
        PromptClicker clicker(how);
        core->onUpgradeAction();
        // Exactly one of the two questions is expected: page 3 gives finish 1 and full 0, page 1
        // gives finish 0 and full 1.
        const bool resumes = cutAtPage > 1;
        QCOMPARE(clicker.finish, resumes ? 1 : 0);
        QCOMPARE(clicker.full, resumes ? 0 : 1);
        if (resumes) {
            const QString &text = clicker.finishText;
            QVERIFY2(text.contains(QStringLiteral("上次的全量下载尚未完成")), qPrintable(text));
            // Finishing a run deletes nothing, so the sentence about deleting all local products
            // must not be shown.
            QVERIFY2(!text.contains(QStringLiteral("删除您本地所有商品数据")), qPrintable(text));
        }
        const bool downloads = how == QLatin1String("yes");
        if (downloads)
            QVERIFY(recorder->waitFinish());
        QVERIFY(quiet());
        FakeMarket &fake = GoodsRoad::market();
        if (!downloads) {
            QCOMPARE(fake.requestCount(GoodsRoutes::listPath), 0);
            return;
        }
        // Where it was cut off, and the goods stored before it stay.
        QCOMPARE(
            fake.requestsTo(GoodsRoutes::listPath).value(0).queryValue(QStringLiteral("pageNo")),
            QString::number(cutAtPage));
        // The CUT products are not among the shop's goods, so they would be gone if the run had
        // emptied the tables first.
        QCOMPARE(ManagerFixture::sql(QStringLiteral("SELECT count(*) FROM mainProductInfo WHERE "
                                                    "productCode LIKE 'CUT%'"))
                     .value(0)
                     .value(0)
                     .toInt(),
                 2);
        // The record is now finished, so the next full download would no longer offer to continue
        // it.
        QCOMPARE(GoodsRoad::newestRecord().value(0).toInt(), 1);
    }

    // The two questions of 下载全部商品, the warning that everything is deleted and the offer to
    // finish a cut-off run, are drawn alike.
    void bothFullDownloadQuestionsLookAlike()
    {
        ManagerFixture::insertProducts(QStringLiteral("LOOK"), 2);
        // A finished run leaves nothing to continue, so this first click brings the ordinary
        // warning.
        insertRecord(true, QString(), timeText(-60));
        QString warning;
        {
            // Lives in its own block, so its handler is gone before the second clicker is created
            // and each question is answered by one clicker.
            PromptClicker clicker(QStringLiteral("no"));
            core->onUpgradeAction();
            QCOMPARE(clicker.full, 1);
            warning = clicker.looks.value(0);
        }
        // Removes the finished record, so the cut-off run is the only one the next click can find.
        ManagerFixture::sql(QStringLiteral("DELETE FROM updateRecordInfo"));
        insertRecord(false, QString(), timeText(-600), 3);
        PromptClicker clicker(QStringLiteral("no"));
        core->onUpgradeAction();
        QCOMPARE(clicker.finish, 1);
        // The title is matched between separators, which also shows that something follows it.
        // Without this check two empty looks would compare as equal.
        QVERIFY2(warning.contains(QStringLiteral("|提示|")), qPrintable(warning));
        QCOMPARE(clicker.looks.value(0), warning);
        QVERIFY(quiet());
        QCOMPARE(GoodsRoad::market().requestCount(GoodsRoutes::listPath), 0);
    }

    void closedPagesAreNotUsedLater()
    {
        auto *window = new CommodityManagerWindow;
        // Constructing the window is enough to register it with the controller; no call in between
        // is needed.
        CommodityManagerWindow *held = core->managerWindow;
        QCOMPARE(held, window);
        delete window;
        // The controller's pointer has to clear itself when the window is deleted, or later
        // actions would use a dead object.
        QVERIFY(!core->managerWindow);
        // The custom export opens on its own, not on the closed manager.
        core->onExportCustomAction();
        QWidget *exportWindow = nullptr;
        // The controller hands back no pointer, so the export window is looked up by object name
        // among the top-level widgets.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("CommodityExportWindow"))
                exportWindow = widget;
        }
        QVERIFY(exportWindow);
        // Without a parent the window stands alone, so it does not depend on the manager that was
        // just deleted.
        QCOMPARE(exportWindow->parentWidget(), nullptr);
        exportWindow->close();

        auto *page = new CommonPageWidget;
        // The same rule for the page container: creating the page registers it, and deleting it
        // must leave null in the window manager.
        QWidget *heldPage = WindowManager::getInstance()->pageContainerWidget();
        QCOMPARE(heldPage, page);
        delete page;
        QVERIFY(!WindowManager::getInstance()->pageContainerWidget());
    }
};

TORAVI_TEST_CLASS(ManagerDownloadPromptTest)
#include "ManagerDownloadPromptTest.moc"
