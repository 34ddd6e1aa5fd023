#include "tests/support/TestSupport.h"

#include "FakeMarket.h"
#include "FrameMarket.h"
#include "app/CommonData.h"
#include "mainframe/CommonPageMenuBar.h"
#include "mainframe/CommonPageSecondMenu.h"
#include "mainframe/CommonPageWidget.h"
#include "mainframe/PluginSet.h"
#include "net/APIDistributor.h"
#include "services/CommonMenuData.h"
#include "widgets/CommonTipMenu.h"
#include "widgets/controls/BtnIconStatus.h"

#include <QCursor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {
QJsonObject node(const QString &id, const QString &parent, const QString &name)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("parent"), parent},
            {QStringLiteral("menuName"), name}};
}

// A shortcut entry, "商品" with a child and "订单" without children.
QByteArray menuReply()
{
    const QJsonArray nodes {node("S", "", "快捷"),
                            node("s1", "S", "发布商品"),
                            node("G", "SEL", "商品"),
                            node("g1", "G", "商品列表"),
                            node("O", "", "订单")};
    const QJsonObject body {
        {QStringLiteral("vm_responseContent"),
         QJsonObject {{QStringLiteral("vm_body"),
                       QJsonObject {{QStringLiteral("getUserMenu"),
                                     QJsonObject {{QStringLiteral("menuJsonData"), nodes}}}}}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

void setAccount(const QString &supplierType)
{
    userinfo_t info;
    info.userName = QStringLiteral("demo");
    info.accountName = QStringLiteral("demo");
    info.shopName = QStringLiteral("示例店铺");
    info.roleType = QStringLiteral("01");
    info.supplierType = supplierType;
    CommonData::getInstance()->setUserInfo(info);
}

QString menuPath()
{
    return FakeMarket::routerPath(QStringLiteral("vesmor.custom.usermenu.get"));
}

QPoint centreOf(QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

// The page on screen with the two top entries of the menu above laid out on its strip.
bool shownWithMenu(CommonPageWidget &page)
{
    page.resize(1000, 300);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        return false;
    CommonMenuData::getInstance()->receiveData(menuReply());
    return QTest::qWaitFor([&page] {
        const QList<QAbstractButton *> buttons = page.menuBar()->buttons();
        return buttons.size() == 2 && buttons.first()->isVisible()
            && buttons.first()->width() > 20;
    });
}
} // namespace

class PageContainerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void menuButtonsAreDrawnOnTheWhiteStrip();
    void maskLetsTheFirstClickThroughAndComesBack();
    void hoverMenusStillOpenAfterAnEntryWasChosen();
    void tradeManagerRefreshAsksForTheMergeRules_data();
    void tradeManagerRefreshAsksForTheMergeRules();
    void secondMenuWrapsRowsAndSlides();
    void cleanupTestCase();
};

void PageContainerTest::initTestCase()
{
    FakeMarket &market = frameMarket();
    setAccount(QStringLiteral("C"));
    // A menu request of an earlier class may still be on its way, and its late answer would
    // replace the menu a case sets. While this class runs the fake answers with that same menu;
    // calls of one kind run one after another, so once a request asked now is answered, every
    // earlier answer is in too.
    market.setAlwaysReply(menuPath(), FakeReply::raw(menuReply(), FakeReply::jsonType));
    // Made first, so its own queued receiver sees each answer before the check below does.
    CommonMenuData *data = CommonMenuData::getInstance();
    QObject context;
    bool answered = false;
    connect(APIDistributor::getInstance(),
            &APIDistributor::commonMenuReady,
            &context,
            [&answered](const QByteArray &body) { answered = answered || body == menuReply(); });
    data->getCommonMenu();
    QTRY_VERIFY_WITH_TIMEOUT(answered, 30000);
}

void PageContainerTest::cleanupTestCase()
{
    frameMarket().clearScriptedReplies(menuPath());
}

void PageContainerTest::menuButtonsAreDrawnOnTheWhiteStrip()
{
    CommonPageWidget page;
    QVERIFY(shownWithMenu(page));
    QAbstractButton *goods = page.menuBar()->buttons().at(0);
    // Without a border of its own the button fell back to a black native bevel.
    const QImage picture = page.grab().toImage();
    const QPoint origin = goods->mapTo(&page, QPoint(0, 0));
    for (const QPoint &at : {QPoint(2, 2), QPoint(goods->width() - 3, goods->height() / 2)}) {
        const QColor colour = picture.pixelColor(origin + at);
        QVERIFY2(colour.lightness() > 200, qPrintable(colour.name()));
    }
}

void PageContainerTest::maskLetsTheFirstClickThroughAndComesBack()
{
    CommonPageWidget page;
    QVERIFY(shownWithMenu(page));
    QLabel *mask = page.maskLabel();
    QVERIFY(mask->isVisible());
    QCOMPARE(mask->geometry(), QRect(0, 0, page.width(), 44));
    auto *goods = static_cast<BtnIconStatus *>(page.menuBar()->buttons().at(0));
    auto *orders = static_cast<BtnIconStatus *>(page.menuBar()->buttons().at(1));
    QTRY_VERIFY(orders->width() > 20);

    // While masked, crossing an entry opens no hover menu.
    QCursor::setPos(centreOf(goods));
    QTest::qWait(50);
    QVERIFY(!goods->hoverMenu()->isVisible());

    // The first click lifts the mask and reaches the entry under the pointer at once.
    PluginSet::getInstance()->execPlugin(QString(), 1, {});
    QCursor::setPos(centreOf(orders));
    QTest::mousePress(mask, Qt::LeftButton, {}, mask->mapFromGlobal(centreOf(orders)));
    QVERIFY(mask->isHidden());
    QCOMPARE(PluginSet::getInstance()->lastReport().value(2), QStringLiteral("O"));
    QVERIFY(!orders->isChecked());

    // A click inside the strip keeps it open; one outside masks it again.
    QTest::mousePress(goods, Qt::LeftButton);
    QVERIFY(mask->isHidden());
    QCursor::setPos(centreOf(page.stack()));
    QTest::mousePress(page.stack(), Qt::LeftButton);
    QVERIFY(mask->isVisible());

    // Losing the window masks the strip unless the pointer is on it.
    mask->hide();
    QEvent deactivate(QEvent::WindowDeactivate);
    QCursor::setPos(centreOf(goods));
    QCoreApplication::sendEvent(page.window(), &deactivate);
    QVERIFY(mask->isHidden());
    QCursor::setPos(centreOf(page.stack()));
    QCoreApplication::sendEvent(page.window(), &deactivate);
    QVERIFY(mask->isVisible());
}

void PageContainerTest::hoverMenusStillOpenAfterAnEntryWasChosen()
{
    CommonPageWidget page;
    QVERIFY(shownWithMenu(page));
    auto *goods = static_cast<BtnIconStatus *>(page.menuBar()->buttons().at(0));
    CommonTipMenu *menu = goods->hoverMenu();
    // With the cover down the pointer's entry reaches the button; the entry is sent rather
    // than moved to, since windows of the executable's earlier cases may lie over the strip.
    const auto hoverGoods = [&] {
        QVERIFY(page.maskLabel()->isHidden());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(goods, &enter);
        QVERIFY(menu->isVisible());
    };
    QCursor::setPos(centreOf(goods));
    QTest::mousePress(page.maskLabel(), Qt::LeftButton, {},
                      page.maskLabel()->mapFromGlobal(centreOf(goods)));
    QVERIFY(page.maskLabel()->isHidden());
    hoverGoods();

    // Choosing an entry of the hover menu is a click below the strip, yet on its own menu.
    QCOMPARE(menu->actions().size(), 1);
    const QPoint entry = menu->actionGeometry(menu->actions().first()).center();
    QCursor::setPos(menu->mapToGlobal(entry));
    PluginSet::getInstance()->execPlugin(QString(), 1, {});
    QTest::mouseClick(menu, Qt::LeftButton, {}, entry);
    QCOMPARE(PluginSet::getInstance()->lastReport().value(2), QStringLiteral("g1"));
    QVERIFY(!menu->isVisible());
    QVERIFY(page.maskLabel()->isHidden());
    hoverGoods();
}

void PageContainerTest::tradeManagerRefreshAsksForTheMergeRules_data()
{
    QTest::addColumn<QString>("supplierType");
    QTest::addColumn<int>("requests");
    QTest::newRow("LP merchant") << QStringLiteral("LP") << 1;
    QTest::newRow("other merchant") << QStringLiteral("C") << 0;
}

void PageContainerTest::tradeManagerRefreshAsksForTheMergeRules()
{
    QFETCH(QString, supplierType);
    QFETCH(int, requests);
    setAccount(supplierType);
    const QString path = QStringLiteral("/zorpweb/gateway/CombinedShipments/merge/query");
    {
        CommonPageWidget page;
        page.addTradeManagerWidget();
        page.addDownloadManagerWidget();
        FakeMarket &market = frameMarket();
        const int before = market.requestCount(path);
        // A reload on another native page asks for nothing.
        page.trigerAction(QWebEnginePage::Reload, 0);
        page.trigerAction(QWebEnginePage::Reload, 1);
        QTest::qWait(200);
        QTRY_COMPARE(market.requestCount(path) - before, requests);
        if (requests)
            QCOMPARE(market.lastRequest(path).queryValue(QStringLiteral("meger")),
                     QStringLiteral("{\"serviceCode\":\"LS80\"}"));
    }
    setAccount(QStringLiteral("C"));
}

void PageContainerTest::secondMenuWrapsRowsAndSlides()
{
    QWidget holder;
    holder.resize(600, 400);
    auto *menu = new CommonPageSecondMenu(&holder);
    menu->setFixedWidth(24 + 148 * 3); // three buttons a row
    QCOMPARE(menu->height(), 36);
    QCOMPARE(menu->pos(), QPoint(0, 44 - 36));

    // No names keep the height.
    menu->setMenuContent({}, {});
    QCOMPARE(menu->height(), 36);

    const QStringList names {"一", "二", "三", "四", "五", "六", "七"};
    const QStringList ids {"c1", "c2", "c3", "c4", "c5", "c6", "c7"};
    menu->setMenuContent(names, ids);
    QCOMPARE(menu->buttons().size(), 7);
    QCOMPARE(menu->buttons().at(6)->size(), QSize(140, 30));
    QCOMPARE(menu->height(), 3 * 38 + 32);
    QCOMPARE(menu->pos(), QPoint(0, 44 - menu->height()));

    menu->setWindowVisible(true);
    QCOMPARE(menu->animation()->endValue().toPoint(), QPoint(0, 41));
    QCOMPARE(menu->animation()->duration(), 500);
    menu->animation()->setCurrentTime(500);
    QCOMPARE(menu->pos(), QPoint(0, 41));

    // A child opens its id and the panel slides up.
    QSignalSpy clicked(menu, &CommonPageSecondMenu::signalChildBtnClicked);
    menu->buttons().at(4)->click();
    QCOMPARE(clicked.value(0).value(0).toInt(), 4);
    QCOMPARE(PluginSet::getInstance()->lastReport().value(2), QStringLiteral("c5"));
    QVERIFY(!menu->isWindowVisible());
    QCOMPARE(menu->animation()->endValue().toPoint(), QPoint(0, 44 - menu->height()));
    menu->animation()->setCurrentTime(500);

    // Fewer names reuse the first buttons and hide the rest; one row is left.
    menu->setMenuContent({"甲", "乙"}, {"x1", "x2"});
    QCOMPARE(menu->buttons().size(), 7);
    QCOMPARE(menu->buttons().at(0)->text(), QStringLiteral("甲"));
    QVERIFY(menu->buttons().at(2)->isHidden());
    QCOMPARE(menu->height(), 38 + 32);
    QCOMPARE(menu->pos(), QPoint(0, 44 - 70));
}

TORAVI_TEST_CLASS(PageContainerTest)
#include "PageContainerTest.moc"
