/*
 * Works the proxy settings dialog through its own widgets, found by object name, and judges it by
 * what it leaves outside itself: the settings file, the password store, Qt's application proxy and
 * the toast. Most tests build a new dialog, choose type 1, type an address and a port, and press
 * one of two buttons. The confirm button saves the proxy and puts it in force, while the test
 * button only tries it. Since a new dialog starts from what is stored, the stored group and the
 * application proxy are reset after each test.
 */
#include "app/QuilloDefaultConfig.h"
#include "tests/support/TestSupport.h"

#include "CountingProxy.h"
#include "SkinFixture.h"

#include "app/ProxyPasswordStore.h"
#include "platform/CredentialStore.h"
#include "settings/ProxySetWidget.h"
#include "widgets/tables/SingleLinePaste.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {
// Opens the file anew on each call, so it sees what the dialog has saved by then. A key that is
// absent gives an empty string, which is how a refused save is recognised below.
QString stored(const char *key)
{
    QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    return settings.value(QLatin1String(key)).toString();
}

// Chooses 使用http代理 and types the address and the port, as the merchant would.
void typeHttpProxy(ProxySetWidget &dialog, const QString &address, const QString &port)
{
    // Choosing the type enables the two fields, so it has to come first. The text then goes in key
    // by key, which lets the port field drop what it does not take.
    dialog.findChild<QComboBox *>(QStringLiteral("proxystyleBox"))->setCurrentIndex(1);
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("addressEdit")), address);
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("portEdit")), port);
}
} // namespace

class ProxySetTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void freshFileOffersNoProxy();
    void testedAndSavedProxyCarriesTheProgram();
    void unknownStoredTypeShowsAsNoProxy();
    void labelsShowWhole();
    void placedByTheProgramSoItsListOpensAtItsBox();
    void proxyThatCannotWorkIsNotSaved_data();
    void proxyThatCannotWorkIsNotSaved();
    void passwordTheKeyringCannotKeepIsSaidOnSaving();
    void testNamesTheBadFieldAsConfirmDoes_data();
    void testNamesTheBadFieldAsConfirmDoes();
    void portTakesOnlyDigits_data();
    void portTakesOnlyDigits();
};

void ProxySetTest::initTestCase()
{
    skinMarket();
}

// Qt Test runs this after each data row, not just after each function. With the group left in the
// file, the next dialog would open on the previous row's proxy, and with the application proxy
// left set, checks for NoProxy would fail.
void ProxySetTest::cleanup()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    settings.remove(QStringLiteral("Net"));
}

void ProxySetTest::freshFileOffersNoProxy()
{
    ProxySetWidget dialog;
    auto *type = dialog.findChild<QComboBox *>(QStringLiteral("proxystyleBox"));
    QCOMPARE(type->count(), 2);
    QCOMPARE(type->currentIndex(), 0);
    for (const char *name : {"addressEdit", "portEdit", "accountEdit", "pedEdit"})
        QVERIFY(!dialog.findChild<QLineEdit *>(QLatin1String(name))->isEnabled());
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("testbtn"))->isEnabled());
    // Confirm is off although "no proxy" is a valid choice, because nothing differs from what is
    // stored. Going from a stored proxy to index 0 turns it on, as
    // testedAndSavedProxyCarriesTheProgram shows.
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("okBtn"))->isEnabled());
}

// A window manager that places a new window its own way (openbox) never tells the program where:
// the page places itself, centred, so its type list and its toasts open where it is.
void ProxySetTest::placedByTheProgramSoItsListOpensAtItsBox()
{
    ProxySetWidget dialog;
    dialog.setFixedSize(372, 400);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // One pixel of slack covers integer halving: on an area 1921 wide, a window 372 wide placed at
    // x 774 has its centre at 959, the area at 960.
    QVERIFY2(qAbs(dialog.geometry().center().x() - area.center().x()) <= 1
                 && qAbs(dialog.geometry().center().y() - area.center().y()) <= 1,
             qPrintable(QStringLiteral("at %1,%2").arg(dialog.x()).arg(dialog.y())));
    auto *box = dialog.findChild<QComboBox *>(QStringLiteral("proxystyleBox"));
    box->showPopup();
    // The view sits inside a popup window of its own. That window's geometry is in screen
    // coordinates, so the box is mapped to the screen before the two are compared.
    QWidget *list = box->view()->window();
    QTRY_VERIFY(list->isVisible());
    const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
    // A list that opens right below or above the box only touches it, so the box is grown by 30
    // pixels up and down. A box covering y 100 to 125 becomes 70 to 155, and a list starting at
    // 126 then counts as being at its box.
    QVERIFY2(list->geometry().intersects(boxOnScreen.adjusted(0, -30, 0, 30)),
             qPrintable(QStringLiteral("list at %1,%2, box at %3,%4")
                            .arg(list->x())
                            .arg(list->y())
                            .arg(boxOnScreen.x())
                            .arg(boxOnScreen.y())));
    box->hidePopup();
}

void ProxySetTest::labelsShowWhole()
{
    ProxySetWidget dialog;
    // The size the menu's opener gives it.
    dialog.setFixedSize(372, 400);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    // Without a least number of labels, the loop below would pass on a dialog where it found none.
    QVERIFY(labels.size() >= 5);
    bool typeSeen = false;
    for (QLabel *label : labels) {
        typeSeen = typeSeen || label->text() == QStringLiteral("代理类型：");
        // A label narrower than its size hint cuts its text off; the failure message names the
        // label by that text.
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    }
    QVERIFY(typeSeen);
}

// The proxy's counter tells the story: 1 after the dialog's test, still 1 after a request of the
// program, 2 once the proxy is saved and the program fetches again, and still 2 after "no proxy"
// is confirmed. A step that took effect too early or too late would shift one of these numbers.
void ProxySetTest::testedAndSavedProxyCarriesTheProgram()
{
    CountingProxy proxy;
    QVERIFY(proxy.isListening());
    {
        ProxySetWidget dialog;
        dialog.show();
        auto *type = dialog.findChild<QComboBox *>(QStringLiteral("proxystyleBox"));
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("okBtn"));
        auto *test = dialog.findChild<QPushButton *>(QStringLiteral("testbtn"));
        type->setCurrentIndex(1);
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("addressEdit")),
                         QStringLiteral("127.0.0.1"));
        // An address alone is not enough to test; the button comes on once the port is there too.
        QVERIFY(!test->isEnabled());
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("portEdit")),
                         QString::number(proxy.serverPort()));
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("accountEdit")),
                         QStringLiteral("shopuser"));
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("pedEdit")),
                         QStringLiteral("proxy-secret"));
        QVERIFY(test->isEnabled());
        QVERIFY(ok->isEnabled());

        // The spy is connected before the click so that no signal can be missed; wait() gives up
        // after five seconds.
        QSignalSpy tested(&dialog, &ProxySetWidget::testFinished);
        QTest::mouseClick(test, Qt::LeftButton);
        QVERIFY(tested.wait(5000));
        QCOMPARE(tested.first().at(0).toBool(), true);
        QCOMPARE(proxy.carried, 1);
        // Only the test went through it: the program's proxy is untouched until saved.
        fetchThroughProgram();
        QCOMPARE(proxy.carried, 1);

        QSignalSpy saved(&dialog, &ProxySetWidget::signalokBtnClicked);
        QTest::mouseClick(ok, Qt::LeftButton);
        // There is no waiting here: the save has to be complete by the time the click returns.
        QCOMPARE(saved.count(), 1);
    }
    QCOMPARE(stored("Net/proxy"), QStringLiteral("1"));
    QCOMPARE(stored("Net/serverip"), QStringLiteral("127.0.0.1"));
    QCOMPARE(stored("Net/serverport"), QString::number(proxy.serverPort()));
    QCOMPARE(stored("Net/username"), QStringLiteral("shopuser"));
    // The password is in the credential store, never in the file.
    QVERIFY(!QFile(QuilloDefaultConfig::settingsFile()).open(QIODevice::ReadOnly)
            || !QFile(QuilloDefaultConfig::settingsFile()).readAll().contains("proxy-secret"));
    // The store is asked with the path of the settings file, so the password belongs to that file
    // and not to the address or the account.
    QCOMPARE(ProxyPasswordStore::read(QuilloDefaultConfig::settingsFile()),
             QStringLiteral("proxy-secret"));
    fetchThroughProgram();
    QCOMPARE(proxy.carried, 2);

    {
        // A second dialog, built after the first is gone, can know the type and the password only
        // from what was stored.
        ProxySetWidget dialog;
        auto *type = dialog.findChild<QComboBox *>(QStringLiteral("proxystyleBox"));
        QCOMPARE(type->currentIndex(), 1);
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("pedEdit"))->text(),
                 QStringLiteral("proxy-secret"));
        type->setCurrentIndex(0);
        // Going back to "no proxy" empties the address field, and confirm must work all the same:
        // the empty fields are not held to the rules for an HTTP proxy.
        QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("addressEdit"))->text().isEmpty());
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("okBtn"));
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    QCOMPARE(stored("Net/proxy"), QStringLiteral("0"));
    // "不使用代理" takes effect at once.
    fetchThroughProgram();
    QCOMPARE(proxy.carried, 2);
}

// The list has only indexes 0 and 1, so a stored 5 matches no entry and must fall back to 0.
// sync() writes the value out before the dialog is built.
void ProxySetTest::unknownStoredTypeShowsAsNoProxy()
{
    QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Net/proxy"), QStringLiteral("5"));
    settings.sync();
    ProxySetWidget dialog;
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("proxystyleBox"))->currentIndex(), 0);
}

// The address is judged before the port, so a row with both wrong expects the address message. For
// ports the rows sit on both sides of each limit: 0 and 65536 are refused, 1 and 65535 are saved.
void ProxySetTest::proxyThatCannotWorkIsNotSaved_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("refusal"); // empty: saved
    const QString badAddress = QStringLiteral("代理地址格式不正确，请输入主机名或IP地址");
    const QString badPort = QStringLiteral("代理端口格式不正确，请输入1-65535之间的数字");
    QTest::newRow("both wrong") << "999.1.1.abc"
                                << "ab99999" << badAddress;
    // Compare this with the later row "1.163.com": three numbers and a word are refused as a
    // broken IPv4 address, while two numbers and a word pass as a host name. A change to the
    // address rule has to keep both.
    QTest::newRow("three numbers and a word") << "10.1.2.abc"
                                              << "8080" << badAddress;
    QTest::newRow("a port in the address field") << "8080"
                                                 << "8080" << badAddress;
    QTest::newRow("two numbers") << "10.1"
                                 << "8080" << badAddress;
    // A closing dot is wrong after an IPv4 address but right after a host name, as the last row of
    // this table shows.
    QTest::newRow("address with a root dot") << "10.1.2.3."
                                             << "8080" << badAddress;
    QTest::newRow("address part over 255") << "10.1.2.256"
                                           << "8080" << badAddress;
    QTest::newRow("underscore") << "proxy_1.corp"
                                << "8080" << badAddress;
    QTest::newRow("blank inside") << "proxy corp"
                                  << "8080" << badAddress;
    // The letters never reach the check, since the field takes digits only. It holds 99999, which
    // is refused for being above 65535.
    QTest::newRow("port with letters") << "10.1.2.3"
                                       << "ab99999" << badPort;
    QTest::newRow("port 0") << "10.1.2.3"
                            << "0" << badPort;
    QTest::newRow("port 65536") << "10.1.2.3"
                                << "65536" << badPort;
    // The field takes no minus: what it holds is saved.
    QTest::newRow("negative port") << "10.1.2.3"
                                   << "-80" << QString();
    QTest::newRow("IPv4") << "10.1.2.3"
                          << "65535" << QString();
    QTest::newRow("IPv6") << "::1"
                          << "1" << QString();
    QTest::newRow("host name") << "proxy-1.corp.example"
                               << "3128" << QString();
    QTest::newRow("one-word host") << "gateway"
                                   << "8080" << QString();
    QTest::newRow("name starting with digits") << "163.example"
                                               << "8080" << QString();
    QTest::newRow("numbers before the name") << "1.163.com"
                                             << "8080" << QString();
    QTest::newRow("name with its root dot") << "proxy.example.com."
                                            << "3128" << QString();
}

void ProxySetTest::proxyThatCannotWorkIsNotSaved()
{
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QString, refusal);
    ProxySetWidget dialog;
    dialog.show();
    typeHttpProxy(dialog, address, port);
    QSignalSpy saved(&dialog, &ProxySetWidget::signalokBtnClicked);
    // Clears any toast left by an earlier row, which could carry the very words this row waits
    // for.
    TestSupport::clearToast();
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
    if (refusal.isEmpty()) {
        QCOMPARE(saved.count(), 1);
        QCOMPARE(stored("Net/serverip"), address);
        // Of the rows that are saved, only "-80" has a character the field drops, so removing the
        // minus gives the held text for all of them.
        QCOMPARE(stored("Net/serverport"), QString(port).remove(QLatin1Char('-')));
        return;
    }
    QTRY_COMPARE(TestSupport::shownToastText(), refusal);
    QCOMPARE(saved.count(), 0);
    // An empty value means that not even the type was written: a refused form leaves no part of
    // itself in the file.
    QCOMPARE(stored("Net/proxy"), QString());
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

void ProxySetTest::passwordTheKeyringCannotKeepIsSaidOnSaving()
{
    // The guard stands before the probe is replaced and also runs when a failed check returns
    // early, so later tests do not inherit a keyring reported as absent.
    const auto restore = qScopeGuard([] { CredentialStore::setProbe({}); });
    CredentialStore::setProbe([] { return CredentialStore::State::Absent; });
    ProxySetWidget dialog;
    dialog.show();
    typeHttpProxy(dialog, QStringLiteral("10.1.2.3"), QStringLiteral("3128"));
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("accountEdit")),
                     QStringLiteral("shopuser"));
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("pedEdit")),
                     QStringLiteral("proxy-secret"));
    QSignalSpy saved(&dialog, &ProxySetWidget::signalokBtnClicked);
    TestSupport::clearToast();
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
    QTRY_COMPARE(TestSupport::shownToastText(), ProxyPasswordTexts::notStored());
    // The proxy is kept and used for this run, its password with it.
    QCOMPARE(saved.count(), 1);
    QCOMPARE(stored("Net/username"), QStringLiteral("shopuser"));
    // With the store reported as absent, the password is looked for where requests take it from,
    // in the application proxy.
    QCOMPARE(QNetworkProxy::applicationProxy().password(), QStringLiteral("proxy-secret"));
}

void ProxySetTest::testNamesTheBadFieldAsConfirmDoes_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("refusal");
    const QString badAddress = QStringLiteral("代理地址格式不正确，请输入主机名或IP地址");
    const QString badPort = QStringLiteral("代理端口格式不正确，请输入1-65535之间的数字");
    QTest::newRow("both wrong") << "999.1.1.abc"
                                << "99999" << badAddress;
    QTest::newRow("a port in the address field") << "8080"
                                                 << "8080" << badAddress;
    QTest::newRow("port 0") << "127.0.0.1"
                            << "0" << badPort;
    QTest::newRow("port 65536") << "127.0.0.1"
                                << "65536" << badPort;
}

// The test button has to apply the same checks as confirm, in the same order, before it sends
// anything. That is why the toast is compared directly after the click, with no waiting.
void ProxySetTest::testNamesTheBadFieldAsConfirmDoes()
{
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QString, refusal);
    ProxySetWidget dialog;
    dialog.show();
    typeHttpProxy(dialog, address, port);
    QSignalSpy tested(&dialog, &ProxySetWidget::testFinished);
    TestSupport::clearToast();
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("testbtn")), Qt::LeftButton);
    // Told at once, by the same words as 确认: no test went out to end in "连接失败".
    QCOMPARE(TestSupport::shownToastText(), refusal);
    QCOMPARE(tested.count(), 0);
}

// Typed text is filtered silently, pasted text is filtered with a tip. "8a0-8 0" leaves 8, 0, 8,
// 0, and "808080" stops after five digits at 80808. Blanks and line breaks around a pasted number
// are dropped without a tip, so only the row with a letter in it expects one.
void ProxySetTest::portTakesOnlyDigits_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("tip"); // empty: none
    QTest::newRow("typed letters and signs") << false << "8a0-8 0"
                                             << "8080" << QString();
    QTest::newRow("typed past five digits") << false << "808080"
                                            << "80808" << QString();
    QTest::newRow("pasted letters") << true << "80a80"
                                    << "8080"
                                    << "端口只能输入数字，已去掉其他字符";
    QTest::newRow("pasted with a break") << true << " 3128\n"
                                         << "3128" << QString();
}

void ProxySetTest::portTakesOnlyDigits()
{
    QFETCH(bool, pasted);
    QFETCH(QString, input);
    QFETCH(QString, held);
    QFETCH(QString, tip);
    ProxySetWidget dialog;
    dialog.show();
    // The port field takes no input until a proxy type is chosen.
    dialog.findChild<QComboBox *>(QStringLiteral("proxystyleBox"))->setCurrentIndex(1);
    auto *port = dialog.findChild<QLineEdit *>(QStringLiteral("portEdit"));
    TestSupport::clearToast();
    if (pasted)
        SingleLinePaste::paste(port, input);
    else
        QTest::keyClicks(port, input);
    QCOMPARE(port->text(), held);
    // An empty tip is compared too, so a toast shown for plain typing fails the row.
    QCOMPARE(TestSupport::shownToastText(), tip);
}

TORAVI_TEST_CLASS(ProxySetTest)
#include "ProxySetTest.moc"
