/*
 * Runs the real order dialog on an order database and checks what it shows, finding widgets by
 * object name and reading table cells as text through column(). openDialog() returns after waiting
 * for the orders to load, so the tests can look at the table at once. They share m_dialog, a
 * QPointer that turns null when the dialog is destroyed by anyone. cleanup() deletes a dialog that
 * is left and switches back to the standard orders, which keeps one test's database from reaching
 * the next.
 */
#include "PrintFixture.h"

#include "tests/support/PictureWatch.h"
#include "tests/support/TestSupport.h"
#include "tests/trade/data/OrderFixture.h"
#include "trade/kit/TradePrintViewDialog.h"
#include "trade/print/TradePrintOrderTipsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace PrintFixture;

// What the dialog shows before printing: the loaded orders, the notice, the merge groups, the
// sender entries and the preview.
class PrintDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void unprintableOrdersAreFilteredWithANotice();
    void mergeGroupsFollowTheReceiver();
    void senderEntriesAndTheirDefault();
    void failedLoadOffersNoOrders();
    void previewPagesThroughTheGroups();

private:
    QString noticeText() const;
    // Does not own the dialog: assigning a new one leaves the old one alive, so a test that opens
    // two deletes the first itself.
    QPointer<TradePrintOrderTipsWindow> m_dialog;
};

void PrintDialogTest::initTestCase()
{
    OrderFixture::useStandard();
    freshPrintDir(QStringLiteral("dialog"));
}

// Runs after a failed test as well. The pointer may already be null when the dialog has closed
// itself, and deleting null does nothing.
void PrintDialogTest::cleanup()
{
    delete m_dialog.data();
    OrderFixture::useStandard();
}

// An absent notice widget and an empty label both give an empty string, so callers can compare
// with QString() for "no notice".
QString PrintDialogTest::noticeText() const
{
    // The settings form has a "label" of its own.
    auto *notice = m_dialog->findChild<QWidget *>(QStringLiteral("widget"));
    auto *label = notice ? notice->findChild<QLabel *>(QStringLiteral("label")) : nullptr;
    return label ? label->text() : QString();
}

void PrintDialogTest::unprintableOrdersAreFilteredWithANotice()
{
    // O20 is in status 30; O01 has two lines, O06 one.
    m_dialog = openDialog(false, {"O01", "O06", "O20"});
    QCOMPARE(noticeText(),
             QStringLiteral("您勾选的3个订单中，有1个订单不满足打印条件，已自动帮您筛选去除掉。"
                            "仅待发货、已发货订单支持打印。"));
    // An order with several lines takes a heading row and one row per line, while a single-line
    // order takes one row. O01 therefore fills rows 0 to 2 and O06 stands in row 3.
    QCOMPARE(column(m_dialog, 1), QStringList({"O01", "", "", "O06"}));
    QCOMPARE(column(m_dialog, 2), QStringList({"【多件商品】甲", "", "", "商品6"}));
    QCOMPARE(column(m_dialog, 0), QStringList({"1", "", "", "2"}));
    QCOMPARE(m_dialog->findChild<QLabel *>(QStringLiteral("msglabel"))->text(),
             QStringLiteral("已选中2个订单，当前进度"));
    delete m_dialog.data();

    m_dialog = openDialog(false, {"O06"});
    QCOMPARE(noticeText(), QString());
}

void PrintDialogTest::mergeGroupsFollowTheReceiver()
{
    // O26, O28 and O29 share receiver name, mobile and address; O27 differs in the mobile.
    m_dialog = openDialog(true, {"O26", "O27", "O28", "O29"});
    auto *merge = m_dialog->findChild<QCheckBox *>(QStringLiteral("checkBox"));
    QCOMPARE(column(m_dialog, 0), QStringList({"1", "2", "3", "4"}));
    // The click is aimed near the left edge, where the box is; without a position it would go to
    // the widget's middle.
    QTest::mouseClick(merge, Qt::LeftButton, {}, QPoint(8, 8));
    // O28 and O29 move up behind O26, and O27 follows as the second group. Column 0 numbers
    // groups, not orders, and only on a group's first row.
    QCOMPARE(column(m_dialog, 1), QStringList({"O26", "O28", "O29", "O27"}));
    QCOMPARE(column(m_dialog, 0), QStringList({"1", "", "", "2"}));
    QVERIFY(merge->text().endsWith(QStringLiteral("使用一张运单（合并后共2单）")));
    QTest::mouseClick(merge, Qt::LeftButton, {}, QPoint(8, 8));
    // Unticking has to bring back the loaded order, not just the numbering.
    QCOMPARE(column(m_dialog, 1), QStringList({"O26", "O27", "O28", "O29"}));
    QVERIFY(merge->text().endsWith(QStringLiteral("（合并后共0单）")));
}

void PrintDialogTest::senderEntriesAndTheirDefault()
{
    // No contact and no telePhone are set, so the entry's text must leave them out without stray
    // commas. With kind 1 this sender suits delivery lists, and the kind 0 sender after it suits
    // waybills; both dialogs get the same list, so only the dialog's kind decides the default.
    BusinessInfo_t bare;
    bare.ProvinceName = "A";
    bare.CityName = "B";
    bare.RegionName = "C";
    bare.streetAddress = "D";
    bare.phoneNum = "1";
    bare.invAddrProp = "1";
    BusinessInfo_t waybillSender = PrintFixture::sender(QStringLiteral("0"));
    m_dialog = openDialog(true, {"O06"}, {bare, waybillSender});
    auto *box = m_dialog->findChild<QComboBox *>(QStringLiteral("deliverBox"));
    QCOMPARE(box->itemText(0), QStringLiteral("ABCD，1"));
    QCOMPARE(box->itemText(1),
             QStringLiteral("江苏南京玄武仓库路1号，王发货，13700000000，025-1234"));
    // Waybills prefer a sender of kind 0 or 2, delivery lists one of kind 1 or 2.
    QCOMPARE(box->currentIndex(), 1);
    delete m_dialog.data();
    m_dialog = openDialog(false, {"O06"}, {bare, waybillSender});
    QCOMPARE(m_dialog->findChild<QComboBox *>(QStringLiteral("deliverBox"))->currentIndex(), 0);
}

void PrintDialogTest::failedLoadOffersNoOrders()
{
    const QString broken = TestSupport::home() + "/orders/broken-print.db";
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file exists and opens, but 4096 equal bytes are no database, so it is the reading of the
    // orders that fails.
    file.write(QByteArray(4096, 'x'));
    file.close();
    OrderFixture::use(broken);
    m_dialog = openDialog(false, {"O06", "O07"});
    QCOMPARE(noticeText(), QStringLiteral("订单读取失败，请关闭窗口后重试。"));
    QCOMPARE(column(m_dialog, 1), QStringList());
    // With nothing to print the print button closes the dialog.
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn")),
                      Qt::LeftButton);
    // The dialog goes away through the event loop, so the check is retried until the QPointer has
    // turned null.
    QTRY_VERIFY(m_dialog.isNull());
}

void PrintDialogTest::previewPagesThroughTheGroups()
{
    // O06 is row 0, O01's heading row 1 with its lines in rows 2 and 3, and O07 comes after them.
    m_dialog = openDialog(false, {"O06", "O01", "O07"});
    // O01's lines unticked: its group has no page.
    clickLineBox(m_dialog, 2);
    clickLineBox(m_dialog, 3);
    QString pager;
    // The starting values are ones the checks below reject, so a callback that stops early cannot
    // pass unnoticed.
    int pictures = -1;
    bool printShown = true;
    QStringList missingPictures;
    // Queued before the click on the preview button, because that click does not return until the
    // modal preview closes. The callback runs inside the preview's own event loop and must end by
    // closing it.
    QTimer::singleShot(0, m_dialog, [&] {
        QWidget *preview = QApplication::activeModalWidget();
        QTRY_VERIFY(preview);
        auto *dialog = qobject_cast<TradePrintViewDialog *>(preview);
        QVERIFY(dialog);
        // One step to the right leads from O06 to O07, the second of the two groups that still
        // have a page.
        QTest::keyClick(dialog, Qt::Key_Right);
        pager = dialog->findChild<QLabel *>(QStringLiteral("msglabel"))->text();
        pictures = dialog->findChildren<QLabel *>(QStringLiteral("previewPage")).size();
        printShown = dialog->findChild<QPushButton *>(QStringLiteral("curPrintBtn"))->isVisible();
        missingPictures = TestSupport::missingSheetPictures(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("sysClose")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("previewBtn")),
                      Qt::LeftButton);
    QCOMPARE(pager, QStringLiteral("共2个发货单，当前为第2个发货单"));
    QCOMPARE(pictures, 1);
    QVERIFY(!printShown);
    expectNoPictureMissing(missingPictures);
    QVERIFY(m_dialog);
}

TORAVI_TEST_CLASS(PrintDialogTest)
#include "PrintDialogTest.moc"
