/*
 * Prints for real from the LP dialog into PDF files and compares the result column, the percentage
 * and the pages written. Tests open the dialog through open(), which picks the PDF printer, and
 * start a run with print(), which waits until the run is over or the dialog is gone. Whatever has
 * to happen in the middle of a run is set up beforehand with whenTrue or a queued connection,
 * since print() does not return until the end. The gap between groups, the failure variable and
 * the openers outlive a test, so cleanup() puts them back.
 */
#include "LpPrintFixture.h"

#include "ApiServerFixture.h"
#include "app/ControlManagerClass.h"
#include "tests/support/TestSupport.h"
#include "trade/kit/PrintViewUtils.h"
#include "trade/kit/TradePrintViewDialog.h"
#include "trade/lp/LpTradePrintOrderTipsWindow.h"
#include "trade/lp/LpTradeTableView.h"
#include "trade/manager/TradeManagerFunctionWidget.h"
#include "trade/manager/TradeManagerOpeners.h"
#include "widgets/controls/CommodityManagerMenu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace LpPrintFixture;
using PrintFixture::freshPrintDir;
using PrintFixture::pdfFiles;
using PrintFixture::pdfPageCount;
using PrintFixture::whenTrue;

namespace {
// Returns the first visible top-level window of the type, or null, so it can serve both as a
// condition to wait for and as the lookup afterwards.
template<typename Window> Window *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}
} // namespace

// Printing from the LP dialog to the virtual PDF printer: the whole road from the function
// bar through the preview, failures, the cancel question, closing and the one-page print.
class LpPrintRunTest : public QObject
{
    Q_OBJECT

    QPointer<LpTradePrintOrderTipsWindow> m_dialog;

    LpTradePrintOrderTipsWindow *open(const QStringList &codes, bool waybill = false)
    {
        m_dialog = openDialog(waybill, codes);
        choosePrinter(m_dialog, QStringLiteral("ToraviPDF"));
        return m_dialog;
    }
    // When a check refuses the print, no run starts and the wait ends at once. The dialog may also
    // delete itself during the run, so the pointer is tested before it is asked.
    void print()
    {
        QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
        // The run goes on from the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog || !m_dialog->isPrinting(), 20000);
    }
    void mergeOn() { m_dialog->findChild<QCheckBox *>(QStringLiteral("mergeCheckBox"))->click(); }

private slots:
    void initTestCase()
    {
        useLpAccount();
        // A short pause between groups keeps the runs quick; tests that must act between two
        // groups raise it to 200.
        LpTradePrintOrderTipsWindow::setGroupGapMs(20);
    }
    void cleanup()
    {
        // Left set, the variable would make the runs of later tests fail as well.
        qunsetenv("TORAVI_PRINT_FAIL_AFTER");
        LpTradePrintOrderTipsWindow::setGroupGapMs(20);
        TradeManagerOpeners::instance() = TradeManagerOpeners();
        delete m_dialog.data();
    }

    // The LP bar fetches the senders from the fake, the installed opener runs the dialog
    // modally, and the preview's "全部打印" prints the merged groups.
    void barPreviewAndPrintAllEndToEnd()
    {
        const QString dir = freshPrintDir(QTest::currentTestFunction());
        // The bar opens this dialog, not open(), so the PDF printer has to come from the stored
        // default.
        PrintViewUtils::writeDefaultPrintInfo(PrintDeliveryList, QStringLiteral("ToraviPDF"));
        TradeManagerOpeners::instance().lpPrintOrders
            = &LpTradePrintOrderTipsWindow::openPrintWindow;
        TradeManagerFunctionWidget bar;
        TradeOrderListAccess access;
        access.getCheckedItems = [](bool &all, QStringList &codes, tranQueryCondition &) {
            all = false;
            // O26, O28 and O29 merge into one group, so with O06 and O27 these five orders make
            // three groups.
            codes = QStringList({"O06", "O26", "O27", "O28", "O29"});
        };
        bar.setBusinessManagerWidget(access);
        QTRY_COMPARE(bar.startupSenders().size(), 3);

        QString previewText, senderText;
        QStringList read;
        QString percent;
        bool buttonsOn = false;
        bool done = false;
        // The steps are nested in the order they happen: the loaded dialog, the preview, then the
        // finished run. Each watcher is set up before the click that leads to it.
        whenTrue(
            [] {
                // Shown at once, filled once its orders are in.
                LpTradePrintOrderTipsWindow *dialog = shownWindow<LpTradePrintOrderTipsWindow>();
                return dialog && !dialog->isLoading();
            },
            [&] {
                LpTradePrintOrderTipsWindow *dialog = shownWindow<LpTradePrintOrderTipsWindow>();
                // mergeOn(), the inner steps and cleanup() all work on m_dialog, so the dialog
                // opened by the bar is put there.
                m_dialog = dialog;
                senderText
                    = dialog->findChild<QComboBox *>(QStringLiteral("deliverBox"))->currentText();
                mergeOn();
                whenTrue([] { return shownWindow<TradePrintViewDialog>() != nullptr; },
                         [&] {
                             TradePrintViewDialog *preview = shownWindow<TradePrintViewDialog>();
                             previewText
                                 = preview->findChild<QLabel *>(QStringLiteral("msglabel"))->text();
                             button(preview, "allPrintBtn")->click();
                         });
                whenTrue(
                    [this] {
                        // Not printing is also true before the run begins, so the 100% is needed
                        // to tell its end from its start.
                        return m_dialog && !m_dialog->isPrinting()
                            && progress(m_dialog) == QStringLiteral("100%");
                    },
                    [&] {
                        read = results(m_dialog, 5);
                        percent = progress(m_dialog);
                        // The run's end unlocks a second print.
                        buttonsOn = button(m_dialog, "previewBtn")->isEnabled()
                            && button(m_dialog, "saveBtn")->isEnabled();
                        // Results, percentage and buttons are read first, because cancelling an
                        // idle dialog closes it.
                        button(m_dialog, "cancelBtn")->click();
                        done = true;
                    });
                // Comes last: the watchers for the preview and for the end of the run must already
                // be in place.
                button(dialog, "previewBtn")->click();
            });
        for (QAction *action : bar.batchPrintMenu()->actions()) {
            if (action->text() == QStringLiteral("打印发货单"))
                action->trigger();
        }
        // Waits for the deletion too, so nothing of the dialog is left when the files are checked.
        QTRY_VERIFY_WITH_TIMEOUT(done && m_dialog.isNull(), 20000);
        // The delivery-list default among the fake's senders is the last of kind "1" or "2".
        QCOMPARE(senderText,
                 QStringLiteral("江苏省南京市玄武区仓储路3号，仓库3，025-80000002，13900000002"));
        QCOMPARE(previewText, QStringLiteral("共3个发货单，当前为第1个发货单"));
        // Five results for three groups: every order of a merged group gets its own mark.
        QCOMPARE(read, QStringList({"传输完成", "传输完成", "传输完成", "传输完成", "传输完成"}));
        QCOMPARE(percent, QStringLiteral("100%"));
        QVERIFY(buttonsOn);
        const QStringList files = pdfFiles(dir);
        // The whole run is one print job, so there is one file with a page for each group.
        QCOMPARE(files.size(), 1);
        QCOMPARE(pdfPageCount(files.first()), 3);
    }

    // O14 holds the buyer's message "轻放易碎", the seller's remark "周五发出" and its product
    // "商品14"; the printed page is read back from the PDF.
    void deliveryListPrintsEachRemarkUnderItsOwnCaption()
    {
        const QString dir = freshPrintDir(QTest::currentTestFunction());
        open({"O14"});
        print();
        const QString text = PrintFixture::pdfText(pdfFiles(dir).value(0));
        // The page's text is printed when the check fails, since the blocks cannot be judged from
        // a bare false.
        QVERIFY2(PrintFixture::remarksInTheirBlocks(text,
                                                    QStringLiteral("轻放易碎"),
                                                    QStringLiteral("商品14"),
                                                    QStringLiteral("周五发出")),
                 qPrintable(text));
    }

    void waybillsStopAtTheFailingGroup_data()
    {
        QTest::addColumn<int>("failAfter");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("pages");
        // The number is how many groups get through. With 0 the first one already fails; with 1
        // the first is finished and the second fails, and the third is marked as failed too
        // without being sent.
        QTest::newRow("cannot start")
            << 0 << QStringList({"传输失败", "传输失败", "传输失败"}) << 0;
        QTest::newRow("second fails")
            << 1 << QStringList({"传输完成", "传输失败", "传输失败"}) << 1;
    }
    void waybillsStopAtTheFailingGroup()
    {
        QFETCH(int, failAfter);
        QFETCH(QStringList, expected);
        QFETCH(int, pages);
        const QString dir = freshPrintDir(QStringLiteral("waybillfail%1").arg(failAfter));
        // Set before the dialog is opened, so it is in force for the whole run.
        qputenv("TORAVI_PRINT_FAIL_AFTER", QByteArray::number(failAfter));
        open({"O06", "O07", "O09"}, true);
        print();
        QCOMPARE(results(m_dialog, 3), expected);
        // The percentage reaches 100% after a failure as well: it says that the run is over, not
        // that the groups were printed.
        QCOMPARE(progress(m_dialog), QStringLiteral("100%"));
        // A job that could not start must leave no file at all, not an empty one.
        if (pages > 0)
            QCOMPARE(pdfPageCount(pdfFiles(dir).value(0)), pages);
        else
            QVERIFY(pdfFiles(dir).isEmpty());
    }

    // O26, O28 and O29 make one group, O27 another. The question comes while the first
    // group is being marked, after O26's row.
    void cancelQuestionDuringAGroup_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<int>("pages");
        // On yes only O26, already marked, stays finished; the rest of its group and O27 are
        // cancelled. The percentage stays 0% because the first group was not completed, yet its
        // page had been sent, hence 1 page.
        QTest::newRow("是") << true << QStringList({"传输完成", "取消传输", "取消传输", "取消传输"})
                            << QStringLiteral("0%") << 1;
        // On no the run goes on as if never asked: both groups are marked, 100%, 2 pages.
        QTest::newRow("否") << false
                            << QStringList({"传输完成", "传输完成", "传输完成", "传输完成"})
                            << QStringLiteral("100%") << 2;
    }
    void cancelQuestionDuringAGroup()
    {
        QFETCH(bool, yes);
        QFETCH(QStringList, expected);
        QFETCH(QString, percent);
        QFETCH(int, pages);
        const QString dir
            = freshPrintDir(yes ? QStringLiteral("cancelyes") : QStringLiteral("cancelno"));
        open({"O26", "O27", "O28", "O29"});
        mergeOn();
        // The answer must be in place before the run, as the question comes up while print() is
        // waiting.
        TestSupport::Answers answer({yes ? Question::Answer::Yes : Question::Answer::No});
        QAbstractItemModel *model = tableModel(m_dialog);
        bool asked = false;
        // Queued: the click arrives in the event-loop slice after O26's row.
        connect(
            model,
            &QAbstractItemModel::dataChanged,
            this,
            [&](const QModelIndex &from) {
                // Acts once, on the first row's result cell turning to finished. Later changes,
                // and those of other rows or columns, would ask a second time or at another point
                // of the run.
                if (asked || from.row() != 0 || from.column() != 6
                    || from.data().toString() != QStringLiteral("传输完成"))
                    return;
                asked = true;
                button(m_dialog, "cancelBtn")->click();
            },
            Qt::QueuedConnection);
        print();
        // Exactly one question, which also proves that the click came while the run was still
        // going on.
        QCOMPARE(answer.asked(), 1);
        QCOMPARE(results(m_dialog, 4), expected);
        QCOMPARE(progress(m_dialog), percent);
        QCOMPARE(pdfPageCount(pdfFiles(dir).value(0)), pages);
        // Cancelling a run ends the run alone; the dialog stays open with the results.
        QVERIFY(m_dialog->isVisible());
    }

    // Closing ends the run at its next step: what was sent stays a finished job, the dialog
    // stays shown until then, and it goes only once the run has ended. Run modally (as the
    // function bar opens it) or only shown, when the close would delete it at once.
    void closingDuringARunEndsItFirst_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("modal") << true;
        QTest::newRow("shown") << false;
    }
    void closingDuringARunEndsItFirst()
    {
        QFETCH(bool, modal);
        const QString dir = freshPrintDir(QStringLiteral("closing-%1").arg(modal));
        // The longer gap leaves time to notice the 33% and close the dialog before the second
        // group is sent.
        LpTradePrintOrderTipsWindow::setGroupGapMs(200);
        auto *dialog = open({"O06", "O07", "O09"});
        // The shown case rests on this attribute: an ordinary close would delete the dialog in the
        // middle of its run.
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        bool shownAfterClose = false;
        QStringList read;
        // Starts as true, so the test fails if the reading below never takes place.
        bool printingWhenRead = true;
        // One of three groups done gives 33%, which puts the close between the first and the
        // second group.
        whenTrue([this] { return m_dialog && progress(m_dialog) == QLatin1String("33%"); },
                 [this, &shownAfterClose, &read, modal] {
                     m_dialog->close();
                     // The close has been asked for but must not hide the dialog while the run is
                     // still ending.
                     shownAfterClose = m_dialog && m_dialog->isVisible();
                     // Only shown, the dialog goes as soon as the run has ended: read it now.
                     if (!modal)
                         read = results(m_dialog, 3);
                 });
        if (modal) {
            // The print is started from the event loop, once the modal loop below is running,
            // because execAndRead does not return before the dialog has closed.
            QTimer::singleShot(0, dialog, [this] { print(); });
            const int result
                = BasicWindow::execAndRead(dialog, 99, [&](LpTradePrintOrderTipsWindow *d, int) {
                      // Here the dialog can still be read after its loop has ended, so the results
                      // and the end of the run are taken from it directly.
                      read = results(d, 3);
                      printingWhenRead = d->isPrinting();
                  });
            QVERIFY(result != 99);
        } else {
            QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
            QTRY_VERIFY(m_dialog.isNull());
            // The dialog has deleted itself by now and cannot be asked; its going is the sign that
            // the run is over.
            printingWhenRead = false;
        }
        QVERIFY(shownAfterClose);
        QVERIFY(!printingWhenRead);
        // The rows of the groups never sent still wait.
        QCOMPARE(read, QStringList({"传输完成", "打印数据准备中", "打印数据准备中"}));
        // The first group's page had been sent before the close and must be kept as a complete
        // file.
        QCOMPARE(pdfPageCount(pdfFiles(dir).value(0)), 1);
        QVERIFY(m_dialog.isNull());
    }

    void escapeDuringARunAsksLikeCancel()
    {
        freshPrintDir(QTest::currentTestFunction());
        LpTradePrintOrderTipsWindow::setGroupGapMs(200);
        open({"O06", "O07", "O09"});
        TestSupport::Answers yes({Question::Answer::Yes});
        // The key arrives after the first of three groups. During a run Escape must ask the cancel
        // question, whereas an idle dialog closes on it.
        whenTrue([this] { return m_dialog && progress(m_dialog) == QLatin1String("33%"); },
                 [this] { QTest::keyClick(m_dialog, Qt::Key_Escape); });
        print();
        QCOMPARE(yes.asked(), 1);
        QVERIFY(m_dialog && m_dialog->isVisible());
        // The finished first order keeps its mark, and the two not yet sent are cancelled. Closing
        // the dialog, by contrast, leaves such rows waiting.
        QCOMPARE(results(m_dialog, 3), QStringList({"传输完成", "取消传输", "取消传输"}));
    }

    void printChecksComeBeforeAnyRun_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("tip");
        QTest::newRow("no line") << "line" << QStringLiteral("请选择商品");
        QTest::newRow("no printer") << "printer" << QStringLiteral("请选择打印机");
        QTest::newRow("no sender") << "sender" << QStringLiteral("请填写发货信息");
        QTest::newRow("no template") << "template" << QStringLiteral("请选择运单模板");
    }
    void printChecksComeBeforeAnyRun()
    {
        QFETCH(QString, missing);
        QFETCH(QString, tip);
        const QString dir = freshPrintDir(QStringLiteral("check-") + missing);
        if (missing == QLatin1String("sender"))
            m_dialog = openDialog(true, {"O01", "O06"}, {});
        else
            m_dialog = openDialog(true, {"O01", "O06"});
        // Chosen in every case, so that the one thing missing is the one under test.
        choosePrinter(m_dialog, QStringLiteral("ToraviPDF"));
        if (missing == QLatin1String("line")) {
            // O01 takes rows 0 to 2, a header and two lines, and clicking the header unchecks its
            // lines as well. O06 is therefore in row 3.
            clickBox(m_dialog, 0, 1); // O01 and both its lines
            clickBox(m_dialog, 3, 1); // O06
        } else if (missing == QLatin1String("printer")) {
            m_dialog->findChild<QComboBox *>(QStringLiteral("printBox"))->setCurrentIndex(-1);
        } else if (missing == QLatin1String("template")) {
            m_dialog->findChild<QComboBox *>(QStringLiteral("tmplateBox"))->setCurrentIndex(-1);
        }
        print();
        QCOMPARE(toastText(), tip);
        // The button must still work, so the missing choice can be made and the print tried again.
        QVERIFY(button(m_dialog, "saveBtn")->isEnabled());
        QVERIFY(pdfFiles(dir).isEmpty());
        // The one-page print runs the same checks and reports them by number: 1 for the line, 2
        // printer, 3 sender, 4 template. A successful print returns 0.
        QCOMPARE(ControlManagerClass::getInstance()->notifyTradeOrderPrintIndex(0),
                 int(QStringList({"line", "printer", "sender", "template"}).indexOf(missing)) + 1);
    }

    // The preview leaves out groups without a checked line; one page prints its own group.
    void previewPagesAndOnePage()
    {
        const QString dir = freshPrintDir(QTest::currentTestFunction());
        open({"O06", "O07", "O09", "O10"});
        // Without O07 the preview has three pages: O06, O09 and O10.
        clickBox(m_dialog, 1, 1); // O07
        QString pages;
        // Set up before the preview is opened, so that it runs from the event loop while the
        // preview is on screen.
        whenTrue([] { return shownWindow<TradePrintViewDialog>() != nullptr; },
                 [&] {
                     TradePrintViewDialog *preview = shownWindow<TradePrintViewDialog>();
                     pages = preview->findChild<QLabel *>(QStringLiteral("msglabel"))->text();
                     // What the preview's one-page button asks, for its third page.
                     QCOMPARE(ControlManagerClass::getInstance()->notifyTradeOrderPrintIndex(2), 0);
                     button(preview, "sysClose")->click();
                 });
        button(m_dialog, "previewBtn")->click();
        QTRY_VERIFY(!m_dialog->isPrinting());
        QCOMPARE(pages, QStringLiteral("共3个发货单，当前为第1个发货单"));
        // Only O10 gets a result, although it is the third page: pages have to be mapped back to
        // their own rows.
        QCOMPARE(results(m_dialog, 4), QStringList({"", "", "", "传输完成"}));
        QCOMPARE(pdfPageCount(pdfFiles(dir).value(0)), 1);
        // A one-page print does not count as a run and leaves the percentage alone.
        QCOMPARE(progress(m_dialog), QStringLiteral("0%"));
        QVERIFY(button(m_dialog, "saveBtn")->isEnabled());
        QVERIFY(button(m_dialog, "previewBtn")->isEnabled());
    }

    // Rows merged after a run are other orders: the results of the run do not stay on them.
    void mergeAfterARunClearsTheResults()
    {
        freshPrintDir(QTest::currentTestFunction());
        open({"O26", "O27", "O28"});
        print();
        // The results must be there first, or their absence after the merge would prove nothing.
        QCOMPARE(results(m_dialog, 3), QStringList({"传输完成", "传输完成", "传输完成"}));
        mergeOn();
        // O28 moves to the second row, where O27 had its result, so results kept by row would now
        // stand beside the wrong order.
        QCOMPARE(column(m_dialog, 1, 3), QStringList({"O26", "O28", "O27"}));
        QCOMPARE(results(m_dialog, 3), QStringList({"", "", ""}));
    }
};

TORAVI_TEST_CLASS(LpPrintRunTest)
#include "LpPrintRunTest.moc"
