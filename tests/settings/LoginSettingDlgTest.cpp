/*
 * Exercises the settings dialog, its sound page and the proxy dialog by working their controls and
 * then reading what came of it: the settings file, the sound file, the credential store, the
 * application-wide proxy, toasts and signals. Much of this belongs to the process and not to a
 * dialog, so init raises the static autorun flag before a test, and cleanup drops the proxy, the
 * stored Net keys and the sound file after it. Proxies are played by local servers: one that
 * answers and counts, one that stays silent, and a port nobody listens on any more. Dialogs that
 * block are answered by callbacks registered before the click that opens them.
 */
#include "app/QuilloDefaultConfig.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestSupport.h"

#include "CountingProxy.h"
#include "SkinFixture.h"
#include "WhenShown.h"

#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "app/ProxyPasswordStore.h"
#include "app/SavedSounds.h"
#include "net/RequestTimeLimit.h"
#include "netdiag/TestNetDlg.h"
#include "settings/AgencySetDlg.h"
#include "settings/ConnectResultDlg.h"
#include "settings/LoginSettingDlg.h"
#include "settings/PromptSetWidget.h"
#include "settings/ProxySetWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
// Searches at any depth by object name and type. The callers use the pointer straight away, so the
// warning is what tells which name was not found.
template<typename T> T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning() << "missing child" << name;
    return found;
}

// A missing key gives a null string, which compares equal to an empty one; that is how the tests
// check that nothing was written.
QString stored(const char *key)
{
    QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    return settings.value(QLatin1String(key)).toString();
}

// The settings object ends with the function, which writes the value out. Call it before the
// dialog is made, as the dialog reads the file while it is built.
void store(const char *key, const QString &value)
{
    QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    settings.setValue(QLatin1String(key), value);
}

// Accepts connections and never answers.
class SilentServer : public QTcpServer
{
public:
    // No port is given, so the system picks a free one and the tests ask serverPort() for it.
    // Nobody takes the connections, so they stay pending and a test can see that one arrived.
    SilentServer() { listen(QHostAddress::LocalHost); }
};
} // namespace

// Qt Test calls init and cleanup around every row of a data-driven test too, so a row does not
// inherit the proxy, the Net keys or the flag from the row before.
class LoginSettingDlgTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void indexPicksThePage_data();
    void indexPicksThePage();
    void autorunIsOnlyEverCleared();
    void automaticLoginIsOfferedOnlyAfterOne_data();
    void automaticLoginIsOfferedOnlyAfterOne();
    void uncheckingAutomaticLoginSwitchesItOff();
    void storedProxyTypeIsReadSafely_data();
    void storedProxyTypeIsReadSafely();
    void applySetsTheProxyAndNoProxySetsNoneAtOnce();
    void soundSwitchesAreStoredAndCancelRestoresThem();
    void soundSwitchesOnAFullDiskAreToldAndKept();
    void soundSwitchesWithNoAccountSayTheyCannotBeSaved();
    void downloadFolderIsStoredOnlyWhenChanged();
    void proxyTestShowsItsResult_data();
    void proxyTestShowsItsResult();
    void proxyTestLeavesTheProgramOnItsOwnProxy();
    void proxyTestClosedMidwayGivesTheProgramItsProxyBack();
    void proxyTestNamesTheBadFieldAndTriesNothing();
    void typedProxyThatCannotWorkIsRefused_data();
    void typedProxyThatCannotWorkIsRefused();
    void proxyDialogTypesSwitchTheFields();
    void settingsDialogOpensTheProxyTestAndTheDiagnosis();
};

void LoginSettingDlgTest::initTestCase()
{
    // The folder chooser is then Qt's own dialog, which the test answers; a desktop's native one
    // would stand outside the program's windows.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    skinMarket();
    // An account has to be set: without one PromptSetWidget::soundFile() is empty and the sound
    // tests would have no file to look at.
    useAccount(QStringLiteral("settingsdlg_shop"));
}

void LoginSettingDlgTest::init()
{
    // The dialog can clear this static flag but not raise it, so without this line a test that
    // clears it would decide the outcome of the later ones.
    LoginSettingDlg::is_autorun = true;
}

void LoginSettingDlgTest::cleanup()
{
    // Runs after a failed test as well, so a proxy left in force does not carry the traffic of the
    // next one.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    // Takes the whole group: type, address, port, domain and user name. The password is kept in
    // the credential store and is not touched here.
    settings.remove(QStringLiteral("Net"));
    // In the full-disk test this path is a link, and removing it takes away the link and not the
    // file it points to.
    QFile::remove(PromptSetWidget::soundFile());
}

void LoginSettingDlgTest::indexPicksThePage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    // The object names run one ahead of the index: index 0 is the bare "page", index 1 is
    // "page_2", and so on.
    QTest::newRow("general") << 0 << "page";
    QTest::newRow("network") << 1 << "page_2";
    QTest::newRow("files") << 2 << "page_3";
    QTest::newRow("sound") << 3 << "page_4";
    // Unknown indexes leave the page shown before (the files page here).
    QTest::newRow("past the end") << 4 << "page_3";
    QTest::newRow("negative") << -1 << "page_3";
}

void LoginSettingDlgTest::indexPicksThePage()
{
    QFETCH(int, index);
    QFETCH(QString, page);
    LoginSettingDlg dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("系统设置"));
    QCOMPARE(dialog.size(), QSize(644, 437));
    auto *pages = child<QStackedWidget>(&dialog, "stackedWidget");
    // A new dialog stands on the network page, whatever index is set later.
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("page_2"));
    // Goes to the files page first, so an index that is turned down has a known page to stay on.
    // Index 4 then leaves page_3; without this step it would leave page_2, where the dialog
    // started.
    dialog.setIndex(2);
    dialog.setIndex(index);
    QCOMPARE(pages->currentWidget()->objectName(), page);
}

void LoginSettingDlgTest::autorunIsOnlyEverCleared()
{
    LoginSettingDlg first(nullptr);
    // The flag acts as if it were combined by AND with each argument: true leaves it true, false
    // clears it, and a later true cannot raise it again.
    first.setAutorun(true);
    QVERIFY(LoginSettingDlg::is_autorun);
    first.setAutorun(false);
    QVERIFY(!LoginSettingDlg::is_autorun);
    // Once cleared it stays so for the run, in this dialog and in later ones.
    first.setAutorun(true);
    QVERIFY(!LoginSettingDlg::is_autorun);
    LoginSettingDlg second(nullptr);
    second.setAutorun(true);
    QVERIFY(!LoginSettingDlg::is_autorun);
}

void LoginSettingDlgTest::automaticLoginIsOfferedOnlyAfterOne_data()
{
    QTest::addColumn<int>("logType");
    QTest::addColumn<bool>("offered");
    QTest::newRow("automatic login") << 1 << true;
    QTest::newRow("password login") << 2 << false;
    QTest::newRow("QR-code login") << 3 << false;
}

void LoginSettingDlgTest::automaticLoginIsOfferedOnlyAfterOne()
{
    QFETCH(int, logType);
    QFETCH(bool, offered);
    // Copied, changed and written back, so the other fields of the user's data keep their values.
    userinfo_t info = CommonData::getInstance()->getUserInfo();
    info.logType = logType;
    CommonData::getInstance()->setUserInfo(info);
    LoginSettingDlg dialog(nullptr);
    dialog.setIndex(0);
    auto *box = child<QCheckBox>(&dialog, "checkBox_autostart");
    // Two things have to hold for the box to be enabled: a login type of 1 and the static flag,
    // which init has just raised.
    QCOMPARE(box->isEnabled(), offered);
    // The tick is compared only where the box is offered; what a disabled box shows is left open.
    if (offered)
        QVERIFY(box->isChecked());
}

void LoginSettingDlgTest::uncheckingAutomaticLoginSwitchesItOff()
{
    userinfo_t info = CommonData::getInstance()->getUserInfo();
    info.logType = 1;
    // The status has to stay 2 until an unchecked box is really saved, and then becomes 1.
    info.logStatus = 2;
    CommonData::getInstance()->setUserInfo(info);
    {
        LoginSettingDlg dialog(nullptr);
        dialog.show();
        dialog.setIndex(0);
        auto *box = child<QCheckBox>(&dialog, "checkBox_autostart");
        auto *apply = child<QPushButton>(&dialog, "pushButton_apply");
        // A new dialog starts with this button enabled, so it is switched off by hand to see that
        // the click on the box is what switches it on.
        apply->setEnabled(false);
        // Unchecked and checked again before saving: nothing is switched off.
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(apply->isEnabled());
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(apply, Qt::LeftButton);
        // The box ended as it began, so saving has left the status alone and the box can still be
        // used.
        QCOMPARE(CommonData::getInstance()->getUserInfo().logStatus, 2);
        QVERIFY(box->isEnabled());

        // Now the box stays unchecked when OK saves: the status drops from 2 to 1, the box is
        // disabled and the static flag is cleared.
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_ok"), Qt::LeftButton);
        QVERIFY(dialog.isHidden());
        QCOMPARE(CommonData::getInstance()->getUserInfo().logStatus, 1);
        QVERIFY(!box->isEnabled());
        QVERIFY(!LoginSettingDlg::is_autorun);
    }
    // For the rest of the run, also in a new dialog.
    LoginSettingDlg again(nullptr);
    again.setIndex(0);
    QVERIFY(!child<QCheckBox>(&again, "checkBox_autostart")->isEnabled());
}

void LoginSettingDlgTest::storedProxyTypeIsReadSafely_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("shown");
    // An empty text stands for a missing key.
    QTest::newRow("missing") << QString() << 0;
    QTest::newRow("no proxy") << "0" << 0;
    QTest::newRow("http proxy") << "1" << 1;
    // The list has two entries, so 2 and 5 lie past its end, -1 before its start, and "abc" is no
    // number at all. They all fall back to entry 0.
    QTest::newRow("default type") << "2" << 0;
    QTest::newRow("out of range") << "5" << 0;
    QTest::newRow("negative") << "-1" << 0;
    QTest::newRow("no number") << "abc" << 0;
}

void LoginSettingDlgTest::storedProxyTypeIsReadSafely()
{
    QFETCH(QString, type);
    QFETCH(int, shown);
    // The missing row holds a null string, for which nothing is written, so the key is truly
    // absent and not just empty.
    if (!type.isNull())
        store("Net/proxy", type);
    // Stored for every row, so it can be seen that the address is shown even where the field is
    // disabled.
    store("Net/serverip", QStringLiteral("10.1.2.3"));
    // A damaged file must not end the program: the dialog opens.
    LoginSettingDlg dialog(nullptr);
    auto *types = child<QComboBox>(&dialog, "comboBox_proxyselect");
    QCOMPARE(types->count(), 2);
    QCOMPARE(types->currentIndex(), shown);
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_proxyserver")->isEnabled(), shown == 1);
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_proxyserver")->text(), QStringLiteral("10.1.2.3"));
    // Keys that are missing show empty fields, not a placeholder.
    for (const char *name : {"lineEdit_proxyport", "lineEdit_proxyuser", "lineEdit_proxydomain"})
        QCOMPARE(child<QLineEdit>(&dialog, name)->text(), QString());
    // Filling the list already counts as a choice.
    QVERIFY(child<QPushButton>(&dialog, "pushButton_apply")->isEnabled());
    // Opening writes nothing; saving writes only a type the readers know.
    QCOMPARE(stored("Net/proxy"), type);
    // A damaged entry is replaced by the click and not before: the row with 5 still reads 5 above
    // and reads 0 below.
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_apply"), Qt::LeftButton);
    QCOMPARE(stored("Net/proxy"), QString::number(shown));
}

void LoginSettingDlgTest::applySetsTheProxyAndNoProxySetsNoneAtOnce()
{
    CountingProxy proxy;
    // A server that failed to listen reports port 0, and the counts below would then say nothing
    // about the dialog.
    QVERIFY(proxy.isListening());
    LoginSettingDlg dialog(nullptr);
    dialog.show();
    dialog.setIndex(1);
    auto *types = child<QComboBox>(&dialog, "comboBox_proxyselect");
    auto *apply = child<QPushButton>(&dialog, "pushButton_apply");
    // Choosing this entry enables the fields; keys sent to a disabled field would be lost.
    types->setCurrentIndex(1);
    for (const char *name : {"lineEdit_proxyserver",
                             "lineEdit_proxyport",
                             "lineEdit_proxyuser",
                             "lineEdit_proxypassword",
                             "lineEdit_proxydomain"}) {
        auto *edit = child<QLineEdit>(&dialog, name);
        QVERIFY(edit->isEnabled());
        // The credential store is the session's: another program's test may have left one.
        edit->clear();
    }
    QTest::keyClicks(child<QLineEdit>(&dialog, "lineEdit_proxyserver"),
                     QStringLiteral("127.0.0.1"));
    QTest::keyClicks(child<QLineEdit>(&dialog, "lineEdit_proxyport"),
                     QString::number(proxy.serverPort()));
    QTest::keyClicks(child<QLineEdit>(&dialog, "lineEdit_proxyuser"), QStringLiteral("shopuser"));
    QTest::keyClicks(child<QLineEdit>(&dialog, "lineEdit_proxypassword"),
                     QStringLiteral("proxy-secret"));
    QTest::keyClicks(child<QLineEdit>(&dialog, "lineEdit_proxydomain"), QStringLiteral("corp"));
    QTest::mouseClick(apply, Qt::LeftButton);
    // The button goes off again once everything is saved. Apply leaves the dialog open, while OK
    // further down hides it.
    QVERIFY(!apply->isEnabled());
    QVERIFY(dialog.isVisible());
    QCOMPARE(stored("Net/proxy"), QStringLiteral("1"));
    QCOMPARE(stored("Net/serverip"), QStringLiteral("127.0.0.1"));
    QCOMPARE(stored("Net/serverport"), QString::number(proxy.serverPort()));
    QCOMPARE(stored("Net/domain"), QStringLiteral("corp"));
    // The next start applies the same proxy: the account in the file, the password only in
    // the credential store.
    QCOMPARE(stored("Net/username"), QStringLiteral("shopuser"));
    QCOMPARE(ProxyPasswordStore::read(QuilloDefaultConfig::settingsFile()),
             QStringLiteral("proxy-secret"));
    // The file is searched as raw bytes, so the password would be found under any key.
    QFile file(QuilloDefaultConfig::settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("proxy-secret"));
    // Applied at once, with the typed account.
    fetchThroughProgram();
    // Exactly one, although putting the proxy in force may ask it something too: the counter
    // leaves out requests that carry the proxy check's own user agent.
    QCOMPARE(proxy.carried, 1);
    QCOMPARE(QNetworkProxy::applicationProxy().user(), QStringLiteral("shopuser"));

    // Going back to the first entry locks the fields and counts as a change, so the button comes
    // on again.
    types->setCurrentIndex(0);
    QVERIFY(!child<QLineEdit>(&dialog, "lineEdit_proxyserver")->isEnabled());
    QVERIFY(apply->isEnabled());
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_ok"), Qt::LeftButton);
    QVERIFY(dialog.isHidden());
    QCOMPARE(stored("Net/proxy"), QStringLiteral("0"));
    // "不使用代理" takes effect at once, not at the next start.
    fetchThroughProgram();
    // Still 1, so the second request did not pass through the proxy. fetchThroughProgram does not
    // tell how a request ended, so the count is the whole evidence.
    QCOMPARE(proxy.carried, 1);
}

void LoginSettingDlgTest::soundSwitchesAreStoredAndCancelRestoresThem()
{
    const QString file = PromptSetWidget::soundFile();
    // With no file both switches stand on. The test depends on that start, so a file left behind
    // has to fail here.
    QVERIFY(!QFile::exists(file));
    LoginSettingDlg dialog(nullptr);
    dialog.show();
    dialog.setIndex(3);
    auto *messages = child<QCheckBox>(&dialog, "checkBox_msg_voice");
    auto *inOut = child<QCheckBox>(&dialog, "checkBox_InOut_voice");
    QVERIFY(messages->isChecked());
    QVERIFY(inOut->isChecked());
    QTest::mouseClick(messages, Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_cancel"), Qt::LeftButton);
    QVERIFY(dialog.isHidden());
    // With nothing stored, Cancel goes back to the switches as they were and creates no file.
    QVERIFY(messages->isChecked());
    QVERIFY(!QFile::exists(file));

    // The same dialog is shown again, so the Cancel above must have put its state right and not
    // merely hidden it.
    dialog.show();
    QTest::mouseClick(messages, Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_ok"), Qt::LeftButton);
    QSettings sound(file, QSettings::IniFormat);
    QCOMPARE(sound.value(QStringLiteral("voice/PopMsgVoice")).toBool(), false);
    QCOMPARE(sound.value(QStringLiteral("voice/InOutMsgVoice")).toBool(), true);
    // From an existing file, Cancel reads what was stored.
    dialog.show();
    QTest::mouseClick(inOut, Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_cancel"), Qt::LeftButton);
    // The stored values now differ from each other, false and true, so a Cancel that went back to
    // the defaults would show at this box.
    QVERIFY(!messages->isChecked());
    QVERIFY(inOut->isChecked());
}

// The dialog writes the sound file through the checked writer: a full disk leaves it whole.
void LoginSettingDlgTest::soundSwitchesOnAFullDiskAreToldAndKept()
{
    TORAVI_SMALL_DISK(disk, 256);
    const QString onDisk = disk.path() + QStringLiteral("/voicefile.ini");
    // The account's sound file becomes a link onto the small disk, so the dialog writes there
    // through its usual path. The link can be made only while no file stands at that path, which
    // cleanup sees to.
    QVERIFY(QFile::link(onDisk, PromptSetWidget::soundFile()));
    // Puts a complete file in place with both switches on, which is what a failed save has to
    // leave behind. It must be written before the disk is filled. An empty return value means the
    // save went through.
    QVERIFY(SavedSounds::save(true, true).isEmpty());
    LoginSettingDlg dialog(nullptr);
    dialog.show();
    dialog.setIndex(3);
    auto *messages = child<QCheckBox>(&dialog, "checkBox_msg_voice");
    QVERIFY(messages->isChecked());
    QVERIFY(disk.fillUp(4096));

    // Emptied so that the text read below can only come from this save.
    TestSupport::clearToast();
    QTest::mouseClick(messages, Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_ok"), Qt::LeftButton);
    const QString full = QStringLiteral("磁盘空间不足，设置未能保存");
    QCOMPARE(dialog.failure(), full);
    QCOMPARE(TestSupport::shownToastText(), full);
    // The dialog stays open with the changed switch, so the change is not lost and can be saved
    // again.
    QVERIFY(dialog.isVisible());
    // Read by its path on the small disk. Both lines are looked for as text, since a file cut
    // short would lack at least one of them.
    const QString kept = TestSupport::readFile(onDisk);
    QVERIFY2(kept.contains(QStringLiteral("PopMsgVoice=true"))
                 && kept.contains(QStringLiteral("InOutMsgVoice=true")),
             qPrintable(kept));

    disk.freeUp();
    // The switches are not touched again: the same click now saves the change that was refused
    // before.
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_ok"), Qt::LeftButton);
    QVERIFY(dialog.isHidden());
    // One switch was clicked, so just the message sound is off and the transfer sound keeps its
    // stored value.
    QVERIFY(!SavedSounds::isOn(SavedSounds::MessageSound));
    QVERIFY(SavedSounds::isOn(SavedSounds::TransferSound));
}

// Before a login there is no account's file: a changed switch says it cannot be saved, and
// switches left as they are keep the dialog's other settings saving.
void LoginSettingDlgTest::soundSwitchesWithNoAccountSayTheyCannotBeSaved()
{
    useAccount(QString());
    // Made right after the account is taken away, so a failing check, which returns early, still
    // brings it back for the later tests.
    const auto again = qScopeGuard([] { useAccount(QStringLiteral("settingsdlg_shop")); });
    QVERIFY(PromptSetWidget::soundFile().isEmpty());
    const QString word = QStringLiteral("尚未登录账号，声音设置无法保存");

    PromptSetWidget page;
    auto *box = page.findChild<QCheckBox *>(QStringLiteral("msgCheckBox"));
    QVERIFY(box->isChecked());
    TestSupport::clearToast();
    // The page answers the click itself, without an OK button: it cannot save, so the box is put
    // back to checked and the toast gives the reason.
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->isChecked());
    QTRY_COMPARE(TestSupport::shownToastText(), word);

    LoginSettingDlg dialog(nullptr);
    dialog.show();
    dialog.setIndex(3);
    auto *messages = child<QCheckBox>(&dialog, "checkBox_msg_voice");
    QVERIFY(messages->isChecked());
    // No switch has changed, so having no sound file is no failure and OK closes the dialog.
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_ok"), Qt::LeftButton);
    QVERIFY(dialog.isHidden());
    QVERIFY(dialog.failure().isEmpty());

    dialog.show();
    // The same dialog with one switch changed: now OK has something it cannot save, so it reports
    // the failure and stays open.
    QTest::mouseClick(messages, Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_ok"), Qt::LeftButton);
    // Said by the same toast, which shows it once the page's word has had its time.
    QCOMPARE(dialog.failure(), word);
    QVERIFY(dialog.isVisible());
}

void LoginSettingDlgTest::downloadFolderIsStoredOnlyWhenChanged()
{
    // Spies on the shared instance and not on the dialog, and from the start, so an announcement
    // during construction would be counted too.
    QSignalSpy announced(ControlManagerClass::getInstance(),
                         &ControlManagerClass::signalDownloadPathChanged);
    // Kept so it can be put back at the end, as the folder is a setting of the program and
    // outlives the dialog.
    const QString before = CommonUtils::getDownloadDirpath();
    LoginSettingDlg dialog(nullptr);
    dialog.show();
    auto *apply = child<QPushButton>(&dialog, "pushButton_apply");
    // Never on the files page: the folder is left alone.
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(announced.count(), 0);

    dialog.setIndex(2);
    QCOMPARE(child<QLineEdit>(&dialog, "downloadDirEdit")->text(), before);
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit")->text(),
             CommonData::getInstance()->getUserDataBasePath());
    QTemporaryDir chosen;
    // A cancelled chooser changes nothing.
    whenShown<QFileDialog>([](QFileDialog *chooser) { static_cast<QDialog *>(chooser)->reject(); },
                           QStringLiteral("downloadDirChooser"));
    // The chooser blocks inside this click, so its answer had to be registered before.
    QTest::mouseClick(child<QPushButton>(&dialog, "downloadBtn"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(&dialog, "downloadDirEdit")->text(), before);
    // The save above switched the button off, so its staying off shows that a cancelled choice
    // does not count as a change.
    QVERIFY(!apply->isEnabled());

    whenShown<QFileDialog>(
        [&chosen](QFileDialog *chooser) {
            // Typed into the chooser and opened there, so a directory listing that arrives late
            // cannot move the selection: the chosen folder is the answer either way.
            chooser->setDirectory(chosen.path());
            // This is the name field inside Qt's own chooser, which is there because initTestCase
            // turned native dialogs off.
            if (auto *typed = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                typed->setText(chosen.path());
            // QFileDialog makes done() protected while it is public in QDialog, hence the cast.
            static_cast<QDialog *>(chooser)->done(QDialog::Accepted);
        },
        QStringLiteral("downloadDirChooser"));
    QTest::mouseClick(child<QPushButton>(&dialog, "downloadBtn"), Qt::LeftButton);
    // Both sides are cleaned, since the same folder may be written with a trailing or a doubled
    // slash.
    QCOMPARE(QDir::cleanPath(child<QLineEdit>(&dialog, "downloadDirEdit")->text()),
             QDir::cleanPath(chosen.path()));
    QVERIFY(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(QDir::cleanPath(CommonUtils::getDownloadDirpath()), QDir::cleanPath(chosen.path()));
    QCOMPARE(announced.count(), 1);
    // No new folder was chosen since the last save, so a further click announces nothing and the
    // count stays at 1.
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(announced.count(), 1);
    QString back = before;
    CommonUtils::setDownloadDirParh(back);
}

void LoginSettingDlgTest::proxyTestShowsItsResult_data()
{
    QTest::addColumn<QString>("proxyKind");
    QTest::addColumn<QString>("said");
    QTest::newRow("answering proxy") << "answering"
                                     << "成功连接到代理服务器!";
    QTest::newRow("nothing listens") << "refusing"
                                     << "无法连接到代理服务器!";
    QTest::newRow("silent proxy, ended by the request layer") << "silent"
                                                              << "无法连接到代理服务器!";
}

void LoginSettingDlgTest::proxyTestShowsItsResult()
{
    QFETCH(QString, proxyKind);
    QFETCH(QString, said);
    CountingProxy answering;
    SilentServer silent;
    // The answering proxy's port is the default; the other two rows replace it below.
    quint16 port = answering.serverPort();
    if (proxyKind == QLatin1String("silent")) {
        port = silent.serverPort();
    } else if (proxyKind == QLatin1String("refusing")) {
        // Lives for this block only. Its port was free a moment ago and nobody listens on it
        // afterwards, so a connection is refused at once. The port is read while the server still
        // listens, as it reads 0 later.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        port = closed.serverPort();
    }
    // The silent proxy's test ends by the request layer's limit, shortened here.
    const auto limit
        = qScopeGuard([] { RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval); });
    // Only this row needs the short limit: the others get an answer or a refusal by themselves,
    // while a silent proxy has to be given up within the five seconds that QTRY_COMPARE waits.
    if (proxyKind == QLatin1String("silent"))
        RequestTimeLimit::setInterval(300);
    AgencySetDlg dialog(nullptr);
    dialog.show();
    auto *test = child<QPushButton>(&dialog, "pushButton_agencytest");
    child<QComboBox>(&dialog, "comboBox_agencytype")->setCurrentIndex(1);
    QTest::keyClicks(child<QLineEdit>(&dialog, "lineEdit_addr"), QStringLiteral("127.0.0.1"));
    QTest::keyClicks(child<QLineEdit>(&dialog, "lineEdit_port"), QString::number(port));
    QString result;
    // Set up before the click. The text arrives later through the pointer, so the string has to
    // outlive the wait below.
    answerResult(&result);
    QTest::mouseClick(test, Qt::LeftButton);
    // Off while a test runs, so a second one cannot be started over it, and on again once the
    // result is there.
    QVERIFY(!test->isEnabled());
    QTRY_COMPARE(result, said);
    QTRY_VERIFY(test->isEnabled());
    // The platform itself was asked, through the typed proxy.
    QCOMPARE(answering.carried, proxyKind == QLatin1String("answering") ? 1 : 0);
    // A plain HTTP request sent to a proxy names the full address in its first line, so this shows
    // both that the proxy was used and which page was asked for.
    if (answering.carried)
        QVERIFY(answering.lastHead.startsWith("GET " + AgencySetDlg::testUrl().toLatin1()));
}

void LoginSettingDlgTest::proxyTestLeavesTheProgramOnItsOwnProxy()
{
    // The program goes through its own proxy; the merchant tries one where nothing listens.
    CountingProxy own;
    const QNetworkProxy before(
        QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), own.serverPort());
    QNetworkProxy::setApplicationProxy(before);
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    // Must be read before close(), after which the server reports port 0.
    const quint16 dead = closed.serverPort();
    closed.close();

    AgencySetDlg dialog(nullptr);
    dialog.show();
    child<QComboBox>(&dialog, "comboBox_agencytype")->setCurrentIndex(1);
    QTest::keyClicks(child<QLineEdit>(&dialog, "lineEdit_addr"), QStringLiteral("127.0.0.1"));
    QTest::keyClicks(child<QLineEdit>(&dialog, "lineEdit_port"), QString::number(dead));
    auto *test = child<QPushButton>(&dialog, "pushButton_agencytest");
    QString result;
    answerResult(&result);
    QTest::mouseClick(test, Qt::LeftButton);
    QTRY_COMPARE(result, QStringLiteral("无法连接到代理服务器!"));
    // Waits until the test has ended, because the program's own proxy is expected back only when
    // nothing is running any more.
    QTRY_VERIFY(test->isEnabled());

    QCOMPARE(described(QNetworkProxy::applicationProxy()), described(before));
    fetchThroughProgram();
    // Exactly one: the tried request did not go through the program's proxy, and the plain one
    // after it did.
    QCOMPARE(own.carried, 1);
}

void LoginSettingDlgTest::proxyTestClosedMidwayGivesTheProgramItsProxyBack()
{
    CountingProxy own;
    const QNetworkProxy before(
        QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), own.serverPort());
    QNetworkProxy::setApplicationProxy(before);
    // The tried proxy takes the test's connection and never answers: the test is still running
    // when the dialog goes.
    SilentServer silent;
    QVERIFY(silent.isListening());

    // Made on the heap so that it can be destroyed at a chosen moment, in the middle of its test.
    auto *dialog = new AgencySetDlg(nullptr);
    dialog->show();
    child<QComboBox>(dialog, "comboBox_agencytype")->setCurrentIndex(1);
    QTest::keyClicks(child<QLineEdit>(dialog, "lineEdit_addr"), QStringLiteral("127.0.0.1"));
    QTest::keyClicks(child<QLineEdit>(dialog, "lineEdit_port"),
                     QString::number(silent.serverPort()));
    QTest::mouseClick(child<QPushButton>(dialog, "pushButton_agencytest"), Qt::LeftButton);
    // A pending connection proves that the request is under way. Deleting the dialog earlier could
    // miss the state this is about.
    QTRY_VERIFY(silent.hasPendingConnections());
    // While it runs the program goes through the tried proxy.
    QCOMPARE(QNetworkProxy::applicationProxy().port(), silent.serverPort());
    // Deleted outright, with no close button pressed, so giving the proxy back has to hang on the
    // dialog's destruction and not on an orderly close or a finished request.
    delete dialog;

    QCOMPARE(described(QNetworkProxy::applicationProxy()), described(before));
    fetchThroughProgram();
    QCOMPARE(own.carried, 1);
}

void LoginSettingDlgTest::proxyTestNamesTheBadFieldAndTriesNothing()
{
    const QNetworkProxy before = QNetworkProxy::applicationProxy();
    AgencySetDlg dialog(nullptr);
    dialog.show();
    child<QComboBox>(&dialog, "comboBox_agencytype")->setCurrentIndex(1);
    QTest::keyClicks(child<QLineEdit>(&dialog, "lineEdit_addr"), QStringLiteral("999.1.1.abc"));
    // The port takes digits only.
    QTest::keyClicks(child<QLineEdit>(&dialog, "lineEdit_port"), QStringLiteral("8a0-80"));
    // The pair therefore has a valid port, and the message below can only be about the address.
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_port")->text(), QStringLiteral("8080"));
    auto *test = child<QPushButton>(&dialog, "pushButton_agencytest");
    TestSupport::clearToast();
    QTest::mouseClick(test, Qt::LeftButton);
    QCOMPARE(TestSupport::shownToastText(),
             QStringLiteral("代理地址格式不正确，请输入主机名或IP地址"));
    // No test ran: the program's proxy stays, and the button is there for the mended pair.
    QVERIFY(test->isEnabled());
    QCOMPARE(described(QNetworkProxy::applicationProxy()), described(before));
}

void LoginSettingDlgTest::typedProxyThatCannotWorkIsRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("refusal"); // empty: saved
    QTest::newRow("broken address") << "999.1.1.abc"
                                    << "8080"
                                    << "代理地址格式不正确，请输入主机名或IP地址";
    // Wrong in two ways: it holds letters, and its digits alone, 99999, lie above 65535.
    QTest::newRow("port with letters") << "10.1.2.3"
                                       << "ab99999"
                                       << "代理端口格式不正确，请输入1-65535之间的数字";
    QTest::newRow("good pair") << "10.1.2.3"
                               << "3128" << QString();
}

void LoginSettingDlgTest::typedProxyThatCannotWorkIsRefused()
{
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QString, refusal);
    LoginSettingDlg dialog(nullptr);
    dialog.show();
    // Puts another page in front, because a new dialog already stands on the one with the proxy
    // fields and its coming forward could not be seen.
    dialog.setIndex(0);
    child<QComboBox>(&dialog, "comboBox_proxyselect")->setCurrentIndex(1);
    // setText() does not go through a field's validator, so the bad values really stand in the
    // fields when OK is clicked.
    child<QLineEdit>(&dialog, "lineEdit_proxyserver")->setText(address);
    child<QLineEdit>(&dialog, "lineEdit_proxyport")->setText(port);
    TestSupport::clearToast();
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_ok"), Qt::LeftButton);
    if (refusal.isEmpty()) {
        QVERIFY(dialog.isHidden());
        QCOMPARE(stored("Net/serverip"), address);
        QCOMPARE(stored("Net/serverport"), port);
        return;
    }
    // Nothing is stored or applied, and the page with the fields is in front.
    QTRY_COMPARE(TestSupport::shownToastText(), refusal);
    QVERIFY(dialog.isVisible());
    QVERIFY(child<QLineEdit>(&dialog, "lineEdit_proxyserver")->isVisible());
    // Cleanup emptied the group after the row before, so an empty value means nothing was written:
    // the chosen type is valid by itself but is held back together with the bad field.
    QCOMPARE(stored("Net/proxy"), QString());
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

void LoginSettingDlgTest::proxyDialogTypesSwitchTheFields()
{
    AgencySetDlg dialog(nullptr);
    auto *types = child<QComboBox>(&dialog, "comboBox_agencytype");
    auto *test = child<QPushButton>(&dialog, "pushButton_agencytest");
    const QList<QLineEdit *> fields = {child<QLineEdit>(&dialog, "lineEdit_addr"),
                                       child<QLineEdit>(&dialog, "lineEdit_port"),
                                       child<QLineEdit>(&dialog, "lineEdit_username"),
                                       child<QLineEdit>(&dialog, "lineEdit_password")};
    auto *domain = child<QLineEdit>(&dialog, "lineEdit_domain");
    // Three entries, one more than the settings dialog has: the first switches everything off, the
    // second opens the fields, and the third can be tested without them.
    QCOMPARE(types->count(), 3);
    QCOMPARE(types->currentIndex(), 0);
    QVERIFY(!test->isEnabled());
    for (QLineEdit *edit : fields)
        QVERIFY(!edit->isEnabled());
    types->setCurrentIndex(1);
    QVERIFY(test->isEnabled());
    for (QLineEdit *edit : fields)
        QVERIFY(edit->isEnabled());
    // The domain field stays locked even where the four other fields are open.
    QVERIFY(!domain->isEnabled());
    // Coming from the second entry, the fields have to be locked again while the test button stays
    // on.
    types->setCurrentIndex(2);
    QVERIFY(test->isEnabled());
    for (QLineEdit *edit : fields)
        QVERIFY(!edit->isEnabled());
}

void LoginSettingDlgTest::settingsDialogOpensTheProxyTestAndTheDiagnosis()
{
    LoginSettingDlg dialog(nullptr);
    dialog.show();
    dialog.setIndex(1);
    QString diagnosisTitle;
    QStringList order;
    bool modal = false;
    // The proxy dialog goes away after it is closed, so it is watched by a pointer that turns null
    // with it.
    QPointer<AgencySetDlg> seen;
    // Runs once the proxy dialog is shown. What is needed from the dialog is read inside, because
    // it is closed by the time the outer click returns.
    whenShown<AgencySetDlg>([&](AgencySetDlg *proxyDialog) {
        seen = proxyDialog;
        modal = proxyDialog->isModal();
        // Both signals write into one list, so their order can be compared and not just their
        // number. The list is declared outside because it has to outlive the dialog that sends
        // them.
        connect(proxyDialog, &AgencySetDlg::clearAccessCache, [&order] { order << "clear"; });
        connect(proxyDialog, &AgencySetDlg::windowCmd, [&order](int cmd) {
            order << QString::number(cmd);
        });
        // Registered before the click that opens the diagnosis, so the window is answered as soon
        // as it appears.
        whenShown<TestNetDlg>([&diagnosisTitle](TestNetDlg *diagnosis) {
            diagnosisTitle = diagnosis->windowTitle();
            diagnosis->reject();
        });
        QTest::mouseClick(
            proxyDialog->findChild<QPushButton *>(QStringLiteral("pushButton_test_ips")),
            Qt::LeftButton);
        QTest::mouseClick(proxyDialog->findChild<QPushButton *>(QStringLiteral("pushButton_close")),
                          Qt::LeftButton);
    });
    // Returns only after the callback has closed the proxy dialog, so its findings can be compared
    // right away.
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_agencyset"), Qt::LeftButton);
    QVERIFY(modal);
    QCOMPARE(diagnosisTitle, QStringLiteral("检测网络"));
    QCOMPARE(order, QStringList({QStringLiteral("clear"), QStringLiteral("1")}));
    // Waits, since the deletion may be carried out by the event loop only after the click has
    // returned.
    QTRY_VERIFY(!seen);
}

TORAVI_TEST_CLASS(LoginSettingDlgTest)
#include "LoginSettingDlgTest.moc"
