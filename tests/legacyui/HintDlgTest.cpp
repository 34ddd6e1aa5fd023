/*
 * Drives the modal HintDlg through widgets found by object name and checks what each page shows
 * and what exec() returns for each answer. The page and result tests inspect the dialog without
 * showing it. The delete page tests go through execAnswering(), which queues the clicks before
 * exec() blocks and hands back its return value. Each test or data row builds its own dialog, so
 * no choice carries over.
 */
#include "legacyui/login/HintDlg.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

#include <functional>

// QtTest finds the tests through these private slots and pairs each _data() slot with the test of
// the same name; a method outside this section would not run.
class HintDlgTest : public QObject
{
    Q_OBJECT
private slots:
    void pageSetsTheHeight_data();
    void pageSetsTheHeight();
    void testResultShowsIconAndText_data();
    void testResultShowsIconAndText();
    void deletePageAnswer_data();
    void deletePageAnswer();
    void confirmWithoutChoiceKeepsTheDialogOpen();
    void minimiseKeepsTheQuestionOpen();
};

namespace {
QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

// Runs the dialog modally and answers it from inside its loop.
int execAnswering(HintDlg &dialog, const std::function<void()> &answer)
{
    // A zero timer fires only once an event loop runs, so the answer executes inside exec(). An
    // answer that leaves the dialog open also leaves exec() blocked.
    QTimer::singleShot(0, &dialog, answer);
    return dialog.exec();
}
} // namespace

void HintDlgTest::pageSetsTheHeight_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("height");
    QTest::newRow("proxy test") << 0 << 216;
    QTest::newRow("delete account") << 1 << 288;
}

void HintDlgTest::pageSetsTheHeight()
{
    QFETCH(int, type);
    QFETCH(int, height);
    HintDlg dialog;
    // The same number is compared with the stack index below, so the enum values have to match the
    // page order: type 1 means index 1 and height 288.
    dialog.setHintType(HintDlg::hintType(type));
    QCOMPARE(dialog.height(), height);
    QCOMPARE(dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(),
             type);
}

void HintDlgTest::testResultShowsIconAndText_data()
{
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    // Results are applied in order: 0 sets the refusal, then 1 has to replace both text and icon.
    QTest::newRow("connected") << QList<int> {0, 1} << "成功连接到代理服务器！"
                               << "success.png";
    QTest::newRow("refused") << QList<int> {0} << "无法连接到代理服务器！"
                             << "cannot_connect.png";
    QTest::newRow("other value keeps the last") << QList<int> {0, 7} << "无法连接到代理服务器！"
                                                << "cannot_connect.png";
    // With no known value before it, 7 leaves the page as it starts out, which is the success text
    // and icon.
    QTest::newRow("other value at first") << QList<int> {7} << "成功连接到代理服务器！"
                                          << "success.png";
}

void HintDlgTest::testResultShowsIconAndText()
{
    QFETCH(QList<int>, results);
    QFETCH(QString, text);
    QFETCH(QString, icon);
    HintDlg dialog;
    // Starting on the delete page means setProcResult() itself has to switch back to index 0 and
    // bring the height from 288 to 216.
    dialog.setHintType(HintDlg::DeleteAccount);
    for (int result : results)
        dialog.setProcResult(result);
    QCOMPARE(dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(),
             0);
    QCOMPARE(dialog.height(), 216);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("hint_text_lbl"))->text(), text);
    QVERIFY(
        dialog.findChild<QLabel *>(QStringLiteral("hint_icn_lbl"))->styleSheet().contains(icon));
}

void HintDlgTest::deletePageAnswer_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("account only") << "only_delete_acc_rdb"
                                  << "delete_enter_pb" << 1;
    QTest::newRow("all records") << "delete_accinfo_rdb"
                                 << "delete_enter_pb" << 2;
    // The radio is chosen here as well, so the row shows that a selected radio does not leak into
    // the result of a cancel.
    QTest::newRow("cancel") << "delete_accinfo_rdb"
                            << "delete_cancel_pb" << 0;
    QTest::newRow("title close") << "only_delete_acc_rdb"
                                 << "pushButton" << 0;
}

void HintDlgTest::deletePageAnswer()
{
    QFETCH(QString, radio);
    QFETCH(QString, button);
    QFETCH(int, result);
    HintDlg dialog;
    dialog.setHintType(HintDlg::DeleteAccount);
    const int answer = execAnswering(dialog, [&] {
        QVERIFY(
            !dialog.findChild<QRadioButton *>(QStringLiteral("only_delete_acc_rdb"))->isChecked());
        QVERIFY(
            !dialog.findChild<QRadioButton *>(QStringLiteral("delete_accinfo_rdb"))->isChecked());
        QTest::mouseClick(dialog.findChild<QRadioButton *>(radio), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton);
    });
    QCOMPARE(answer, result);
}

void HintDlgTest::confirmWithoutChoiceKeepsTheDialogOpen()
{
    HintDlg dialog;
    dialog.setHintType(HintDlg::DeleteAccount);
    bool stillOpen = false;
    const int answer = execAnswering(dialog, [&] {
        QTest::mouseClick(button(&dialog, "delete_enter_pb"), Qt::LeftButton);
        QCoreApplication::processEvents();
        // Stored and checked only after exec(), because a check failing here would skip the cancel
        // click that ends the loop.
        stillOpen = dialog.isVisible();
        QTest::mouseClick(button(&dialog, "delete_cancel_pb"), Qt::LeftButton);
    });
    QVERIFY(stillOpen);
    QCOMPARE(answer, 0);
}

void HintDlgTest::minimiseKeepsTheQuestionOpen()
{
    HintDlg dialog;
    dialog.setHintType(HintDlg::DeleteAccount);
    bool returned = false;
    const int answer = execAnswering(dialog, [&] {
        QTest::mouseClick(button(&dialog, "min_pb"), Qt::LeftButton);
        // The loop is still running: the answer given now is the one exec() returns.
        QTimer::singleShot(0, &dialog, [&] {
            QVERIFY(!returned);
            QTest::mouseClick(
                dialog.findChild<QRadioButton *>(QStringLiteral("delete_accinfo_rdb")),
                Qt::LeftButton);
            QTest::mouseClick(button(&dialog, "delete_enter_pb"), Qt::LeftButton);
        });
    });
    // Set only after exec() has returned, so the check in the inner timer proves that minimising
    // did not end the dialog.
    returned = true;
    QCOMPARE(answer, 2);
}

TORAVI_TEST_CLASS(HintDlgTest)
#include "HintDlgTest.moc"
