/*
 * Drives the update check from the query to the click: a fake market answers, the UpdateVersion
 * service decides whether an offer is due, and the windows it opens are read and operated. The
 * usual path is serveVersionOffer, then queryVersion, then shownNotice. The first argument of
 * queryVersion tells the workbench (true) from the login (false). A fake updater records the
 * arguments it was started with, and a handler notes the exit code instead of ending the process.
 * Service and fake outlive each case, so cleanup has to reset both.
 */
#include "tests/support/TestSupport.h"
#include "tests/support/WrongShape.h"

#include "LoginRoutes.h"
#include "UpdateFixture.h"

#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "net/DataDistribute.h"
#include "net/RequestTimeLimit.h"
#include "settings/CheckUpdateWindow.h"
#include "settings/UpdateTipWindow.h"
#include "settings/UpdateVersion.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

namespace {
UpdateVersion *service()
{
    return UpdateVersion::instance();
}

QString running()
{
    return CommonData::getInstance()->getSystermInfo();
}

// Builds the query for the fake's control path. The notes hold markup, a \r\n and a lone \n, which
// the notice treats in different ways. Without a force value the item is left out, so such an
// offer says nothing about forcing.
QList<QPair<QString, QString>> offer(const QString &version, const QString &force = QString())
{
    QList<QPair<QString, QString>> items {
        {QStringLiteral("version"), version},
        {QStringLiteral("catalog_url"), QStringLiteral("https://update.toravi.example/c")},
        {QStringLiteral("updateurl"), QStringLiteral("https://update.toravi.example/u")},
        {QStringLiteral("ftp_url"), QStringLiteral("https://ftp.toravi.example/f")},
        {QStringLiteral("desc"), QStringLiteral("修复<b>问题</b>\r\n新增功能\n同一行")}};
    if (!force.isEmpty())
        items.append({QStringLiteral("force"), force});
    return items;
}

// Waits for the notice the service opens 350 ms after an offer.
UpdateTipWindow *shownNotice()
{
    // The window object exists before it is visible, so both are awaited. qWait keeps the event
    // loop running, which the reply and the service's delay need. After 10 seconds without a
    // visible notice the result is null, which callers have to check.
    QElapsedTimer waited;
    waited.start();
    while (!(service()->noticeWindow() && service()->noticeWindow()->isVisible())
           && waited.elapsed() < 10000)
        QTest::qWait(10);
    return service()->noticeWindow() && service()->noticeWindow()->isVisible()
        ? service()->noticeWindow()
        : nullptr;
}

// The share of the area's pixels that pass a test, and whether some pixel does.
double share(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test)
{
    // QRect::bottom() and right() lie inside the rectangle, hence <=. In a 10 x 4 area with 30
    // passing pixels the result is 0.75; an empty area gives 0 instead of a division by zero.
    int passing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            passing += test(QColor(image.pixel(x, y))) ? 1 : 0;
    }
    return area.isEmpty() ? 0.0 : double(passing) / (area.width() * area.height());
}

bool anyPixel(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(QColor(image.pixel(x, y))))
                return true;
        }
    }
    return false;
}

bool isWhite(QColor c)
{
    return c.red() > 235 && c.green() > 235 && c.blue() > 235;
}

bool isBlue(QColor c)
{
    return c.blue() > 200 && c.red() < 120;
}

// A record of a, b and c, each ended by a newline, splits into a, b, c and an empty piece;
// dropping the last and the first leaves b and c. Two pieces are removed, so the record must hold
// at least one newline. A file that cannot be opened gives an empty list.
QStringList recordedArguments(const QString &file)
{
    QFile record(file);
    if (!record.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'));
    lines.removeLast();
    lines.removeFirst();
    return lines;
}
} // namespace

class UpdateVersionTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void offerShowsVersionAndEscapedNotes();
    void noticeIsStyledAndItsTextsReadable();
    void updateStartsUpdaterWithItsFourArguments_data();
    void updateStartsUpdaterWithItsFourArguments();
    void tooLittleSpaceStartsNothing_data();
    void tooLittleSpaceStartsNothing();
    void postponedForcedOfferIsAskedAgainAfterTheIntervals();
    void noOfferEndsThePendingReprompt();
    void forcedFlagBelongsToEachOffer();
    void postponingWritesTheNoReminderChoice();
    void loginTimeForcedOfferOffersOnlyTheUpdate();
    void wrongShapedAnswerOffersNothing_data();
    void wrongShapedAnswerOffersNothing();
    void checkWindowShowsTheOutcome_data();
    void checkWindowShowsTheOutcome();
    void checkWindowTellsACheckThatFailed_data();
    void checkWindowTellsACheckThatFailed();

private:
    QString m_record;
    // -100 stands for no exit requested; the handler overwrites it with the code the service asks
    // for.
    int m_exitCode = -100;
};

void UpdateVersionTest::initTestCase()
{
    skinMarket();
    useAccount(QStringLiteral("updatetester"));
    NetWorkProc::getInstance()->setLogFlag(true);
    service()->setUpdaterProgram(QStringLiteral(TORAVI_FAKE_UPDATER));
    // Takes the place of the real exit, because the login-time update would otherwise end the test
    // process.
    service()->setExitHandler([this](int code) { m_exitCode = code; });
    // The process id keeps two simultaneous test runs from sharing a record. The environment
    // variables are set in this process because the updater started from it inherits them.
    m_record = QDir::temp().filePath(
        QStringLiteral("toravi-updater-%1.txt").arg(QCoreApplication::applicationPid()));
    qputenv("TORAVI_FAKE_UPDATER_RECORD", m_record.toLocal8Bit());
    qputenv("TORAVI_FAKE_UPDATER_PARTIAL", (m_record + QStringLiteral(".part")).toLocal8Bit());
}

void UpdateVersionTest::cleanup()
{
    // QtTest calls cleanup after each case and each data row, failed ones included, so an open
    // notice or a running timer does not reach the next one.
    if (UpdateTipWindow *notice = service()->noticeWindow())
        delete notice;
    service()->repromptTimer()->stop();
    service()->customOperation(2);
    service()->setFreeSpaceProbe([] { return qint64(1) << 40; });
    QFile::remove(m_record);
    QFile::remove(AppPaths::userDataBaseDir() + QStringLiteral("/updateinfo.ini"));
    m_exitCode = -100;
    QVERIFY(serveVersionOffer({}));
}

void UpdateVersionTest::offerShowsVersionAndEscapedNotes()
{
    QVERIFY(serveVersionOffer(offer(QStringLiteral("2.0.0.0"))));
    service()->queryVersion(true, true, true);
    UpdateTipWindow *notice = shownNotice();
    QVERIFY(notice);
    QCOMPARE(notice->findChild<QLabel *>(QStringLiteral("versionLabel"))->text(),
             QStringLiteral("最新版本：v2.0.0.0"));
    auto *text = notice->findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
    // The rendered text is compared. The server's <b> survives as characters only if it was
    // escaped; \r\n becomes a line break, while the lone \n collapses into a space, as white space
    // does in HTML.
    const QString shown = text->toPlainText();
    QVERIFY2(shown.contains(QStringLiteral("检测到新版本：2.0.0.0")), qPrintable(shown));
    // Markup of the server is shown as text; only "\r\n" breaks the line.
    QVERIFY2(shown.contains(QStringLiteral("修复<b>问题</b>\n新增功能")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("新增功能 同一行")), qPrintable(shown));
    QVERIFY(!notice->findChild<QWidget *>(QStringLiteral("tipWidget"))->isHidden());
}

void UpdateVersionTest::noticeIsStyledAndItsTextsReadable()
{
    UpdateTipWindow notice;
    // The window lives on the stack, so closing it must not delete it.
    notice.setAttribute(Qt::WA_DeleteOnClose, false);
    notice.setUpdateHint({QStringLiteral("3.1.0.0"),
                          QStringLiteral("https://up.example/u"),
                          QStringLiteral("修复已知问题\r\n提升下载速度")},
                         0,
                         true);
    notice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    const QImage image = notice.grab().toImage();
    // Where a control stands on the body (the shadow ring around it is the desktop's).
    const QRect body = notice.rect().adjusted(8, 8, -8, -8);
    // Gives a child's place in window coordinates, cut to the body, so that it can index the
    // grabbed image. The name must belong to an existing child.
    const auto area = [&notice, body](const char *name) {
        auto *widget = notice.findChild<QWidget *>(QLatin1String(name));
        return QRect(widget->mapTo(&notice, QPoint(0, 0)), widget->size()) & body;
    };

    // White texts on the blue head band: the title, the version and the notes.
    for (const char *name : {"titleLabel", "versionLabel", "textBrowser"}) {
        // More than half blue proves the band behind the text, and one white pixel proves that
        // something is drawn on it. Together they catch white text on a white ground as well as an
        // empty label.
        const QRect where = area(name);
        QVERIFY2(share(image, where, isBlue) > 0.5, name);
        QVERIFY2(anyPixel(image, where, isWhite), name);
    }
    // The head picture is the program's icon.
    const QImage icon = QImage(QStringLiteral(":/res_main/f_07.png")).scaled(64, 64);
    const QRect head = area("headLabel");
    QCOMPARE(head.size(), icon.size());
    int compared = 0;
    // Ten positions per axis, 4, 10 and on to 58, make 100 samples. Icon pixels that are not fully
    // opaque are skipped, because the band shows through them. The differences in red and blue
    // together must stay below 24, and more than 20 samples must remain for the result to count.
    for (int y = 4; y < 64; y += 6) {
        for (int x = 4; x < 64; x += 6) {
            const QColor want = icon.pixelColor(x, y);
            if (want.alpha() < 255)
                continue;
            const QColor got = image.pixelColor(head.topLeft() + QPoint(x, y));
            QVERIFY(qAbs(got.red() - want.red()) + qAbs(got.blue() - want.blue()) < 24);
            ++compared;
        }
    }
    QVERIFY(compared > 20);
    // "一键升级": a blue button with white text.
    const QRect update = area("updateBtn");
    QVERIFY(share(image, update, isBlue) > 0.5);
    QVERIFY(anyPixel(image, update, isWhite));
    // The postpone row on white: grey and blue texts, inside the body and not cut.
    const QRect box = area("checkBox");
    QVERIFY(share(image, box, isWhite) > 0.5);
    QVERIFY(anyPixel(image, box, [](QColor c) { return c.red() < 200 && !isBlue(c); }));
    auto *later = notice.findChild<QPushButton *>(QStringLiteral("stopupdateBtn"));
    const QRect postpone = area("stopupdateBtn");
    QVERIFY(share(image, postpone, isWhite) > 0.5);
    QVERIFY(anyPixel(image, postpone, isBlue));
    // The full rectangle is mapped again, because area() has already cut its result to the body
    // and could not show a button reaching beyond it.
    QVERIFY(body.contains(QRect(later->mapTo(&notice, QPoint(0, 0)), later->size())));
    QVERIFY(later->fontMetrics().horizontalAdvance(later->text()) <= later->width());
}

void UpdateVersionTest::updateStartsUpdaterWithItsFourArguments_data()
{
    QTest::addColumn<bool>("afterLogin");
    QTest::addColumn<int>("exitCode");
    // -100 means that the exit handler was not called: the updater starts in both rows, but only
    // the login-time one asks the program to end, with code 0.
    QTest::newRow("at login the program ends") << false << 0;
    QTest::newRow("in the workbench it keeps running") << true << -100;
}

void UpdateVersionTest::updateStartsUpdaterWithItsFourArguments()
{
    QFETCH(bool, afterLogin);
    QFETCH(int, exitCode);
    QVERIFY(serveVersionOffer(offer(QStringLiteral("2.0.0.1"), QStringLiteral("1"))));
    service()->queryVersion(afterLogin, true, false);
    UpdateTipWindow *notice = shownNotice();
    QVERIFY(notice);
    QTest::mouseClick(notice->findChild<QPushButton *>(QStringLiteral("updateBtn")),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_record), 10000);
    // The order is fixed: the running version, then the catalogue, update and ftp addresses of the
    // offer.
    QCOMPARE(recordedArguments(m_record),
             QStringList({running(),
                          QStringLiteral("https://update.toravi.example/c"),
                          QStringLiteral("https://update.toravi.example/u"),
                          QStringLiteral("https://ftp.toravi.example/f")}));
    QCOMPARE(m_exitCode, exitCode);
    QTRY_VERIFY(!service()->noticeWindow());
}

void UpdateVersionTest::tooLittleSpaceStartsNothing_data()
{
    // The limit is 2148532224 bytes, which is 2049 x 1048576, and that amount itself is enough. A
    // negative amount, as for a volume that cannot be read, counts as too little.
    QTest::addColumn<qint64>("available");
    QTest::addColumn<bool>("starts");
    QTest::newRow("one byte short") << qint64(2148532223LL) << false;
    QTest::newRow("just enough") << qint64(2148532224LL) << true;
    QTest::newRow("unreadable volume") << qint64(-1) << false;
}

void UpdateVersionTest::tooLittleSpaceStartsNothing()
{
    QFETCH(qint64, available);
    QFETCH(bool, starts);
    service()->setFreeSpaceProbe([available] { return available; });
    QCOMPARE(service()->checkFreeSpace() == 0, starts);
    if (starts)
        return;
    QVERIFY(serveVersionOffer(offer(QStringLiteral("2.0.0.2"))));
    service()->queryVersion(true, true, true);
    UpdateTipWindow *notice = shownNotice();
    QVERIFY(notice);
    // The answer is put in place before the click that raises the question. Even a Yes in that box
    // starts no updater and requests no exit.
    TestSupport::Answers yes({Question::Answer::Yes});
    QTest::mouseClick(notice->findChild<QPushButton *>(QStringLiteral("updateBtn")),
                      Qt::LeftButton);
    QTRY_VERIFY(!service()->noticeWindow());
    QCOMPARE(yes.name(), QStringLiteral("noSpaceMessageBox"));
    QVERIFY(!QFile::exists(m_record));
    QCOMPARE(m_exitCode, -100);
}

void UpdateVersionTest::postponedForcedOfferIsAskedAgainAfterTheIntervals()
{
    FakeMarket &fake = skinMarket();
    // An unforced offer postponed first: the count of re-asks starts from the beginning.
    QVERIFY(serveVersionOffer(offer(QStringLiteral("2.1.0.0"))));
    service()->queryVersion(true, true, true);
    UpdateTipWindow *first = shownNotice();
    QVERIFY(first);
    QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_close")),
                      Qt::LeftButton);
    QTRY_VERIFY(!service()->noticeWindow());
    QVERIFY(!service()->repromptTimer()->isActive());

    QVERIFY(serveVersionOffer(offer(QStringLiteral("2.1.0.0"), QStringLiteral("1"))));
    service()->queryVersion(true, true, false);
    // Minutes until each new asking. From the fifth postponing on the interval stays at 60, which
    // the last two entries check. The earlier unforced postponing must not use up a step, so the
    // first one is still 5.
    const QList<int> minutes {5, 10, 20, 30, 60, 60, 60};
    for (int minute : minutes) {
        UpdateTipWindow *notice = shownNotice();
        QVERIFY(notice);
        // The workbench's own checks wait while an offer is pending.
        QTest::mouseClick(notice->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_close")),
                          Qt::LeftButton);
        QTRY_VERIFY(!service()->noticeWindow());
        QVERIFY(service()->isQueryUpdating());
        QVERIFY(service()->repromptTimer()->isActive());
        QCOMPARE(service()->repromptTimer()->interval(), minute * 60000);
        // The count is taken before the timer is fired, so that a new request is awaited and not
        // an old one found. Emitting timeout by hand saves the real minutes. The fake still holds
        // the forced offer, so the next round finds a notice again.
        const int before = fake.requestCount(versionPath());
        QMetaObject::invokeMethod(service()->repromptTimer(), "timeout");
        QVERIFY(fake.waitForRequests(versionPath(), before + 1, 10000));
    }
    QVERIFY(shownNotice());
}

void UpdateVersionTest::noOfferEndsThePendingReprompt()
{
    QVERIFY(serveVersionOffer(offer(QStringLiteral("2.2.0.0"), QStringLiteral("1"))));
    service()->queryVersion(true, true, false);
    UpdateTipWindow *first = shownNotice();
    QVERIFY(first);
    QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_close")),
                      Qt::LeftButton);
    QVERIFY(service()->isQueryUpdating());
    QVERIFY(serveVersionOffer({}));
    // The spy exists before the timer is fired, so the signal cannot be missed. With nothing on
    // offer, versionInfo carries the running version.
    QSignalSpy answered(service(), &UpdateVersion::versionInfo);
    QMetaObject::invokeMethod(service()->repromptTimer(), "timeout");
    QVERIFY(answered.wait(10000));
    QCOMPARE(answered.last().at(0).toString(), running());
    // Nothing is left to offer: the 3-hourly checks of the workbench go on.
    QVERIFY(!service()->isQueryUpdating());
    QVERIFY(!service()->repromptTimer()->isActive());
}

void UpdateVersionTest::forcedFlagBelongsToEachOffer()
{
    // Saves the choice not to be reminded of 2.3.0.0. The three offers below show that forcing
    // overrides it, that it silences the same version when unforced, and that it does not cover
    // 2.3.0.1.
    UpdateTipWindow::writeUpdateInfo(QStringLiteral("2.3.0.0"), true);
    QSignalSpy replies(DataDistribute::getInstance(), &DataDistribute::updateVersionInfo);
    QVERIFY(serveVersionOffer(offer(QStringLiteral("2.3.0.0"), QStringLiteral("1"))));
    service()->queryVersion(false, true, false);
    // The window object is there as soon as the reply has been handled, before it becomes visible,
    // so the checks need no further wait.
    QVERIFY(replies.wait(10000));
    // Forced: shown despite the no-reminder choice.
    QVERIFY(service()->noticeWindow());
    QVERIFY(service()->bUpdateWindowTips());
    delete service()->noticeWindow();

    // The next offer says nothing about forcing: it is not forced, and the choice holds.
    QVERIFY(serveVersionOffer(offer(QStringLiteral("2.3.0.0"))));
    service()->queryVersion(false, true, false);
    QVERIFY(replies.wait(10000));
    QVERIFY(!service()->bUpdateWindowTips());
    QVERIFY(!service()->noticeWindow());

    QVERIFY(serveVersionOffer(offer(QStringLiteral("2.3.0.1"))));
    service()->queryVersion(false, true, false);
    QVERIFY(replies.wait(10000));
    QVERIFY(service()->noticeWindow());
}

void UpdateVersionTest::postponingWritesTheNoReminderChoice()
{
    QVERIFY(serveVersionOffer(offer(QStringLiteral("2.4.0.0"))));
    service()->queryVersion(false, true, false);
    UpdateTipWindow *notice = shownNotice();
    QVERIFY(notice);
    QSignalSpy choices(notice, &UpdateTipWindow::customOperation);
    const QString file = AppPaths::userDataBaseDir() + QStringLiteral("/updateinfo.ini");
    auto *stop = notice->findChild<QPushButton *>(QStringLiteral("stopupdateBtn"));

    // Clicking postpone asks first. No leaves the notice open and the file unwritten; the Yes to
    // the second click closes it and saves the version together with the ticked box.
    TestSupport::Answers answers({Question::Answer::No});
    QTest::mouseClick(stop, Qt::LeftButton);
    QCOMPARE(answers.name(), QStringLiteral("cancelUpdateMessageBox"));
    QVERIFY(service()->noticeWindow());
    QVERIFY(!QFile::exists(file));

    notice->findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
    answers.add({Question::Answer::Yes});
    QTest::mouseClick(stop, Qt::LeftButton);
    QCOMPARE(answers.name(1), QStringLiteral("cancelUpdateMessageBox"));
    QTRY_VERIFY(!service()->noticeWindow());
    QSettings saved(file, QSettings::IniFormat);
    QCOMPARE(saved.value(QStringLiteral("updateinfo/version")).toString(),
             QStringLiteral("2.4.0.0"));
    QCOMPARE(saved.value(QStringLiteral("updateinfo/no_tip")).toBool(), true);
    // A login-time notice reports nothing back.
    QCOMPARE(choices.count(), 0);
}

void UpdateVersionTest::loginTimeForcedOfferOffersOnlyTheUpdate()
{
    QVERIFY(serveVersionOffer(offer(QStringLiteral("2.5.0.0"), QStringLiteral("1"))));
    service()->queryVersion(false, true, false);
    UpdateTipWindow *notice = shownNotice();
    QVERIFY(notice);
    // At login a forced offer shows neither tipWidget nor closeStrip. Its text says that the
    // upgrade is required and omits the sentence about saving work in progress.
    QVERIFY(notice->findChild<QWidget *>(QStringLiteral("tipWidget"))->isHidden());
    QVERIFY(!notice->findChild<QWidget *>(QStringLiteral("closeStrip"))->isVisible());
    const QString text
        = notice->findChild<QTextBrowser *>(QStringLiteral("textBrowser"))->toPlainText();
    QVERIFY(text.contains(QStringLiteral("需要强制升级")));
    QVERIFY(!text.contains(QStringLiteral("若您有操作数据需要保存")));
}

void UpdateVersionTest::wrongShapedAnswerOffersNothing_data()
{
    QTest::addColumn<QJsonObject>("answer");
    // A complete forced answer from which the rows are made. Being forced, it would raise a notice
    // even against a no-reminder choice if a damaged field went unnoticed.
    const QJsonObject good {
        {QStringLiteral("version"), QStringLiteral("2.6.0.0")},
        {QStringLiteral("isForceupdate"), QStringLiteral("1")},
        {QStringLiteral("catalog_url"), QStringLiteral("https://update.toravi.example/c")},
        {QStringLiteral("updateurl"), QStringLiteral("https://update.toravi.example/u")},
        {QStringLiteral("ftp_url"), QStringLiteral("https://ftp.toravi.example/f")},
        {QStringLiteral("desc"), QStringLiteral("修复若干问题")}};
    // Returns a copy of the good answer with one key replaced, or removed when the value is
    // Undefined, so that each row built with it has a single thing wrong.
    const auto with = [good](const char *key, const QJsonValue &value) {
        QJsonObject answer = good;
        if (value.isUndefined())
            answer.remove(QLatin1String(key));
        else
            answer.insert(QLatin1String(key), value);
        return answer;
    };
    QTest::newRow("every value of the wrong type") << WrongShape::swapped(good);
    QTest::newRow("every value null") << WrongShape::nulled(good);
    QTest::newRow("no version") << with("version", QJsonValue::Undefined);
    // The version has to be a string that is a version number from start to end: v holds no
    // number, the -beta tail is refused, and so is the JSON number 3.
    QTest::newRow("version without its number") << with("version", QStringLiteral("v"));
    QTest::newRow("version with a tail") << with("version", QStringLiteral("2.6.0.0-beta"));
    QTest::newRow("version as a number") << with("version", 3);
    // A force flag of 2, a word or a list makes the whole answer unusable; it is not read as an
    // unforced offer.
    QTest::newRow("force flag 2") << with("isForceupdate", QStringLiteral("2"));
    QTest::newRow("force flag as a word") << with("isForceupdate", QStringLiteral("yes"));
    QTest::newRow("force flag as a list") << with("isForceupdate", QJsonArray {1});
    QTest::newRow("no catalogue") << with("catalog_url", QJsonValue::Undefined);
    QTest::newRow("empty catalogue") << with("catalog_url", QString());
    // The good addresses are https on hosts of toravi.example. The address rows change host,
    // scheme or type one at a time, and one bad address is enough to refuse the answer, even if
    // the catalogue is in order.
    QTest::newRow("catalogue on a foreign host")
        << with("catalog_url", QStringLiteral("https://update.evil.example/c"));
    QTest::newRow("catalogue over plain http")
        << with("catalog_url", QStringLiteral("http://update.toravi.example/c"));
    QTest::newRow("catalogue over ftp")
        << with("catalog_url", QStringLiteral("ftp://update.toravi.example/c"));
    QTest::newRow("update address on a foreign host")
        << with("updateurl", QStringLiteral("https://evil.example/u"));
    QTest::newRow("ftp address as a number") << with("ftp_url", 7);
    QTest::newRow("notes as a list") << with("desc", QJsonArray {QStringLiteral("a")});
}

void UpdateVersionTest::wrongShapedAnswerOffersNothing()
{
    QFETCH(QJsonObject, answer);
    // Set directly as a JSON object, because the control query carries text only and could not
    // express a null, a number or a list.
    skinMarket().login().setVersionOffer(answer);
    QSignalSpy replies(DataDistribute::getInstance(), &DataDistribute::updateVersionInfo);
    // Has to be registered before the reply arrives. QtTest fails the case if the warning never
    // comes, so this also checks that the refusal is logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("wrong shape")));
    // The login-time query: an offer there may end the program for the updater.
    service()->queryVersion(false, true, false);
    // The signal comes for a refused answer too. Waiting for it gives the checks below their
    // meaning, since before the answer there would be no notice anyway.
    QVERIFY(replies.wait(10000));
    QVERIFY(!service()->noticeWindow());
    // No notice is due, so the login goes on (automatically where it was saved so).
    QVERIFY(!service()->bUpdateWindowTips());
    QVERIFY(!QFile::exists(m_record));
    QCOMPARE(m_exitCode, -100);
}

void UpdateVersionTest::checkWindowShowsTheOutcome_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<bool>("notice");
    // An empty offer stands for the no-result answer and = for the running version, which the test
    // fills in. Equal and older versions read as up to date. The newer one has no status text,
    // because the window closes itself and the notice takes its place.
    QTest::newRow("no result") << QString() << QStringLiteral("已是最新版本") << true << false;
    QTest::newRow("the running version")
        << QStringLiteral("=") << QStringLiteral("已是最新版本") << true << false;
    QTest::newRow("an older one") << QStringLiteral("1.0.9.9") << QStringLiteral("已是最新版本")
                                  << true << false;
    QTest::newRow("a newer one") << QStringLiteral("3.0.0.0") << QString() << false << true;
}

void UpdateVersionTest::checkWindowShowsTheOutcome()
{
    QFETCH(QString, offered);
    QFETCH(QString, status);
    QFETCH(bool, staysOpen);
    QFETCH(bool, notice);
    if (offered == QLatin1String("="))
        offered = running();
    QVERIFY(
        serveVersionOffer(offered.isEmpty() ? QList<QPair<QString, QString>>() : offer(offered)));
    // A pending forced offer does not hold back a manual check.
    QPointer<CheckUpdateWindow> window = new CheckUpdateWindow(nullptr);
    window->show();
    auto *text = window->findChild<QLabel *>(QStringLiteral("textlabel"));
    QCOMPARE(text->text(), QStringLiteral("检测中…"));
    if (staysOpen) {
        QTRY_COMPARE_WITH_TIMEOUT(text->text(), status, 10000);
        QCOMPARE(window->findChild<QProgressBar *>(QStringLiteral("progressBar"))->value(), 100);
        QVERIFY(window->isVisible());
        delete window.data();
    } else {
        // The QPointer turns null once the window has been deleted, which is what is awaited here.
        QTRY_VERIFY_WITH_TIMEOUT(!window, 10000);
    }
    if (notice)
        QVERIFY(shownNotice());
    else
        QVERIFY(!service()->noticeWindow());
}

void UpdateVersionTest::checkWindowTellsACheckThatFailed_data()
{
    // Three ways to fail: an answer refused for its shape, an HTTP error, and no answer within the
    // time limit. The flag marks the row that logs the wrong-shape warning.
    QTest::addColumn<FakeReply>("answer");
    QTest::addColumn<bool>("wrongShape");
    QTest::newRow("an answer of the wrong shape")
        << FakeReply::routerResult(QStringLiteral("updateVersion"),
                                   QJsonObject {{QStringLiteral("version"), 3}})
        << true;
    QTest::newRow("a server error") << FakeReply::httpStatus(500) << false;
    QTest::newRow("a server that stays silent") << FakeReply::held() << false;
}

void UpdateVersionTest::checkWindowTellsACheckThatFailed()
{
    QFETCH(FakeReply, answer);
    QFETCH(bool, wrongShape);
    // The guard below restores the default, which is right only if the default was in force
    // before. A limit of 300 ms lets the silent server time out well inside the 10 seconds allowed
    // for the text.
    QCOMPARE(RequestTimeLimit::interval(), RequestTimeLimit::DefaultInterval);
    RequestTimeLimit::setInterval(300);
    // Runs after a failed check as well, since the QtTest macros return early. Otherwise the short
    // limit, a held request or an unused reply would reach the next case.
    const auto restore = qScopeGuard([] {
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
        skinMarket().releaseHeld();
        skinMarket().clearScriptedReplies(versionPath());
    });
    skinMarket().queueReply(versionPath(), answer);
    // Registered only where the warning is due; an expected message that never comes would fail
    // the other two rows.
    if (wrongShape)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("wrong shape")));
    QPointer<CheckUpdateWindow> window = new CheckUpdateWindow(nullptr);
    window->show();
    auto *text = window->findChild<QLabel *>(QStringLiteral("textlabel"));
    QCOMPARE(text->text(), QStringLiteral("检测中…"));
    QTRY_COMPARE_WITH_TIMEOUT(text->text(), QStringLiteral("检查更新失败，请稍后重试"), 10000);
    QVERIFY(window->isVisible());
    QVERIFY(!service()->noticeWindow());
    // The window is deleted before the guard releases the held request, so a late answer no longer
    // meets it.
    delete window.data();
}

TORAVI_TEST_CLASS(UpdateVersionTest)
#include "UpdateVersionTest.moc"
