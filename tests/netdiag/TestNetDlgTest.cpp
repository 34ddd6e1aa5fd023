#include "netdiag/TestNetDlg.h"
#include "DiagRoutes.h"
#include "FakeMarket.h"
#include "StandInPing.h"
#include "mainframe/MenuBar.h"
#include "netdiag/GetOutInfo.h"
#include "services/WindowManager.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

// The "检测网络" window as a user meets it: against the fake and a stand-in ping on PATH.
class TestNetDlgTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensLoadingThenShowsTheResults();
    void titleButtonsShowWithoutHover();
    void withoutPingEveryRowSaysItFailed();
    void urlTestShowsItsResult_data();
    void urlTestShowsItsResult();
    void shortAddressSaysWhatToType_data();
    void shortAddressSaysWhatToType();
    void returnKeyTestsAndLeavesTheField();
    void copyPutsTheReportOnTheClipboard();
    void emptyAddressReportBeginsWithThePingLines();
    void copyButtonKeepsThePressedLookUntilHover();
    void failedEchoShowsRedFailure();
    void closingWithATestInFlightIsClean();
    void openerRunsOneWindowModally();
    void applicationMenuOpensTheWindow();

private:
    // The warning names the object that was not found, which tells a renamed widget apart from a
    // wrong value when a test breaks.
    template<typename T> static T *child(QWidget *dialog, const char *name)
    {
        T *widget = dialog->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no child %s", name);
        return widget;
    }
    static bool waitForResults(TestNetDlg &dialog);
    static bool waitForOutsideAddress(TestNetDlg &dialog);

    FakeMarket m_market;
};

void TestNetDlgTest::initTestCase()
{
    QVERIFY(m_market.start());
}

void TestNetDlgTest::init()
{
    qputenv("TORAVI_SERVER_OVERRIDE", m_market.baseUrl().toUtf8());
    StandInPing::install();
    StandInPing::clearCalls();
    m_market.clearScriptedReplies();
}

void TestNetDlgTest::cleanup()
{
    StandInPing::restorePath();
    qunsetenv("TORAVI_SERVER_OVERRIDE");
}

// Page 0 is the loading page and page 1 the results. The limit is long because seven pings run one
// after the other.
bool TestNetDlgTest::waitForResults(TestNetDlg &dialog)
{
    QStackedWidget *stack = child<QStackedWidget>(&dialog, "stackedWidget");
    return TestSupport::waitUntil([stack] { return stack->currentIndex() == 1; }, 20000);
}

// Ends on any text other than the loading one, so it serves for a received address and for a
// failure alike.
bool TestNetDlgTest::waitForOutsideAddress(TestNetDlg &dialog)
{
    QLabel *label = child<QLabel>(&dialog, "label_out_ip_info");
    return TestSupport::waitUntil([label] { return label->text() != "加载中..."; }, 10000);
}

void TestNetDlgTest::opensLoadingThenShowsTheResults()
{
    TestNetDlg dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("检测网络"));
    // No event loop has run since show(), so no result can have arrived and the loading page must
    // still be up.
    QCOMPARE(child<QStackedWidget>(&dialog, "stackedWidget")->currentIndex(), 0);
    QVERIFY(!child<QPushButton>(&dialog, "pushButton_copy")->isEnabled());
    QCOMPARE(dialog.size(), QSize(797, 645));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The height used for centring is 655, not the 645 of the window: that is its size once the
    // result line is shown. On an area of 1920 x 1080 the offset is (1123 / 2, 425 / 2) = (561,
    // 212) in whole numbers.
    QCOMPARE(dialog.pos(),
             area.topLeft() + QPoint((area.width() - 797) / 2, (area.height() - 655) / 2));

    QVERIFY(waitForResults(dialog));
    QVERIFY(child<QPushButton>(&dialog, "pushButton_copy")->isEnabled());
    QCOMPARE(dialog.size(), QSize(797, 645));
    // The result line of the URL test stays hidden until a test is run, even though the results
    // page is showing.
    QVERIFY(child<QFrame>(&dialog, "frame_connect_result")->isHidden());
    QCOMPARE(child<QFrame>(&dialog, "frame_ping")->pos(), QPoint(35, 129));

    QTableWidget *table = child<QTableWidget>(&dialog, "tableWidget");
    QCOMPARE(table->rowCount(), 7);
    const QStringList hosts = TestNetDlg::pingHosts();
    // Column 0 is the host, so field n of a ping row sits in column n + 1: the loss, field 4, in
    // column 5 and the average, field 7, in column 8.
    for (int row = 0; row < 7; ++row) {
        QCOMPARE(table->item(row, 0)->text(), hosts.at(row));
        QCOMPARE(table->item(row, 1)->text(), QStringLiteral("10.0.0.1"));
        QCOMPARE(table->item(row, 5)->text(), QStringLiteral("0%"));
        QCOMPARE(table->item(row, 8)->text(), QStringLiteral("0.042"));
    }
    QCOMPARE(table->horizontalHeaderItem(6)->text(), QStringLiteral("最短"));
    QVERIFY(!child<QLabel>(&dialog, "label_local_ip")->text().isEmpty());
    // The DNS label stays empty even when everything else has been filled in.
    QCOMPARE(child<QLabel>(&dialog, "label_dns_ip")->text(), QString());

    // The ping results may be shown before the lookup has answered, so the label needs a wait of
    // its own.
    QVERIFY(waitForOutsideAddress(dialog));
    QCOMPARE(child<QLabel>(&dialog, "label_out_ip_info")->text(),
             QStringLiteral("127.0.0.1 本机回环地址"));
}

void TestNetDlgTest::titleButtonsShowWithoutHover()
{
    TestNetDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Moves the pointer to a corner, away from both buttons, so that a hover picture cannot make
    // the glyph visible.
    QTest::mouseMove(&dialog, QPoint(5, 5));
    for (const char *name : {"pushButton_min", "pushButton_close"}) {
        QPushButton *button = child<QPushButton>(&dialog, name);
        QVERIFY(!button->underMouse());
        // The glyph must stand out of the white strip: a clearly dark pixel on the button.
        const QImage picture
            = dialog.grab(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())).toImage();
        // Both start at the opposite end of the scale, so the first pixel replaces them.
        int darkest = 255;
        int lightest = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                darkest = qMin(darkest, qGray(picture.pixel(x, y)));
                lightest = qMax(lightest, qGray(picture.pixel(x, y)));
            }
        }
        // Asks for a light background as well, because a button that is dark all over would pass
        // the darkness check alone.
        QVERIFY(lightest > 230);
        QVERIFY2(darkest < 160,
                 qPrintable(QStringLiteral("%1: darkest %2").arg(name).arg(darkest)));
    }
}

void TestNetDlgTest::withoutPingEveryRowSaysItFailed()
{
    // Has to come before the dialog is created, since its pings look the tool up on PATH.
    StandInPing::installNone();
    TestNetDlg dialog;
    dialog.show();
    QVERIFY(waitForResults(dialog));
    QTableWidget *table = child<QTableWidget>(&dialog, "tableWidget");
    for (int row = 0; row < 7; ++row) {
        // A row of zeros shows the failure text in red in the address column, while the other
        // fields keep their 0.
        QCOMPARE(table->item(row, 1)->text(), QStringLiteral("获取失败"));
        QCOMPARE(table->item(row, 1)->foreground().color(), QColor(255, 0, 0));
        QCOMPARE(table->item(row, 2)->text(), QStringLiteral("0"));
    }
}

void TestNetDlgTest::urlTestShowsItsResult_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("hint");
    QTest::newRow("ok") << "/diag/status/200"
                        << "链接成功";
    QTest::newRow("not found") << "/diag/status/404"
                               << "链接失败，错误码：404";
    // A dropped connection has no HTTP status, so the message carries the code 0.
    QTest::newRow("no answer") << DiagRoutes::dropPath << "链接失败，错误码：0";
}

void TestNetDlgTest::urlTestShowsItsResult()
{
    QFETCH(QString, path);
    QFETCH(QString, hint);
    TestNetDlg dialog;
    dialog.show();
    QVERIFY(waitForResults(dialog));
    QLabel *result = child<QLabel>(&dialog, "label_http_res_hint");
    QLabel *icon = child<QLabel>(&dialog, "label_http_res_img");
    child<QLineEdit>(&dialog, "lineEdit_test_url")->setText(m_market.url(path));
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_test"), Qt::LeftButton);
    // Read right after the click, before an answer can be handled, so the text in between is seen
    // and the icon of an earlier result must be gone.
    QCOMPARE(result->text(), QStringLiteral("获取中..."));
    QVERIFY(icon->isHidden());
    QVERIFY(child<QFrame>(&dialog, "frame_connect_result")->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(result->text(), hint, 10000);
    QVERIFY(icon->isVisible());
    // The picture name has to be written exactly as the style sheet spells it.
    QVERIFY(
        icon->styleSheet().contains(hint == "链接成功" ? "connection_sucess" : "connection_fail"));
    // Showing the result line makes the window ten pixels taller, from 645 to 655, and the copy
    // button has its place for that height.
    QCOMPARE(dialog.size(), QSize(797, 655));
    QCOMPARE(child<QPushButton>(&dialog, "pushButton_copy")->pos(), QPoint(276, 551));
}

void TestNetDlgTest::shortAddressSaysWhatToType_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("empty") << QString();
    QTest::newRow("six characters") << "http:/";
}

void TestNetDlgTest::shortAddressSaysWhatToType()
{
    QFETCH(QString, address);
    TestNetDlg dialog;
    dialog.show();
    QVERIFY(waitForResults(dialog));
    child<QLineEdit>(&dialog, "lineEdit_test_url")->setText(address);
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_test"), Qt::LeftButton);
    // The result line says what the field wants, whole.
    QLabel *hint = child<QLabel>(&dialog, "label_http_res_hint");
    QVERIFY(child<QFrame>(&dialog, "frame_connect_result")->isVisible());
    QVERIFY2(hint->text().startsWith(QStringLiteral("请先输入完整的测试地址，如 https://")),
             qPrintable(hint->text()));
    // The text must fit the label's width, and the next check keeps the label itself inside its
    // parent; either one alone would still allow a cut-off hint.
    QVERIFY(hint->fontMetrics().horizontalAdvance(hint->text()) <= hint->width());
    QVERIFY(hint->geometry().right() < hint->parentWidget()->width());
    QVERIFY(child<QLabel>(&dialog, "label_http_res_img")->isVisible());
}

void TestNetDlgTest::returnKeyTestsAndLeavesTheField()
{
    TestNetDlg dialog;
    dialog.show();
    dialog.activateWindow();
    // A widget gets keyboard focus only in the active window, so without this wait the focus
    // checks below could not succeed.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(waitForResults(dialog));
    QLineEdit *field = child<QLineEdit>(&dialog, "lineEdit_test_url");
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // The placeholder is taken away while the field has focus and comes back when Return moves the
    // focus out.
    QCOMPARE(field->placeholderText(), QString());
    // The field is still empty here: Return must leave it even when there is no address to test.
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(!field->hasFocus());
    QCOMPARE(field->placeholderText(), QStringLiteral("输入测试地址"));

    field->setFocus();
    QTest::keyClicks(field, m_market.url("/diag/status/404"));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(!field->hasFocus());
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(&dialog, "label_http_res_hint")->text(),
                              QStringLiteral("链接失败，错误码：404"),
                              10000);
}

void TestNetDlgTest::copyPutsTheReportOnTheClipboard()
{
    TestNetDlg dialog;
    dialog.show();
    QVERIFY(waitForResults(dialog));
    // The report contains the outside address, so copying before the lookup ends would put the
    // loading text on the clipboard.
    QVERIFY(waitForOutsideAddress(dialog));
    const QString url = m_market.url("/diag/status/200");
    child<QLineEdit>(&dialog, "lineEdit_test_url")->setText(url);
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_test"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        child<QLabel>(&dialog, "label_http_res_hint")->text(), QStringLiteral("链接成功"), 10000);
    // Replaces the texts of the finished pings with two known lines. Every "来自" is cut out, not
    // just the first: "来自 a 的回复来自" becomes " a 的回复" with its leading blank.
    dialog.pingOriginalText({"来自 a 的回复来自", "plain"});
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_copy"), Qt::LeftButton);
    const QString local = child<QLabel>(&dialog, "label_local_ip")->text();
    // The order is fixed: URL test, ping lines, DNS server, outside address, local address, each
    // ending in a line break.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("连通性测试\n") + url + QStringLiteral("\n链接成功\n")
                 + QStringLiteral(
                     " a 的回复\nplain\nDNS服务器：\n出口IP：127.0.0.1 本机回环地址\n本地IP：")
                 + local + QLatin1Char('\n'));
}

void TestNetDlgTest::emptyAddressReportBeginsWithThePingLines()
{
    TestNetDlg dialog;
    dialog.show();
    QVERIFY(waitForResults(dialog));
    // No address was entered and no test was run, so the report must leave out the whole URL part,
    // heading included.
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_copy"), Qt::LeftButton);
    const QString report = QApplication::clipboard()->text();
    QVERIFY2(report.startsWith("PING " + TestNetDlg::pingHosts().at(0)), qPrintable(report));
    // Each host's condensed text keeps one statistics heading, so seven of them mean that no host
    // is missing.
    QCOMPARE(report.count("ping statistics ---"), 7);
    QVERIFY(!report.contains("连通性测试"));
}

void TestNetDlgTest::copyButtonKeepsThePressedLookUntilHover()
{
    TestNetDlg dialog;
    dialog.show();
    QVERIFY(waitForResults(dialog));
    QPushButton *copy = child<QPushButton>(&dialog, "pushButton_copy");
    QVERIFY(copy->styleSheet().contains("one_key_copy_initial.png"));
    QTest::mousePress(copy, Qt::LeftButton);
    QVERIFY(copy->styleSheet().contains("one_key_copy_pressed.png"));
    QTest::mouseRelease(copy, Qt::LeftButton);
    // Releasing the button does not bring the first picture back; only the hover events below
    // change it.
    QVERIFY(copy->styleSheet().contains("one_key_copy_pressed.png"));
    // Sent by hand, so the outcome does not depend on where the real pointer is. The old position
    // (-1, -1) lies outside the button.
    QHoverEvent enter(QEvent::HoverEnter, QPointF(5, 5), QPointF(-1, -1));
    QApplication::sendEvent(copy, &enter);
    QVERIFY(copy->styleSheet().contains("one_key_copy_in.png"));
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(5, 5));
    QApplication::sendEvent(copy, &leave);
    QVERIFY(copy->styleSheet().contains("one_key_copy_initial.png"));
    // The close button next to it has pictures of its own and must not follow the copy button's
    // events.
    QVERIFY(child<QPushButton>(&dialog, "pushButton_close_2")
                ->styleSheet()
                .contains("one_key_close_initial.png"));
}

void TestNetDlgTest::failedEchoShowsRedFailure()
{
    // Set as a lasting reply before the dialog is created, because its lookup is sent without any
    // action by the user.
    m_market.setAlwaysReply(DiagRoutes::echoPath, FakeReply::httpStatus(502));
    TestNetDlg dialog;
    dialog.show();
    QVERIFY(waitForOutsideAddress(dialog));
    QLabel *label = child<QLabel>(&dialog, "label_out_ip_info");
    QCOMPARE(label->text(), QStringLiteral("获取失败"));
    QVERIFY(label->styleSheet().contains("rgb(255, 0, 0)"));
}

void TestNetDlgTest::closingWithATestInFlightIsClean()
{
    // On the heap so that the test decides when it is destroyed: after the close, with the slow
    // answer still outstanding.
    auto *dialog = new TestNetDlg;
    dialog->show();
    QVERIFY(waitForResults(*dialog));
    child<QLineEdit>(dialog, "lineEdit_test_url")->setText(m_market.url(DiagRoutes::slowPath));
    QTest::mouseClick(child<QPushButton>(dialog, "pushButton_test"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(dialog, "pushButton_close_2"), Qt::LeftButton);
    // Checked without a wait: closing must not be held up by the running test.
    QVERIFY(dialog->isHidden());
    delete dialog;
}

void TestNetDlgTest::openerRunsOneWindowModally()
{
    // Becomes null when the dialog is destroyed, which the last line uses to see that the opener
    // does not keep the window.
    QPointer<TestNetDlg> seen;
    int found = 0;
    // openNetTestWindow() returns only after the window is closed, so the checks are queued first
    // and run inside its event loop.
    QTimer::singleShot(0, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<TestNetDlg *>(widget)) {
                seen = dialog;
                ++found;
            }
        }
        QVERIFY(seen);
        QVERIFY(seen->isModal());
        // A second opening brings the same window forward.
        WindowManager::getInstance()->openNetTestWindow();
        int again = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            again += qobject_cast<TestNetDlg *>(widget) ? 1 : 0;
        QCOMPARE(again, 1);
        // Ends the modal loop; without this click the outer openNetTestWindow() call would not
        // return.
        QTest::mouseClick(seen->findChild<QPushButton *>("pushButton_close"), Qt::LeftButton);
    });
    WindowManager::getInstance()->openNetTestWindow();
    // Nothing else runs the event loop before this point, so a count of 1 also proves that the
    // timer fired while the window was open.
    QCOMPARE(found, 1);
    QTRY_VERIFY(!seen);
}

void TestNetDlgTest::applicationMenuOpensTheWindow()
{
    MenuBar bar;
    // Reachable before login too, as the proxy settings are.
    QAction *entry = bar.action(QStringLiteral("检测网络"));
    QVERIFY(entry);
    QVERIFY(entry->isEnabled());
    QString title;
    // Queued before trigger(), which blocks while the dialog is open. reject() closes the window
    // and lets trigger() return.
    QTimer::singleShot(0, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<TestNetDlg *>(widget)) {
                title = dialog->windowTitle();
                dialog->reject();
            }
        }
    });
    entry->trigger();
    // The title is copied while the dialog exists; it stays empty if the menu entry opened no such
    // window.
    QCOMPARE(title, QStringLiteral("检测网络"));
}

TORAVI_TEST_CLASS(TestNetDlgTest)
#include "TestNetDlgTest.moc"
