#include "PushServer.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "legacyui/popups/MessagePopWinFactory.h"
#include "legacyui/popups/MessageTaskwindow.h"
#include "legacyui/popups/MessageTrayWindow.h"
#include "legacyui/popups/MsgPopupTmpl_1.h"
#include "legacyui/popups/PopMessageProcCenter.h"
#include "legacyui/popups/PopMsgSound.h"
#include "legacyui/popups/QCustomItemModel.h"
#include "message/PushConnection.h"
#include "services/WindowManager.h"
#include "settings/skinManagerApi.h"
#include "tests/message/MessageFixture.h"
#include "tests/support/PictureWatch.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {
QString updatePath()
{
    return FakeMarket::routerPath(QStringLiteral("vesmor.custom.message.update"));
}
const QString RenewalPath = QStringLiteral("/zorpweb/gateway/renewal/renewal/query");

QJsonObject popMessage(const QString &typeCode,
                       const QString &title,
                       const QString &templateCode = QStringLiteral("1"),
                       const QString &typeName = QStringLiteral("交易消息"))
{
    return QJsonObject {
        {"templateTypeCode", typeCode},
        {"msgTypeId", "MF01F01"},
        {"msgTypeName", typeName},
        {"templateCode", templateCode},
        {"sendTime", "2026-12-27 10:00:00"},
        {"linkUrl", messageMarket().url("/fakepage/order/1.htm")},
        {"messageId", "id-" + title},
        {"typeId", "T01"},
        {"groups",
         QJsonArray {QJsonObject {{"fields", QJsonArray {title}}},
                     QJsonObject {{"fields", QJsonArray {"买家已付款", "订单号 " + title}}},
                     QJsonObject {{"fields", QJsonArray {"金额 9.90", "备注 " + title}}}}}};
}

template<typename W> W *registered(const char *name)
{
    return qobject_cast<W *>(WindowManager::getInstance()->findWindowName(QLatin1String(name)));
}

QString bodyValue(QWidget *window, int row)
{
    const QList<QLabel *> values = window->findChildren<QLabel *>(QStringLiteral("valueLabel"));
    return row < values.size() ? values.at(row)->text() : QString();
}

void closeAll()
{
    for (const char *name : {"MessageTrayWindow", "MessageTaskWindow"}) {
        if (QWidget *w = WindowManager::getInstance()->findWindowName(QLatin1String(name))) {
            QPointer<QWidget> guard(w);
            w->close();
            QTRY_VERIFY(!guard);
        }
    }
}
} // namespace

class PopupWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void factoryTable_data();
    void factoryTable();
    void pushesReachTheirPopups();
    void renewalMessageRefreshesReminder_data();
    void renewalMessageRefreshesReminder();
    void trayPagesThroughStoredMessages();
    void trayKeepsTheTenNewest();
    void trayDetailOpensOnlyPlatformLinks();
    void trayIgnoresKeysAndClosesWhenIdle();
    void soundFollowsVoiceSetting();
    void taskWindowFirstAndFurtherMessages();
    void taskWindowClickShowsAndMarksRead();
    void taskWindowTemplatesAndSkin();
    void popupsFindTheirPictures();
    void windowRegistryOpensEachWindow();

private:
    static void setVoice(const QVariant &on);
};

void PopupWindowsTest::initTestCase()
{
    messageMarket();
    qRegisterMetaType<pageType>();
    QDir().mkpath(CommonData::getInstance()->getCurUserDir());
    PopMessageProcCenter::getInstance()->init();
    PopMessageProcCenter::getInstance()->init(); // twice: still one handling per push
}

void PopupWindowsTest::init()
{
    setVoice(QVariant());
}

void PopupWindowsTest::cleanup()
{
    closeAll();
}

void PopupWindowsTest::setVoice(const QVariant &on)
{
    const QString path
        = CommonData::getInstance()->getCurUserDir() + QStringLiteral("/voicefile.ini");
    QFile::remove(path);
    if (!on.isValid())
        return;
    QSettings settings(path, QSettings::IniFormat);
    if (on.toString() != QLatin1String("nokey"))
        settings.setValue(QStringLiteral("voice/PopMsgVoice"), on.toBool());
    else
        settings.setValue(QStringLiteral("voice/other"), 1);
}

void PopupWindowsTest::factoryTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tray");
    QTest::addColumn<int>("task");
    QTest::newRow("templ_1") << "templ_1" << 0 << 3;
    QTest::newRow("templ_2") << "templ_2" << 1 << 4;
    QTest::newRow("templ_3") << "templ_3" << 2 << 5;
    QTest::newRow("templ_4") << "templ_4" << -1 << 6;
    QTest::newRow("upper case") << "TEMPL_1" << -1 << -1;
    QTest::newRow("other") << "templ_7" << -1 << -1;
}

void PopupWindowsTest::factoryTable()
{
    QFETCH(QString, name);
    QFETCH(int, tray);
    QFETCH(int, task);
    QWidget parent;
    MessagePopWinFactory factory;
    auto typeOf = [](QWidget *w) {
        auto *tmpl = qobject_cast<MsgPopupTmpl_1 *>(w);
        return tmpl ? int(tmpl->tmplType()) : -1;
    };
    QWidget *trayBody = factory.getMessageTrayPopWindow(&parent, name);
    QCOMPARE(typeOf(trayBody), tray);
    QCOMPARE(typeOf(factory.getMessageTaskPopWindow(&parent, name)), task);
    if (trayBody)
        QCOMPARE(trayBody->parentWidget(), &parent);
}

void PopupWindowsTest::pushesReachTheirPopups()
{
    FakeMarket &market = messageMarket();
    QVERIFY(TestSupport::waitUntil(
        [] {
            return PushConnection::getInstance()->socketState() == QAbstractSocket::ConnectedState;
        },
        10000));

    market.sendPush(PushServer::payloadFrame(popMessage("PCmessageFloatbox", "托盘一")));
    QTRY_VERIFY_WITH_TIMEOUT(registered<MessageTrayWindow>("MessageTrayWindow"), 5000);
    MessageTrayWindow *tray = registered<MessageTrayWindow>("MessageTrayWindow");
    QVERIFY(tray->isVisible());
    QCOMPARE(tray->findChild<QLabel *>("label")->text(), QStringLiteral("消息通知-托盘一"));
    QCOMPARE(bodyValue(tray, 1), QStringLiteral("托盘一"));
    QVERIFY(tray->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(tray->testAttribute(Qt::WA_ShowWithoutActivating));

    market.sendPush(PushServer::payloadFrame(popMessage("PCmessagePopout", "任务一")));
    QTRY_VERIFY_WITH_TIMEOUT(registered<MessageTaskwindow>("MessageTaskWindow"), 5000);
    MessageTaskwindow *task = registered<MessageTaskwindow>("MessageTaskWindow");
    QVERIFY(task->isVisible());
    QCOMPARE(task->model()->rowCount(), 1);

    // Case matters, and unknown kinds open nothing: both still reach neither window.
    market.sendPush(PushServer::payloadFrame(popMessage("pcmessagepopout", "小写")));
    market.sendPush(PushServer::payloadFrame(popMessage("PCmessageCenter", "中心")));
    market.sendPush(PushServer::payloadFrame(popMessage("PCmessageFloatbox", "托盘二")));
    QTRY_COMPARE_WITH_TIMEOUT(tray->storedMessages().size(), 2, 5000);
    QCOMPARE(task->model()->rowCount(task->model()->index(0, 0)), 1);
    QCOMPARE(tray->findChild<QLabel *>("pageNum")->text(), QStringLiteral("1/2"));
}

void PopupWindowsTest::renewalMessageRefreshesReminder_data()
{
    QTest::addColumn<QString>("typeCode");
    QTest::addColumn<QString>("msgTypeId");
    QTest::addColumn<bool>("refreshes");
    QTest::newRow("task window and renewal") << "PCmessagePopout"
                                             << "MF01F04F40" << true;
    QTest::newRow("no window, renewal") << "PCmessageCenter"
                                        << "MF01F04F40" << true;
    QTest::newRow("other type") << "PCmessageCenter"
                                << "MF01F04F41" << false;
}

void PopupWindowsTest::renewalMessageRefreshesReminder()
{
    QFETCH(QString, typeCode);
    QFETCH(QString, msgTypeId);
    QFETCH(bool, refreshes);
    FakeMarket &market = messageMarket();
    QVERIFY(TestSupport::waitUntil(
        [] {
            return PushConnection::getInstance()->socketState() == QAbstractSocket::ConnectedState;
        },
        10000));
    QJsonObject message = popMessage(typeCode, "续费");
    message.insert("msgTypeId", msgTypeId);
    const int before = market.requestCount(RenewalPath);
    QSignalSpy delivered(PushConnection::getInstance(), &PushConnection::pushDataReady);
    market.sendPush(PushServer::payloadFrame(message));
    QVERIFY(delivered.wait(5000));
    if (refreshes)
        QVERIFY(market.waitForRequests(RenewalPath, before + 1));
    else
        QCOMPARE(market.requestCount(RenewalPath), before);
    QCOMPARE(registered<MessageTaskwindow>("MessageTaskWindow") != nullptr,
             typeCode == QLatin1String("PCmessagePopout"));
}

void PopupWindowsTest::trayPagesThroughStoredMessages()
{
    for (const char *title : {"一", "二", "三"})
        PopMessageProcCenter::openMessageTrayPopupWindow(popMessage("PCmessageFloatbox", title));
    MessageTrayWindow *tray = registered<MessageTrayWindow>("MessageTrayWindow");
    QVERIFY(tray);
    auto *previous = tray->findChild<QLabel *>("previousPage");
    auto *next = tray->findChild<QLabel *>("nextPage");
    auto *pageNum = tray->findChild<QLabel *>("pageNum");
    QCOMPARE(pageNum->text(), QStringLiteral("1/3"));
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    QCOMPARE(bodyValue(tray, 1), QStringLiteral("三"));

    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(pageNum->text(), QStringLiteral("3/3"));
    QVERIFY(!next->isEnabled());
    QVERIFY(previous->isEnabled());
    QCOMPARE(bodyValue(tray, 1), QStringLiteral("一"));
    QCOMPARE(tray->findChild<QLabel *>("label")->text(), QStringLiteral("消息通知-一"));

    // A new message returns to page 1 and shows it.
    QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(pageNum->text(), QStringLiteral("2/3"));
    QJsonObject noLink = popMessage("PCmessageFloatbox", "四", QString());
    noLink.remove("linkUrl");
    PopMessageProcCenter::openMessageTrayPopupWindow(noLink);
    QCOMPARE(pageNum->text(), QStringLiteral("1/4"));
    QCOMPARE(tray->findChild<QLabel *>("label")->text(), QStringLiteral("消息通知-四"));
    // An empty code chooses the plain variant: keys hidden.
    QVERIFY(tray->findChild<QLabel *>("keyLabel")->isHidden());
    QVERIFY(tray->findChild<QPushButton *>("detailBtn")->isHidden());

    // A code without a template leaves the body empty but still updates the rest.
    PopMessageProcCenter::openMessageTrayPopupWindow(popMessage("PCmessageFloatbox", "五", "A7"));
    QVERIFY(tray->findChildren<MsgPopupTmpl_1 *>().isEmpty());
    QCOMPARE(pageNum->text(), QStringLiteral("1/5"));
    QCOMPARE(tray->findChild<QLabel *>("label")->text(), QStringLiteral("消息通知-五"));

    // Single message: both pager labels disabled.
    closeAll();
    PopMessageProcCenter::openMessageTrayPopupWindow(popMessage("PCmessageFloatbox", "单"));
    tray = registered<MessageTrayWindow>("MessageTrayWindow");
    QCOMPARE(tray->findChild<QLabel *>("pageNum")->text(), QStringLiteral("1/1"));
    QVERIFY(!tray->findChild<QLabel *>("previousPage")->isEnabled());
    QVERIFY(!tray->findChild<QLabel *>("nextPage")->isEnabled());
}

void PopupWindowsTest::trayKeepsTheTenNewest()
{
    for (int i = 1; i <= 12; ++i)
        PopMessageProcCenter::openMessageTrayPopupWindow(
            popMessage("PCmessageFloatbox", QString::number(i)));
    MessageTrayWindow *tray = registered<MessageTrayWindow>("MessageTrayWindow");
    QCOMPARE(tray->storedMessages().size(), 10);
    QCOMPARE(tray->findChild<QLabel *>("pageNum")->text(), QStringLiteral("1/10"));
    // Page 1 is the message on show, so its detail acts on it.
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    const int reports = messageMarket().requestCount(updatePath());
    QTest::mouseClick(tray->findChild<QPushButton *>("detailBtn"), Qt::LeftButton);
    // A task window of an earlier case reports its message read a second after showing it, even
    // when closed since: that report may land here, so look for this click's own.
    const auto uuidsSince = [reports] {
        QStringList uuids;
        const QList<FakeRequest> sent = messageMarket().requestsTo(updatePath());
        for (int i = reports; i < sent.size(); ++i)
            uuids << sent.at(i).routerParams().value("msgUuid").toString();
        return uuids;
    };
    QVERIFY(TestSupport::waitUntil(
        [&uuidsSince] { return uuidsSince().contains(QStringLiteral("id-12")); }, 10000));
    // None of the tray's other messages was reported.
    for (int i = 1; i <= 11; ++i)
        QVERIFY(!uuidsSince().contains(QStringLiteral("id-%1").arg(i)));
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.first().at(1).toString(), messageMarket().url("/fakepage/order/1.htm"));
    QVERIFY(tray->isVisible()); // the window stays open

    // The last page holds the oldest kept message.
    auto *next = tray->findChild<QLabel *>("nextPage");
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(bodyValue(tray, 1), QStringLiteral("3"));
}

void PopupWindowsTest::trayDetailOpensOnlyPlatformLinks()
{
    QJsonObject message = popMessage("PCmessageFloatbox", "外链");
    message.insert("linkUrl", "http://evil.example.com/phish");
    PopMessageProcCenter::openMessageTrayPopupWindow(message);
    MessageTrayWindow *tray = registered<MessageTrayWindow>("MessageTrayWindow");
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    const int reports = messageMarket().requestCount(updatePath());
    QTest::mouseClick(tray->findChild<QPushButton *>("detailBtn"), Qt::LeftButton);
    // Still marked read; the foreign page is not opened.
    QVERIFY(messageMarket().waitForRequests(updatePath(), reports + 1));
    QCOMPARE(tabs.count(), 0);
}

void PopupWindowsTest::trayIgnoresKeysAndClosesWhenIdle()
{
    PopMessageProcCenter::openMessageTrayPopupWindow(popMessage("PCmessageFloatbox", "键"));
    QPointer<MessageTrayWindow> tray = registered<MessageTrayWindow>("MessageTrayWindow");
    QCOMPARE(tray->closeTimer()->interval(), 30000);
    QVERIFY(tray->closeTimer()->isActive());
    QTest::keyClick(tray.data(), Qt::Key_Escape);
    QVERIFY(tray && tray->isVisible());
    tray->closeTimer()->setInterval(1);
    tray->closeTimer()->start();
    QTRY_VERIFY(!tray);
    QVERIFY(!WindowManager::getInstance()->findWindowName("MessageTrayWindow"));
    // The next message opens a fresh window with an empty list.
    PopMessageProcCenter::openMessageTrayPopupWindow(popMessage("PCmessageFloatbox", "新"));
    QCOMPARE(registered<MessageTrayWindow>("MessageTrayWindow")->storedMessages().size(), 1);
}

void PopupWindowsTest::soundFollowsVoiceSetting()
{
    MessageTrayWindow tray(QStringLiteral("SoundProbeTray"));
    MessageTaskwindow task(QStringLiteral("SoundProbeTask"));
    setVoice(QVariant());
    QVERIFY(tray.playPopMsgVideo());
    QVERIFY(task.playPopMsgVideo());
    setVoice(QStringLiteral("nokey"));
    QVERIFY(!tray.playPopMsgVideo());
    QVERIFY(!task.playPopMsgVideo());
    setVoice(false);
    QVERIFY(!tray.playPopMsgVideo());
    setVoice(true);
    QVERIFY(task.playPopMsgVideo());
    QVERIFY(PopMsgSound::soundFile().endsWith("/VideoFile/msg.wav"));
}

void PopupWindowsTest::taskWindowFirstAndFurtherMessages()
{
    PopMessageProcCenter::openMessageTaskPopupWindow(popMessage("PCmessagePopout", "首条"));
    MessageTaskwindow *task = registered<MessageTaskwindow>("MessageTaskWindow");
    QVERIFY(task);
    QCOMPARE(task->windowTitle(), QStringLiteral("Toravi助手-消息通知"));
    QCOMPARE(task->findChild<QLabel *>("titleLabel")->text(),
             messageMarket().demoAccount() + QStringLiteral("-消息通知"));
    QCustomItemModel *model = task->model();
    const QModelIndex first = model->index(0, 0, model->index(0, 0));
    QCOMPARE(task->currentIndex(), first);
    QCOMPARE(first.data(Qt::FontRole).toBool(), false); // shown counts as read
    QCOMPARE(task->findChild<QLabel *>("label_msg_type")->text(), QStringLiteral("买家已付款"));
    QCOMPARE(task->findChild<QLabel *>("label_time")->text(),
             QStringLiteral("2026-12-27 10:00:00"));
    QCOMPARE(bodyValue(task, 1), QStringLiteral("首条"));

    PopMessageProcCenter::openMessageTaskPopupWindow(
        popMessage("PCmessagePopout", "次条", "1", "系统消息"));
    QCOMPARE(registered<MessageTaskwindow>("MessageTaskWindow"), task);
    QCOMPARE(model->rowCount(), 2);
    const QModelIndex second = model->index(0, 0, model->index(1, 0));
    QCOMPARE(second.data(Qt::FontRole).toBool(), true);
    QVERIFY(task->treeView()->isExpanded(model->index(1, 0)));
    QCOMPARE(task->currentIndex(), first);
    QCOMPARE(bodyValue(task, 1), QStringLiteral("首条"));
}

void PopupWindowsTest::taskWindowClickShowsAndMarksRead()
{
    PopMessageProcCenter::openMessageTaskPopupWindow(popMessage("PCmessagePopout", "甲"));
    PopMessageProcCenter::openMessageTaskPopupWindow(
        popMessage("PCmessagePopout", "乙", "1", "系统消息"));
    MessageTaskwindow *task = registered<MessageTaskwindow>("MessageTaskWindow");
    QVERIFY(QTest::qWaitForWindowExposed(task));
    QTreeView *view = task->treeView();
    QCustomItemModel *model = task->model();
    const QModelIndex bold = model->index(0, 0, model->index(1, 0));

    QTRY_VERIFY(view->visualRect(bold).isValid());
    const int reports = messageMarket().requestCount(updatePath());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(bold).center());
    QCOMPARE(task->currentIndex(), QModelIndex(bold));
    QCOMPARE(bold.data(Qt::FontRole).toBool(), false);
    QCOMPARE(bodyValue(task, 1), QStringLiteral("乙"));
    // Earlier windows' read marks may still be on their way: look for this one.
    QVERIFY(TestSupport::waitUntil(
        [reports] {
            const QList<FakeRequest> sent = messageMarket().requestsTo(updatePath());
            for (int i = reports; i < sent.size(); ++i) {
                if (sent.at(i).routerParams().value("msgUuid").toString()
                    == QStringLiteral("id-乙"))
                    return true;
            }
            return false;
        },
        5000));
    // Clicking it again neither rebuilds the right side nor sends another read mark.
    QPointer<MsgPopupTmpl_1> body = task->findChild<MsgPopupTmpl_1 *>();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(bold).center());
    QVERIFY(body);
    QCOMPARE(task->currentIndex(), QModelIndex(bold));

    // A group row opens and closes; the right side stays.
    const QModelIndex group = model->index(0, 0);
    QVERIFY(view->isExpanded(group));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(group).center());
    QVERIFY(!view->isExpanded(group));
    QCOMPARE(task->currentIndex(), QModelIndex(bold));

    // The detail button opens the shown message's platform link.
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    QTest::mouseClick(task->findChild<QPushButton *>("detailBtn"), Qt::LeftButton);
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.first().at(0).value<pageType>(), PageWeb);

    // Closing deletes the window and its registry entry.
    QPointer<MessageTaskwindow> guard(task);
    QTest::mouseClick(task->findChild<QPushButton *>("sysClose"), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    QVERIFY(!WindowManager::getInstance()->findWindowName("MessageTaskWindow"));
}

void PopupWindowsTest::taskWindowTemplatesAndSkin()
{
    PopMessageProcCenter::openMessageTaskPopupWindow(popMessage("PCmessagePopout", "模板", "12"));
    MessageTaskwindow *task = registered<MessageTaskwindow>("MessageTaskWindow");
    QCOMPARE(task->findChild<MsgPopupTmpl_1 *>()->tmplType(), TaskTmpl_2);

    closeAll();
    QJsonObject plain = popMessage("PCmessagePopout", "纯文", QString());
    plain.remove("linkUrl");
    PopMessageProcCenter::openMessageTaskPopupWindow(plain);
    task = registered<MessageTaskwindow>("MessageTaskWindow");
    QCOMPARE(task->findChild<MsgPopupTmpl_1 *>()->tmplType(), TaskTmpl_3);
    QVERIFY(task->findChild<QPushButton *>("detailBtn")->isHidden());

    closeAll();
    PopMessageProcCenter::openMessageTaskPopupWindow(popMessage("PCmessagePopout", "无", "A7"));
    task = registered<MessageTaskwindow>("MessageTaskWindow");
    QVERIFY(!task->findChild<MsgPopupTmpl_1 *>());
    QCOMPARE(task->findChild<QLabel *>("label_msg_type")->text(), QStringLiteral("买家已付款"));

    HomeFrameDataStr::skinColorStr skin;
    skin.colorNumberBegin = QStringLiteral("#112233");
    skin.colorNumberEnd = QStringLiteral("#445566");
    emit skinManagerApi::getInstance()->skinSetting(skin);
    QVERIFY(task->findChild<QWidget *>("widget")->styleSheet().contains("#112233"));
    QTest::mouseClick(task->findChild<QPushButton *>("sysClose"), Qt::LeftButton);
}

void PopupWindowsTest::popupsFindTheirPictures()
{
    TestSupport::PictureWatch watch;
    PopMessageProcCenter::openMessageTaskPopupWindow(popMessage("PCmessagePopout", "图一"));
    PopMessageProcCenter::openMessageTaskPopupWindow(
        popMessage("PCmessagePopout", "图二", "1", "系统消息"));
    PopMessageProcCenter::openMessageTrayPopupWindow(popMessage("PCmessageFloatbox", "图三"));
    MessageTaskwindow *task = registered<MessageTaskwindow>("MessageTaskWindow");
    MessageTrayWindow *tray = registered<MessageTrayWindow>("MessageTrayWindow");
    QVERIFY(task && tray);
    QVERIFY(QTest::qWaitForWindowExposed(task));
    QVERIFY(QTest::qWaitForWindowExposed(tray));
    // The tree's open and closed arrows are painted by its delegate.
    QTRY_VERIFY(task->treeView()->visualRect(task->model()->index(1, 0)).isValid());
    task->grab();
    tray->grab();
    expectNoPictureMissing(TestSupport::missingSheetPictures(task)
                           + TestSupport::missingSheetPictures(tray) + watch.missing());
}

void PopupWindowsTest::windowRegistryOpensEachWindow()
{
    WindowManager *windows = WindowManager::getInstance();
    windows->openMessageTrayPopupWindow(popMessage("PCmessageFloatbox", "托盘一"));
    QPointer<MessageTrayWindow> tray = registered<MessageTrayWindow>("MessageTrayWindow");
    QVERIFY(tray);
    QTRY_VERIFY(tray->isVisible());
    windows->openMessageTrayPopupWindow(popMessage("PCmessageFloatbox", "托盘二"));
    QCOMPARE(registered<MessageTrayWindow>("MessageTrayWindow"), tray.data());
    QCOMPARE(tray->findChild<QLabel *>("pageNum")->text(), QStringLiteral("1/2"));
    QCOMPARE(bodyValue(tray, 1), QStringLiteral("托盘二"));

    windows->openMessageTaskPopupWindow(popMessage("PCmessagePopout", "任务一"));
    QPointer<MessageTaskwindow> task = registered<MessageTaskwindow>("MessageTaskWindow");
    QVERIFY(task);
    QTRY_VERIFY(task->isVisible());
    windows->openMessageTaskPopupWindow(popMessage("PCmessagePopout", "任务二"));
    QCOMPARE(registered<MessageTaskwindow>("MessageTaskWindow"), task.data());
    QCOMPARE(task->model()->rowCount(), 1);
    QCOMPARE(task->model()->rowCount(task->model()->index(0, 0)), 2);

    // The picture picker, on its own: one window, which closing ends.
    windows->openCommodityChoosePhotoWindow();
    QPointer<QWidget> picker
        = windows->findWindowName(QStringLiteral("CommodityChoosePhotoWindow"));
    QVERIFY(picker);
    QCOMPARE(picker->windowTitle(), QStringLiteral("选择图片"));
    QTRY_VERIFY(picker->isVisible());
    windows->openCommodityChoosePhotoWindow();
    QCOMPARE(windows->findWindowName(QStringLiteral("CommodityChoosePhotoWindow")), picker.data());
    picker->close();
    QTRY_VERIFY(!picker);
    QVERIFY(!windows->findWindowName(QStringLiteral("CommodityChoosePhotoWindow")));
}

TORAVI_TEST_CLASS(PopupWindowsTest)
#include "PopupWindowsTest.moc"
