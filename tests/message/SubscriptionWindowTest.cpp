/*
 * Checks the subscription settings from the inside out: option panels filled by hand without a
 * server, then the naming of cached icons, then the whole window against the fake market. The
 * window tests get their window from openWindow(), tick boxes, press saveBtn, and compare the
 * requests, the fake's stored state and the tip on screen. A QPointer to the window tells whether
 * it was destroyed after a save or was kept open. WindowManager finds the window by name and the
 * fake keeps its subscriptions between tests, so the later tests close a leftover window first and
 * undo their change at the end.
 */
#include "MessageFixture.h"
#include "MessageRoutes.h"
#include "message/MsgCenterSubWindow.h"
#include "message/MsgSubOptionsItem.h"
#include "message/MsgSubRootItem.h"
#include "message/MsgSubscription.h"
#include "services/WindowManager.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"
#include "widgets/QCusToolTip.h"
#include "widgets/controls/MsgCenterAnimationBtn.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// The boxes of the single types, without check-all. The tests index this list by the order in
// which the boxes were added.
QList<QCheckBox *> boxes(MsgSubOptionsItem *panel)
{
    QList<QCheckBox *> list;
    for (QCheckBox *box : panel->findChildren<QCheckBox *>()) {
        if (box != panel->checkAllBox())
            list << box;
    }
    return list;
}

// Adds one box per code, with IDs T0, T1 and so on. As the tests below show, "0" is ticked and
// fixed, "1" ticked and free, "2" unticked and fixed, "3" unticked and free.
void fill(MsgSubOptionsItem &panel, const QStringList &codes)
{
    for (int i = 0; i < codes.size(); ++i)
        panel.addOneCheckBox(
            QStringLiteral("类型%1").arg(i), codes.at(i), QStringLiteral("T%1").arg(i));
    // Works out check-all from the boxes just added; the tests read it straight after filling.
    panel.onOneCheckStateChage(true);
}
} // namespace

// Qt Test runs the slots in the order they are declared. That matters here:
// windowListsTypesAndOpensOneRow expects the fake's first remind modes, and
// saveSendsWhatTheUserChanged leaves its changes on the fake.
class SubscriptionWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void checkAllAfterFilling_data();
    void checkAllAfterFilling();
    void checkAllLeavesFixedBoxes();
    void changesReported();
    void fifthBoxStartsSecondRow();
    void remindModeChange_data();
    void remindModeChange();
    void iconCacheStaysInItsFolder_data();
    void iconCacheStaysInItsFolder();
    void windowListsTypesAndOpensOneRow();
    void saveWithoutChangesSendsOnlyModes();
    void saveSendsWhatTheUserChanged();
    void saveWaitsForItsAnswers();
    void failedSaveKeepsTheWindowOpen_data();
    void failedSaveKeepsTheWindowOpen();
    void readBackWithoutAnswerSaysSo_data();
    void readBackWithoutAnswerSaysSo();

private:
    MsgCenterSubWindow *openWindow();
    // Looks the panel up by object name below a row. The pointer is good only until the window
    // reads its settings again, since that builds new panels.
    static MsgSubOptionsItem *panelOf(QWidget *row)
    {
        return row->findChild<MsgSubOptionsItem *>(QStringLiteral("MsgSubOptionsItem"));
    }
};

void SubscriptionWindowTest::initTestCase()
{
    messageMarket();
}

void SubscriptionWindowTest::checkAllAfterFilling_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("all");
    // Check-all is on when no box is unticked: codes 0, 1, 1 are all ticked, 0, 1, 3 leave the
    // last one open, and a panel without boxes has none unticked.
    QTest::newRow("fixed and free subscribed") << QStringList {"0", "1", "1"} << true;
    QTest::newRow("one free not subscribed") << QStringList {"0", "1", "3"} << false;
    QTest::newRow("no boxes") << QStringList() << true;
}

void SubscriptionWindowTest::checkAllAfterFilling()
{
    QFETCH(QStringList, codes);
    QFETCH(bool, all);
    MsgSubOptionsItem panel;
    fill(panel, codes);
    QCOMPARE(panel.checkAllBox()->isChecked(), all);
}

void SubscriptionWindowTest::checkAllLeavesFixedBoxes()
{
    MsgSubOptionsItem panel;
    fill(panel, {"1", "2", "3"});
    // Shown so that the layout gives the boxes their real sizes; the clicks below aim at points
    // inside them.
    panel.show();
    QTest::mouseClick(panel.checkAllBox(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 24));
    const QList<QCheckBox *> list = boxes(&panel);
    // A click on check-all leaves it ticked although the fixed "2" box stays unticked: it sets the
    // free boxes and passes over the fixed ones.
    QVERIFY(panel.checkAllBox()->isChecked());
    QVERIFY(list.at(0)->isChecked());
    QVERIFY(!list.at(1)->isChecked());
    QVERIFY(!list.at(1)->isEnabled());
    QVERIFY(list.at(2)->isChecked());
    // A single box clicked on again recomputes check-all: the fixed "2" box is not checked.
    QTest::mouseClick(
        list.at(0), Qt::LeftButton, Qt::NoModifier, QPoint(5, list.at(0)->height() / 2));
    // The first click unticks box 0, so check-all goes off.
    QVERIFY(!panel.checkAllBox()->isChecked());
    QTest::mouseClick(
        list.at(0), Qt::LeftButton, Qt::NoModifier, QPoint(5, list.at(0)->height() / 2));
    QVERIFY(list.at(0)->isChecked());
    // Box 0 is ticked again and both free boxes are on, yet check-all stays off. Recomputed from
    // the single boxes, it counts the fixed "2" box too, unlike after a click on check-all itself.
    QVERIFY(!panel.checkAllBox()->isChecked());
}

void SubscriptionWindowTest::changesReported()
{
    MsgSubOptionsItem panel;
    // One box of each code and a second "1", so that both directions of change can be tried next
    // to the fixed boxes.
    fill(panel, {"0", "1", "2", "3", "1"});
    const QList<QCheckBox *> list = boxes(&panel);
    QVERIFY(list.at(0)->isChecked() && !list.at(0)->isEnabled());
    QVERIFY(!list.at(2)->isChecked() && !list.at(2)->isEnabled());
    // Unchecked and checked again: no change.
    list.at(1)->setChecked(false);
    list.at(1)->setChecked(true);
    // Changes are measured against the codes received, not by counting clicks.
    QVERIFY(panel.getAllCheckBoxStatus().first.isEmpty());
    list.at(3)->setChecked(true);
    list.at(4)->setChecked(false);
    const QPair<QStringList, QStringList> changes = panel.getAllCheckBoxStatus();
    // Two lists that belong together by index, in the form msgTypeSubReq takes for a change: T3
    // went from "3" to ticked and gives "1", T4 from "1" to unticked and gives "0". The untouched
    // boxes are not listed.
    QCOMPARE(changes.first, (QStringList {"T3", "T4"}));
    QCOMPARE(changes.second, (QStringList {"1", "0"}));
}

void SubscriptionWindowTest::fifthBoxStartsSecondRow()
{
    MsgSubOptionsItem panel;
    fill(panel, {"1", "1", "1", "1", "1"});
    auto *grid = qobject_cast<QGridLayout *>(boxes(&panel).first()->parentWidget()->layout());
    QVERIFY(grid);
    // Four boxes fill a row, so the fifth, at index 4, lands in row 1, column 0.
    QCOMPARE(grid->itemAtPosition(1, 0)->widget(), boxes(&panel).at(4));
}

void SubscriptionWindowTest::remindModeChange_data()
{
    QTest::addColumn<QString>("received"); // "-": never received
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("status");
    // The switch knows only on and off, while the server has two modes that mean on. "2" left on
    // therefore reads back as "1" but is no change; only going from on to off or from off to on is
    // one.
    QTest::newRow("pop-up kept on") << "1" << true << false << "1";
    QTest::newRow("slide-out kept on") << "2" << true << false << "1";
    QTest::newRow("slide-out turned off") << "2" << false << true << "0";
    QTest::newRow("off turned on") << "0" << true << true << "1";
    // Without a received mode the switch left on counts as unchanged.
    QTest::newRow("never received") << "-" << true << false << "1";
    // An unknown mode is no base to compare with: the switch stays on when "5" arrives, and
    // turning it off afterwards is not reported as a change, though the status reads "0".
    QTest::newRow("unknown mode") << "5" << false << false << "0";
}

void SubscriptionWindowTest::remindModeChange()
{
    QFETCH(QString, received);
    QFETCH(bool, switchOn);
    QFETCH(bool, changed);
    QFETCH(QString, status);
    MsgSubOptionsItem panel;
    if (received != QLatin1String("-"))
        panel.setModeRadioButton(received);
    if (received == QLatin1String("5"))
        QCOMPARE(panel.remindSwitch()->getBtnStatus(), 1); // left as it was
    panel.remindSwitch()->setBtnStatus(switchOn ? 1 : 0);
    QCOMPARE(panel.isRemindModeChange(), changed);
    QString read;
    panel.getRemindModeStatus(read);
    QCOMPARE(read, status);
}

void SubscriptionWindowTest::iconCacheStaysInItsFolder_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("suffix");
    // The suffix is taken in lower case, so ".PNG" in the URL becomes ".png".
    QTest::newRow("picture") << "https://img.toravi.example/icon/MF01.PNG"
                             << ".png";
    QTest::newRow("jpeg") << "https://img.toravi.example/a/b.jpeg?x=1"
                          << ".jpeg";
    // ".php" is not a picture suffix, so the file gets ".png" instead.
    QTest::newRow("no known suffix") << "https://img.toravi.example/icon.php?id=2"
                                     << ".png";
    // Decoded, the last part reads "../../x.png". No piece of it may reach the file name, or the
    // file would land outside the folder.
    QTest::newRow("climbing name") << "https://img.toravi.example/%2e%2e%2f%2e%2e%2fx.png"
                                   << ".png";
}

void SubscriptionWindowTest::iconCacheStaysInItsFolder()
{
    QFETCH(QString, url);
    QFETCH(QString, suffix);
    const QString folder = QStringLiteral("/tmp/ResourceTemp");
    const QString file = MsgSubRootItem::iconCacheFile(folder, url);
    // The path is made absolute before comparing, so a name that led to another folder would show
    // here.
    QCOMPARE(QFileInfo(file).absolutePath(), folder);
    QVERIFY(file.endsWith(suffix));
    QCOMPARE(QFileInfo(file).completeBaseName().size(), 40); // a hash of the whole URL
    // Even a different fragment gives a different file, as the name depends on the complete text
    // of the URL.
    QVERIFY(MsgSubRootItem::iconCacheFile(folder, url + "#2") != file);
}

// Opens the window, or gets the one already open, and waits until it can be used. Returns null if
// it is not found or its rows are not complete within 5 seconds, so callers check it first.
MsgCenterSubWindow *SubscriptionWindowTest::openWindow()
{
    WindowManager::getInstance()->openMessageSubscriptionWindow();
    auto *window = qobject_cast<MsgCenterSubWindow *>(
        WindowManager::getInstance()->findWindowName(QStringLiteral("MsgCenterSubWindow")));
    if (!window)
        return nullptr;
    // Both rows with their panels and the remind modes of the fake.
    const bool ready = QTest::qWaitFor(
        [window] {
            // Looked up afresh on each try, because the rows and their panels appear only as the
            // answers come in.
            const QList<MsgSubRootItem *> rows = window->findChildren<MsgSubRootItem *>();
            if (rows.size() != 2)
                return false;
            for (MsgSubRootItem *row : rows) {
                if (!row->findChild<MsgSubOptionsItem *>())
                    return false;
            }
            return true;
        },
        5000);
    if (!ready)
        return nullptr;
    // The check above sees rows and panels but not whether the switches have their modes, hence a
    // plain pause.
    QTest::qWait(300); // the remind-mode answers
    return window;
}

void SubscriptionWindowTest::windowListsTypesAndOpensOneRow()
{
    MsgCenterSubWindow *window = openWindow();
    QVERIFY(window);
    // Opening it a second time must give the same window and not another one beside it.
    WindowManager::getInstance()->openMessageSubscriptionWindow();
    QCOMPARE(WindowManager::getInstance()->findWindowName(QStringLiteral("MsgCenterSubWindow")),
             window);
    QCOMPARE(window->windowTitle(), QStringLiteral("消息中心-订阅设置"));
    auto *trade = qobject_cast<MsgSubRootItem *>(window->findSecondTypeIdItem("MF01"));
    auto *goods = qobject_cast<MsgSubRootItem *>(window->findSecondTypeIdItem("MF02"));
    QVERIFY(trade && goods);
    QVERIFY(trade->y() < goods->y());
    QCOMPARE(boxes(panelOf(trade)).size(), 3);
    // The switches show the fake's modes: on for MF01, off for MF02.
    QCOMPARE(panelOf(trade)->remindSwitch()->getBtnStatus(), 1);
    QCOMPARE(panelOf(goods)->remindSwitch()->getBtnStatus(), 0);
    // 92 is the height of a closed row; an open one adds the height of its panel.
    QCOMPARE(trade->height(), 92);
    // The icons come from the server into the account's cache, named by their URL's hash.
    auto *icon = trade->findChild<QLabel *>(QStringLiteral("iconLabel"));
    // The built-in picture, scaled to 48 by 48. The label differs from it once the icon from the
    // server has arrived, which may take a while, hence the repeated check.
    const QImage fallback = QPixmap(QStringLiteral(":/Resource/MessageCenter/MF05F01.png"))
                                .scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                .toImage();
    QTRY_VERIFY(icon->pixmap(Qt::ReturnByValue).toImage() != fallback);
    const QString cache
        = CommonData::getInstance()->getCurUserDir() + QStringLiteral("/ResourceTemp");
    // Asks the row's own naming function for the path, so the test holds whatever the hash is.
    QVERIFY(QFileInfo::exists(MsgSubRootItem::iconCacheFile(
        cache, messageMarket().url(QStringLiteral("/fakeimg/message/MF01.png")))));

    QTest::mouseClick(trade->findChild<QWidget *>("titleWidget"), Qt::LeftButton);
    QTRY_COMPARE(trade->height(), 92 + panelOf(trade)->height());
    // Opening the goods row must close the trade row, which goes back to 92; a second click on the
    // goods title closes that one too.
    QTest::mouseClick(goods->findChild<QWidget *>("titleWidget"), Qt::LeftButton);
    QTRY_COMPARE(goods->height(), 92 + panelOf(goods)->height());
    QTRY_COMPARE(trade->height(), 92);
    QTest::mouseClick(goods->findChild<QWidget *>("titleWidget"), Qt::LeftButton);
    QTRY_COMPARE(goods->height(), 92);

    // Set before the click, since the window deletes itself on closing. The pointer turning null
    // proves it is gone and not merely hidden.
    QPointer<MsgCenterSubWindow> guard(window);
    QTest::mouseClick(window->findChild<QPushButton *>("cancelBtn"), Qt::LeftButton);
    QTRY_VERIFY(!guard);
}

void SubscriptionWindowTest::saveWithoutChangesSendsOnlyModes()
{
    MsgCenterSubWindow *window = openWindow();
    QVERIFY(window);
    FakeMarket &market = messageMarket();
    // Cleared after opening, because the window itself sends requests to fill its rows.
    market.clearRequests();
    QPointer<MsgCenterSubWindow> guard(window);
    QTest::mouseClick(window->findChild<QPushButton *>("saveBtn"), Qt::LeftButton);
    QVERIFY(market.waitForRequests(MessageRoutes::remindSetPath));
    QCOMPARE(market.lastRequest(MessageRoutes::remindSetPath).queryValue("modes"),
             QStringLiteral("[]"));
    QTRY_VERIFY(!guard);
    // Leaves time for a late request to arrive, so that the loop below does not pass too early.
    QTest::qWait(200);
    for (const FakeRequest &request : market.requests()) {
        QVERIFY(!request.path.startsWith(MessageRoutes::setTypePath));
        // Unread counts are asked for again only when a subscription changed, so a save without
        // changes must not query them.
        QVERIFY(!request.path.contains(QLatin1String("messagetype.query")));
    }
}

// Changes one type in each row and one switch, then checks that the save sends just these. The
// result stays on the fake, which is why the tests after it toggle a box rather than set it to a
// fixed state.
void SubscriptionWindowTest::saveSendsWhatTheUserChanged()
{
    MsgCenterSubWindow *window = openWindow();
    QVERIFY(window);
    FakeMarket &market = messageMarket();
    QWidget *trade = window->findSecondTypeIdItem("MF01");
    QWidget *goods = window->findSecondTypeIdItem("MF02");
    // 发货超时 (MF0103, "3") subscribed; 商品审核结果 (MF0201, "1") dropped; goods notifies.
    boxes(panelOf(trade)).at(2)->setChecked(true);
    boxes(panelOf(goods)).at(0)->setChecked(false);
    panelOf(goods)->remindSwitch()->setBtnStatus(1);
    // From here on the record holds only what the save sends.
    market.clearRequests();
    QPointer<MsgCenterSubWindow> guard(window);
    QTest::mouseClick(window->findChild<QPushButton *>("saveBtn"), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    QVERIFY(market.waitForRequests(MessageRoutes::remindSetPath));
    // Tried repeatedly, as the fake may have recorded the request without having applied it yet.
    QTRY_COMPARE(market.messages().subscription("MF0103"), QStringLiteral("1"));
    QTRY_COMPARE(market.messages().subscription("MF0201"), QStringLiteral("3"));
    // Each row sends its own change: one request for MF0103 and one for MF0201, not a joint one.
    QCOMPARE(market.requestCount(MessageRoutes::setTypePath + "MF0103_1"), 1);
    QCOMPARE(market.requestCount(MessageRoutes::setTypePath + "MF0201_0"), 1);
    // The trade row's switch was not touched, so only MF02 is in the list.
    QCOMPARE(market.lastRequest(MessageRoutes::remindSetPath).queryValue("modes"),
             QStringLiteral(R"([{"remindMode":"1","typeId":"MF02"}])"));
    // The unread counts are asked for again.
    QVERIFY(market.waitForRequests(
        FakeMarket::routerPath(QStringLiteral("vesmor.custom.messagetype.query"))));
}

void SubscriptionWindowTest::saveWaitsForItsAnswers()
{
    // A test that failed half-way can leave its window behind, and openWindow() would return that
    // one with its old ticks. The wait is needed because closing destroys the window only later.
    if (QWidget *left = WindowManager::getInstance()->findWindowName("MsgCenterSubWindow")) {
        QPointer<QWidget> gone(left);
        left->close();
        QTRY_VERIFY(!gone);
    }
    MsgCenterSubWindow *window = openWindow();
    QVERIFY(window);
    FakeMarket &market = messageMarket();
    // Runs on every way out, also when a failed check returns early, so that no held reply is
    // carried into the next test.
    const auto release = qScopeGuard([&market] { market.releaseHeld(); });
    MsgSubOptionsItem *panel = panelOf(window->findSecondTypeIdItem("MF01"));
    QCheckBox *box = boxes(panel).at(2);
    box->setChecked(!box->isChecked());
    // Holds the one toggled type. If MF0103 was subscribed, the path below ends in "MF0103_0",
    // otherwise in "MF0103_1".
    const QPair<QStringList, QStringList> change = panel->getAllCheckBoxStatus();
    const QString changePath
        = MessageRoutes::setTypePath + change.first.first() + "_" + change.second.first();
    // The code on the server before the save, to tell later whether the change was applied.
    const QString before = market.messages().subscription(change.first.first());
    // Replies scripted earlier for this path would be used up first, and the change would not be
    // held.
    market.clearScriptedReplies(changePath);
    market.queueReply(changePath, FakeReply::held()); // applied once released
    market.clearRequests();
    // The tip is shared by the whole program; hidden now, it can be visible later only because of
    // this save.
    QCusToolTip::getInstance()->hide();

    QPointer<MsgCenterSubWindow> guard(window);
    auto *save = window->findChild<QPushButton *>("saveBtn");
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(market.waitForRequests(changePath));
    // The remind modes arrive while the type change is still held, so the two requests do not wait
    // for each other.
    QVERIFY(market.waitForRequests(MessageRoutes::remindSetPath));
    // It shows that it waits, and a second press sends nothing while the change is out.
    QVERIFY(!save->isEnabled());
    QCOMPARE(save->text(), QStringLiteral("保存中…"));
    // Called directly, since a click on the disabled button would not reach the slot. The counts
    // at the end prove that it sent nothing.
    window->onSaveBtnClicked();
    // However long the server takes within the request layer's limit: the window's own
    // timers run out now, and still it waits for the answer.
    for (QTimer *timer : window->findChildren<QTimer *>()) {
        // Picks the running one-shot timers of a second or more and lets them fire at once;
        // shorter and repeating ones keep their pace.
        if (timer->isActive() && timer->isSingleShot() && timer->interval() >= 1000)
            timer->start(0);
    }
    // Two rounds: one for the timers to fire, another for what they may have queued.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(guard);
    QVERIFY(!QCusToolTip::getInstance()->isVisible());
    QVERIFY(!save->isEnabled());
    // While the reply is held the fake has not applied the change.
    QCOMPARE(market.messages().subscription(change.first.first()), before);

    // The late answer is the save's: the change stands, and the window closes.
    // The fake records a request before it holds it: released once it is held.
    QTRY_VERIFY(market.heldCount() > 0);
    // Now the fake applies the change and answers, which is the last thing the save was waiting
    // for.
    market.releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
    QVERIFY(market.messages().subscription(change.first.first()) != before);
    // One request on each path, in spite of the second press.
    QCOMPARE(market.requestCount(changePath), 1);
    QCOMPARE(market.requestCount(MessageRoutes::remindSetPath), 1);
    // The shop's subscription as it was, for the tests after this one.
    QSignalSpy answered(MsgSubscription::instance(), &MsgSubscription::changeAnswered);
    // Sends the opposite flag for the same type: after a "1" a "0", and the other way round.
    MsgSubscription::instance()->msgTypeSubReq(
        2, change.first, {change.second.first() == QLatin1String("1") ? "0" : "1"});
    QVERIFY(answered.wait(10000));
}

void SubscriptionWindowTest::failedSaveKeepsTheWindowOpen_data()
{
    QTest::addColumn<bool>("onChange"); // else on the remind-mode change
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("silent"); // held until the request layer's time limit ends it
    QTest::addColumn<QString>("told");
    const QString failed = QStringLiteral("保存失败，请重试");
    // No answer came to a change sent once: the server may hold it, so it is read back.
    const QString unknown = QStringLiteral("保存结果未知，正在重新读取订阅设置");
    // Told as failed whenever the server answered, be it with a refusal, a status 500 or no
    // result: the change was not made, and the user can press save again.
    QTest::newRow("change refused")
        << true << FakeReply::json({{"successFlag", "N"}}) << false << failed;
    QTest::newRow("change server error") << true << FakeReply::httpStatus(500) << false << failed;
    QTest::newRow("change no result") << true << FakeReply::routerNoResult() << false << failed;
    // The fake applies the change and then drops the connection. The window cannot tell this from
    // a lost request, so it must not claim a failure.
    QTest::newRow("change applied, then dropped")
        << true << FakeReply::appliedThenDropped() << false << unknown;
    QTest::newRow("remind refused")
        << false << FakeReply::contractError("E1", "busy") << false << failed;
    QTest::newRow("remind applied, then dropped")
        << false << FakeReply::appliedThenDropped() << false << unknown;
    // The reply is held until the time limit ends the request, which leaves the result as unknown
    // as a dropped connection does.
    QTest::newRow("remind unanswered") << false << FakeReply::held() << true << unknown;
}

void SubscriptionWindowTest::failedSaveKeepsTheWindowOpen()
{
    QFETCH(bool, onChange);
    QFETCH(FakeReply, reply);
    QFETCH(bool, silent);
    QFETCH(QString, told);
    if (QWidget *left = WindowManager::getInstance()->findWindowName("MsgCenterSubWindow")) {
        QPointer<QWidget> gone(left);
        left->close();
        QTRY_VERIFY(!gone);
    }
    MsgCenterSubWindow *window = openWindow();
    QVERIFY(window);
    FakeMarket &market = messageMarket();
    const auto release = qScopeGuard([&market] { market.releaseHeld(); });
    MsgSubOptionsItem *panel = panelOf(window->findSecondTypeIdItem("MF01"));
    QCheckBox *box = boxes(panel).at(2); // a type the shop may change
    box->setChecked(!box->isChecked());
    const QPair<QStringList, QStringList> change = panel->getAllCheckBoxStatus();
    // The path below is built from the first entry alone, so there must be exactly one.
    QCOMPARE(change.first.size(), 1);
    const QString changePath
        = MessageRoutes::setTypePath + change.first.first() + "_" + change.second.first();
    // The row of the table decides which of the two requests goes wrong; the other is answered as
    // usual.
    const QString failing = onChange ? changePath : MessageRoutes::remindSetPath;
    market.clearScriptedReplies(failing);
    market.queueReply(failing, reply);
    market.clearRequests();
    QCusToolTip::getInstance()->hide();
    // Made only for the silent row, and kept outside the if so that the short limit lasts until
    // the test ends.
    std::unique_ptr<ShortLimitFor> limit;
    if (silent)
        limit = std::make_unique<ShortLimitFor>(market, failing, 1000);

    QPointer<MsgCenterSubWindow> guard(window);
    auto *save = window->findChild<QPushButton *>("saveBtn");
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(!save->isEnabled()); // one save at a time
    // Both requests go out whichever of them fails.
    QVERIFY(market.waitForRequests(MessageRoutes::remindSetPath));
    QVERIFY(market.waitForRequests(changePath));
    auto *tip = QCusToolTip::getInstance();
    auto *tipText = tip->findChild<QLabel *>(QStringLiteral("msgLabel"));
    // The tip was hidden before the save, so its appearing means the outcome has been told.
    QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), 10000);
    QCOMPARE(tipText->text(), told);
    QVERIFY(guard);
    QVERIFY(window->isVisible());
    // After a failure the button must work again, as the same window is used for the second try.
    QVERIFY(save->isEnabled());
    // A change is never sent a second time by the HTTP layer.
    QCOMPARE(market.requestCount(failing), 1);
    if (told != QStringLiteral("保存失败，请重试")) {
        // What the server holds is read again: the type change it applied (with the change
        // itself or before the silent remind mode) shows as saved, nothing left to send.
        QVERIFY(market.waitForRequests(MessageRoutes::typeSubPath + "0"));
        // A different pointer shows that the row was rebuilt from the new answer; from here on the
        // old panel and its box must not be used.
        QTRY_VERIFY(panelOf(window->findSecondTypeIdItem("MF01"))
                    && panelOf(window->findSecondTypeIdItem("MF01")) != panel);
        QTRY_VERIFY(
            panelOf(window->findSecondTypeIdItem("MF01"))->getAllCheckBoxStatus().first.isEmpty());
    }

    // Saved again with the server answering, the window closes.
    QTest::mouseClick(save, Qt::LeftButton);
    // After a plain failure the tick is still unsaved and goes out again; after an unknown result
    // it was read back as saved. The scripted reply is used up, so this save is answered normally
    // and the window closes.
    QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
    // Both ways end in the same state: flag "1" is stored as "1", flag "0" as "3".
    QCOMPARE(market.messages().subscription(change.first.first()),
             change.second.first() == QLatin1String("1") ? QStringLiteral("1")
                                                         : QStringLiteral("3"));
    // The shop's subscription as it was, for the tests after this one.
    QSignalSpy answered(MsgSubscription::instance(), &MsgSubscription::changeAnswered);
    MsgSubscription::instance()->msgTypeSubReq(
        2, change.first, {change.second.first() == QLatin1String("1") ? "0" : "1"});
    QVERIFY(answered.wait(10000));
}

void SubscriptionWindowTest::readBackWithoutAnswerSaysSo_data()
{
    QTest::addColumn<QString>("unanswered");
    // Each row leaves one of the three reads unanswered: the first-level list, the list of one
    // type, or the remind modes. Any one of them missing is enough for the warning.
    QTest::newRow("the types") << MessageRoutes::typeSubPath + "0";
    QTest::newRow("the types of a row") << MessageRoutes::typeSetPath + "MF01";
    QTest::newRow("the remind modes") << MessageRoutes::remindQueryPath;
}

// A save of unknown result reads the server's settings again; a read of it that gets no answer
// is told, and the ticks sent are not left standing as if the server held them.
void SubscriptionWindowTest::readBackWithoutAnswerSaysSo()
{
    QFETCH(QString, unanswered);
    if (QWidget *left = WindowManager::getInstance()->findWindowName("MsgCenterSubWindow")) {
        QPointer<QWidget> gone(left);
        left->close();
        QTRY_VERIFY(!gone);
    }
    MsgCenterSubWindow *window = openWindow();
    QVERIFY(window);
    FakeMarket &market = messageMarket();
    const auto release = qScopeGuard([&market] { market.releaseHeld(); });
    MsgSubOptionsItem *panel = panelOf(window->findSecondTypeIdItem("MF01"));
    QCheckBox *box = boxes(panel).at(2); // a type the shop may change
    box->setChecked(!box->isChecked());
    const QPair<QStringList, QStringList> change = panel->getAllCheckBoxStatus();
    const QString changePath
        = MessageRoutes::setTypePath + change.first.first() + "_" + change.second.first();
    // Applied, and the answer lost: the window reads the settings again.
    market.clearScriptedReplies(changePath);
    // The change takes effect on the fake while the window sees only a lost connection, and this
    // makes it read back.
    market.queueReply(changePath, FakeReply::appliedThenDropped());
    market.clearScriptedReplies(unanswered);
    // Queued after openWindow(), which sends the same reads to fill the window and would otherwise
    // be the one left waiting.
    market.queueReply(unanswered, FakeReply::held());
    market.clearRequests();
    QCusToolTip::getInstance()->hide();
    ShortLimitFor limit(market, unanswered, 1000);

    QPointer<MsgCenterSubWindow> guard(window);
    auto *save = window->findChild<QPushButton *>("saveBtn");
    QTest::mouseClick(save, Qt::LeftButton);
    // Allows up to 10 seconds, since the read starts only after the save's result is found to be
    // unknown.
    QVERIFY(market.waitForRequests(unanswered, 1, 10000));
    // The toast of the moment, read afresh each time.
    const auto told = [] {
        // Gives an empty text while no tip is visible, so the comparison below keeps trying until
        // the right message is up. An earlier message of the same save does not end the test.
        QCusToolTip *tip = QCusToolTip::getInstance();
        auto *label = tip->findChild<QLabel *>(QStringLiteral("msgLabel"));
        return label && tip->isVisible() ? label->text() : QString();
    };
    const QString cannotRead
        = QStringLiteral("无法读取订阅设置，保存结果未知，请稍后重新打开订阅设置");
    QTRY_COMPARE_WITH_TIMEOUT(told(), cannotRead, 10000);
    // The window stays open with its warning and does not close as after a good save.
    QVERIFY(guard);
    // Nothing on screen passes for saved: the ticks are greyed, and no save goes from them.
    const QList<MsgSubOptionsItem *> panels = window->findChildren<MsgSubOptionsItem *>();
    QVERIFY(!panels.isEmpty());
    for (MsgSubOptionsItem *shown : panels)
        QVERIFY(!shown->isEnabled());
    // Unlike after a plain failure, save stays off: the window no longer knows what the server
    // holds, and the message asks the user to open it again.
    QVERIFY(!save->isEnabled());

    // The shop's subscription as it was, for the tests after this one.
    market.releaseHeld();
    // Closed by the test itself, since no save can close it any more.
    window->close();
    QTRY_VERIFY(!guard);
    QSignalSpy answered(MsgSubscription::instance(), &MsgSubscription::changeAnswered);
    // The change was applied in spite of the lost answer, so it has to be undone with the opposite
    // flag.
    MsgSubscription::instance()->msgTypeSubReq(
        2, change.first, {change.second.first() == QLatin1String("1") ? "0" : "1"});
    QVERIFY(answered.wait(10000));
}

TORAVI_TEST_CLASS(SubscriptionWindowTest)
#include "SubscriptionWindowTest.moc"
