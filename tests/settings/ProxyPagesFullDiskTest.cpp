/*
 * Takes both dialogs that save the proxy through a save the disk refuses and then one it accepts.
 * The data row picks the dialog; after the fields are typed, the shared part works through two
 * handles only, the confirm button and a lambda that asks the dialog for its failure text. The
 * order matters: type 0 is saved first as a baseline, the disk is filled only once the form is
 * complete, and room is made again before the second click. After each click the settings file,
 * Qt's application proxy and the dialog itself are compared, since they must agree.
 */
#include "app/AppPaths.h"
#include "app/QuilloDefaultConfig.h"
#include "app/SavedProxy.h"
#include "net/ProxyInForce.h"
#include "settings/LoginSettingDlg.h"
#include "settings/ProxySetWidget.h"
#include "tests/support/SettingsOnDisk.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestSupport.h"

#include "SkinFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QTest>

namespace {

// The result is null when no descendant has both this type and this object name, so renaming a
// field in either form breaks the lookups here.
template<typename T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

} // namespace

// Both pages that save the proxy say so only once it is on the disk: on a full disk the page
// stays open with what was typed and says why, the file and the proxy in force stay as they
// were, and a later 确认 with room again saves.
class ProxyPagesFullDiskTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { skinMarket(); }
    void cleanup();
    void aProxySavedOnAFullDiskIsToldAndKept_data();
    void aProxySavedOnAFullDiskIsToldAndKept();
};

// The second click leaves an HTTP proxy both in the file and in force, so both are put back;
// either one left over would reach the next row.
void ProxyPagesFullDiskTest::cleanup()
{
    SavedProxy::save(proxypara_t());
    ProxyInForce::apply(proxypara_t());
}

void ProxyPagesFullDiskTest::aProxySavedOnAFullDiskIsToldAndKept_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("代理设置") << QStringLiteral("proxy");
    QTest::newRow("the login window's settings") << QStringLiteral("login");
}

void ProxyPagesFullDiskTest::aProxySavedOnAFullDiskIsToldAndKept()
{
    QFETCH(QString, page);
    TORAVI_SMALL_DISK(disk, 256);
    // The baseline has to be in the file before the disk fills: the later check for type 0 then
    // proves that the failed save left the old value standing.
    QVERIFY(SavedProxy::save(proxypara_t()).failure.isEmpty());
    SettingsOnDisk settings(disk.path());
    QVERIFY(settings.ready());
    QCOMPARE(SettingsOnDisk::fileProxyType(), QByteArray("0"));
    ProxyInForce::apply(proxypara_t());

    std::unique_ptr<QWidget> dialog;
    QPushButton *confirm = nullptr;
    bool closed = false;
    if (page == QLatin1String("proxy")) {
        auto *proxy = new ProxySetWidget;
        dialog.reset(proxy);
        proxy->show();
        // The type comes before the typing, because the address, port and account fields are
        // disabled while no proxy is chosen and a disabled field ignores keys.
        child<QComboBox>(proxy, "proxystyleBox")->setCurrentIndex(1);
        QTest::keyClicks(child<QLineEdit>(proxy, "addressEdit"), QStringLiteral("127.0.0.1"));
        QTest::keyClicks(child<QLineEdit>(proxy, "portEdit"), QStringLiteral("3128"));
        QTest::keyClicks(child<QLineEdit>(proxy, "accountEdit"), QStringLiteral("shopuser"));
        confirm = child<QPushButton>(proxy, "okBtn");
        connect(proxy, &ProxySetWidget::signalokBtnClicked, this, [&closed] { closed = true; });
    } else {
        auto *login = new LoginSettingDlg(nullptr);
        dialog.reset(login);
        login->show();
        login->setIndex(1);
        child<QComboBox>(login, "comboBox_proxyselect")->setCurrentIndex(1);
        // keyClicks adds to what a field holds rather than replacing it, so a value already shown
        // there would run together with the typed one.
        for (const char *name :
             {"lineEdit_proxyserver", "lineEdit_proxyport", "lineEdit_proxyuser"})
            child<QLineEdit>(login, name)->clear();
        QTest::keyClicks(child<QLineEdit>(login, "lineEdit_proxyserver"),
                         QStringLiteral("127.0.0.1"));
        QTest::keyClicks(child<QLineEdit>(login, "lineEdit_proxyport"), QStringLiteral("3128"));
        QTest::keyClicks(child<QLineEdit>(login, "lineEdit_proxyuser"), QStringLiteral("shopuser"));
        confirm = child<QPushButton>(login, "pushButton_ok");
    }
    QVERIFY(confirm);
    // The casts hold because the same page string chose which dialog was created above.
    const auto failure = [&dialog, &page] {
        return page == QLatin1String("proxy")
            ? static_cast<ProxySetWidget *>(dialog.get())->failure()
            : static_cast<LoginSettingDlg *>(dialog.get())->failure();
    };

    QVERIFY(disk.fillUp(4096));
    QTest::mouseClick(confirm, Qt::LeftButton);
    const QString full = QStringLiteral("磁盘空间不足，设置未能保存");
    QCOMPARE(failure(), full);
    QCOMPARE(TestSupport::shownToastText(), full);
    QVERIFY(!closed);
    QVERIFY(dialog->isVisible());
    QCOMPARE(SettingsOnDisk::fileProxyType(), QByteArray("0"));
    // Nothing saved, nothing applied; and what the process reads is what the file holds.
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
    QCOMPARE(SavedProxy::read().type, 0);

    disk.freeUp();
    // Nothing is typed again: this click can save type 1 only if the page kept its input through
    // the failure.
    QTest::mouseClick(confirm, Qt::LeftButton);
    QCOMPARE(SettingsOnDisk::fileProxyType(), QByteArray("1"));
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::HttpProxy);
    // The proxy page reports success by its signal, the login window by hiding itself, so each is
    // asked in its own way.
    QVERIFY(page == QLatin1String("proxy") ? closed : dialog->isHidden());
}

TORAVI_TEST_CLASS(ProxyPagesFullDiskTest)
#include "ProxyPagesFullDiskTest.moc"
