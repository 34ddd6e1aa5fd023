#include "FakeMarket.h"
#include "FrameMarket.h"
#include "MarketRoutes.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "appcenter/AppCenterWidget.h"
#include "appcenter/AppItemWidget.h"
#include "appcenter/AuthorizationFailedWidget.h"
#include "appcenter/ServiceAuthorityDlg.h"
#include "appcenter/itemOperateWidget.h"
#include "mainframe/CustomTab.h"
#include "mainframe/CustomTabBar.h"
#include "mainframe/MacFrame.h"
#include "mainframe/PluginSet.h"
#include "mainframe/TabWidget.h"
#include "mainframe/TrayManagement.h"
#include "net/APIHepler.h"
#include "services/MenuFunction.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

FakeMarket &market()
{
    return frameMarket();
}

const QString kAppName = QStringLiteral("快递助手");
const QString kAppId = QStringLiteral("10001"); // in use at the fake: confirmed at once
const QString kNewAppId = QStringLiteral("70001"); // not in use: the consent dialog asks first
const QString kIconPath = QStringLiteral("/fakeimg/goods/5.png");

QByteArray listReply(const QJsonArray &list)
{
    return QJsonDocument(QJsonObject {{QStringLiteral("returnFlag"), QStringLiteral("Y")},
                                      {QStringLiteral("resultList"), list}})
        .toJson();
}

// The shop's one bought app, as the catalogue holds it after a login.
bool loadTheApp(const QString &appId)
{
    const QJsonObject app {{"serverName", kAppName},
                           {"releaseId", 5001},
                           {"categoryCode", "C01"},
                           {"serverUrl", frameMarket().url(kIconPath)},
                           {"companyName", QStringLiteral("云途科技")},
                           {"appId", appId.toInt()},
                           {"sellerCode", "S100"},
                           {"serverUseUrl", "https://app.toravi.example/use/880001"},
                           {"serverVisitUrl", "https://market.toravi.example/visit/880001"},
                           {"serverStatus", 2},
                           {"failureTime", "2099-12-31 00:00:00"},
                           {"orderId", 880001}};
    const QJsonObject category {
        {"categoryLayer", 1}, {"categoryCode", "C01"}, {"categoryName", QStringLiteral("工具")}};
    PluginSet *catalogue = PluginSet::getInstance();
    catalogue->onReceiveOrderRelationAndCategory(listReply({app}), listReply({category}));
    return catalogue->orderIsReady();
}

// Runs the application's own loop until the frame ends it (see MacFrameTest): the code.
int runUntilExit(const std::function<void()> &trigger)
{
    QTimer::singleShot(0, trigger);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-100); });
    guard.start(20000);
    return QCoreApplication::exec();
}

ServiceAuthorityDlg *consentDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<ServiceAuthorityDlg *>(widget);
            dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QImage iconOf(ServiceAuthorityDlg *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("label"))
        ->pixmap(Qt::ReturnByValue)
        .toImage();
}

bool anyFailureWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<AuthorizationFailedWidget *>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

// A request of its own to the same path, answered: the late answer released before it has
// been read by then.
bool sentinelAnswered()
{
    QObject context;
    bool answered = false;
    APIHepler::execPreValidate(
        kAppId, QStringLiteral("S100"), QStringLiteral("5001"), &context, [&](const auto &) {
            answered = true;
        });
    return QTest::qWaitFor([&] { return answered; }, 10000);
}

} // namespace

// An app of 应用中心 opens from the platform's answers (the pre-validation, then the
// confirmation, or the consent dialog with the app's icon). While one of them is held, the
// merchant quits, changes the account or closes 应用中心 (the consent dialog): the program or the
// page ends cleanly, and the late answer acts on nothing. A page that stays goes on with it.
class AppOpeningWaitTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void heldOpeningEndsWithWhatAsked_data();
    void heldOpeningEndsWithWhatAsked();
};

void AppOpeningWaitTest::initTestCase()
{
    market();
    userinfo_t info;
    info.userName = QStringLiteral("demo");
    info.accountName = QStringLiteral("demo");
    info.roleType = QStringLiteral("01");
    CommonData::getInstance()->setUserInfo(info);
}

void AppOpeningWaitTest::cleanup()
{
    market().releaseHeld();
    market().clearScriptedReplies();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<AuthorizationFailedWidget *>(widget))
            widget->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AppOpeningWaitTest::heldOpeningEndsWithWhatAsked_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("appId");
    QTest::addColumn<QString>("end"); // quit, account, close, stay
    struct Stage
    {
        const char *name;
        QString path;
        QString appId;
    };
    const QList<Stage> stages {{"pre-validation", MarketRoutes::preValidatePath, kAppId},
                               {"confirmation", MarketRoutes::authConfirmPath, kAppId},
                               {"consent icon", kIconPath, kNewAppId}};
    for (const Stage &stage : stages) {
        for (const char *end : {"quit", "account", "close", "stay"})
            QTest::addRow("%s, %s", stage.name, end)
                << stage.path << stage.appId << QString::fromLatin1(end);
    }
}

void AppOpeningWaitTest::heldOpeningEndsWithWhatAsked()
{
    QFETCH(QString, held);
    QFETCH(QString, appId);
    QFETCH(QString, end);
    const bool icon = held == kIconPath;
    MacFrame frame;
    frame.setExitQuestion([](const QString &) { return 1; });
    frame.show();
    QVERIFY(loadTheApp(appId));
    frame.addTabPage(PageAppCenter, QStringLiteral("应用中心"));
    QPointer<AppCenterWidget> page = frame.findChild<AppCenterWidget *>();
    QVERIFY(page);
    QTRY_VERIFY(!page->firstLoadTimer()->isActive());
    QTRY_COMPARE(page->cards().size(), 1);
    auto *card = qobject_cast<AppItemWidget *>(page->cards().first()->contentWidget());
    QVERIFY(card);
    QLabel *title = card->findChild<QLabel *>(QStringLiteral("label_title"));
    QVERIFY(title && title->isEnabled());

    QStringList tabs;
    connect(CommonMethod::getInstance(),
            &CommonMethod::addTabPage,
            &frame,
            [&tabs](pageType kind, const QString &text) {
                if (kind == PageWeb)
                    tabs.append(text);
            });
    market().clearRequests();
    market().queueReply(held, FakeReply::held());
    // The merchant's next step comes while the platform holds its answer.
    bool ended = false;
    QPointer<ServiceAuthorityDlg> dialog;
    bool consentShown = false;
    QImage defaultIcon;
    QObject during;
    connect(&market(), &FakeMarket::requestReceived, &during, [&](const FakeRequest &request) {
        if (request.path != held || ended)
            return;
        ended = true;
        QTimer::singleShot(0, &during, [&] {
            dialog = consentDialog();
            consentShown = dialog;
            if (dialog)
                defaultIcon = iconOf(dialog);
            if (end == QLatin1String("quit"))
                emit frame.tray()->quitSysterm();
            else if (end == QLatin1String("account"))
                emit MenuFunction::getInstance()->signalChangeAccount();
            else if (end == QLatin1String("close") && icon && dialog)
                dialog->close();
            else if (end == QLatin1String("close"))
                frame.tabWidget()->tabBar()->closeTab(frame.tabWidget()->tabBar()->tabAt(0));
            // Then the answer comes.
            market().releaseHeld();
        });
    });
    const auto click = [title] {
        QTest::mouseClick(title, Qt::LeftButton);
    };
    if (end == QLatin1String("quit") || end == QLatin1String("account")) {
        QCOMPARE(runUntilExit(click), end == QLatin1String("quit") ? 1 : 2);
        QVERIFY(!PluginSet::instance);
    } else {
        click();
        QTRY_VERIFY(ended);
    }
    QVERIFY(ended);
    QTRY_COMPARE(market().heldCount(), 0);

    QCOMPARE(consentShown, icon);
    if (icon && end == QLatin1String("stay")) {
        // The dialog shows the app's own icon once it came.
        QTRY_VERIFY(dialog && iconOf(dialog) != defaultIcon);
        QVERIFY(tabs.isEmpty());
        dialog->close();
    } else if (icon) {
        // Gone with the program, the login or its close button.
        QTRY_VERIFY(!dialog);
        QVERIFY(sentinelAnswered());
        QCoreApplication::processEvents();
        QVERIFY(!consentDialog());
    } else if (end == QLatin1String("stay")) {
        QTRY_COMPARE(tabs.size(), 1);
        QVERIFY2(tabs.first().startsWith(market().url("/fakeapp/10001/entry.htm?scope=")),
                 qPrintable(tabs.first()));
        QVERIFY(page);
    } else {
        QVERIFY(sentinelAnswered());
        QCoreApplication::processEvents();
        QVERIFY2(tabs.isEmpty(), qPrintable(tabs.join(QLatin1Char(' '))));
        // Had the pre-validation gone on, the confirmation would have been asked.
        if (held == MarketRoutes::preValidatePath)
            QCOMPARE(market().requestCount(MarketRoutes::authConfirmPath), 0);
    }
    QVERIFY(!anyFailureWindow());
    if (end == QLatin1String("close") && !icon) {
        QTRY_VERIFY(!page);
        // The catalogue stays, and the app may be opened again.
        QVERIFY(!PluginSet::getInstance()->isOpening(kAppId));
    }
    QTRY_VERIFY(!QApplication::overrideCursor());
}

TORAVI_TEST_CLASS(AppOpeningWaitTest)
#include "AppOpeningWaitTest.moc"
