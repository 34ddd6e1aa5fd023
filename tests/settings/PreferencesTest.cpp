/*
 * Tests the preferences window and its pages by clicking real widgets or calling the pages
 * directly, then comparing what the controls show with what the settings files and shared
 * singletons hold. Window cases go through the window manager and its name registry, while page
 * cases build a single page on the stack. Controls are found by object name, so renaming one in a
 * page breaks the lookup here. The singletons outlive each case, which is why every case first
 * moves to a fresh account. Saving and scanning are also checked where they must fail or do
 * nothing.
 */
#include "tests/support/SmallDisk.h"
#include "tests/support/TestSupport.h"

#include "SkinFixture.h"

#include "app/CommonData.h"
#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "mainframe/FrameWindowOpeners.h"
#include "services/WindowManager.h"
#include "settings/ClearCacheSetWidget.h"
#include "settings/FileManagerSetWidget.h"
#include "settings/PromptSetWidget.h"
#include "settings/SecuritySetWidget.h"
#include "settings/SettingsSaveNotice.h"
#include "settings/SystemsetWindow.h"
#include "widgets/dialogs/DialogTitleBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Opens through the window manager and then looks the window up by its registered name, so a
// missing registration gives null, as does a window of another class. Calling it while the window
// is open must return the same object, which the page height case checks.
SystemsetWindow *openPreferences()
{
    WindowManager::getInstance()->openSystemSetWindow();
    return qobject_cast<SystemsetWindow *>(
        WindowManager::getInstance()->findWindowName(QStringLiteral("SystemSetWindow")));
}

// Creates missing parent folders first, so a path such as sub/b.jpg needs no preparation. The file
// is closed when the local QFile goes out of scope, so its full size is on disk by the time the
// helper returns. The return type is void because QVERIFY leaves with a plain return.
void writeFile(const QString &path, int bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

} // namespace

// QTest runs the private slots in declared order and calls init before each case, and again before
// each data row. A slot ending in _data supplies the rows for the slot of the same name.
class PreferencesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void windowFollowsThePageHeights();
    void securityPageSwitchesAutomaticLogin();
    void filePageStoresAndAnnouncesTheDownloadFolder();
    void soundPageCreatesBothSwitchesAndStoresTheChoice();
    void pagesOnAFullDiskShowWhatIsSavedAndSayWhy();
    void cacheCleaningEmptiesOnlyTheCacheFolder();
    void cleaningNothingStartsNoScan();
    void settingsDialogsCloseByTheirButtonAndEscape_data();
    void settingsDialogsCloseByTheirButtonAndEscape();

private:
    // Raised before use, so the first case runs as prefs1. Each data row takes a number too.
    int m_account = 0;
};

void PreferencesTest::initTestCase()
{
    skinMarket();
    FrameWindowOpeners::install();
}

void PreferencesTest::init()
{
    // Every case on an account of its own: the pages read and create its files.
    useAccount(QStringLiteral("prefs%1").arg(++m_account));
    // The full-disk case puts links straight into this folder, so it has to exist before the case
    // starts. mkpath also succeeds if the folder is already there.
    QDir().mkpath(CommonData::getInstance()->getCurUserDir());
}

void PreferencesTest::windowFollowsThePageHeights()
{
    // A QPointer turns null when the window is destroyed, which lets the end of the case tell a
    // deleted window from a hidden one.
    QPointer<SystemsetWindow> window = openPreferences();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("偏好设置"));
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->tabText(3), QStringLiteral("清理缓存"));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(window->width(), 596);
    // The pages' heights below the window's own title row.
    const int title = DialogTitleBar::Height;
    // The height is polled because the resize may not be finished when the call returns. The first
    // page needs 320 and the last 372, each plus the title row, while the width stays at 596.
    QTRY_COMPARE(window->height(), 320 + title);

    tabs->setCurrentIndex(3);
    QTRY_COMPARE_WITH_TIMEOUT(window->height(), 372 + title, 2000);
    QCOMPARE(window->width(), 596);
    tabs->setCurrentIndex(0);
    QTRY_COMPARE_WITH_TIMEOUT(window->height(), 320 + title, 2000);

    // The download manager's folder button: the same window, on the file page.
    WindowManager::getInstance()->openSystemSetWindow();
    // Index 1 is the file page. Opening again afterwards must neither build a second window nor
    // jump back to the first tab.
    ControlManagerClass::getInstance()->NotifyChangeSystemSetIndex(1);
    QCOMPARE(openPreferences(), window.data());
    QCOMPARE(tabs->currentIndex(), 1);
    // With four tabs the valid indexes are 0 to 3, so 7 must be ignored and the file page stays
    // current.
    ControlManagerClass::getInstance()->NotifyChangeSystemSetIndex(7);
    QCOMPARE(tabs->currentIndex(), 1);
    window->close();
    // Closing must destroy the window, and the registry must drop the name as well.
    QTRY_VERIFY(!window);
    QVERIFY(!WindowManager::getInstance()->findWindowName(QStringLiteral("SystemSetWindow")));
}

void PreferencesTest::securityPageSwitchesAutomaticLogin()
{
    userinfo_t info = CommonData::getInstance()->getUserInfo();
    // Set before the page is built, because the page takes its initial state from the user info.
    // The case then walks logStatus from 1 to 2, back to 1, to 2 again and finally to 0.
    info.logStatus = 1;
    CommonData::getInstance()->setUserInfo(info);
    SecuritySetWidget page;
    auto *box = page.findChild<QCheckBox *>(QStringLiteral("autologinCheckBox"));
    auto *clear = page.findChild<QPushButton *>(QStringLiteral("clearPwbtn"));
    QVERIFY(box->isEnabled());
    QVERIFY(!box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(CommonData::getInstance()->getUserInfo().logStatus, 2);
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(CommonData::getInstance()->getUserInfo().logStatus, 1);
    // Switched on once more so that clearing is tried from 2, where it has to untick the box as
    // well as disable it.
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(CommonData::getInstance()->getUserInfo().logStatus, 0);
    QVERIFY(!box->isChecked());
    QVERIFY(!box->isEnabled());
    QVERIFY(!clear->isEnabled());
    // Opened again: nothing saved, so nothing to switch.
    SecuritySetWidget again;
    QVERIFY(!again.findChild<QCheckBox *>(QStringLiteral("autologinCheckBox"))->isEnabled());
}

void PreferencesTest::filePageStoresAndAnnouncesTheDownloadFolder()
{
    QSignalSpy announced(ControlManagerClass::getInstance(),
                         &ControlManagerClass::signalDownloadPathChanged);
    FileManagerSetWidget page;
    auto *downloads = page.findChild<QComboBox *>(QStringLiteral("fileCombox"));
    auto *person = page.findChild<QComboBox *>(QStringLiteral("personBox"));
    QCOMPARE(downloads->itemText(0), QStringLiteral("DownloadFile"));
    QCOMPARE(person->itemText(0), QStringLiteral("ToraviAssistData"));
    QCOMPARE(downloads->itemText(1), QStringLiteral("更多"));
    const QString before = CommonUtils::getDownloadDirpath();
    // Drops anything announced while the page was being built, so the counts below cover only the
    // changes made here.
    announced.clear();

    QTemporaryDir chosen;
    const QString folder = chosen.filePath(QStringLiteral("店铺下载"));
    QVERIFY(QDir().mkpath(folder));
    // The entry shows just the last part of the path, while its item data keeps the full path. The
    // new folder replaces entry 0 and becomes the current one.
    page.setFileComboxData(folder);
    QCOMPARE(downloads->currentIndex(), 0);
    QCOMPARE(downloads->itemText(0), QStringLiteral("店铺下载"));
    QCOMPARE(downloads->itemData(0).toString(), folder);
    // Both sides are normalised, so a difference such as a trailing slash does not count.
    QCOMPARE(QDir::cleanPath(CommonUtils::getDownloadDirpath()), QDir::cleanPath(folder));
    QVERIFY(CommonUtils::getDownloadDirpath() != before);
    QCOMPARE(announced.count(), 1);
    // The same folder again is no change.
    page.setFileComboxData(folder);
    QCOMPARE(announced.count(), 1);
}

void PreferencesTest::soundPageCreatesBothSwitchesAndStoresTheChoice()
{
    const QString file = PromptSetWidget::soundFile();
    // The account is new, so the file's later existence proves that the page wrote it.
    QVERIFY(!QFile::exists(file));
    {
        // The inner scope destroys the page and its settings reader before the file is read again,
        // so the stored choice is checked without the page that made it.
        PromptSetWidget page;
        auto *box = page.findChild<QCheckBox *>(QStringLiteral("msgCheckBox"));
        QVERIFY(box->isChecked());
        QSettings created(file, QSettings::IniFormat);
        QCOMPARE(created.value(QStringLiteral("voice/PopMsgVoice")).toString(),
                 QStringLiteral("true"));
        QCOMPARE(created.value(QStringLiteral("voice/InOutMsgVoice")).toString(),
                 QStringLiteral("true"));
        QTest::mouseClick(box, Qt::LeftButton);
    }
    QSettings stored(file, QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("voice/PopMsgVoice")).toBool(), false);
    PromptSetWidget again;
    QVERIFY(!again.findChild<QCheckBox *>(QStringLiteral("msgCheckBox"))->isChecked());
}

// The pages save at each click: on a full disk each shows what the file still holds and says why.
void PreferencesTest::pagesOnAFullDiskShowWhatIsSavedAndSayWhy()
{
    TORAVI_SMALL_DISK(disk, 256);
    // The account's folder must stay where it is; its two settings files lie on the small disk.
    const QString folder = CommonData::getInstance()->getCurUserDir();
    // This link is made before its target exists, so the sound page's first write creates the file
    // on the small disk. PageInfo is a folder, so its target is created first.
    QVERIFY(QFile::link(disk.path() + QStringLiteral("/voicefile.ini"),
                        folder + QStringLiteral("/voicefile.ini")));
    QVERIFY(QDir().mkpath(disk.path() + QStringLiteral("/PageInfo")));
    QVERIFY(QFile::link(disk.path() + QStringLiteral("/PageInfo"),
                        folder + QStringLiteral("/PageInfo")));
    // Both pages are built while there is still room, since building the sound page writes its
    // file.
    PromptSetWidget sound;
    auto *box = sound.findChild<QCheckBox *>(QStringLiteral("msgCheckBox"));
    QVERIFY(box->isChecked());
    FileManagerSetWidget files;
    auto *downloads = files.findChild<QComboBox *>(QStringLiteral("fileCombox"));
    QString saved = CommonUtils::getDownloadDirpath();
    // Saves the current folder before the disk fills, so there is a known stored value to fall
    // back to.
    QVERIFY(CommonUtils::setDownloadDirParh(saved));
    QTemporaryDir chosen;
    QVERIFY(disk.fillUp());

    TestSupport::clearToast();
    QTest::mouseClick(box, Qt::LeftButton);
    // The click unticks the box, and the failed save must put the tick back.
    QVERIFY(box->isChecked());
    QTRY_COMPARE(TestSupport::shownToastText(), QStringLiteral("磁盘空间不足，设置未能保存"));
    // The file keeps both switches as they were.
    const QString sounds = TestSupport::readFile(disk.path() + QStringLiteral("/voicefile.ini"));
    QVERIFY2(sounds.contains(QStringLiteral("PopMsgVoice=true"))
                 && sounds.contains(QStringLiteral("InOutMsgVoice=true")),
             qPrintable(sounds));

    // Cleared again so that the toast from the sound page cannot pass for this one.
    TestSupport::clearToast();
    QSignalSpy announced(ControlManagerClass::getInstance(),
                         &ControlManagerClass::signalDownloadPathChanged);
    // A failed save returns false and must leave three things alone: the shown entry, the stored
    // path and the change signal.
    QVERIFY(!files.setFileComboxData(chosen.path()));
    QTRY_COMPARE(TestSupport::shownToastText(), SettingsSaveNotice::diskFullText());
    QCOMPARE(downloads->itemData(0).toString(), saved);
    QCOMPARE(CommonUtils::getDownloadDirpath(), saved);
    QCOMPARE(announced.count(), 0);

    // With room again both save.
    disk.freeUp();
    // The same page objects are used again, so an earlier failure must not keep them from saving.
    // The announcement count goes from 0 to 1.
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isChecked());
    QVERIFY(files.setFileComboxData(chosen.path()));
    QCOMPARE(downloads->itemData(0).toString(), chosen.path());
    QCOMPARE(announced.count(), 1);
}

void PreferencesTest::cacheCleaningEmptiesOnlyTheCacheFolder()
{
    const QString cache = CommonData::getInstance()->getCurUserDir() + QStringLiteral("/Commodity");
    QTemporaryDir outside;
    // The sizes all differ so that a wrong total points to its cause. The right sum is 1000 + 25 =
    // 1025; counting the hidden file would give 1034, following the folder link 1075 and following
    // the file link 1095.
    writeFile(outside.filePath(QStringLiteral("keep/other.jpg")), 50);
    writeFile(outside.filePath(QStringLiteral("alone.jpg")), 70);
    writeFile(cache + QStringLiteral("/a.jpg"), 1000);
    writeFile(cache + QStringLiteral("/sub/b.jpg"), 25);
    writeFile(cache + QStringLiteral("/.hidden"), 9);
    QVERIFY(
        QFile::link(outside.filePath(QStringLiteral("keep")), cache + QStringLiteral("/linkdir")));
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("alone.jpg")),
                        cache + QStringLiteral("/link.jpg")));

    ClearCacheSetWidget page;
    QSignalSpy scanned(&page, &ClearCacheSetWidget::scanFinished);
    // The page scans by itself once built, and the spy must be attached before that scan reports
    // its end.
    QVERIFY(scanned.wait(5000));
    auto *size = page.findChild<QLabel *>(QStringLiteral("fileLabel"));
    // Hidden files and links are not counted.
    QCOMPARE(size->text(), CommonUtils::byteFotmatString(1025));
    auto *tip = page.findChild<IconLabelWidget *>(QStringLiteral("tipWidget"));
    QCOMPARE(tip->text(),
             QStringLiteral("有%1缓存数据待清理").arg(CommonUtils::byteFotmatString(1025)));
    QVERIFY(!tip->isRotating());

    // Cleaning acts on the ticked entry; the next case clicks the same button without a tick.
    page.findChild<QCheckBox *>(QStringLiteral("fileCheckBox"))->setChecked(true);
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("cleanBtn")), Qt::LeftButton);
    // Cleaning ends with another scan, so this waits for a second signal. The label then shows 0
    // although the 9 hidden bytes remain.
    QVERIFY(scanned.wait(5000));
    QCOMPARE(size->text(), CommonUtils::byteFotmatString(0));
    QVERIFY(!QFile::exists(cache + QStringLiteral("/a.jpg")));
    QVERIFY(!QFileInfo::exists(cache + QStringLiteral("/sub")));
    // isSymLink looks at the link itself. QFile::exists follows it and would also report false for
    // a link left behind with its target deleted.
    QVERIFY(!QFileInfo(cache + QStringLiteral("/linkdir")).isSymLink());
    QVERIFY(!QFileInfo(cache + QStringLiteral("/link.jpg")).isSymLink());
    QVERIFY(QFile::exists(cache + QStringLiteral("/.hidden")));
    // What the links pointed at, and the folders above the cache, stay.
    QVERIFY(QFile::exists(outside.filePath(QStringLiteral("keep/other.jpg"))));
    QVERIFY(QFile::exists(outside.filePath(QStringLiteral("alone.jpg"))));
    QVERIFY(QFileInfo(cache).isDir());
    QVERIFY(QFileInfo(CommonData::getInstance()->getCurUserDir()).isDir());
}

void PreferencesTest::cleaningNothingStartsNoScan()
{
    ClearCacheSetWidget page;
    QSignalSpy scanned(&page, &ClearCacheSetWidget::scanFinished);
    // The opening scan must be over first, or its own rotating tip could be mistaken for one
    // started by the click.
    QVERIFY(scanned.wait(5000));
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("cleanBtn")), Qt::LeftButton);
    // Checked straight after the click without waiting: a scan started by it would show as a
    // disabled button or a rotating tip.
    QVERIFY(page.findChild<QPushButton *>(QStringLiteral("cleanBtn"))->isEnabled());
    QVERIFY(!page.findChild<IconLabelWidget *>(QStringLiteral("tipWidget"))->isRotating());
}

TORAVI_TEST_CLASS(PreferencesTest)
void PreferencesTest::settingsDialogsCloseByTheirButtonAndEscape_data()
{
    QTest::addColumn<QString>("name"); // in the window registry
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("escape");
    // Two windows, each closed in two ways. QTest stores narrow literals in a QString column as
    // UTF-8, so the titles compare equal to the QStringLiteral ones.
    QTest::newRow("preferences, button") << "SystemSetWindow"
                                         << "偏好设置" << false;
    QTest::newRow("preferences, Escape") << "SystemSetWindow"
                                         << "偏好设置" << true;
    QTest::newRow("proxy, button") << "SystemProxySetWindow"
                                   << "代理设置" << false;
    QTest::newRow("proxy, Escape") << "SystemProxySetWindow"
                                   << "代理设置" << true;
}

void PreferencesTest::settingsDialogsCloseByTheirButtonAndEscape()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(bool, escape);
    WindowManager *windows = WindowManager::getInstance();
    // The title also selects which window to open, so a row's title and name must belong together.
    if (title == QStringLiteral("偏好设置"))
        windows->openSystemSetWindow();
    else
        windows->openProxySetWindow();
    QPointer<QWidget> window = windows->findWindowName(name);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), title);
    // Its own title row and close button: the same with or without a window manager.
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    auto *bar = window->findChild<DialogTitleBar *>();
    QVERIFY(bar);
    QCOMPARE(bar->titleLabel()->text(), title);
    QVERIFY(bar->closeButton()->isVisible());
    // The bar must start at the top edge and span the full width, since a frameless window has no
    // system title row.
    QCOMPARE(bar->geometry().top(), 0);
    QCOMPARE(bar->width(), window->width());
    if (escape) {
        // The window is made active before the key is sent, so Escape arrives once focus has
        // settled.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Escape);
    } else {
        QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
    }
    // Polled because the window may be deleted only after control returns to the event loop. Both
    // ways of closing must destroy it and clear its registry entry.
    QTRY_VERIFY(!window);
    QVERIFY(!windows->findWindowName(name));
}

#include "PreferencesTest.moc"
