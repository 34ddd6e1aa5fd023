/*
 * Drives the real message center window against the fake market and checks what the user would
 * see: pages, unread counts, rows and the total label. Counts reach the window by two roads, as
 * the answer to a query and as a push, and the tests compare page, label and badge signal after
 * each. Window, processor, push connection and market are shared by the whole program, so
 * cleanup() resets the messages and waits until the window is gone. Tests that need the pages
 * start with openWindow(), while those about loading open the window directly to see it before the
 * categories arrive.
 */
#include "message/MessageCenterWindow.h"
#include "MessageFixture.h"
#include "MessageRoutes.h"
#include "PushServer.h"
#include "message/MessageModule.h"
#include "message/MsgCenterBodyWidget.h"
#include "message/MsgCenterLoadStatus.h"
#include "message/MsgCenterProc.h"
#include "message/MsgCenterTitleItem.h"
#include "message/PushConnection.h"
#include "services/WindowManager.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace {
const QString kTrade = QStringLiteral("交易消息");
const QString kGoods = QStringLiteral("商品消息");
const QString kNotice = QStringLiteral("Toravi公告");

// Relative luminance of an sRGB colour as WCAG defines it: each channel is made linear, then
// weighted by its share in perceived brightness. The weights add up to 1, so black gives 0 and
// white gives 1.
double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb))
        + 0.0722 * channel(qBlue(rgb));
}

// How well a label's text stands out from what is drawn behind it: the contrast ratio between
// its commonest colour (the background) and the colour that differs from it most (the text).
double textContrast(QWidget *label)
{
    QWidget *window = label->window();
    // The window is grabbed, not the label, because a label without a background of its own shows
    // what its parents paint behind it.
    const QImage shot
        = window->grab(QRect(label->mapTo(window, QPoint(0, 0)), label->size())).toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y) {
        // The alpha bits are forced to full, so pixels that differ only in alpha are counted as
        // one colour.
        for (int x = 0; x < shot.width(); ++x)
            ++counts[shot.pixel(x, y) | 0xff000000u];
    }
    QRgb background = 0;
    // Starting below zero lets the first colour in the hash win even against nothing. With equal
    // counts the one met first stays.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    const double back = luminance(background);
    // A ratio of 1 means no contrast, which is also the result for an image of a single colour.
    // White against black gives (1 + 0.05) / (0 + 0.05) = 21. Smoothed glyph edges lie between
    // text and background, so the largest ratio belongs to the full text colour.
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double other = luminance(it.key());
        best = qMax(best, (qMax(back, other) + 0.05) / (qMin(back, other) + 0.05));
    }
    return best;
}
} // namespace

class MessageCenterWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void opensOnceWithTheCategories();
    void totalLabel_data();
    void totalLabel();
    void noDataShowsOnCurrentPage();
    void pushedCountsFollowByCode();
    void pushedMessagesAreListedAndCountedOnce();
    void silentCountsSayWhyAndLoadAgain_data();
    void silentCountsSayWhyAndLoadAgain();
    void readAllShowsThatItWaits();
    void readAllClearsEverything();
    void readAllThatFailsKeepsTheCounts_data();
    void readAllThatFailsKeepsTheCounts();
    void selectByCode_data();
    void selectByCode();
    void notificationCategoryWaitsForCategories();
    void titleFallsBackToUserName();

private:
    MessageCenterWindow *openWindow();
    static MessageCenterWindow *registered();
};

void MessageCenterWindowTest::initTestCase()
{
    // Only the calls matter here, their results are dropped: the fake market is asked for before
    // the processor whose queries it answers.
    messageMarket();
    MsgCenterProc::getInstance();
}

void MessageCenterWindowTest::cleanup()
{
    // The market outlives each test, so messages pushed or read in one would otherwise change the
    // counts that the next one sees.
    messageMarket().messages().resetMessages();
    if (QPointer<MessageCenterWindow> window = registered()) {
        window->close();
        // Closing does not delete the window at once. The QPointer turns null when it is really
        // gone; without this wait the next test could be handed the old window.
        QTRY_VERIFY(!window);
    }
}

MessageCenterWindow *MessageCenterWindowTest::registered()
{
    // Null when no window has that name, and also when the one found is of another class.
    return qobject_cast<MessageCenterWindow *>(
        WindowManager::getInstance()->findWindowName(QStringLiteral("MessageCenterWindow")));
}

MessageCenterWindow *MessageCenterWindowTest::openWindow()
{
    WindowManager::getInstance()->openMessageCenterWindow();
    MessageCenterWindow *window = registered();
    if (!window)
        return nullptr;
    auto *stack = window->findChild<QStackedWidget *>(QStringLiteral("rightWidget"));
    // The pages exist only after the categories' answer, so the event loop runs until there is one
    // for each of the three. QVERIFY cannot be used in a function that returns a value, so failure
    // is reported as null and callers check for it.
    if (!QTest::qWaitFor([stack] { return stack->count() == 3; }, 5000))
        return nullptr;
    return window;
}

void MessageCenterWindowTest::opensOnceWithTheCategories()
{
    MessageCenterWindow *window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Toravi助手-消息中心"));
    QVERIFY(window->isVisible());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The window is centred in the part of the screen that panels leave free. For an area of 1920
    // by 1040 at the origin this gives x = 567 and y = 264, the half pixel being cut off.
    QCOMPARE(window->pos(),
             QPoint(area.x() + (area.width() - 786) / 2, area.y() + (area.height() - 511) / 2));
    WindowManager::getInstance()->openMessageCenterWindow();
    // Opening again must bring back the same object, not a second window and not one nested in the
    // first.
    QCOMPARE(registered(), window);
    QCOMPARE(window->findChildren<MessageCenterWindow *>().size(), 0);

    const QList<MsgCenterBodyWidget *> pages = window->bodies();
    QCOMPARE(pages.size(), 3);
    QCOMPARE(pages.at(0)->getCategoryName(), kTrade);
    QCOMPARE(pages.at(1)->getCategoryName(), kGoods);
    QCOMPARE(pages.at(2)->getCategoryName(), kNotice);
    QVERIFY(pages.at(0)->getLeftButton()->isChecked());
    // The first category's page is fetched and shown.
    auto *stack = pages.at(0)->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    // Index 0 holds the status panel and index 1 the list, so this waits until the rows have
    // arrived.
    QTRY_COMPARE(stack->currentIndex(), 1);
    QCOMPARE(pages.at(0)->findChildren<MsgCenterTitleItem *>().size(), 10);
    // The expected label uses the plain sum, so the market's messages must hold at most 99 unread
    // ones; from 100 on the label reads 99+.
    qint64 sum = 0;
    for (MsgCenterBodyWidget *page : pages)
        sum += page->getUnreadMsgCount();
    QTRY_COMPARE(window->findChild<QLabel *>(QStringLiteral("msgunreadcount"))->text(),
                 QStringLiteral("未读消息（%1）").arg(sum));
    // A second count result rebuilds the column from the same pages.
    QSignalSpy counted(MsgCenterProc::getInstance(), &MsgCenterProc::msgNumResult);
    MsgCenterProc::getInstance()->queryMsgNum();
    QVERIFY(counted.wait(5000));
    // The lists hold pointers, so equality means that the very same page objects were kept, and
    // the stack's count shows that none was added twice.
    QCOMPARE(window->bodies(), pages);
    QCOMPARE(window->findChild<QStackedWidget *>(QStringLiteral("rightWidget"))->count(), 3);
}

void MessageCenterWindowTest::totalLabel_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");
    // 99 and 100 stand on either side of the limit: the first is shown as it is, the second as
    // 99+.
    QTest::newRow("99") << qint64(99) << QStringLiteral("未读消息（99）");
    QTest::newRow("100") << qint64(100) << QStringLiteral("未读消息（99+）");
    QTest::newRow("0") << qint64(0) << QStringLiteral("未读消息（0）");
}

void MessageCenterWindowTest::totalLabel()
{
    QFETCH(qint64, count);
    QFETCH(QString, text);
    // The name differs from the one registered() looks up, so this window is not mistaken for the
    // real one. The label can be set without any categories loaded.
    MessageCenterWindow window(QStringLiteral("MessageCenterWindowLabel"));
    window.setAllUneadMsgCount(count);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("msgunreadcount"))->text(), text);
}

void MessageCenterWindowTest::noDataShowsOnCurrentPage()
{
    MessageCenterWindow *window = openWindow();
    QVERIFY(window);
    MsgCenterBodyWidget *page = window->bodies().first();
    // Sends the processor's own result signal in place of a server answer. The checks follow
    // without waiting, so the window has to handle the signal directly.
    emit MsgCenterProc::getInstance()->msgNumResult(no_data, 1, 0);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("laodLabelText"))->text(),
             QStringLiteral("暂无消息"));
    QCOMPARE(page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(), 0);
}

void MessageCenterWindowTest::pushedCountsFollowByCode()
{
    MessageCenterWindow *window = openWindow();
    QVERIFY(window);
    // A push reaches only a client that is already connected, so the socket must be up before the
    // frame is sent.
    QVERIFY(TestSupport::waitUntil(
        [] {
            return PushConnection::getInstance()->socketState() == QAbstractSocket::ConnectedState;
        },
        10000));
    const QList<MsgCenterBodyWidget *> pages = window->bodies();
    // Counts left over from earlier pushes would mix with the ones sent here.
    MsgCenterProc::getInstance()->push_unread_map.clear();
    // Gives the goods page a known count that the push does not mention, to show that it is left
    // alone.
    pages.at(1)->setLeftButtonText(4);
    messageMarket().sendPush(PushServer::payloadFrame(QJsonObject {
        {"type", "pc_msgcenter_msgnum"},
        {"unReadNoticeNum", 2},
        {"cateList", QJsonArray {QJsonObject {{"categoryCode", "MF01"}, {"unReadNum", 7.9}}}}}));
    // The fraction is cut off, not rounded, so 7.9 becomes 7. Waiting on this page is enough,
    // because the same push sets the others.
    QTRY_COMPARE(pages.at(0)->getUnreadMsgCount(), qint64(7));
    QCOMPARE(pages.at(2)->getUnreadMsgCount(), qint64(2));
    QCOMPARE(pages.at(1)->getUnreadMsgCount(), qint64(4));
    // The total is the sum over the pages, 7 + 4 + 2 = 13, and includes the category the push left
    // out.
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("msgunreadcount"))->text(),
             QStringLiteral("未读消息（13）"));
}

namespace {

// The fake's own push road: a new message of the category, its notice and the new counts.
void pushNewMessage(const QString &typeId)
{
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(messageMarket().url(
        MessageRoutes::pushControlPath + QStringLiteral("?typeId=") + typeId))));
    // The reply finishes from the event loop, which runs only in the wait below, so the spy cannot
    // miss the signal.
    QSignalSpy done(reply, &QNetworkReply::finished);
    // A failed check returns from this helper only; the test is then marked as failed but its
    // caller goes on.
    QVERIFY(done.wait(5000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    reply->deleteLater();
}

QStringList rowTexts(MsgCenterBodyWidget *page)
{
    QStringList texts;
    // The result follows the order in which the rows are found as children, so index i here is row
    // i of the same search done by the caller.
    for (MsgCenterTitleItem *row : page->findChildren<MsgCenterTitleItem *>()) {
        QString text;
        for (QLabel *label : row->findChildren<QLabel *>())
            text += label->text() + QLatin1Char(' ');
        texts << text;
    }
    return texts;
}

} // namespace

void MessageCenterWindowTest::pushedMessagesAreListedAndCountedOnce()
{
    MessageCenterWindow *window = openWindow();
    QVERIFY(window);
    QVERIFY(TestSupport::waitUntil(
        [] {
            return PushConnection::getInstance()->socketState() == QAbstractSocket::ConnectedState;
        },
        10000));
    QLabel *total = window->findChild<QLabel *>(QStringLiteral("msgunreadcount"));
    const auto shownTotal = [total] {
        // Cuts the five characters before the number and the bracket after it, so 未读消息（13） gives
        // 13. Texts without a plain number, such as the loading text or 99+, give 0.
        return total->text().mid(5).chopped(1).toLongLong();
    };
    MsgCenterBodyWidget *goods = window->bodies().at(1);
    QCOMPARE(goods->getCategoryName(), kGoods);
    // The loading text also reads as 0, so a positive value shows that the counts are in. They
    // must stay below 100, or the label could no longer be read back.
    QTRY_VERIFY(shownTotal() > 0);
    const qint64 before = shownTotal();
    const qint64 goodsBefore = goods->getUnreadMsgCount();

    MsgCenterProc *proc = MsgCenterProc::getInstance();
    QSignalSpy badge(proc, &MsgCenterProc::signalUpdateUnreadNum);
    for (int push = 1; push <= 2; ++push) {
        // Emptied before each push, so that the wait below ends on a signal of this push and
        // last() is never called on an empty spy.
        badge.clear();
        pushNewMessage(QStringLiteral("MF02"));
        // Every push raises the badge by its one message.
        QTRY_VERIFY(!badge.isEmpty());
        // One push may raise the signal more than once, so the last value is awaited. The third
        // argument is the total: the first push must give before + 1, the second before + 2, and a
        // message counted both from its notice and from the new counts would overshoot.
        QTRY_COMPARE(badge.last().at(2).toLongLong(), before + push);
        QCOMPARE(goods->getUnreadMsgCount(), goodsBefore + push);
        QCOMPARE(shownTotal(), before + push);
    }

    // The counts asked for when the message center opens agree with the pushed ones.
    QSignalSpy counted(proc, &MsgCenterProc::msgNumResult);
    proc->queryMsgNum();
    QVERIFY(counted.wait(5000));
    // Query and push must lead to the same number, or the count would jump when the window is
    // opened or refreshed.
    QCOMPARE(counted.last().at(2).toLongLong(), before + 2);
    QTRY_COMPARE(shownTotal(), before + 2);
    QCOMPARE(goods->getUnreadMsgCount(), goodsBefore + 2);

    // Both pushed messages head their category's list, unread.
    QTest::mouseClick(goods->getLeftButton(), Qt::LeftButton);
    auto *stack = goods->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QTRY_COMPARE(stack->currentIndex(), 1);
    QTRY_COMPARE(goods->findChildren<MsgCenterTitleItem *>().size(), 5);
    const QList<MsgCenterTitleItem *> rows = goods->findChildren<MsgCenterTitleItem *>();
    const QStringList texts = rowTexts(goods);
    // The newest message comes first, so the second push is row 0 and the first push row 1. On
    // failure the texts of all rows are printed.
    QVERIFY2(texts.at(0).contains(QLatin1String("P20262502")), qPrintable(texts.join('|')));
    QVERIFY2(texts.at(1).contains(QLatin1String("P20262501")), qPrintable(texts.join('|')));
    QVERIFY(!rows.at(0)->isRead());
    QVERIFY(!rows.at(1)->isRead());
    // Listing the messages does not mark them as read, so the count stays where the pushes left
    // it.
    QCOMPARE(goods->getUnreadMsgCount(), goodsBefore + 2);
}

void MessageCenterWindowTest::silentCountsSayWhyAndLoadAgain_data()
{
    QTest::addColumn<bool>("byPush");
    QTest::newRow("retry link") << false;
    QTest::newRow("next push") << true;
}

// The categories' count stays unanswered: the window shows that it loads, then that it failed
// (not "未读消息（0）" over an empty list), and fills itself once the server answers again.
void MessageCenterWindowTest::silentCountsSayWhyAndLoadAgain()
{
    QFETCH(bool, byPush);
    FakeMarket &market = messageMarket();
    const QString path = FakeMarket::routerPath(QStringLiteral("vesmor.custom.messagetype.query"));
    // The held reply leaves the request open, so the window stays in its loading state until the
    // limit set below runs out.
    market.queueReply(path, FakeReply::held());
    // A failed check leaves the function early, and the guard then still lets go of the held
    // reply.
    const auto release = qScopeGuard([&market] { market.releaseHeld(); });
    ShortLimitFor limit(market, path, 1500);
    // Taken before the window opens, so the wait for one more request can only end with one sent
    // after this point.
    const int before = market.requestCount(path);
    WindowManager::getInstance()->openMessageCenterWindow();
    MessageCenterWindow *window = registered();
    QVERIFY(window);
    QVERIFY(market.waitForRequests(path, before + 1));
    auto *area = window->findChild<QStackedWidget *>(QStringLiteral("rightArea"));
    // The right side has two layers: the status panel at index 0 and the stack of category pages,
    // shown once there are categories.
    auto *status = qobject_cast<MsgCenterLoadStatus *>(area->widget(0));
    QVERIFY(status);
    auto *statusText = status->findChild<QLabel *>(QStringLiteral("laodLabelText"));
    auto *total = window->findChild<QLabel *>(QStringLiteral("msgunreadcount"));
    QCOMPARE(area->currentWidget(), status);
    QCOMPARE(statusText->text(), QStringLiteral("请稍等，正在加载中..."));
    QCOMPARE(total->text(), QStringLiteral("未读消息（加载中）"));

    QTRY_COMPARE_WITH_TIMEOUT(total->text(), QStringLiteral("未读消息（加载超时）"), 10000);
    QCOMPARE(area->currentWidget(), status);
    QVERIFY2(statusText->text().contains(QStringLiteral("点击刷新")),
             qPrintable(statusText->text()));
    // After the timeout no page has been made, so the retry link belongs to the window's own
    // status panel and not to that of a category.
    QVERIFY(window->bodies().isEmpty());

    // From here on the server answers again. The window must recover by either road, the link or a
    // push of new counts.
    market.releaseHeld();
    if (byPush) {
        QVERIFY(TestSupport::waitUntil(
            [] {
                return PushConnection::getInstance()->socketState()
                    == QAbstractSocket::ConnectedState;
            },
            10000));
        market.sendPush(PushServer::payloadFrame(
            QJsonObject {{"type", "pc_msgcenter_msgnum"}, {"unReadNoticeNum", 1}}));
    } else {
        // The link's signal is raised directly, so no click position is needed. The label must
        // return to loading at once, before an answer can arrive.
        emit statusText->linkActivated(QStringLiteral("#"));
        QCOMPARE(total->text(), QStringLiteral("未读消息（加载中）"));
    }
    auto *pages = window->findChild<QStackedWidget *>(QStringLiteral("rightWidget"));
    QTRY_COMPARE_WITH_TIMEOUT(pages->count(), 3, 10000);
    QCOMPARE(area->currentWidget(), pages);
    QCOMPARE(window->bodies().size(), 3);
    // Index 5 is the first character after the opening bracket. A digit there means a real count,
    // while the loading and timeout texts have a word in that place.
    QTRY_VERIFY(total->text().startsWith(QStringLiteral("未读消息（"))
                && total->text().at(5).isDigit());
}

// 全部标记已读 tells that it waits for the server, and ends its wait with the answer.
void MessageCenterWindowTest::readAllShowsThatItWaits()
{
    MessageCenterWindow *window = openWindow();
    QVERIFY(window);
    FakeMarket &market = messageMarket();
    const QString update = FakeMarket::routerPath(QStringLiteral("vesmor.custom.message.update"));
    // Holding the answer keeps the window in its waiting state long enough to look at the button.
    market.queueReply(update, FakeReply::held());
    const auto release = qScopeGuard([&market] { market.releaseHeld(); });
    const int before = market.requestCount(update);
    auto *button = window->findChild<QToolButton *>(QStringLiteral("readAllBtn"));
    QTest::mouseClick(button, Qt::LeftButton);
    // Once the request is at the server the button must already be disabled, which keeps a second
    // click from sending the report again.
    QVERIFY(market.waitForRequests(update, before + 1));
    QCOMPARE(button->text(), QStringLiteral("正在标记…"));
    QVERIFY(!button->isEnabled());
    market.releaseHeld();
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("全部标记已读"), 10000);
    QVERIFY(button->isEnabled());
    QVERIFY(window->findChild<QLabel *>(QStringLiteral("readAllFailedLabel"))->isHidden());
}

void MessageCenterWindowTest::readAllClearsEverything()
{
    MessageCenterWindow *window = openWindow();
    QVERIFY(window);
    MsgCenterBodyWidget *page = window->bodies().first();
    auto *stack = page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QTRY_COMPARE(stack->currentIndex(), 1);
    // Fetched before the click and checked after it, so the rows must be marked in place and not
    // replaced by new ones.
    const QList<MsgCenterTitleItem *> rows = page->findChildren<MsgCenterTitleItem *>();
    QVERIFY(!rows.first()->isRead());
    FakeMarket &market = messageMarket();
    // Starts the request log afresh, so that the exact numbers at the end count this click alone.
    market.clearRequests();
    QSignalSpy badge(MsgCenterProc::getInstance(), &MsgCenterProc::signalUpdateUnreadNum);
    auto *button = window->findChild<QToolButton *>(QStringLiteral("readAllBtn"));
    QTest::mouseClick(button, Qt::LeftButton);
    // Cleared once the server has taken the report.
    QTRY_VERIFY(button->isEnabled());
    // The button is enabled again only after the answer, so rows, pages and total can be checked
    // without further waiting.
    for (MsgCenterTitleItem *row : rows)
        QVERIFY(row->isRead());
    for (MsgCenterBodyWidget *each : window->bodies()) {
        QCOMPARE(each->getUnreadMsgCount(), qint64(0));
        // With nothing unread the button shows the bare category name, without a number.
        QCOMPARE(each->getLeftButton()->text(), each->getCategoryName());
    }
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("msgunreadcount"))->text(),
             QStringLiteral("未读消息（0）"));
    QVERIFY(window->findChild<QLabel *>(QStringLiteral("readAllFailedLabel"))->isHidden());
    QVERIFY(badge.count() >= 1);
    QCOMPARE(badge.last().at(2).toLongLong(), 0);
    const QString update = FakeMarket::routerPath(QStringLiteral("vesmor.custom.message.update"));
    // One click sends two reports, one for the categories and one for the announcements, and each
    // must go out exactly once.
    QCOMPARE(market.requestCount(update), 1);
    QCOMPARE(market.requestCount(MessageRoutes::readAnnouncePath), 1);
}

// A report the server never took leaves every count and row as it was, says so, and the
// next try still works.
void MessageCenterWindowTest::readAllThatFailsKeepsTheCounts_data()
{
    // Each row lets one of the two reports fail, by a lost connection, a refusal or a server
    // error. Either failure alone must keep all counts.
    QTest::addColumn<QString>("path");
    QTest::addColumn<FakeReply>("reply");
    const QString update = FakeMarket::routerPath(QStringLiteral("vesmor.custom.message.update"));
    QTest::newRow("categories dropped") << update << FakeReply::dropped();
    QTest::newRow("announcements dropped")
        << MessageRoutes::readAnnouncePath << FakeReply::dropped();
    QTest::newRow("categories refused")
        << update << FakeReply::routerError("isp.system-error", "busy");
    QTest::newRow("announcements server error")
        << MessageRoutes::readAnnouncePath << FakeReply::httpStatus(500);
}

void MessageCenterWindowTest::readAllThatFailsKeepsTheCounts()
{
    QFETCH(QString, path);
    QFETCH(FakeReply, reply);
    MessageCenterWindow *window = openWindow();
    QVERIFY(window);
    MsgCenterBodyWidget *page = window->bodies().first();
    auto *stack = page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QTRY_COMPARE(stack->currentIndex(), 1);
    const QList<MsgCenterTitleItem *> rows = page->findChildren<MsgCenterTitleItem *>();
    QVERIFY(!rows.first()->isRead());
    // Counts and button texts are stored in page order and compared by index afterwards, so the
    // pages must keep their order through the failure.
    QList<qint64> counts;
    QStringList buttons;
    for (MsgCenterBodyWidget *each : window->bodies()) {
        counts << each->getUnreadMsgCount();
        buttons << each->getLeftButton()->text();
    }
    auto *total = window->findChild<QLabel *>(QStringLiteral("msgunreadcount"));
    QTRY_VERIFY(total->text() != QStringLiteral("未读消息（0）"));
    const QString totalBefore = total->text();
    auto *failed = window->findChild<QLabel *>(QStringLiteral("readAllFailedLabel"));
    QVERIFY(failed->isHidden());

    FakeMarket &market = messageMarket();
    // The server stays away however often it is asked.
    market.queueReply(path, reply, 5);
    // Watches the badge from before the click, so that a total cleared too early is noticed even
    // if it is put back later.
    QSignalSpy badge(MsgCenterProc::getInstance(), &MsgCenterProc::signalUpdateUnreadNum);
    auto *button = window->findChild<QToolButton *>(QStringLiteral("readAllBtn"));
    const int sentBefore = market.requestCount(path);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!failed->isHidden(), 10000);
    // A report that changes the read state goes out once, dropped or not.
    QCOMPARE(market.requestCount(path), sentBefore + 1);
    QCOMPARE(failed->text(), QStringLiteral("全部标记已读失败，请检查网络后重试"));
    // Red on the header's blue could hardly be read.
    const double contrast = textContrast(failed);
    // Shows why colour matters: pure red on pure blue gives (0.2126 + 0.05) / (0.0722 + 0.05),
    // about 2.1, which is below the limit, while white on the same blue gives about 8.6.
    QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));
    QVERIFY(button->isEnabled());
    QCOMPARE(total->text(), totalBefore);
    for (int i = 0; i < window->bodies().size(); ++i) {
        // The other report may well have got through, yet no page may change, because the window
        // clears its counts only when both were taken.
        QCOMPARE(window->bodies().at(i)->getUnreadMsgCount(), counts.at(i));
        QCOMPARE(window->bodies().at(i)->getLeftButton()->text(), buttons.at(i));
    }
    QVERIFY(!rows.first()->isRead());
    // A total of zero is accepted only in a signal whose fourth argument is set; otherwise the
    // badge would have been cleared although the report failed.
    for (const QList<QVariant> &emitted : qAsConst(badge))
        QVERIFY(emitted.at(3).toBool() || emitted.at(2).toLongLong() != 0);

    // With the server answering again the same button marks everything read.
    market.clearScriptedReplies(path);
    // Five failing replies were queued and one was used, so the four left over had to be removed
    // or this try would fail as well.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(total->text(), QStringLiteral("未读消息（0）"), 10000);
    QVERIFY(failed->isHidden());
    QVERIFY(rows.first()->isRead());
}

void MessageCenterWindowTest::selectByCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("fetches");
    // Choosing the category already shown loads nothing again, and an unknown code leaves the
    // selection at the first page.
    QTest::newRow("current category") << "MF01" << 0 << false;
    QTest::newRow("another category") << "MF02" << 1 << true;
    QTest::newRow("unknown code") << "MF77" << 0 << false;
}

void MessageCenterWindowTest::selectByCode()
{
    QFETCH(QString, code);
    QFETCH(int, selected);
    QFETCH(bool, fetches);
    MessageCenterWindow *window = openWindow();
    QVERIFY(window);
    QTRY_COMPARE(window->bodies()
                     .first()
                     ->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))
                     ->currentIndex(),
                 1);
    // Gives requests still on their way from opening the window time to arrive, so that they are
    // not counted after the log is cleared.
    QTest::qWait(100);
    messageMarket().clearRequests();
    window->openSelectedMsgTypeWidget(code);
    QCOMPARE(window->currentIndex(), selected);
    QVERIFY(window->bodies().at(selected)->getLeftButton()->isChecked());
    if (fetches) {
        QVERIFY(messageMarket().waitForRequests(MessageRoutes::popMessagePath));
        QCOMPARE(
            messageMarket().lastRequest(MessageRoutes::popMessagePath).queryValue("msgBigTypeId"),
            code);
    } else {
        // That no request comes can only be shown by waiting: the pause gives an unwanted one time
        // to arrive before the count is read.
        QTest::qWait(200);
        QCOMPARE(messageMarket().requestCount(MessageRoutes::popMessagePath), 0);
    }
}

void MessageCenterWindowTest::notificationCategoryWaitsForCategories()
{
    // The test is about opening from nothing, so it relies on cleanup() having removed the window
    // of the test before.
    QVERIFY(!registered());
    // A notification of the goods category opens the message center on that category, also
    // when the categories are still on their way.
    MessageModule::getInstance()->showMessageCenter(QStringLiteral("MF02"));
    QPointer<MessageCenterWindow> window = registered();
    QVERIFY(window);
    // The window exists at once but its pages do not, so the wanted code has to be kept until the
    // categories arrive. Waiting for index 1 also makes sure that the page read next is there.
    QTRY_COMPARE(window->currentIndex(), 1);
    QCOMPARE(window->bodies().at(1)->getCategoryCode(), QStringLiteral("MF02"));
    // The title bar's button asks for the message center through the module's signal.
    window->close();
    // The old window must be gone first, or finding one after the signal would prove nothing.
    QTRY_VERIFY(!window);
    emit MessageModule::getInstance()->openMessageCenter(QString());
    QVERIFY(registered());
}

void MessageCenterWindowTest::titleFallsBackToUserName()
{
    CommonData *data = CommonData::getInstance();
    // The user data is shared by the whole program, so a copy is kept and put back for the tests
    // that follow.
    const userinfo_t saved = data->getUserInfo();
    userinfo_t info = saved;
    info.accountName.clear();
    info.userName = QStringLiteral("demo_user");
    data->setUserInfo(info);
    // Built after the data is set, because the title is checked right away. With an empty account
    // name the user name takes its place in front of the suffix.
    MessageCenterWindow window(QStringLiteral("MessageCenterWindowTitle"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("titleLabel"))->text(),
             QStringLiteral("demo_user-消息中心"));
    data->setUserInfo(saved);
}

TORAVI_TEST_CLASS(MessageCenterWindowTest)
#include "MessageCenterWindowTest.moc"
