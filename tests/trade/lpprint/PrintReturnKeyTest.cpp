/*
 * Opens the deliver note and waybill dialogs, each in its regular and its LP form, for two orders
 * and presses Return in their fields. A row passes when the probe hands back an empty list and the
 * row's print directory holds no PDF.
 */
#include "LpPrintFixture.h"
#include "tests/support/ReturnKeyProbe.h"
#include "tests/support/TestSupport.h"
#include "trade/lp/LpTradePrintOrderTipsWindow.h"
#include "trade/print/TradePrintOrderTipsWindow.h"

#include <QPointer>
#include <QTest>

// Return typed in a field of the print dialogs (the offsets) prints nothing.
class PrintReturnKeyTest : public QObject
{
    Q_OBJECT

    QPointer<QWidget> m_dialog;

private slots:
    void initTestCase() { LpPrintFixture::useLpAccount(); }
    void cleanup()
    {
        Question::resetSeam();
        // The QPointer turns null when the dialog has already gone, and deleting null does
        // nothing.
        delete m_dialog.data();
    }

    void returnInAFieldPrintsNothing_data()
    {
        QTest::addColumn<bool>("lp");
        QTest::addColumn<bool>("waybill");
        QTest::newRow("打印发货单") << false << false;
        QTest::newRow("打印快递单") << false << true;
        QTest::newRow("LP 打印发货单") << true << false;
        QTest::newRow("LP 打印快递单") << true << true;
    }
    void returnInAFieldPrintsNothing()
    {
        QFETCH(bool, lp);
        QFETCH(bool, waybill);
        const QString dir = PrintFixture::freshPrintDir(QTest::currentDataTag());
        const QStringList codes {"O06", "O07"};
        if (lp) {
            m_dialog = LpPrintFixture::openDialog(waybill, codes);
            LpPrintFixture::choosePrinter(m_dialog, QStringLiteral("ToraviPDF"));
        } else {
            // The pointer keeps the type that openDialog returns until the printer is chosen,
            // because m_dialog knows the dialog only as a QWidget.
            auto *dialog = PrintFixture::openDialog(waybill, codes);
            PrintFixture::choosePrinter(dialog, QStringLiteral("ToraviPDF"));
            m_dialog = dialog;
        }
        QVERIFY(m_dialog);
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        // The window must be exposed first, since key presses need a shown dialog.
        QCOMPARE(ReturnKeyProbe::pressInEveryField(m_dialog), QStringList());
        QVERIFY(PrintFixture::pdfFiles(dir).isEmpty());
    }
};

TORAVI_TEST_CLASS(PrintReturnKeyTest)
#include "PrintReturnKeyTest.moc"
