#include "BarsFixture.h"
#include "legacyui/frame/NewHeadWidget.h"
#include "legacyui/frame/StoreInfoWidget.h"
#include "net/APIDistributor.h"
#include "net/APIHepler.h"
#include "tests/support/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

namespace {

QByteArray shopReply(const QJsonObject &shopInfo)
{
    const QJsonObject body {{QStringLiteral("getShopInfo"), shopInfo}};
    return QJsonDocument(QJsonObject {{QStringLiteral("vm_responseContent"),
                                       QJsonObject {{QStringLiteral("vm_body"), body}}}})
        .toJson();
}

QString text(QWidget *card, const char *name)
{
    return card->findChild<QLabel *>(QLatin1String(name))->text();
}

QString style(QWidget *card, const char *name)
{
    return card->findChild<QLabel *>(QLatin1String(name))->styleSheet();
}

const char kUp[] = "QLabel{border-image:url(:/res_main/up.png);}";
const char kDown[] = "QLabel{border-image:url(:/res_main/down.png);}";

} // namespace

class ShopCardTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cardShowsTheMarketplacesScores();
    void comparisonFollowsThePercent_data();
    void comparisonFollowsThePercent();
    void valuesOfAnotherTypeReadEmpty();
    void missingNameFallsBackOnShow_data();
    void missingNameFallsBackOnShow();
    void serverTextsStayPlainText();
    void avatarHoverShowsAndHidesTheCard();
    void accountsWithoutAShopGetNoCard_data();
    void accountsWithoutAShopGetNoCard();
    void avatarFollowsTheNetworkStatus();
};

void ShopCardTest::initTestCase()
{
    barsTestStart();
}

void ShopCardTest::init()
{
    useBarsAccount(barsAccount());
}

void ShopCardTest::cardShowsTheMarketplacesScores()
{
    FakeMarket &fake = legacyMarket();
    fake.clearScriptedReplies();
    QWidget anchor;
    StoreInfoWidget card(&anchor);
    APIHepler::getShopInfo();
    QTRY_COMPARE(text(&card, "label_shopname"), fake.shopData().shopName());
    QCOMPARE(text(&card, "label_goodssatisfaction"), QStringLiteral("4.9"));
    QCOMPARE(text(&card, "label_servicesatisfaction"), QStringLiteral("4.8"));
    QCOMPARE(text(&card, "label_logisticssatisfaction"), QStringLiteral("4.7"));
    QCOMPARE(text(&card, "label_compare_goods"), QStringLiteral("高于同行业12.50%"));
    QCOMPARE(text(&card, "label_compare_service"), QStringLiteral("低于同行业3.20%"));
    QCOMPARE(text(&card, "label_compare_logistics"), QStringLiteral("持平同行业0.00%"));
    QCOMPARE(style(&card, "label_cg"), QLatin1String(kUp));
    QCOMPARE(style(&card, "label_cs"), QLatin1String(kDown));
    QCOMPARE(style(&card, "label_cl"), QString());
    // The reply came while the card was hidden; showing it places it under the button.
    anchor.move(200, 150);
    anchor.show();
    card.show();
    QVERIFY(card.isVisible());
    QCOMPARE(card.pos(), anchor.mapToGlobal(QPoint(-13, 61)));
    QCOMPARE(text(&card, "label_shopname"), fake.shopData().shopName());
}

void ShopCardTest::comparisonFollowsThePercent_data()
{
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("arrow");
    QTest::newRow("above") << "12.5"
                           << "高于同行业12.50%" << kUp;
    QTest::newRow("level") << "0"
                           << "持平同行业0.00%" << QString();
    QTest::newRow("below") << "-0.5"
                           << "低于同行业0.50%" << kDown;
    QTest::newRow("below, rounded") << "-1.25"
                                    << "低于同行业1.25%" << kDown;
    QTest::newRow("not a number") << "abc"
                                  << "持平同行业0.00%" << QString();
}

void ShopCardTest::comparisonFollowsThePercent()
{
    QFETCH(QString, percent);
    QFETCH(QString, shown);
    QFETCH(QString, arrow);
    StoreInfoWidget card;
    const QJsonObject eval {{QStringLiteral("quality"), QStringLiteral("4.5")},
                            {QStringLiteral("qualityPercent"), percent}};
    card.parse(shopReply({{QStringLiteral("shopName"), QStringLiteral("好店")},
                          {QStringLiteral("shopEval"), eval}}));
    QCOMPARE(text(&card, "label_compare_goods"), shown);
    QCOMPARE(style(&card, "label_cg"), arrow);
    // The rows without a percent read as level.
    QCOMPARE(text(&card, "label_compare_service"), QStringLiteral("持平同行业0.00%"));
}

void ShopCardTest::valuesOfAnotherTypeReadEmpty()
{
    StoreInfoWidget card;
    const QJsonObject eval {{QStringLiteral("quality"), 4.9},
                            {QStringLiteral("qualityPercent"), 3.5},
                            {QStringLiteral("attitude"), QStringLiteral("4.1")}};
    card.parse(shopReply({{QStringLiteral("shopName"), 12}, {QStringLiteral("shopEval"), eval}}));
    QCOMPARE(text(&card, "label_shopname"), QString());
    QCOMPARE(text(&card, "label_goodssatisfaction"), QString());
    QCOMPARE(text(&card, "label_compare_goods"), QStringLiteral("持平同行业0.00%"));
    QCOMPARE(text(&card, "label_servicesatisfaction"), QStringLiteral("4.1"));
}

void ShopCardTest::missingNameFallsBackOnShow_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("shown");
    QTest::newRow("account name") << "acct"
                                  << "user"
                                  << "acct";
    QTest::newRow("user name when no account name") << QString() << "user"
                                                    << "user";
}

void ShopCardTest::missingNameFallsBackOnShow()
{
    QFETCH(QString, account);
    QFETCH(QString, user);
    QFETCH(QString, shown);
    userinfo_t info;
    info.accountName = account;
    info.userName = user;
    CommonData::getInstance()->setUserInfo(info);
    QWidget anchor;
    anchor.show();
    StoreInfoWidget card(&anchor);
    card.parse(shopReply({{QStringLiteral("shopEval"), QJsonObject()}}));
    QCOMPARE(text(&card, "label_shopname"), QString());
    card.show();
    QCOMPARE(text(&card, "label_shopname"), shown);
}

void ShopCardTest::serverTextsStayPlainText()
{
    StoreInfoWidget card;
    const QString name = QStringLiteral("<img src=\"http://127.0.0.1:1/x.png\"><b>店</b>");
    card.parse(
        shopReply({{QStringLiteral("shopName"), name},
                   {QStringLiteral("shopEval"),
                    QJsonObject {{QStringLiteral("quality"), QStringLiteral("<i>5</i>")}}}}));
    for (const char *label : {"label_shopname", "label_goodssatisfaction"})
        QCOMPARE(card.findChild<QLabel *>(QLatin1String(label))->textFormat(), Qt::PlainText);
    QCOMPARE(text(&card, "label_shopname"), name);
}

void ShopCardTest::avatarHoverShowsAndHidesTheCard()
{
    NewHeadWidget head;
    head.show();
    QVERIFY(QTest::qWaitForWindowExposed(&head));
    StoreInfoWidget *card = head.storeInfo();
    QVERIFY(card);
    QCOMPARE(card->parentWidget(), &head);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&head, &enter);
    QVERIFY(card->isVisible());
    QCOMPARE(card->pos(), head.mapToGlobal(QPoint(-13, 61)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&head, &leave);
    QVERIFY(!card->isVisible());
}

void ShopCardTest::accountsWithoutAShopGetNoCard_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("supplier");
    QTest::newRow("not a shop role") << "02"
                                     << "C";
    QTest::newRow("merchant type without a shop") << "01"
                                                  << "X";
}

void ShopCardTest::accountsWithoutAShopGetNoCard()
{
    QFETCH(QString, role);
    QFETCH(QString, supplier);
    useBarsAccount(QStringLiteral("noshop"), QString(), role, supplier);
    NewHeadWidget head;
    head.show();
    QVERIFY(!head.storeInfo());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&head, &enter);
    QVERIFY(!head.findChild<StoreInfoWidget *>());
}

void ShopCardTest::avatarFollowsTheNetworkStatus()
{
    NewHeadWidget head;
    auto *button = head.findChild<QPushButton *>(QStringLiteral("head_pb"));
    QVERIFY(button->styleSheet().contains(QLatin1String("img/default_header.png")));
    head.netStatus(false);
    QVERIFY(button->styleSheet().contains(QLatin1String("img/default_header_outline.png")));
    head.netStatus(true);
    QVERIFY(button->styleSheet().contains(QLatin1String("img/default_header.png")));
    // Keeping the parameters restyles the avatar but leaves a shown one on screen.
    head.show();
    head.setParams(QStringLiteral("p.png"), 1, 2, Qt::red);
    QVERIFY(head.isVisible());
}

TORAVI_TEST_CLASS(ShopCardTest)
#include "ShopCardTest.moc"
