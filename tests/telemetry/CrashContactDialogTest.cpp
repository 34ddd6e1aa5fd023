/*
 * Drives the crash contact dialog as a user would, with key presses, pastes and clicks, and checks
 * its look, its input rules and its results. The tests find the child widgets by object name, so
 * those names are part of what is tested. Tests that need a result queue their input on a zero
 * timer and then call exec, which blocks until that input closes the dialog. Afterwards
 * getCrashInfo copies the typed text into an UpLoadInfoStr.
 */
#include "telemetry/crashInfoUpload.h"
#include "tests/support/TestSupport.h"
#include "widgets/WidgetResources.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

class CrashContactDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { WidgetResources::ensureLoaded(); }
    void formShowsTheCrashedVersion();
    void fieldsTakeAtMostElevenDigits_data();
    void fieldsTakeAtMostElevenDigits();
    void bothButtonsHandBackWhatWasTyped_data();
    void bothButtonsHandBackWhatWasTyped();
    void escapeHandsBackNothing();
    void returnSubmits();
};

void CrashContactDialogTest::formShowsTheCrashedVersion()
{
    crashInfoUpload dialog(nullptr, QStringLiteral("1.1.1.1"));
    QCOMPARE(dialog.objectName(), QStringLiteral("crashInfoUpload"));
    QCOMPARE(dialog.size(), QSize(350, 430));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_version"))->text(),
             QStringLiteral("当前版本:v1.1.1.1"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_title"))->text(),
             QStringLiteral("崩溃上报"));
    QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("label_img"))
                 ->pixmap(Qt::ReturnByValue)
                 .isNull());
    auto *submit = dialog.findChild<QPushButton *>(QStringLiteral("pushButton_submit"));
    QCOMPARE(submit->text(), QStringLiteral("提交"));
    QCOMPARE(submit->geometry(), QRect(135, 380, 80, 30));
    QCOMPARE(submit->cursor().shape(), Qt::PointingHandCursor);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The banner's picture is drawn: its top is blue, not the white panel.
    const QImage image = dialog.grab().toImage();
    // Samples the middle column, 30 pixels below the top. A white pixel has red 255 and would fail
    // the red < 120 half of the check.
    const QColor banner = image.pixelColor(image.width() / 2, 30);
    QVERIFY2(banner.blue() > 200 && banner.red() < 120, qPrintable(banner.name()));
}

void CrashContactDialogTest::fieldsTakeAtMostElevenDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("digits") << "12345"
                            << "12345";
    // Typed keys are judged one at a time, so "1a2b3" loses its two letters and keeps 123. A paste
    // is judged as one piece, as the end of the test shows.
    QTest::newRow("letters refused") << "1a2b3"
                                     << "123";
    // Sixteen digits go in and the first eleven stay; the tail 12345 is dropped.
    QTest::newRow("more than eleven") << "1380000000012345"
                                      << "13800000000";
}

void CrashContactDialogTest::fieldsTakeAtMostElevenDigits()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    crashInfoUpload dialog;
    for (const char *name : {"lineEdit_qq", "lineEdit_phone"}) {
        auto *edit = dialog.findChild<QLineEdit *>(QString::fromLatin1(name));
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), kept);
    }
    // A pasted mix of digits and letters is refused whole.
    auto *qq = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_qq"));
    // The field still holds the typed digits, so it is emptied first; otherwise the refused paste
    // could not be told from the old text.
    qq->clear();
    QApplication::clipboard()->setText(QStringLiteral("12ab34"));
    qq->paste();
    QCOMPARE(qq->text(), QString());
    // A paste of digits alone is not refused for its length but cut: fifteen digits become the
    // first eleven.
    QApplication::clipboard()->setText(QStringLiteral("123456789012345"));
    qq->paste();
    QCOMPARE(qq->text(), QStringLiteral("12345678901"));
}

void CrashContactDialogTest::bothButtonsHandBackWhatWasTyped_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("submit") << "pushButton_submit";
    QTest::newRow("close") << "pushButton_close";
}

void CrashContactDialogTest::bothButtonsHandBackWhatWasTyped()
{
    QFETCH(QString, button);
    crashInfoUpload dialog;
    // Queued before exec because exec does not return until the dialog closes; the timer fires
    // once its event loop runs. Without a click that closes the dialog the test would hang there.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_qq")),
                         QStringLiteral("10001"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton);
    });
    // The close button also ends in Accepted, so a typed contact is not lost when the user closes
    // the form.
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    UpLoadInfoStr info;
    dialog.getCrashInfo(info);
    QCOMPARE(info.qq, QStringLiteral("10001"));
    QCOMPARE(info.phone, QString());
}

void CrashContactDialogTest::escapeHandsBackNothing()
{
    crashInfoUpload dialog;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_phone")),
                         QStringLiteral("13800000000"));
        QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_phone")),
                        Qt::Key_Escape);
    });
    // Escape gives Rejected, which is how a caller tells it from the close button.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

void CrashContactDialogTest::returnSubmits()
{
    crashInfoUpload dialog;
    QTimer::singleShot(0, &dialog, [&] {
        auto *phone = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_phone"));
        QTest::keyClicks(phone, QStringLiteral("139"));
        QTest::keyClick(phone, Qt::Key_Return);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    UpLoadInfoStr info;
    dialog.getCrashInfo(info);
    QCOMPARE(info.phone, QStringLiteral("139"));
}

TORAVI_TEST_CLASS(CrashContactDialogTest)
#include "CrashContactDialogTest.moc"
