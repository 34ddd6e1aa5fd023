/*
 * Drives the skin chooser against the fake marketplace and compares three things: the colours that
 * widgets paint, the skinSetting announcements of the skin service, and the values in the
 * account's skin file. In the normal run init() saves blue and restores the default list before a
 * test, because the service and the fake are shared by the whole process. Tests then open a
 * chooser, click picture buttons found by skin code, and leave through a button or let cleanup()
 * delete the window. One test starts this executable again as a child process, marked by an
 * environment variable, to see whether a saved skin survives a restart. In the child the usual
 * set-up is cut short, so the service there has not yet received its first list.
 */
#include "tests/support/SmallDisk.h"
#include "tests/support/TestSupport.h"

#include "SkinFixture.h"
#include "homepage/homePageMenuWidget.h"
#include "mainframe/CustomTab.h"
#include "mainframe/CustomTabBar.h"
#include "mainframe/MacFrame.h"
#include "mainframe/TabWidget.h"
#include "settings/ImgBtn.h"
#include "settings/QueryRemoteSkinInfo.h"
#include "settings/SettingsSaveNotice.h"
#include "settings/skinItem.h"
#include "settings/skinManageWindow.h"
#include "settings/skinManagerApi.h"
#include "widgets/dialogs/TitleBarWidget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <memory>

using Skin = HomeFrameDataStr::skinColorStr;

namespace {
// Both values must match the green skin in the fake's default list. They serve as painted colours,
// as saved values and as the text handed to the child run.
const QString kGreenBegin = QStringLiteral("#2BC17B");
const QString kGreenEnd = QStringLiteral("#10A35A");

// Each channel may be off by up to 24, so a pixel taken just inside an edge need not hit the exact
// colour. The margin still separates the skins' two ends: green begins at red 43 and ends at red
// 16, a difference of 27, so the end colour does not pass as the begin colour.
bool near(QColor shown, const QString &expected)
{
    const QColor want(expected);
    return qAbs(shown.red() - want.red()) <= 24 && qAbs(shown.green() - want.green()) <= 24
        && qAbs(shown.blue() - want.blue()) <= 24;
}

// The colour painted at a point of the widget.
QColor pixel(QWidget *widget, QPoint at)
{
    // grab() renders the widget itself, so this works for a widget that was not shown and does not
    // depend on what covers it on the screen. The point is in pixels of the grabbed image, which
    // are widget coordinates at a device pixel ratio of 1.
    return widget->grab().toImage().pixelColor(at);
}

// The codes come in the order of the object tree and at any depth below the page. Callers compare
// whole lists, so they check the order and the absence of duplicates as well as the content.
QStringList itemCodes(QWidget *page)
{
    QStringList codes;
    for (skinItem *item : page->findChildren<skinItem *>())
        codes << item->property("skinCode").toString();
    return codes;
}

// The texts are returned untrimmed, which is why the expected strings begin with four blanks.
QStringList typeButtons(skinManageWindow *window)
{
    QStringList texts;
    auto *bar = window->findChild<QWidget *>(QStringLiteral("rightbar_widget"));
    for (QPushButton *button : bar->findChildren<QPushButton *>())
        texts << button->text();
    return texts;
}

// Searches the whole window, so a skin on the page that is not in front is found too. Gives null
// when no item carries the code.
ImgBtn *pictureOf(skinManageWindow *window, const QString &code)
{
    for (skinItem *item : window->findChildren<skinItem *>()) {
        if (item->property("skinCode").toString() == code)
            return item->pictureButton();
    }
    return nullptr;
}

// Looks in the fake's default list, whatever serveSkinTypes() has put in its place for the moment.
// An unknown code gives an empty object, and the first match wins.
QJsonObject offered(const QString &code)
{
    for (const QJsonValue &group : SkinRoutes::defaultSkinTypes(skinMarket())) {
        for (const QJsonValue &skin :
             group.toObject().value(QStringLiteral("skinList")).toArray()) {
            if (skin.toObject().value(QStringLiteral("skinCode")).toString() == code)
                return skin.toObject();
        }
    }
    return QJsonObject();
}

// The skinned places a merchant looks at: the main window's tabs, a secondary window's title
// bar and the home page's menu bar, all shown before anything changes the skin.
struct SkinnedWindows
{
    MacFrame frame;
    TitleBarWidget title;
    homePageMenuWidget menuBar;

    SkinnedWindows()
    {
        // activeTabStyle() reads tab 0, so one page has to exist before show() is asked.
        frame.tabWidget()->addTab(PageWeb, QStringLiteral("网页"));
        // The sizes belong to the sample points in show(): (1, 18) is the left edge at half of the
        // 36 pixel height.
        title.resize(300, 36);
        title.show();
        menuBar.resize(900, 70);
        menuBar.show();
    }

    QString activeTabStyle() const { return frame.tabWidget()->tabBar()->tabAt(0)->styleSheet(); }
    // Compares rather than displays: true if all three places carry the skin. The begin colour is
    // checked as paint and in the tab's style sheet, the end colour in the style sheet text alone.
    // That text search is case-sensitive, so colours must be passed in the spelling the skin uses.
    bool show(const QString &begin, const QString &end)
    {
        return near(pixel(&title, QPoint(1, 18)), begin)
            && near(pixel(&menuBar, QPoint(1, 1)), begin) && activeTabStyle().contains(begin)
            && activeTabStyle().contains(end);
    }
};

// The seed holds the path of the parent's skin file, and its mere presence marks a child run. The
// other holds the begin and end colours joined by a comma.
const char *const kSeedVariable = "TORAVI_SKIN_SEED";
const char *const kExpectVariable = "TORAVI_SKIN_EXPECT";
} // namespace

// The skin chooser "皮肤设置" against the fake marketplace's list, opened the way the main
// window opens it, with the windows that follow the skin.
class SkinChooserTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chosenSkinShowsEverywhereAtOnceAndAtTheNextStart();
    void cancelAfterPreviewsShowsTheSavedSkinAgain();
    void pictureGroupsShareTheSecondPage();
    void anotherListWhileOpenRepeatsNothing();
    void skinChosenOnAFullDiskKeepsTheChooserAndSaysWhy();
    void nextStartPhase();

private:
    skinManageWindow *openChooser(int items);
    bool childRun() const { return qEnvironmentVariableIsSet(kSeedVariable); }
};

// The child leaves before the first query, since nextStartPhase() has to see the service receive
// its first list itself.
void SkinChooserTest::initTestCase()
{
    useAccount(QStringLiteral("demo"));
    if (childRun())
        return;
    skinMarket();
    serveDefaultSkinTypes();
    // The saved skin comes in with the run's first list; the chooser works after it.
    skinManagerApi *skins = skinManagerApi::getInstance();
    // One answer may not be enough, so it asks until firstReply() turns false. Otherwise a later
    // answer could load the saved skin over the one a test has just set. If a list does not come
    // within the wait, QVERIFY ends the set-up instead of looping on.
    while (skins->remoteSkins()->firstReply()) {
        QSignalSpy lists(skins, &skinManagerApi::skinInfo);
        skins->querySKin();
        QVERIFY(lists.wait());
    }
}

// The account comes first because it decides which skin file the blue choice is written to.
// Choosing blue also makes it the current skin, whatever the previous test left behind.
void SkinChooserTest::init()
{
    if (childRun())
        return;
    useAccount(QStringLiteral("demo"));
    serveDefaultSkinTypes();
    skinManagerApi::getInstance()->newSkinSettings(offered(QStringLiteral("blue")),
                                                   HomeFrameDataStr::SkinChoose);
}

// A failed check returns from a test at once and can leave its chooser open. Choosers from
// openChooser() have no parent, so they turn up among the top-level widgets. The loop walks a list
// made beforehand, which deleting a window does not change.
void SkinChooserTest::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<skinManageWindow *>(widget))
            delete window;
    }
}

// The items appear once the list has been answered, so this waits for exactly the given number. On
// a timeout it logs the number found and returns null; the window then stays for cleanup(). A
// chooser closed by its buttons deletes itself, so callers that go on after that watch it through
// a QPointer.
skinManageWindow *SkinChooserTest::openChooser(int items)
{
    auto *window = new skinManageWindow(nullptr);
    window->show();
    if (!TestSupport::waitUntil(
            [window, items] { return window->findChildren<skinItem *>().size() == items; })) {
        qWarning() << "chooser items" << window->findChildren<skinItem *>().size();
        return nullptr;
    }
    return window;
}

void SkinChooserTest::chosenSkinShowsEverywhereAtOnceAndAtTheNextStart()
{
    SkinnedWindows windows;
    // Blue has to be visible first, or the later green would not prove a change.
    QVERIFY(windows.show(QStringLiteral("#009AFF"), QStringLiteral("#0066FF")));
    // Called by name through the meta-object, which returns false if the slot is not found.
    QVERIFY(QMetaObject::invokeMethod(&windows.frame, "skinSetting"));
    QPointer<skinManageWindow> chooser = windows.frame.skinWindow();
    QVERIFY(chooser);
    QTRY_COMPARE(chooser->findChildren<skinItem *>().size(), 6);

    // The sale group is the third in the served list but gets no button or page of its own; it
    // shares those of the picture skins.
    QCOMPARE(typeButtons(chooser), (QStringList {"    纯色皮肤", "    图片皮肤"}));
    auto *pages = chooser->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QCOMPARE(pages->count(), 2);
    QCOMPARE(itemCodes(pages->widget(0)), (QStringList {"blue", "green", "orange", "violet"}));
    // The sale themes come before the picture skins.
    QCOMPARE(itemCodes(pages->widget(1)), (QStringList {"festival", "sea"}));
    QCOMPARE(pages->currentIndex(), 0);
    QVERIFY(pictureOf(chooser, QStringLiteral("blue"))->isChecked());
    // A remote skin's own picture is downloaded onto its button.
    QTRY_VERIFY(pictureOf(chooser, QStringLiteral("sea"))->hasPicture());

    // A click on a picture is a preview: the open windows change at once while the file still says
    // blue.
    QTest::mouseClick(pictureOf(chooser, QStringLiteral("green")), Qt::LeftButton);
    QVERIFY2(windows.show(kGreenBegin, kGreenEnd), qPrintable(windows.activeTabStyle()));
    // The chooser's own title follows the preview too.
    auto *ownTitle = chooser->findChild<TitleBarWidget *>(QStringLiteral("title_widget"));
    QVERIFY(near(pixel(ownTitle, QPoint(1, 18)), kGreenBegin));
    QCOMPARE(savedValue(QStringLiteral("skinCode")), QStringLiteral("blue"));

    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("enter_pb")),
                      Qt::LeftButton);
    // The window goes away through the event loop after the click, hence the retrying check. The
    // frame must then report no chooser, so that the next opening starts afresh.
    QTRY_VERIFY(chooser.isNull());
    QVERIFY(!windows.frame.skinWindow());
    QCOMPARE(savedValue(QStringLiteral("skinCode")), QStringLiteral("green"));
    QCOMPARE(savedValue(QStringLiteral("colorNumberBegin")), kGreenBegin);
    QVERIFY(windows.show(kGreenBegin, kGreenEnd));

    // The next start of the program, with this account's skin file.
    QProcess next;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kSeedVariable), ReadWriteConfig::filePath());
    environment.insert(QLatin1String(kExpectVariable), kGreenBegin + QLatin1Char(',') + kGreenEnd);
    // skinMarket() put the address of this process's fake into the environment. The child must not
    // inherit it, as it starts a fake of its own.
    environment.remove(QStringLiteral("TORAVI_SERVER_OVERRIDE"));
    next.setProcessEnvironment(environment);
    next.setProcessChannelMode(QProcess::MergedChannels);
    next.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("SkinChooserTest::nextStartPhase")});
    QVERIFY(next.waitForFinished(60000));
    const QByteArray output = next.readAll();
    QVERIFY2(next.exitStatus() == QProcess::NormalExit && next.exitCode() == 0,
             output.right(3000).constData());
    // A skipped phase would also end with exit code 0, so the PASS line is required as proof that
    // the child really checked the colours.
    QVERIFY2(output.contains("PASS   : SkinChooserTest::nextStartPhase()"),
             output.right(3000).constData());
}

// The child's part of the restart check: it places the parent's skin file where its own account
// expects it, then asks for the list as a login does. The file must be there before the query,
// because the saved skin is taken up with the answer.
void SkinChooserTest::nextStartPhase()
{
    if (!childRun())
        QSKIP("run as the next start of the program by chosenSkinShowsEverywhereAtOnce...");
    const QStringList expected = qEnvironmentVariable(kExpectVariable).split(QLatin1Char(','));
    QCOMPARE(expected.size(), 2);
    useAccount(QStringLiteral("demo"));
    QDir().mkpath(QFileInfo(ReadWriteConfig::filePath()).absolutePath());
    // QFile::copy does not overwrite, so this also fails if the child's account already has a skin
    // file.
    QVERIFY(QFile::copy(qEnvironmentVariable(kSeedVariable), ReadWriteConfig::filePath()));
    skinMarket();

    // The main window is up before the list answers, as after a login.
    SkinnedWindows windows;
    // Green is already in the file, yet the windows show blue until the list has come.
    QVERIFY(windows.show(QStringLiteral("#009AFF"), QStringLiteral("#0066FF")));
    skinManagerApi::getInstance()->querySKin();
    QTRY_VERIFY2(windows.show(expected.at(0), expected.at(1)),
                 qPrintable(windows.activeTabStyle()));
    // And a window opened afterwards starts in it.
    TitleBarWidget later;
    later.resize(300, 36);
    QVERIFY(near(pixel(&later, QPoint(1, 18)), expected.at(0)));
}

// The spy starts after the chooser has loaded, so it counts three announcements: the orange
// preview, the violet preview and the return to blue. The file is blue throughout.
void SkinChooserTest::cancelAfterPreviewsShowsTheSavedSkinAgain()
{
    SkinnedWindows windows;
    skinManageWindow *chooser = openChooser(6);
    QVERIFY(chooser);
    QPointer<skinManageWindow> guard(chooser);
    QSignalSpy shown(skinManagerApi::getInstance(), &skinManagerApi::skinSetting);
    QTest::mouseClick(pictureOf(chooser, QStringLiteral("orange")), Qt::LeftButton);
    QTest::mouseClick(pictureOf(chooser, QStringLiteral("violet")), Qt::LeftButton);
    QVERIFY(windows.show(QStringLiteral("#A86CFF"), QStringLiteral("#7B3FE4")));
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("cancel_pb")),
                      Qt::LeftButton);
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(shown.count(), 3);
    QCOMPARE(shown.last().at(0).value<Skin>().skinCode, QStringLiteral("blue"));
    QVERIFY(windows.show(QStringLiteral("#009AFF"), QStringLiteral("#0066FF")));
    QCOMPARE(savedValue(QStringLiteral("skinCode")), QStringLiteral("blue"));
}

// The account's skin file becomes a link to a file on the small disk, so filling that disk makes
// saving fail while the rest of the program keeps its space.
void SkinChooserTest::skinChosenOnAFullDiskKeepsTheChooserAndSaysWhy()
{
    TORAVI_SMALL_DISK(disk, 256);
    // The account's skin file lies on the small disk, with its blue skin saved.
    useAccount(QStringLiteral("skins-on-a-small-disk"));
    const QString file = ReadWriteConfig::filePath();
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    // QFile::link fails if something already exists under the link's name.
    QFile::remove(file);
    QFile onDisk(disk.path() + QStringLiteral("/ColorSettings.ini"));
    QVERIFY(onDisk.open(QIODevice::WriteOnly));
    onDisk.close();
    QVERIFY(QFile::link(onDisk.fileName(), file));
    // Runs on every way out, including a failed check. It is declared after the disk and so runs
    // before the disk is released, which removes the link while its target still exists.
    const auto back = qScopeGuard([file] {
        QFile::remove(file);
        useAccount(QStringLiteral("demo"));
    });
    QVERIFY(skinManagerApi::getInstance()->newSkinSettings(offered(QStringLiteral("blue")),
                                                           HomeFrameDataStr::SkinChoose));
    QCOMPARE(savedValue(QStringLiteral("skinCode")), QStringLiteral("blue"));
    QPointer<skinManageWindow> chooser = openChooser(6);
    QVERIFY(chooser);
    // Filled only now, because saving blue above needed the space.
    QVERIFY(disk.fillUp());
    // An older toast with the same text would otherwise satisfy the check below.
    TestSupport::clearToast();
    QTest::mouseClick(pictureOf(chooser, QStringLiteral("green")), Qt::LeftButton);
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("enter_pb")),
                      Qt::LeftButton);
    QTRY_COMPARE(TestSupport::shownToastText(), SettingsSaveNotice::diskFullText());
    QCOMPARE(TestSupport::shownToastText(), QStringLiteral("磁盘空间不足，设置未能保存"));
    // Still open with the merchant's choice, and the file holds what was saved.
    QVERIFY(chooser);
    QVERIFY(chooser->isVisible());
    QVERIFY(pictureOf(chooser, QStringLiteral("green"))->isChecked());
    QCOMPARE(savedValue(QStringLiteral("skinCode")), QStringLiteral("blue"));
    // With room again, 确定 saves and closes.
    disk.freeUp();
    // The green choice is still checked in the open window, so confirming again is enough.
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("enter_pb")),
                      Qt::LeftButton);
    QTRY_VERIFY(chooser.isNull());
    QCOMPARE(savedValue(QStringLiteral("skinCode")), QStringLiteral("green"));
}

// Serves a list of its own with eight skins, of which seven become items: two colours, three sale
// themes and two pictures. The sale group stands before the pictures here and after them in the
// default list; both ways it comes first on the shared page.
void SkinChooserTest::pictureGroupsShareTheSecondPage()
{
    const auto colour = [](const char *code, const char *begin) {
        return skinObject(QStringLiteral("01"), QLatin1String(code), QLatin1String(begin));
    };
    // Without a name, skinObject() uses the code as the name.
    const auto picture = [](const char *type, const char *code, const QString &name = {}) {
        return skinObject(QLatin1String(type), QLatin1String(code), "#336699", false, name);
    };
    serveSkinTypes(
        {skinGroup(
             "01",
             "纯色",
             {colour("blue", "#009AFF"), colour("S0101", "#111111"), colour("green", "#2BC17B")}),
         skinGroup("03", "大促", {picture("03", "f1"), picture("03", "f2"), picture("03", "f3")}),
         skinGroup("02", "图片", {picture("02", "p1", "<b>粗</b>"), picture("02", "p2")})});
    // The colour skin without built-in pictures is left out.
    skinManageWindow *chooser = openChooser(7);
    QVERIFY(chooser);
    // The shared button takes the name of the picture group, although the sale group comes first.
    QCOMPARE(typeButtons(chooser), (QStringList {"    纯色", "    图片"}));
    auto *pages = chooser->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QCOMPARE(itemCodes(pages->widget(0)), (QStringList {"blue", "green"}));
    QCOMPARE(itemCodes(pages->widget(1)), (QStringList {"f1", "f2", "f3", "p1", "p2"}));
    // Five items: two full rows and one more.
    auto *content
        = pages->widget(1)->findChild<QWidget *>(QStringLiteral("scrollAreaWidgetContents"));
    QCOMPARE(content->minimumHeight(), 513);

    // The name label is a sibling of the picture button, so the search starts from their common
    // parent.
    const auto nameOf = [chooser](const QString &code) {
        return pictureOf(chooser, code)
            ->parentWidget()
            ->findChild<QLabel *>(QStringLiteral("skin_name_lbl"));
    };
    // The name comes from the server and must appear letter for letter; a label that detects rich
    // text would show it bold and swallow the tags.
    QCOMPARE(nameOf(QStringLiteral("p1"))->text(), QStringLiteral("<b>粗</b>"));
    QCOMPARE(nameOf(QStringLiteral("p1"))->textFormat(), Qt::PlainText);

    QSignalSpy shown(skinManagerApi::getInstance(), &skinManagerApi::skinSetting);
    auto *typeBar = chooser->findChild<QWidget *>(QStringLiteral("rightbar_widget"));
    QTest::mouseClick(typeBar->findChildren<QPushButton *>().at(1), Qt::LeftButton);
    QCOMPARE(pages->currentIndex(), 1);
    // One skin from each of the three groups; green's button is on the page that is now hidden.
    for (const QString &code :
         {QStringLiteral("green"), QStringLiteral("f2"), QStringLiteral("p2")}) {
        QTest::mouseClick(pictureOf(chooser, code), Qt::LeftButton);
        QCOMPARE(shown.last().at(0).value<Skin>().skinCode, code);
    }
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("close_pb")),
                      Qt::LeftButton);
    // Closing by the title bar button counts as cancelling: the saved skin is announced again
    // after the p2 preview.
    QCOMPARE(shown.last().at(0).value<Skin>().skinCode, QStringLiteral("blue"));
}

// If the second answer were added to the first, there would be 12 items and 4 buttons instead of 6
// and 2.
void SkinChooserTest::anotherListWhileOpenRepeatsNothing()
{
    skinManageWindow *chooser = openChooser(6);
    QVERIFY(chooser);
    // The login's own query, say, answered while the chooser is open.
    QSignalSpy lists(skinManagerApi::getInstance(), &skinManagerApi::skinInfo);
    skinManagerApi::getInstance()->querySKin();
    QVERIFY(lists.wait());
    QCOMPARE(chooser->findChildren<skinItem *>().size(), 6);
    QCOMPARE(typeButtons(chooser).size(), 2);
    auto *pages = chooser->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QCOMPARE(pages->count(), 2);
    QCOMPARE(itemCodes(pages->widget(0)), (QStringList {"blue", "green", "orange", "violet"}));
}

TORAVI_TEST_CLASS(SkinChooserTest)
#include "SkinChooserTest.moc"
