/*
 * Calls the courier's start inside the test process at three depths: cookieValues() for the
 * handed-over record, buildRecord() for the fields of a crash, and run() for the whole way to the
 * upload. A test that expects the contact dialog has to queue answerDialog() before run(), because
 * the modal dialog holds run() up until it is closed. What was sent is then read from the fake
 * server.
 */
#include "crashcourier/CourierStart.h"
#include "CourierFixture.h"
#include "crashcourier/FileOperation.h"
#include "telemetry/CrashHandover.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using courier::CourierStart;

class CourierStartTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { Courier::freshStart(); }
    void crashBeforeLoginNamesAccountContactAndSerial();
    void otherTypesCarryTheSerialAlone_data();
    void otherTypesCarryTheSerialAlone();
    void cookiesComeFromTheHandoverRecord_data();
    void cookiesComeFromTheHandoverRecord();
    void contactDialogOnceADayThenTheFieldsAreSent();
    void escapeInTheDialogSendsNoContact();

private:
    static QStringList arguments(const QString &type);
    // Answers the next contact dialog: types the numbers and ends it with the given key or
    // button.
    static void answerDialog(const QString &qq, const QString &phone, const QString &how);
};

// Eleven values, as on the program's command line. The contact numbers at index 8 and 9 are blank
// here, and a test that needs them fills them in.
QStringList CourierStartTest::arguments(const QString &type)
{
    return {type,
            QStringLiteral("anything"),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("1.1.1.1"),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("店铺账号")};
}

void CourierStartTest::answerDialog(const QString &qq, const QString &phone, const QString &how)
{
    // The strings are captured by copy because the timer fires after this function has returned.
    QTimer::singleShot(0, [=] {
        QWidget *dialog = nullptr;
        // The timer may fire before the dialog is up, so the condition looks for it repeatedly and
        // stores the pointer once there is one.
        TestSupport::waitUntil([&] { return (dialog = QApplication::activeModalWidget()); });
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("crashInfoUpload"));
        // Typing key by key lets the field refuse characters as it would for a user, which setting
        // the text from code would bypass.
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_qq")), qq);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_phone")), phone);
        // Any other word is taken as the object name of the button to click.
        if (how == QLatin1String("escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QPushButton *>(how), Qt::LeftButton);
    });
}

void CourierStartTest::crashBeforeLoginNamesAccountContactAndSerial()
{
    QStringList args = arguments(QStringLiteral("1"));
    args[8] = QStringLiteral("12345");
    args[9] = QStringLiteral("13800000000");
    courier::FileOperation files;
    // A fixed start time makes the crash time predictable: 9, 8 and 7 must come out as 09:08:07,
    // with leading zeros.
    const QDateTime start(QDate(2026, 12, 21), QTime(9, 8, 7));
    const courier::CrashInfoStruct record
        = CourierStart::buildRecord(args, CourierStart::cookieValues(args, {}), start, files);
    // The serial number differs from machine to machine, so the expected one is asked of the same
    // object that built the record.
    QCOMPARE(record.serialName,
             QStringLiteral("Account:店铺账号__QQ:12345__Phone:13800000000__Sn:") + files.getSN());
    QCOMPARE(record.errorCode, QStringLiteral("0x4"));
    QCOMPARE(record.crashTime, QStringLiteral("2026-12-21 09:08:07"));
    QCOMPARE(record.appVersion, QStringLiteral("1.1.1.1"));
    QCOMPARE(record.filePath, QStringLiteral(" "));
    QCOMPARE(record.systemName, QStringLiteral("Mac"));
    QCOMPARE(record.url,
             Courier::market().baseUrl() + QStringLiteral("/zorpweb/contract/crash/report.action"));
}

void CourierStartTest::otherTypesCarryTheSerialAlone_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("path");
    QTest::newRow("running") << "2"
                             << "/zorpweb/contract/crash/reportFile.action";
    // A start after login has no address of its own, so the expected path is empty.
    QTest::newRow("after login") << "3" << QString();
}

void CourierStartTest::otherTypesCarryTheSerialAlone()
{
    QFETCH(QString, type);
    QFETCH(QString, path);
    courier::FileOperation files;
    const QStringList args = arguments(type);
    const courier::CrashInfoStruct record = CourierStart::buildRecord(
        args, CourierStart::cookieValues(args, {}), QDateTime::currentDateTime(), files);
    QCOMPARE(record.serialName, files.getSN());
    // An empty path stands for an empty address and not for the server's base address alone.
    QCOMPARE(record.url, path.isEmpty() ? QString() : Courier::market().baseUrl() + path);
}

void CourierStartTest::cookiesComeFromTheHandoverRecord_data()
{
    QTest::addColumn<QByteArray>("handover");
    QTest::addColumn<QStringList>("cookies");
    const QStringList blanks {" ", " ", " ", " "};
    // The empty third value becomes a single blank, while the blank inside the fourth is kept.
    QTest::newRow("record") << CrashHandover::encode({"TGT-1", "auth", "", "昵 称"})
                            << QStringList {"TGT-1", "auth", " ", "昵 称"};
    // The command line has "anything" at index 1, yet all four values are blank: cookies are not
    // read from the arguments.
    QTest::newRow("nothing on stdin") << QByteArray() << blanks;
    // Input that is not an encoded record is dropped whole, even if it looks like a cookie.
    QTest::newRow("something else on stdin") << QByteArray("kvrTGC=stolen\n") << blanks;
}

void CourierStartTest::cookiesComeFromTheHandoverRecord()
{
    QFETCH(QByteArray, handover);
    QFETCH(QStringList, cookies);
    QCOMPARE(CourierStart::cookieValues(arguments(QStringLiteral("3")), handover), cookies);
}

void CourierStartTest::contactDialogOnceADayThenTheFieldsAreSent()
{
    // The fields drop what does not fit: 12a345 loses its letter and becomes 12345, and the
    // fifteen digits of the phone number are cut to the first eleven.
    answerDialog(QStringLiteral("12a345"),
                 QStringLiteral("138000000001234"),
                 QStringLiteral("pushButton_submit"));
    CourierStart::run(
        arguments(QStringLiteral("1")), CrashHandover::encode({"TGT-9", "", "", ""}), true);
    const QList<CrashRoutes::Upload> uploads = Courier::crash().uploads(CrashRoutes::reportPath);
    QCOMPARE(uploads.size(), 1);
    QVERIFY(uploads.at(0)
                .fields.value(QStringLiteral("serialName"))
                .startsWith(QStringLiteral("Account:店铺账号__QQ:12345__Phone:13800000000__Sn:")));
    QCOMPARE(uploads.at(0).request.cookie(QStringLiteral("kvrTGC")), QStringLiteral("TGT-9"));
    // Sent: nothing is kept for later.
    QVERIFY(!QFile::exists(courier::appCrashMsgUpload::crashInfoFile()));

    // The same day again: no dialog, nothing sent.
    CourierStart::run(arguments(QStringLiteral("1")), QByteArray(), true);
    // No answer is queued for this second run, so a dialog would have kept run() from returning at
    // all.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Counts the uploads of both runs, so 1 means that the second added none.
    QCOMPARE(Courier::crash().uploads().size(), 1);
}

void CourierStartTest::escapeInTheDialogSendsNoContact()
{
    // Numbers are typed before the Escape key on purpose. They must not appear in the upload, yet
    // the report itself still goes out, with blanks in their place.
    answerDialog(QStringLiteral("999"), QStringLiteral("888"), QStringLiteral("escape"));
    CourierStart::run(arguments(QStringLiteral("1")), QByteArray(), true);
    const QList<CrashRoutes::Upload> uploads = Courier::crash().uploads(CrashRoutes::reportPath);
    QCOMPARE(uploads.size(), 1);
    QVERIFY(uploads.at(0)
                .fields.value(QStringLiteral("serialName"))
                .startsWith(QStringLiteral("Account:店铺账号__QQ: __Phone: __Sn:")));
}

TORAVI_TEST_CLASS(CourierStartTest)
#include "CourierStartTest.moc"
