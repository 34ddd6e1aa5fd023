/*
 * Opens the web chat window through WindowManager and checks its page, size, title buttons and
 * links against the pages served by imMarket(). The opener is installed once before the first
 * test; after that the tests ask the manager for the window by name, and a second opening reuses
 * it. Loading, maximising and deleting all finish later in the event loop, so those checks poll or
 * wait. cleanup() closes the window after each test, so that the next one starts without it.
 */
#include "ImMarket.h"
#include "ImRoutes.h"
#include "im/MQWebChatWidget.h"
#include "im/TitleOpWidget.h"
#include "mainframe/CommonPageWidget.h"
#include "services/WindowManager.h"
#include "tests/support/TestSupport.h"
#include "web/WebEngineView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopedPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace {
// Looks the window up again on each call rather than keeping a pointer, so it gives null once a
// closed window has been forgotten.
MQWebChatWidget *chatWindow()
{
    return qobject_cast<MQWebChatWidget *>(
        WindowManager::getInstance()->findWindowName(QStringLiteral("MireloWebChatWindow")));
}

QPushButton *button(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QLatin1String(name));
}

// Opens the built-in chat page and clicks its link that opens a page in a new window.
MQWebChatWidget *openChatAndFollowTheNewWindowLink()
{
    WindowManager::getInstance()->openMireloChatWindow(QString());
    MQWebChatWidget *chat = chatWindow();
    // The title is the sign that the page has loaded; before that the link may not exist yet. No
    // window, or no title within 20 seconds, gives null, which callers must check.
    if (!chat
        || !TestSupport::waitUntil(
            [chat] { return chat->view()->title() == ImRoutes::chatPageTitle; }, 20000))
        return nullptr;
    // The script runs in the page's own process and this call does not wait for it, so callers
    // have to wait for the effect of the click themselves.
    chat->view()->page()->runJavaScript(
        QStringLiteral("document.getElementById('%1').click();").arg(ImRoutes::newWindowLinkId));
    return chat;
}
} // namespace

class ChatWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void emptyAddressOpensTheBuiltInPage();
    void openingAgainReusesTheWindow();
    void offPlatformAddressIsRefused_data();
    void offPlatformAddressIsRefused();
    void maximiseFollowsTheWindowsOwnState();
    void closingForgetsTheWindow();
    void newWindowOfTheChatBecomesAWebTab();
    void newWindowWithoutAContainerOpensNothing_data();
    void newWindowWithoutAContainerOpensNothing();
};

void ChatWindowTest::initTestCase()
{
    imMarket();
    MQWebChatWidget::installOpener();
}

void ChatWindowTest::cleanup()
{
    // A test may have closed the window already, in which case there is nothing to do.
    if (MQWebChatWidget *chat = chatWindow()) {
        QPointer<MQWebChatWidget> guard(chat);
        chat->close();
        // The guard turns null when the window is deleted, which can be later than close().
        // Without the wait, the next test could find the window that is going away.
        QTRY_VERIFY(!guard);
    }
}

void ChatWindowTest::emptyAddressOpensTheBuiltInPage()
{
    // The log is emptied first, so the count of 1 below means that this opening requested the page
    // exactly once.
    imMarket().clearRequests();
    WindowManager::getInstance()->openMireloChatWindow(QString());
    MQWebChatWidget *chat = chatWindow();
    QVERIFY(chat);
    QCOMPARE(chat->windowTitle(), QStringLiteral("联系我们"));
    // The object name differs from the name used in chatWindow(), so the manager's lookup name is
    // not the widget's objectName.
    QCOMPARE(chat->objectName(), QStringLiteral("BasicFramlessWidget"));
    QTRY_COMPARE_WITH_TIMEOUT(chat->view()->title(), ImRoutes::chatPageTitle, 20000);
    QCOMPARE(chat->view()->url().path(), ImRoutes::chatPagePath);
    QCOMPARE(imMarket().requestCount(ImRoutes::chatPagePath), 1);
    QVERIFY(!chat->view()->page()->settings()->testAttribute(QWebEngineSettings::PluginsEnabled));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The size is 85% of the available area with fractions cut off: an area of 1366 by 728 gives
    // 1161 by 618.
    QCOMPARE(chat->size(), QSize(int(area.width() * 0.85), int(area.height() * 0.85)));
    // Equal minimum and maximum sizes mean the user cannot resize the window by its edges.
    QCOMPARE(chat->minimumSize(), chat->maximumSize());
    // It opens in the middle of the available area, not at the screen's corner.
    QVERIFY(QTest::qWaitForWindowExposed(chat));
    // The halves are whole numbers: 1366 by 728 with a window of 1161 by 618 gives an offset of
    // 102 and 55. The area's own corner is added because a panel can move it away from zero.
    QCOMPARE(
        chat->pos(),
        area.topLeft()
            + QPoint((area.width() - chat->width()) / 2, (area.height() - chat->height()) / 2));
}

void ChatWindowTest::openingAgainReusesTheWindow()
{
    WindowManager::getInstance()->openMireloChatWindow(QString());
    MQWebChatWidget *chat = chatWindow();
    QVERIFY(chat);
    WebEngineView *view = chat->view();
    // The window is minimised so that the second opening has to bring it back as well as reuse it.
    chat->showMinimized();
    // A bare path is accepted as an address, not just a full one.
    WindowManager::getInstance()->openMireloChatWindow(ImRoutes::servicePagePath);
    QCOMPARE(chatWindow(), chat);
    QCOMPARE(chat->view(), view);
    QVERIFY(!chat->isMinimized());
    // The path is checked before the title: both pages are expected to have the same title, so the
    // title alone could still belong to the first page.
    QTRY_COMPARE_WITH_TIMEOUT(chat->view()->url().path(), ImRoutes::servicePagePath, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(chat->view()->title(), ImRoutes::chatPageTitle, 20000);
}

void ChatWindowTest::offPlatformAddressIsRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("foreign https host") << "https://elsewhere.example/chat";
    // The host begins like a platform host but ends in another domain, so comparing only the start
    // of the name would let it through.
    QTest::newRow("plain http host") << "http://mer.toravi.example.evil/chat";
    // This address has no host at all, so it cannot be judged by comparing hosts.
    QTest::newRow("script") << "javascript:alert(1)";
}

// The window opens even for a refused address, but shows a label in place of the web view.
void ChatWindowTest::offPlatformAddressIsRefused()
{
    QFETCH(QString, address);
    WindowManager::getInstance()->openMireloChatWindow(address);
    MQWebChatWidget *chat = chatWindow();
    QVERIFY(chat);
    auto *refused = chat->findChild<QLabel *>(QStringLiteral("refusedLabel"));
    QVERIFY(refused && refused->isVisible());
    QVERIFY(chat->view()->isHidden());
    // For addresses with a host, the view must not have gone there. The script address has an
    // empty host, so the second half lets that row pass.
    QVERIFY(chat->view()->url().host() != QUrl(address).host() || QUrl(address).host().isEmpty());
    // A platform page afterwards is shown again.
    WindowManager::getInstance()->openMireloChatWindow(QString());
    QVERIFY(refused->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(chat->view()->title(), ImRoutes::chatPageTitle, 20000);
}

void ChatWindowTest::maximiseFollowsTheWindowsOwnState()
{
    WindowManager::getInstance()->openMireloChatWindow(QString());
    MQWebChatWidget *chat = chatWindow();
    QVERIFY(QTest::qWaitForWindowExposed(chat));
    // The signal carries the state the click asks for: true to maximise, false to restore.
    QSignalSpy maxOps(chat->titleOp(), &TitleOpWidget::maxOp);
    QTest::mouseClick(button(chat, "max_pb"), Qt::LeftButton);
    QCOMPARE(maxOps.count(), 1);
    QCOMPARE(maxOps.last().first().toBool(), true);
    // The window system applies the new state later, so it is polled; the signal above is already
    // there when the click returns.
    QTRY_VERIFY(chat->isMaximized());
    QVERIFY(button(chat, "max_pb")->property("maximised").toBool());
    // Closed while maximised: the next window starts from its own state, not this one's.
    QPointer<MQWebChatWidget> guard(chat);
    QTest::mouseClick(button(chat, "close_pb"), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    WindowManager::getInstance()->openMireloChatWindow(QString());
    chat = chatWindow();
    QVERIFY(QTest::qWaitForWindowExposed(chat));
    // The first spy watched the title bar of the deleted window, so the new window needs its own.
    QSignalSpy nextOps(chat->titleOp(), &TitleOpWidget::maxOp);
    QTest::mouseClick(button(chat, "max_pb"), Qt::LeftButton);
    // A state carried over from the closed window would make this first click send false.
    QCOMPARE(nextOps.last().first().toBool(), true);
    QTRY_VERIFY(chat->isMaximized());
    QTest::mouseClick(button(chat, "max_pb"), Qt::LeftButton);
    QCOMPARE(nextOps.last().first().toBool(), false);
    QTRY_VERIFY(!chat->isMaximized());
    QVERIFY(!button(chat, "max_pb")->property("maximised").toBool());
}

// Closes with the title bar's own button, where cleanup() calls close() directly.
void ChatWindowTest::closingForgetsTheWindow()
{
    WindowManager::getInstance()->openMireloChatWindow(QString());
    QPointer<MQWebChatWidget> first = chatWindow();
    QVERIFY(first);
    QTest::mouseClick(button(first, "close_pb"), Qt::LeftButton);
    QTRY_VERIFY(!first);
    // The manager must drop its entry when the window is deleted; otherwise the next opening would
    // try to reuse a window that no longer exists.
    QVERIFY(!chatWindow());
    WindowManager::getInstance()->openMireloChatWindow(QString());
    QVERIFY(chatWindow());
}

void ChatWindowTest::newWindowOfTheChatBecomesAWebTab()
{
    // The container stores itself with the goods manager's controller when it is built.
    CommonPageWidget pages;
    pages.resize(1000, 600);
    pages.show();
    imMarket().clearRequests();
    MQWebChatWidget *chat = openChatAndFollowTheNewWindowLink();
    QVERIFY(chat);
    // The new page must appear as one tab in the container, not as a separate window.
    QTRY_COMPARE_WITH_TIMEOUT(pages.getWebViewCount(), 1, 20000);
    auto *tab = pages.findChild<QWebEngineView *>(QStringLiteral("webEngineView"));
    QVERIFY(tab);
    QTRY_COMPARE_WITH_TIMEOUT(tab->url().path(), ImRoutes::servicePagePath, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(imMarket().requestCount(ImRoutes::servicePagePath), 1, 20000);
    // The chat keeps its own page.
    QCOMPARE(chat->view()->url().path(), ImRoutes::chatPagePath);
    QCOMPARE(chatWindow(), chat);
}

void ChatWindowTest::newWindowWithoutAContainerOpensNothing_data()
{
    QTest::addColumn<bool>("containerGoneAfterOpening");
    QTest::newRow("no container at all") << false;
    QTest::newRow("container closed while the chat is open") << true;
}

// Both data rows end up without a container when the link is clicked, but in the second one it
// existed while the chat was being opened.
void ChatWindowTest::newWindowWithoutAContainerOpensNothing()
{
    QFETCH(bool, containerGoneAfterOpening);
    QScopedPointer<CommonPageWidget> pages(containerGoneAfterOpening ? new CommonPageWidget
                                                                     : nullptr);
    WindowManager::getInstance()->openMireloChatWindow(QString());
    // Deletes the container in the second row and does nothing in the first, where the pointer is
    // null.
    pages.reset();
    imMarket().clearRequests();
    // The chat is already open, so this call reuses that window, loads the built-in page and then
    // clicks the link.
    MQWebChatWidget *chat = openChatAndFollowTheNewWindowLink();
    QVERIFY(chat);
    // A script run after the click has seen the click through.
    QSignalSpy done(chat->view(), &QWebEngineView::titleChanged);
    chat->view()->page()->runJavaScript(QStringLiteral("document.title = 'after';"));
    QVERIFY(done.wait(20000));
    QCOMPARE(chatWindow(), chat);
    QCOMPARE(chat->view()->url().path(), ImRoutes::chatPagePath);
    QCOMPARE(imMarket().requestCount(ImRoutes::servicePagePath), 0);
    // The page could also have been opened in a view of its own, so no visible top-level web view
    // other than the chat may exist.
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(window == chat || !qobject_cast<QWebEngineView *>(window) || !window->isVisible());
}

TORAVI_TEST_CLASS(ChatWindowTest)
#include "ChatWindowTest.moc"
