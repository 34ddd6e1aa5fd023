/*
 * Runs the print dialog as a user would, with clicks and key presses, and compares what is left
 * behind: status cells, progress text, PDF files and saved settings. Each test prepares an output
 * folder, opens the dialog on a list of order codes and, in most cases, calls print(), which waits
 * in the event loop for the run to end. A test that steps into a run hands whenTrue a condition
 * and an action before calling print(), because that call blocks until the run is over. The group
 * gap, the failure variable and the CUPS calls outlive a dialog, so cleanup() resets them.
 */
#include "PrintFixture.h"

#include "platform/PrinterAccess.h"
#include "tests/support/TestSupport.h"
#include "tests/trade/data/OrderFixture.h"
#include "trade/kit/PrintViewUtils.h"
#include "trade/kit/TradeTableView.h"
#include "trade/print/TradePrintOrderTipsWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace PrintFixture;

// Printing the checked orders to the virtual PDF printer: pages, statuses, progress, failure,
// pause, cancel and closing.
class PrintRunTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void deliveryListsPrintOnePagePerGroup();
    void deliveryListPrintsEachRemarkUnderItsOwnCaption();
    void waybillsPrintOnePagePerGroup_data();
    void waybillsPrintOnePagePerGroup();
    void skippedFirstGroupLeavesNoBlankPage();
    void failingPrinterFailsTheRestOfTheRun_data();
    void failingPrinterFailsTheRestOfTheRun();
    void queueThatRefusesOrHoldsTheJob_data();
    void queueThatRefusesOrHoldsTheJob();
    void cancelDuringTheGapStopsTheRest();
    void closingDuringARunAsksAndEndsAfterTheLoop_data();
    void closingDuringARunAsksAndEndsAfterTheLoop();
    void closeDuringTheCancelQuestionWaitsForItsAnswer();
    void closingWhenIdleSavesTheSettings();
    void mergeSwitchAndLineBoxesWaitForTheRun();

private:
    TradePrintOrderTipsWindow *open(const QStringList &codes, bool waybill = false);
    QString progress() const;
    QStringList statuses(int rows) const;
    void print();

    // A QPointer, because closing can delete the dialog: it then turns null, which print(), the
    // whenTrue conditions and the closing tests look for.
    QPointer<TradePrintOrderTipsWindow> m_dialog;
};

// With 20 ms between groups a run of a few orders stays far below the 20 seconds print() waits.
// Tests that act inside a gap raise it to 100 or 300 ms.
void PrintRunTest::initTestCase()
{
    OrderFixture::useStandard();
    TradePrintOrderTipsWindow::setGroupGapMs(20);
}

// QtTest calls this after each test and each data row, also after a failed one, so no row inherits
// another's settings. The CUPS calls go before the dialog is deleted: their lambdas refer to
// locals of a test that has already returned. Deleting is a no-op when the dialog has deleted
// itself and the pointer is null.
void PrintRunTest::cleanup()
{
    qunsetenv("TORAVI_PRINT_FAIL_AFTER");
    PrinterAccess::setCupsCalls({});
    TradePrintOrderTipsWindow::setGroupGapMs(20);
    delete m_dialog.data();
}

// Selects ToraviPDF right away, which is why the closing tests expect that name among the saved
// settings. The waybill flag chooses between the two kinds of print.
TradePrintOrderTipsWindow *PrintRunTest::open(const QStringList &codes, bool waybill)
{
    m_dialog = openDialog(waybill, codes);
    choosePrinter(m_dialog, QStringLiteral("ToraviPDF"));
    return m_dialog;
}

// Goes through m_dialog unchecked, so a condition polled during a run has to test m_dialog first.
QString PrintRunTest::progress() const
{
    return m_dialog->findChild<QLabel *>(QStringLiteral("progresstext"))->text();
}

// Counts table rows, not orders: an order with several products takes a header row and a row for
// each line, so O01 with its two lines fills three.
QStringList PrintRunTest::statuses(int rows) const
{
    QStringList list;
    for (int row = 0; row < rows; ++row)
        list.append(statusOf(m_dialog, row));
    return list;
}

// Starts the run and returns when it has ended or the dialog is gone. On a timeout the macro
// records the failure and leaves this helper.
void PrintRunTest::print()
{
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn")),
                      Qt::LeftButton);
    // The run goes on from the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog || !m_dialog->isPrinting(), 20000);
}

void PrintRunTest::deliveryListsPrintOnePagePerGroup()
{
    const QString dir = freshPrintDir(QTest::currentTestFunction());
    open({"O06", "O07", "O09"});
    print();
    QCOMPARE(statuses(3), QStringList({"传输完成", "传输完成", "传输完成"}));
    QCOMPARE(progress(), QStringLiteral("100%"));
    const QStringList files = pdfFiles(dir);
    QCOMPARE(files.size(), 1);
    // first() is reached only with a file in the list, since a failed QCOMPARE above returns from
    // the test.
    QVERIFY(files.first().endsWith(QStringLiteral("/1-发货清单.pdf")));
    QCOMPARE(pdfPageCount(files.first()), 3);
    // The run's end unlocks a second print of the same orders.
    QVERIFY(m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn"))->isEnabled());
    QVERIFY(m_dialog->findChild<QPushButton *>(QStringLiteral("previewBtn"))->isEnabled());
    print();
    QCOMPARE(statuses(3), QStringList({"传输完成", "传输完成", "传输完成"}));
    // The second run adds a file of its own instead of replacing the first, so the count goes from
    // one to two.
    QCOMPARE(pdfFiles(dir).size(), 2);
}

// O14 holds the buyer's message "轻放易碎" and the seller's remark "周五发出", as the order
// detail shows them, and its product "商品14"; the printed page is read back from the PDF.
void PrintRunTest::deliveryListPrintsEachRemarkUnderItsOwnCaption()
{
    const QString dir = freshPrintDir(QTest::currentTestFunction());
    open({"O14"});
    print();
    // value(0) gives an empty string when the run wrote no file, where first() would reach into an
    // empty list.
    const QString text = pdfText(pdfFiles(dir).value(0));
    QVERIFY2(
        remarksInTheirBlocks(
            text, QStringLiteral("轻放易碎"), QStringLiteral("商品14"), QStringLiteral("周五发出")),
        qPrintable(text));
}

void PrintRunTest::waybillsPrintOnePagePerGroup_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<int>("pages");
    QTest::newRow("three orders") << QStringList({"O06", "O07", "O09"}) << false << 3;
    // O26 and O28 share the receiver: one waybill for both.
    QTest::newRow("merged") << QStringList({"O26", "O27", "O28"}) << true << 2;
}

void PrintRunTest::waybillsPrintOnePagePerGroup()
{
    QFETCH(QStringList, codes);
    QFETCH(bool, merge);
    QFETCH(int, pages);
    // Both rows share the function's name, so the page count tells their folders apart: waybill3
    // and waybill2.
    const QString dir = freshPrintDir(QStringLiteral("waybill%1").arg(pages));
    open(codes, true);
    // A click without a position lands in the widget's centre, which in a wide check box can lie
    // beyond its text, where Qt ignores it. A point near the left edge meets the box. It has to
    // happen before print(), as the switch is locked during a run.
    if (merge)
        QTest::mouseClick(m_dialog->findChild<QCheckBox *>(QStringLiteral("checkBox")),
                          Qt::LeftButton,
                          {},
                          QPoint(8, 8));
    print();
    // Merging brings the pages down to two, yet each of the three orders still gets a status of
    // its own.
    QCOMPARE(statuses(3), QStringList({"传输完成", "传输完成", "传输完成"}));
    const QStringList files = pdfFiles(dir);
    QCOMPARE(files.size(), 1);
    QCOMPARE(pdfPageCount(files.first()), pages);
    // The job has a title of its own in the queue, as the delivery list has.
    QVERIFY2(files.first().endsWith(QStringLiteral("-运单.pdf")), qPrintable(files.first()));
}

void PrintRunTest::skippedFirstGroupLeavesNoBlankPage()
{
    const QString dir = freshPrintDir(QTest::currentTestFunction());
    open({"O01", "O06"});
    // O01's two line rows follow its header row; untick both.
    clickLineBox(m_dialog, 1);
    clickLineBox(m_dialog, 2);
    // Pins the row layout the next check relies on: rows 0 to 2 belong to O01 and row 3 is O06.
    QCOMPARE(column(m_dialog, 2).mid(0, 4), QStringList({"【多件商品】甲", "", "", "商品6"}));
    print();
    // An order without a ticked line is passed over: it gets no status at all, neither done nor
    // failed.
    QCOMPARE(statuses(4), QStringList({"", "", "", "传输完成"}));
    QCOMPARE(pdfPageCount(pdfFiles(dir).value(0)), 1);
}

void PrintRunTest::failingPrinterFailsTheRestOfTheRun_data()
{
    // failAfter is the number of pages that still succeed, so it equals the expected page count:
    // with 1, the first order is done, the second and third fail, and the PDF has one page.
    QTest::addColumn<int>("failAfter");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("waybill");
    // The order whose page the printer refused is failed itself, not only the ones after it.
    for (bool waybill : {false, true}) {
        const char *kind = waybill ? "waybill, " : "delivery list, ";
        QTest::addRow("%scannot start", kind)
            << 0 << QStringList({"传输失败", "传输失败", "传输失败"}) << 0 << waybill;
        QTest::addRow("%sfails on the second page", kind)
            << 1 << QStringList({"传输完成", "传输失败", "传输失败"}) << 1 << waybill;
        QTest::addRow("%sfails on the third page", kind)
            << 2 << QStringList({"传输完成", "传输完成", "传输失败"}) << 2 << waybill;
    }
}

void PrintRunTest::failingPrinterFailsTheRestOfTheRun()
{
    QFETCH(int, failAfter);
    QFETCH(QStringList, expected);
    QFETCH(int, pages);
    QFETCH(bool, waybill);
    // The name holds the number and the kind, such as fail1w and fail1d, so the six rows do not
    // share a folder.
    const QString dir
        = freshPrintDir(QStringLiteral("fail%1%2").arg(failAfter).arg(waybill ? "w" : "d"));
    qputenv("TORAVI_PRINT_FAIL_AFTER", QByteArray::number(failAfter));
    open({"O06", "O07", "O09"}, waybill);
    print();
    QCOMPARE(statuses(3), expected);
    // The progress moves through every group all the same.
    QCOMPARE(progress(), QStringLiteral("100%"));
    // A printer that fails at once leaves no file whose pages could be counted, so that case
    // checks for an empty folder instead.
    if (failAfter > 0) {
        QCOMPARE(pdfPageCount(pdfFiles(dir).value(0)), pages);
    } else {
        QVERIFY(pdfFiles(dir).isEmpty());
    }
}

void PrintRunTest::queueThatRefusesOrHoldsTheJob_data()
{
    QTest::addColumn<bool>("waybill");
    QTest::addColumn<bool>("accepting");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("jobRefusal");
    QTest::addColumn<QString>("expected");
    // Whether a PDF is expected, which does not follow from the status: a job refused at its end
    // has written its file although all its orders fail.
    QTest::addColumn<bool>("printed");
    const QString refusedAtStart = QStringLiteral("传输失败：Rejecting Jobs");
    const QString refusedAtEnd = QStringLiteral("传输失败：The printer is not accepting jobs.");
    // Around the queue's own message, which queueState below supplies. A stopped queue still takes
    // the job, so the orders are neither done nor failed but waiting.
    const QString held
        = QStringLiteral("打印机已暂停：卡纸 paper jam（任务已排队，打印机恢复后才会打印）");
    for (bool waybill : {false, true}) {
        const char *kind = waybill ? "waybill, " : "delivery list, ";
        QTest::addRow("%squeue not accepting", kind)
            << waybill << false << false << QString() << refusedAtStart << false;
        QTest::addRow("%sjob refused at its end", kind)
            << waybill << true << false << QStringLiteral("The printer is not accepting jobs.")
            << refusedAtEnd << true;
        QTest::addRow("%squeue stopped", kind)
            << waybill << true << true << QString() << held << true;
    }
}

void PrintRunTest::queueThatRefusesOrHoldsTheJob()
{
    QFETCH(bool, waybill);
    QFETCH(bool, accepting);
    QFETCH(bool, stopped);
    QFETCH(QString, jobRefusal);
    QFETCH(QString, expected);
    QFETCH(bool, printed);
    const QString dir = freshPrintDir(
        QStringLiteral("queue%1%2%3").arg(waybill ? "w" : "d").arg(accepting).arg(stopped));
    // The lambdas capture this list and the fetched values by reference, so they may run only
    // while this function does. They are installed before open(), so a question asked while the
    // dialog opens would be counted too.
    QStringList asked;
    PrinterAccess::CupsCalls calls;
    calls.queueState = [&](const QString &name) {
        asked.append(name);
        PrintQueueState state;
        state.accepting = accepting;
        state.stopped = stopped;
        // The reason for a refusal at the start comes from this message; a refusal at the end
        // takes its reason from jobRefusal instead.
        state.message
            = accepting ? QStringLiteral("卡纸 paper jam") : QStringLiteral("Rejecting Jobs");
        return state;
    };
    calls.jobRefusal = [&](const QString &) {
        return jobRefusal;
    };
    PrinterAccess::setCupsCalls(calls);
    open({"O06", "O07", "O09"}, waybill);
    print();
    // The queue is asked once for the whole run, not once for each of the three orders.
    QCOMPARE(asked, QStringList({"ToraviPDF"}));
    QCOMPARE(statuses(3), QStringList({expected, expected, expected}));
    // The cell is narrower than the text: its tip holds it whole.
    QCOMPARE(tableModel(m_dialog)->index(0, 5).data(Qt::ToolTipRole).toString(), expected);
    QCOMPARE(pdfFiles(dir).size(), printed ? 1 : 0);
}

void PrintRunTest::cancelDuringTheGapStopsTheRest()
{
    const QString dir = freshPrintDir(QTest::currentTestFunction());
    // The longer gap gives the condition below time to see 40%, two groups of five, before the
    // third group starts.
    TradePrintOrderTipsWindow::setGroupGapMs(300);
    open({"O06", "O07", "O09", "O10", "O15"});
    // Set up before print(), because the question appears while that call is still waiting.
    TestSupport::Answers yes({Question::Answer::Yes});
    whenTrue([this] { return m_dialog && progress() == QLatin1String("40%"); },
             [this] {
                 QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("cancelBtn")),
                                   Qt::LeftButton);
             });
    print();
    QCOMPARE(yes.asked(), 1);
    QCOMPARE(statuses(5),
             QStringList({"传输完成", "传输完成", "取消传输", "取消传输", "取消传输"}));
    // A cancelled run leaves the progress where it stopped, unlike a failed one, which still
    // reaches 100%.
    QCOMPARE(progress(), QStringLiteral("40%"));
    QCOMPARE(pdfPageCount(pdfFiles(dir).value(0)), 2);
    QVERIFY(m_dialog->isVisible());
}

void PrintRunTest::closingDuringARunAsksAndEndsAfterTheLoop_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("window closed") << false;
    QTest::newRow("Escape") << true;
}

void PrintRunTest::closingDuringARunAsksAndEndsAfterTheLoop()
{
    QFETCH(bool, escape);
    const QString dir = freshPrintDir(escape ? "escape" : "close");
    TradePrintOrderTipsWindow::setGroupGapMs(100);
    // Empties the saved printer, so that finding ToraviPDF at the end proves this close wrote it.
    PrintViewUtils::writeDefaultPrintInfo(PrintDeliveryList, QString());
    auto *dialog = open({"O06", "O07", "O09"});
    TestSupport::Answers yes({Question::Answer::Yes});
    // 33% means one group of three is done, so the close arrives in the gap before the second.
    whenTrue([this] { return m_dialog && progress() == QLatin1String("33%"); },
             [dialog, escape] {
                 if (escape)
                     QTest::keyClick(dialog, Qt::Key_Escape);
                 else
                     dialog->close();
             });
    // execAndRead blocks in the dialog's own loop, so print() is queued to run inside that loop.
    // With the dialog as context the call is dropped if the dialog goes first.
    QTimer::singleShot(0, dialog, [this] { print(); });
    // As the function bar runs it: the dialog is read after its loop and then deleted.
    QStringList read;
    const int result = BasicWindow::execAndRead(
        dialog, 99, [&](TradePrintOrderTipsWindow *, int) { read = statuses(3); });
    QVERIFY(result != 99);
    QCOMPARE(yes.asked(), 1);
    // Filled inside the callback; calling statuses() here would go through a null m_dialog.
    QCOMPARE(read, QStringList({"传输完成", "取消传输", "取消传输"}));
    QCOMPARE(pdfPageCount(pdfFiles(dir).value(0)), 1);
    QCOMPARE(PrintViewUtils::readDefaultPrintInfo(PrintDeliveryList), QStringLiteral("ToraviPDF"));
    QVERIFY(m_dialog.isNull());
}

void PrintRunTest::closeDuringTheCancelQuestionWaitsForItsAnswer()
{
    const QString dir = freshPrintDir(QTest::currentTestFunction());
    TradePrintOrderTipsWindow::setGroupGapMs(100);
    open({"O06", "O07", "O09"});
    TestSupport::Answers no;
    // Set for any number of questions, so that a second, unwanted one would show in the count
    // below.
    no.every(Question::Answer::No);
    // The window is closed while the question is open: the question is the dialog's own loop,
    // so the close waits for it and asks nothing more.
    bool closed = false;
    // Runs while the question is open. The flag keeps it to a single close, even if another
    // question came up.
    no.onAsked([this, &closed](QDialog *) {
        if (closed)
            return;
        closed = true;
        m_dialog->close();
    });
    whenTrue([this] { return m_dialog && progress() == QLatin1String("33%"); },
             [this] {
                 QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("cancelBtn")),
                                   Qt::LeftButton);
             });
    print();
    QVERIFY(closed);
    QCOMPARE(no.asked(), 1);
    // "否" let the run print the rest; the close came after it.
    QCOMPARE(pdfPageCount(pdfFiles(dir).value(0)), 3);
    // The postponed close may hide the dialog or delete it, and may come a little after the run,
    // so both ends are accepted and waited for.
    QTRY_VERIFY(!m_dialog || !m_dialog->isVisible());
}

// Saving does not depend on a print: Escape alone has to store the printer and both offsets.
void PrintRunTest::closingWhenIdleSavesTheSettings()
{
    freshPrintDir(QTest::currentTestFunction());
    open({"O06"});
    m_dialog->findChild<QRadioButton *>(QStringLiteral("leftBtn"))->setChecked(true);
    m_dialog->findChild<QLineEdit *>(QStringLiteral("lrEdit"))->setText(QStringLiteral("2.5"));
    m_dialog->findChild<QRadioButton *>(QStringLiteral("upBtn"))->setChecked(true);
    // An emptied offset field is a valid entry and is stored as 0, while its direction is kept.
    m_dialog->findChild<QLineEdit *>(QStringLiteral("udEdit"))->setText(QString());
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    QTRY_VERIFY(m_dialog.isNull());
    const TradePrintOffset_t offset = PrintViewUtils::readDefaultOffsetInfo(PrintDeliveryList);
    QCOMPARE(offset.left, true);
    QCOMPARE(offset.lrOffset, 2.5f);
    QCOMPARE(offset.up, true);
    QCOMPARE(offset.udOffset, 0.0f);
    QCOMPARE(PrintViewUtils::readDefaultPrintInfo(PrintDeliveryList), QStringLiteral("ToraviPDF"));

    // The next dialog of the kind starts with them.
    open({"O06"});
    QVERIFY(m_dialog->findChild<QRadioButton *>(QStringLiteral("leftBtn"))->isChecked());
    QCOMPARE(m_dialog->findChild<QLineEdit *>(QStringLiteral("lrEdit"))->text(),
             QStringLiteral("2.5"));
}

void PrintRunTest::mergeSwitchAndLineBoxesWaitForTheRun()
{
    freshPrintDir(QTest::currentTestFunction());
    open({"O26", "O27", "O28"});
    auto *merge = m_dialog->findChild<QCheckBox *>(QStringLiteral("checkBox"));
    auto *view = m_dialog->findChild<TradeTableView *>(QStringLiteral("printOrderTable"));
    // Both start as true, the failing value, so the test also fails if the action during the run
    // never happens.
    bool switchDuringRun = true;
    bool boxesDuringRun = true;
    whenTrue([this] { return m_dialog && m_dialog->isPrinting(); },
             [&] {
                 switchDuringRun = merge->isEnabled();
                 // An item view gets its mouse events through the viewport, so disabling that is
                 // enough to block the line boxes.
                 boxesDuringRun = view->viewport()->isEnabled();
             });
    print();
    QVERIFY(!switchDuringRun);
    QVERIFY(!boxesDuringRun);
    QVERIFY(merge->isEnabled());
    QCOMPARE(statuses(3), QStringList({"传输完成", "传输完成", "传输完成"}));
    // Merged, the rows are O26, O28, O27: the old statuses would name the wrong orders.
    QTest::mouseClick(merge, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(column(m_dialog, 1).mid(0, 3), QStringList({"O26", "O28", "O27"}));
    QCOMPARE(statuses(3), QStringList({"", "", ""}));
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output is included below, after
// the definition it needs.
TORAVI_TEST_CLASS(PrintRunTest)
#include "PrintRunTest.moc"
