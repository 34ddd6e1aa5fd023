#include "app/QuilloDefaultConfig.h"
#include "tests/support/RoadTimers.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TunnelProxy.h"

#include "SkinFixture.h"
#include "WhenShown.h"

#include "legacyui/login/HintDlg.h"
#include "legacyui/login/LogonAgentSettins.h"
#include "net/RequestTimeLimit.h"
#include "settings/AgencySetDlg.h"
#include "settings/ProxySetWidget.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {
enum class Dialog { ProxySet, Agency, LogonPage };

// One proxy dialog with a proxy typed in, its 测试 button and what its test said.
struct ProxyDialog
{
    std::unique_ptr<QWidget> window;
    QPushButton *test = nullptr;
    // What its test said so far; empty while it waits.
    std::function<QString()> said;
    // The button's look before the test, for a wait told by a disabled button.
    QImage idle;
};

void typeInto(QWidget *window, const char *name, const QString &text)
{
    auto *edit = window->findChild<QLineEdit *>(QLatin1String(name));
    edit->clear();
    QTest::keyClicks(edit, text);
}

ProxyDialog open(Dialog kind, quint16 port)
{
    ProxyDialog opened;
    const QString address = QStringLiteral("127.0.0.1");
    const QString portText = QString::number(port);
    switch (kind) {
    case Dialog::ProxySet: {
        auto *dialog = new ProxySetWidget;
        opened.window.reset(dialog);
        dialog->findChild<QComboBox *>(QStringLiteral("proxystyleBox"))->setCurrentIndex(1);
        typeInto(dialog, "addressEdit", address);
        typeInto(dialog, "portEdit", portText);
        opened.test = dialog->findChild<QPushButton *>(QStringLiteral("testbtn"));
        const auto said = std::make_shared<QString>();
        QObject::connect(dialog, &ProxySetWidget::testFinished, dialog, [said] {
            *said = TestSupport::shownToastText();
        });
        opened.said = [said] {
            return *said;
        };
        break;
    }
    case Dialog::Agency: {
        auto *dialog = new AgencySetDlg(nullptr);
        opened.window.reset(dialog);
        dialog->findChild<QComboBox *>(QStringLiteral("comboBox_agencytype"))->setCurrentIndex(1);
        typeInto(dialog, "lineEdit_addr", address);
        typeInto(dialog, "lineEdit_port", portText);
        opened.test = dialog->findChild<QPushButton *>(QStringLiteral("pushButton_agencytest"));
        const auto said = std::make_shared<QString>();
        // The result is a modal dialog of its own, answered from inside its loop.
        answerResult(said.get());
        opened.said = [said] {
            return *said;
        };
        break;
    }
    case Dialog::LogonPage: {
        auto *page = new LogonAgentSettins;
        opened.window.reset(page);
        page->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(1);
        typeInto(page, "addr_ldt", address);
        typeInto(page, "port_ldt", portText);
        opened.test = page->findChild<QPushButton *>(QStringLiteral("test_agent_pb"));
        HintDlg *result = page->resultDialog();
        auto *label = result->findChild<QLabel *>(QStringLiteral("hint_text_lbl"));
        opened.said = [result, label] {
            return result->isVisible() ? label->text() : QString();
        };
        break;
    }
    }
    opened.window->show();
    opened.idle = opened.test->grab().toImage();
    return opened;
}

// Whether the dialog shows that its test waits: 代理设置 says it on its button, which stays
// for a newer test; the others disable theirs, and the disabled button looks different.
bool showsWait(Dialog kind, const ProxyDialog &dialog)
{
    if (kind == Dialog::ProxySet)
        return dialog.test->isEnabled() && dialog.test->text() == QStringLiteral("测试中…");
    return !dialog.test->isEnabled() && dialog.test->grab().toImage() != dialog.idle;
}

bool showsIdle(Dialog kind, const ProxyDialog &dialog)
{
    return dialog.test->isEnabled()
        && (kind != Dialog::ProxySet || dialog.test->text() == QStringLiteral("测试"));
}
} // namespace

// The three proxy dialogs' 测试 waits for its request until the request itself ends: a working
// proxy that is slow is told as working, and a silent one is ended by the request layer alone.
class ProxyTestWaitTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void testWaitsForItsRequestToEnd_data();
    void testWaitsForItsRequestToEnd();
    void newerTestAloneCountsAndTheButtonWaitsForIt();
    void theFirstTestOfAProxyWithAPasswordConnects_data();
    void theFirstTestOfAProxyWithAPasswordConnects();

private:
    static QString platformPath();
};

void ProxyTestWaitTest::initTestCase()
{
    skinMarket();
}

void ProxyTestWaitTest::cleanup()
{
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    skinMarket().releaseHeld();
    skinMarket().clearScriptedReplies(platformPath());
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    settings.remove(QStringLiteral("Net"));
    TestSupport::clearToast();
}

QString ProxyTestWaitTest::platformPath()
{
    const QString path = QUrl(CommonData::getInstance()->getBasepath(true)).path();
    return path.isEmpty() ? QStringLiteral("/") : path;
}

void ProxyTestWaitTest::testWaitsForItsRequestToEnd_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<int>("answerMs"); // -1: never
    QTest::addColumn<QString>("said");
    const int proxySet = int(Dialog::ProxySet);
    const int agency = int(Dialog::Agency);
    const int logon = int(Dialog::LogonPage);
    // Longer than the three seconds each test once gave its answer.
    const int slow = 3500;
    QTest::newRow("代理设置, slow") << proxySet << slow << "连接成功";
    QTest::newRow("代理设置, silent") << proxySet << -1 << "连接失败";
    QTest::newRow("login's proxy window, slow") << agency << slow << "成功连接到代理服务器!";
    QTest::newRow("login's proxy window, silent") << agency << -1 << "无法连接到代理服务器!";
    QTest::newRow("login page's proxy page, slow") << logon << slow << "成功连接到代理服务器！";
    QTest::newRow("login page's proxy page, silent") << logon << -1 << "无法连接到代理服务器！";
}

void ProxyTestWaitTest::testWaitsForItsRequestToEnd()
{
    QFETCH(int, dialog);
    QFETCH(int, answerMs);
    QFETCH(QString, said);
    const Dialog kind = Dialog(dialog);
    TunnelProxy proxy(TunnelProxy::Carries, 200);
    proxy.setAnswerDelay(answerMs);
    // Qt takes no program-wide proxy for a loopback address, where the platform is here: the
    // login page's test, which goes by the program's proxy, reaches the platform itself, which
    // answers as late.
    skinMarket().setAlwaysReply(platformPath(),
                                answerMs < 0
                                    ? FakeReply::heldStatus(200, "ok")
                                    : FakeReply::httpStatus(200, "ok").withDelay(answerMs));
    // A silent request ends by the request layer's limit, shortened here.
    if (answerMs < 0)
        RequestTimeLimit::setInterval(400);

    ProxyDialog opened = open(kind, proxy.port());
    QElapsedTimer clock;
    clock.start();
    opened.test->click();
    QTRY_VERIFY(!proxy.requests().isEmpty() || skinMarket().requestCount(platformPath()) > 0);
    QVERIFY(showsWait(kind, opened));
    // No timer of the dialog's own ends the wait.
    RoadTimers::fireLong(opened.window.get());
    QCoreApplication::processEvents();
    QCOMPARE(opened.said(), QString());
    QVERIFY(showsWait(kind, opened));

    QTRY_COMPARE_WITH_TIMEOUT(opened.said(), said, 15000);
    if (answerMs > 0)
        QVERIFY2(clock.elapsed() >= answerMs - 100, qPrintable(QString::number(clock.elapsed())));
    QTRY_VERIFY(showsIdle(kind, opened));
}

// 测试 pressed again while a test waits starts a new one: the earlier one's end brings no
// outcome and does not give the button back, which waits for the newer test.
void ProxyTestWaitTest::newerTestAloneCountsAndTheButtonWaitsForIt()
{
    TunnelProxy silent(TunnelProxy::Carries, 200);
    silent.setAnswerDelay(-1);
    TunnelProxy slow(TunnelProxy::Carries, 200);
    slow.setAnswerDelay(800);
    ProxySetWidget dialog;
    dialog.findChild<QComboBox *>(QStringLiteral("proxystyleBox"))->setCurrentIndex(1);
    typeInto(&dialog, "addressEdit", QStringLiteral("127.0.0.1"));
    typeInto(&dialog, "portEdit", QString::number(silent.port()));
    dialog.show();
    auto *test = dialog.findChild<QPushButton *>(QStringLiteral("testbtn"));
    QSignalSpy tested(&dialog, &ProxySetWidget::testFinished);
    test->click();
    QTRY_COMPARE(silent.requests().size(), 1);
    QCOMPARE(test->text(), QStringLiteral("测试中…"));
    // The words fit the button.
    QVERIFY(QFontMetrics(test->font()).horizontalAdvance(test->text()) < test->width() - 8);

    typeInto(&dialog, "portEdit", QString::number(slow.port()));
    QVERIFY(test->isEnabled());
    test->click();
    QTRY_COMPARE(slow.requests().size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(tested.count(), 0);
    QCOMPARE(test->text(), QStringLiteral("测试中…"));

    QVERIFY(tested.wait(5000));
    QCOMPARE(tested.count(), 1);
    QCOMPARE(tested.first().at(0).toBool(), true);
    QCOMPARE(TestSupport::shownToastText(), QStringLiteral("连接成功"));
    QCOMPARE(test->text(), QStringLiteral("测试"));
}

void ProxyTestWaitTest::theFirstTestOfAProxyWithAPasswordConnects_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QString>("said");
    const int proxySet = int(Dialog::ProxySet);
    const int agency = int(Dialog::Agency);
    QTest::newRow("代理设置, Basic") << proxySet << int(TunnelProxy::Basic) << "连接成功";
    QTest::newRow("代理设置, Digest") << proxySet << int(TunnelProxy::Digest) << "连接成功";
    QTest::newRow("login's proxy window, Basic")
        << agency << int(TunnelProxy::Basic) << "成功连接到代理服务器!";
    QTest::newRow("login's proxy window, Digest")
        << agency << int(TunnelProxy::Digest) << "成功连接到代理服务器!";
}

// A proxy that asks for a password, tested before the program ever went through it: its first
// 测试 goes once the proxy said how it wants the password, and says that it connects (sent at
// once, its 407 came before that answer and it was told a refused password).
void ProxyTestWaitTest::theFirstTestOfAProxyWithAPasswordConnects()
{
    QFETCH(int, dialog);
    QFETCH(int, scheme);
    QFETCH(QString, said);
    const Dialog kind = Dialog(dialog);
    TunnelProxy proxy(TunnelProxy::ChecksPassword, 200);
    proxy.setScheme(TunnelProxy::Scheme(scheme));
    proxy.setRefusal(TunnelProxy::AsksKeepingOpen);
    proxy.setCredentials("shopuser:right");
    proxy.setAnswerDelay(300);
    ProxyDialog opened = open(kind, proxy.port());
    const bool proxySet = kind == Dialog::ProxySet;
    typeInto(opened.window.get(), proxySet ? "accountEdit" : "lineEdit_username", "shopuser");
    typeInto(opened.window.get(), proxySet ? "pedEdit" : "lineEdit_password", "right");
    opened.test->click();
    QTRY_COMPARE_WITH_TIMEOUT(opened.said(), said, 10000);
}

TORAVI_TEST_CLASS(ProxyTestWaitTest)
#include "ProxyTestWaitTest.moc"
