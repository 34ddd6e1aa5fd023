/*
 * Puts SuspensionWindow notices on screen and checks their text, size, sound, auto-close, links
 * and resting place through real clicks, events and timers. Rows from a _data method feed its
 * twin, which in most tests builds the notice with make() and watches it go. A shown notice is
 * held in a QPointer, so the pointer turning null is the sign that it closed and was destroyed.
 * The tests reach the notice's effects through process-wide objects (the user's settings
 * directory, the page signal, the click reports and the file URL handler), so each test attaches
 * its own observers before it clicks.
 */
#include "ExchangeFixture.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "commodity/importexport/CommodityExport.h"
#include "platform/FontSubstitution.h"
#include "telemetry/BurPointDataManager.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDesktopWidget>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>

// Where the desktop was asked to go from a notice.
class NoticeDesktop : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices calls this by the name passed to setUrlHandler(), so it has to stay a slot
    // that takes one QUrl. Renaming it means changing that string as well, which the compiler does
    // not check.
    void open(const QUrl &url) { urls << url; }

public:
    // Kept in call order with repeats, so a link that opened its target twice would not match the
    // single URL expected.
    QList<QUrl> urls;
};

// The completion notice: its kinds, sound switch, auto-close and links.
class SuspensionWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void kindsShowTheirTextAndSize_data();
    void kindsShowTheirTextAndSize();
    void exportFailureShowsItsWholeText_data();
    void exportFailureShowsItsWholeText();
    void soundFollowsTheVoiceSwitch_data();
    void soundFollowsTheVoiceSwitch();
    void pointerInsidePausesTheAutoClose();
    void historyLinksOpenTheirPage_data();
    void historyLinksOpenTheirPage();
    void linksReportAndHandTheFileOn_data();
    void linksReportAndHandTheFileOn();
    void slidesInAtTheBottomRightOfTheAvailableArea();

private:
    // The notice has no parent and nobody here deletes it: it goes when it closes, so callers keep
    // the result in a QPointer. The path is set before the type, because the text of a failed
    // export contains the file's name.
    SuspensionWindow *make(bool isImport, int status, const QString &path = QString())
    {
        auto *window = new SuspensionWindow(QStringLiteral("SuspensionWindowTest"));
        window->setFilePath(path);
        window->setWindowType(isImport, status);
        window->show();
        return window;
    }
};

void SuspensionWindowTest::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip the other tests of the class, so none of them
    // runs without a login.
    QVERIFY(GoodsRoad::loggedIn());
}

void SuspensionWindowTest::init()
{
    // Qt Test calls init() before each data row, not just once per function. A switch written by
    // one sound row therefore cannot reach the next, and the row without a settings file really
    // starts without one.
    QFile::remove(CommonData::getInstance()->getCurUserDir() + "/voicefile.ini");
}

void SuspensionWindowTest::kindsShowTheirTextAndSize_data()
{
    QTest::addColumn<bool>("isImport");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QSize>("size");
    const QStringList check {"点击查看"};
    QTest::newRow("import finished") << true << 30 << ""
                                     << "导入完成。" << check << QSize(175, 127);
    QTest::newRow("import failed") << true << 40 << ""
                                   << "导入失败。" << check << QSize(175, 127);
    QTest::newRow("export finished")
        << false << 5 << "/tmp/a.csv"
        << "导出完成。" << QStringList {"打开", "打开文件夹"} << QSize(175, 135);
    QTest::newRow("nothing to export") << false << 1 << ""
                                       << "没有可导出的数据。" << check << QSize(175, 135);
    // Only the file's name appears in the text, not its directory: /tmp/b.csv becomes "b.csv" in
    // quotes.
    QTest::newRow("export failed") << false << 4 << "/tmp/b.csv"
                                   << "\"b.csv\"导出失败。" << check << QSize(175, 135);
    // A status outside the known kinds still gives a notice of the usual export size with the
    // history link, only with no text.
    QTest::newRow("export, other") << false << 99 << ""
                                   << "" << check << QSize(175, 135);
}

void SuspensionWindowTest::kindsShowTheirTextAndSize()
{
    QFETCH(bool, isImport);
    QFETCH(int, status);
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QStringList, links);
    QFETCH(QSize, size);
    QPointer<SuspensionWindow> window = make(isImport, status, path);
    QCOMPARE(window->text(), text);
    QStringList shown;
    // findChildren() also returns hidden buttons, so a link that does not belong to a kind has to
    // be absent, not merely hidden. The order of the list counts too.
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->objectName() != "sysClose")
            shown << button->text();
    }
    QCOMPARE(shown, links);
    QCOMPARE(window->size(), size);
    QCOMPARE(window->closeTimer()->interval(), SuspensionWindow::CloseAfterMs);
    QVERIFY(window->closeTimer()->isActive());
    QTest::mouseClick(window->findChild<QPushButton *>("sysClose"), Qt::LeftButton);
    // The notice is destroyed from the event loop after the click, hence the retrying check
    // instead of a plain one.
    QTRY_VERIFY(window.isNull());
}

void SuspensionWindowTest::exportFailureShowsItsWholeText_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sentence"); // after the file's name
    QTest::newRow("short name") << 4 << "b.csv"
                                << "导出失败。";
    // The long name must not make the notice grow: with status 4 the height is checked to be
    // exactly 135, as for the short name.
    QTest::newRow("long name") << 4 << "店铺商品导出_2026年12月29日_全部在售商品.csv"
                               << "导出失败。";
    // Three lines: the notice grows.
    QTest::newRow("full disk") << int(CommodityExport::DiskFullStatus) << "c.csv"
                               << "磁盘空间不足，导出失败，请清理磁盘后重试";
    QTest::newRow("archive not fetched")
        << int(CommodityExport::FetchFailedStatus) << "d.csv" << CommodityExport::fetchFailedText();
    QTest::newRow("too large for its disk")
        << int(CommodityExport::TooLargeStatus) << "e.csv" << CommodityExport::tooLargeText();
}

// Whatever font the desktop draws it in, the sentence shows to its end above its link, and the
// link inside the notice's body, above its shadow.
void SuspensionWindowTest::exportFailureShowsItsWholeText()
{
    QFETCH(int, status);
    QFETCH(QString, name);
    QFETCH(QString, sentence);
    // The application font is shared by the whole process. The scope guard below puts it back even
    // when a failing check returns early, so later tests are not measured in this one.
    const QFont before = QApplication::font();
    FontSubstitution::install();
    QApplication::setFont(QFont(QStringLiteral("微软雅黑"), 10, QFont::Normal, false));
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    QPointer<SuspensionWindow> window = make(false, status, "/tmp/" + name);
    // Geometry is read only once the window is exposed; before that the label and the button may
    // not have their final places.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *label = window->findChild<QLabel *>("textLabel");
    auto *check = window->findChild<QPushButton *>("checkBtn");
    QVERIFY(label && check);
    const QString shown = label->text();
    // Only the opening quote and the end are compared, which leaves the notice free to shorten a
    // long name but never the sentence after it.
    QVERIFY2(shown.startsWith('"') && shown.endsWith('"' + sentence), qPrintable(shown));
    const QRect room = label->contentsRect();
    // The text is measured with the label's own wrapping and alignment. Without the wrap flag a
    // three-line sentence would be measured as one long line and seem not to fit.
    const int wrap = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
    // boundingRect() may return a rectangle larger than the room it was given, and that is how
    // cut-off text shows up in the check below.
    const QRect needed
        = label->fontMetrics().boundingRect(room, int(label->alignment()) | wrap, shown);
    QVERIFY2(room.contains(needed),
             qPrintable(QStringLiteral("%1 needs %2 x %3 in %4 x %5")
                            .arg(shown)
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(room.width())
                            .arg(room.height())));
    // Both rectangles are mapped to window coordinates, since positions relative to different
    // parents could not be compared.
    const QRect textArea(label->mapTo(window, QPoint()), label->size());
    const QRect link(check->mapTo(window, QPoint()), check->size());
    // QRect::bottom() is top + height - 1, so the strict comparison means no shared pixel row: a
    // label at 10 with height 20 ends at 29, and a link starting at 30 passes.
    QVERIFY(textArea.bottom() < link.top());
    // The link stands on the notice's white body, with some of it below, not on its shadow.
    const QImage shot = window->grab().toImage();
    // The grabbed image is in device pixels while widget positions are logical. At a ratio of 2, a
    // link whose bottom is 110 is probed at row (110 + 4) * 2 = 228.
    const qreal ratio = shot.devicePixelRatio();
    const QColor below
        = shot.pixelColor(int(link.center().x() * ratio), int((link.bottom() + 4) * ratio));
    QVERIFY2(below.alpha() == 255 && below.lightness() > 240,
             qPrintable(QStringLiteral("below the link at %1: %2, alpha %3, the notice %4 high")
                            .arg(link.bottom() + 4)
                            .arg(below.name())
                            .arg(below.alpha())
                            .arg(window->height())));
    QCOMPARE(window->width(), 175);
    QVERIFY(window->height() >= 135);
    if (status == 4)
        QCOMPARE(window->height(), 135);
    window->close();
    QTRY_VERIFY(window.isNull());
}

void SuspensionWindowTest::soundFollowsTheVoiceSwitch_data()
{
    QTest::addColumn<QString>("ini"); // "-": no file
    QTest::addColumn<bool>("played");
    QTest::newRow("no settings file") << "-" << true;
    // A settings file without the voice key means silence, whereas no file at all means sound.
    QTest::newRow("switch missing") << "" << false;
    QTest::newRow("switch on") << "true" << true;
    QTest::newRow("switch off") << "false" << false;
}

void SuspensionWindowTest::soundFollowsTheVoiceSwitch()
{
    QFETCH(QString, ini);
    QFETCH(bool, played);
    const QString file = CommonData::getInstance()->getCurUserDir() + "/voicefile.ini";
    if (ini != "-") {
        QSettings settings(file, QSettings::IniFormat);
        // An unrelated key makes sure the file exists even when the voice key is left out. The
        // settings object ends with this block and so writes the file before the notice is built.
        settings.setValue("other/x", 1);
        if (!ini.isEmpty())
            settings.setValue("voice/InOutMsgVoice", ini);
    }
    // The sound asked for is the finish sound, not an empty place in the player's list.
    if (played)
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral("startPlay: .*VideoFile/"
                                                               "finishfile\\.wav")));
    // Constructing the notice is enough to start the sound, so the expected debug message has to
    // be registered before this line. Qt Test fails a row whose expected message never comes.
    SuspensionWindow window(QStringLiteral("SuspensionSound"));
    QCOMPARE(window.soundPlayed(), played);
    // The finish sound itself, not an empty place in the player's list.
    QCOMPARE(window.playingSound().toLocalFile(),
             played ? QCoreApplication::applicationDirPath() + "/VideoFile/finishfile.wav"
                    : QString());
}

void SuspensionWindowTest::pointerInsidePausesTheAutoClose()
{
    QPointer<SuspensionWindow> window = make(false, 1);
    // A known interval of 5000 ms replaces the default, so the remaining time can be judged after
    // the pointer leaves.
    window->closeTimer()->start(5000);
    QEvent enter(QEvent::Enter);
    // sendEvent() delivers at once, so the timer's state can be checked on the next line without
    // waiting.
    QApplication::sendEvent(window.data(), &enter);
    QVERIFY(!window->closeTimer()->isActive());
    QTest::qWait(300);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window.data(), &leave);
    QVERIFY(window->closeTimer()->isActive());
    // The countdown runs again from about 5000 ms; the 500 ms of slack covers a slow machine.
    QVERIFY(window->closeTimer()->remainingTime() > 4500);
    // The time-out slides the notice out and closes it.
    window->closeTimer()->start(10);
    // The time-out comes after 10 ms; the rest of the three seconds leaves room for the slide.
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 3000);
}

void SuspensionWindowTest::historyLinksOpenTheirPage_data()
{
    QTest::addColumn<bool>("isImport");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("import history") << true << int(PageImportRecord) << "导入历史记录";
    QTest::newRow("export history") << false << int(PageExportRecord) << "导出历史记录";
}

void SuspensionWindowTest::historyLinksOpenTheirPage()
{
    QFETCH(bool, isImport);
    QFETCH(int, page);
    QFETCH(QString, title);
    // The spy has to listen before the click, as it records only signals emitted after its
    // creation.
    QSignalSpy pages(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    // Failed kinds are used because both carry checkBtn; a finished export offers the two open
    // links instead.
    QPointer<SuspensionWindow> window = make(isImport, isImport ? 40 : 4, "/tmp/x.csv");
    QTest::mouseClick(window->findChild<QPushButton *>("checkBtn"), Qt::LeftButton);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(int(pages.first().at(0).value<pageType>()), page);
    QCOMPARE(pages.first().at(1).toString(), title);
    QTRY_VERIFY(window.isNull());
}

void SuspensionWindowTest::linksReportAndHandTheFileOn_data()
{
    QTest::addColumn<bool>("isImport");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("opened"); // "file", "folder", or "" for a history tab
    QTest::newRow("import history") << true << 30 << "checkBtn"
                                    << "FC01010001"
                                    << "";
    QTest::newRow("export history") << false << 4 << "checkBtn"
                                    << "FC01020003"
                                    << "";
    QTest::newRow("open") << false << 5 << "openBtn"
                          << "FC01020001"
                          << "file";
    QTest::newRow("open folder") << false << 5 << "openFolderBtn"
                                 << "FC01020002"
                                 << "folder";
}

void SuspensionWindowTest::linksReportAndHandTheFileOn()
{
    QFETCH(bool, isImport);
    QFETCH(int, status);
    QFETCH(QString, button);
    QFETCH(QString, element);
    QFETCH(QString, opened);
    const QString folder = ExchangeFixture::folder("notice links");
    // The space and the non-ASCII letters show that the path survives its conversion to a URL and
    // back to the same file.
    const QString path = folder + "/商品 导出.csv";
    ExchangeFixture::write(path, "x");
    NoticeDesktop desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    QList<QStringList> reports;
    // Context object of the connection below. It is declared after reports and so destroyed first,
    // which cuts the connection before the list the lambda refers to goes away.
    QObject guard;
    connect(BurPointDataManager::getInstance(),
            &BurPointDataManager::clickReported,
            &guard,
            [&reports](const QString &page,
                       const QString &module,
                       const QString &clicked,
                       const QString &title,
                       const QJsonObject &extra) {
                reports << QStringList {page, module, clicked, title};
                // A failing QVERIFY here returns from the lambda only, but the test is still
                // marked as failed.
                QVERIFY(extra.isEmpty());
            });
    QPointer<SuspensionWindow> window = make(isImport, status, isImport ? QString() : path);
    QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton);
    // The handler is registered for the whole process, so it is taken away before the first check
    // that could leave the function early.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(reports, (QList<QStringList> {{"XXXFC", "XFC", element, "消息悬浮窗"}}));
    QList<QUrl> expected;
    if (opened == QLatin1String("file"))
        expected << QUrl::fromLocalFile(path);
    else if (opened == QLatin1String("folder"))
        expected << QUrl::fromLocalFile(folder); // no file manager service on the test's bus
    // For the history rows the expected list is empty, so those links must not hand anything to
    // the desktop.
    QCOMPARE(desktop.urls, expected);
    QTRY_VERIFY(window.isNull());
}

void SuspensionWindowTest::slidesInAtTheBottomRightOfTheAvailableArea()
{
    QPointer<SuspensionWindow> window = make(false, 5, "/tmp/a.csv");
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Retried because the notice is still sliding at first. With an available area of 1920 x 1040
    // at the origin it comes to rest at (1745, 905).
    QTRY_COMPARE_WITH_TIMEOUT(
        window->pos(), QPoint(area.x() + area.width() - 175, area.y() + area.height() - 135), 3000);
    window->close();
}

// Both Q_OBJECT classes are defined in this source file, so the moc output has to be included here
// for them to link.
TORAVI_TEST_CLASS(SuspensionWindowTest)
#include "SuspensionWindowTest.moc"
