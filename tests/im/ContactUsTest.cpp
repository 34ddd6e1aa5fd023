#include "HomeRoutes.h"
#include "ImMarket.h"
#include "ImRoutes.h"
#include "im/ContactUsWidget.h"
#include "im/MQWebChatWidget.h"
#include "im/PixLabel.h"
#include "im/TipPixmapButton.h"
#include "services/WindowManager.h"
#include "telemetry/BurPointDataManager.h"
#include "tests/support/TestSupport.h"
#include "web/WebEngineView.h"
#include "widgets/CommonTipMenu.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
QLabel *label(QWidget *page, const char *name)
{
    return page->findChild<QLabel *>(QLatin1String(name));
}

MQWebChatWidget *chatWindow()
{
    return qobject_cast<MQWebChatWidget *>(
        WindowManager::getInstance()->findWindowName(QStringLiteral("MireloWebChatWindow")));
}

void closeChat()
{
    if (QPointer<MQWebChatWidget> chat = chatWindow()) {
        chat->close();
        QTRY_VERIFY(!chat);
    }
}
} // namespace

class ContactUsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void pageFollowsTheMerchantType_data();
    void pageFollowsTheMerchantType();
    void contactDataFillsOnlyGivenNumbers_data();
    void contactDataFillsOnlyGivenNumbers();
    void onlineServiceOpensTheChatOfTheContactData();
    void onlineServiceBeforeDataOpensTheBuiltInPage();
    void iconFollowsTheSkin();
    void tipSitsAboveTheButton();
    void pictureAndCaptionShareTheLabel_data();
    void pictureAndCaptionShareTheLabel();

private:
    std::unique_ptr<ContactUsWidget> m_card;
};

void ContactUsTest::initTestCase()
{
    imMarket();
}

void ContactUsTest::cleanup()
{
    m_card.reset();
    closeChat();
    imMarket().clearScriptedReplies();
    setMerchantType(QStringLiteral("C"));
}

void ContactUsTest::pageFollowsTheMerchantType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("page");
    QTest::newRow("C") << "C"
                       << "ContactUsItemO";
    QTest::newRow("LP like C") << "LP"
                               << "ContactUsItemO";
    QTest::newRow("Z") << "Z"
                       << "ContactUsItemZ";
    QTest::newRow("P") << "P"
                       << "ContactUsItemP";
    QTest::newRow("M has none") << "M"
                                << "";
    QTest::newRow("empty has none") << ""
                                    << "";
}

void ContactUsTest::pageFollowsTheMerchantType()
{
    QFETCH(QString, type);
    QFETCH(QString, page);
    setMerchantType(type);
    m_card.reset(new ContactUsWidget);
    QCOMPARE(m_card->height(), 270);
    QCOMPARE(m_card->findChild<QLabel *>("label_name")->text(), QStringLiteral("联系我们"));
    QWidget *item = m_card->itemPage();
    QCOMPARE(item ? item->objectName() : QString(), page);
}

void ContactUsTest::contactDataFillsOnlyGivenNumbers_data()
{
    QTest::addColumn<QString>("sprill");
    QTest::addColumn<QString>("qq");
    QTest::newRow("both") << "20231888"
                          << "61234567";
    QTest::newRow("only qq") << ""
                             << "61234567";
}

void ContactUsTest::contactDataFillsOnlyGivenNumbers()
{
    QFETCH(QString, sprill);
    QFETCH(QString, qq);
    m_card.reset(new ContactUsWidget);
    QWidget *page = m_card->itemPage();
    imMarket().queueReply(
        HomeRoutes::contactPath,
        FakeReply::contractOk(QJsonObject {{"sprill", sprill}, {"qq", qq}, {"customerUrl", "/x"}}));
    QSignalSpy data(CommonQueryData::getInstance(), &CommonQueryData::signalContactUsInfoData);
    CommonQueryData::getInstance()->queryContactUsData();
    QVERIFY(data.wait());
    const QString sprillText = label(page, "infoLabel3")->text();
    QCOMPARE(sprillText.contains(QStringLiteral("暂无")), sprill.isEmpty());
    if (!sprill.isEmpty())
        QVERIFY(sprillText.contains("#333333") && sprillText.contains(sprill));
    QVERIFY(label(page, "infoLabel4")->text().contains(qq));
    QVERIFY(label(page, "infoLabel4")->text().contains("#333333"));
}

void ContactUsTest::onlineServiceOpensTheChatOfTheContactData()
{
    setMerchantType(QStringLiteral("Z"));
    m_card.reset(new ContactUsWidget);
    QSignalSpy data(CommonQueryData::getInstance(), &CommonQueryData::signalContactUsInfoData);
    CommonQueryData::getInstance()->queryContactUsData();
    QVERIFY(data.wait());
    QSignalSpy reports(BurPointDataManager::getInstance(), &BurPointDataManager::clickReported);
    QLabel *service = label(m_card->itemPage(), "serviceLabel");
    QVERIFY(service->text().contains("href='onlinekefu'"));
    emit service->linkActivated(QStringLiteral("onlinekefu"));
    MQWebChatWidget *chat = chatWindow();
    QVERIFY(chat);
    QTRY_COMPARE_WITH_TIMEOUT(chat->view()->url().path(), ImRoutes::servicePagePath, 20000);
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.first().at(2).toString(), QStringLiteral("SY06010001"));
}

void ContactUsTest::onlineServiceBeforeDataOpensTheBuiltInPage()
{
    m_card.reset(new ContactUsWidget);
    emit label(m_card->itemPage(), "infoLabel1")->linkActivated(QStringLiteral("onlinekefu"));
    QVERIFY(chatWindow());
    QTRY_COMPARE_WITH_TIMEOUT(chatWindow()->view()->url().path(), ImRoutes::chatPagePath, 20000);
}

void ContactUsTest::iconFollowsTheSkin()
{
    m_card.reset(new ContactUsWidget);
    auto *icon = m_card->findChild<QLabel *>("label_icon");
    HomeFrameDataStr::skinColorStr skin;
    skin.skinType = "01";
    skin.colorNumberBegin = "#111111";
    skin.colorNumberEnd = "#222222";
    skin.singleColorNumber = "#333333";
    m_card->onSkinSetting(skin);
    QVERIFY(icon->styleSheet().contains("background:#333333"));
    skin.skinType = "03";
    m_card->onSkinSetting(skin);
    QVERIFY(icon->styleSheet().contains("stop:0 #111111,stop:1 #222222"));
}

void ContactUsTest::tipSitsAboveTheButton()
{
    QWidget container;
    container.resize(500, 500);
    TipPixmapButton button(&container);
    button.setGeometry(100, 300, 140, 36);
    button.setTipParent(&container);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&button, &enter);
    QVERIFY(button.tip()->isVisible());
    QCOMPARE(button.tip()->pos(), QPoint(90, 300 - 196 - 4));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    QVERIFY(!button.tip()->isVisible());
    button.setEnabled(false);
    QCoreApplication::sendEvent(&button, &enter);
    QVERIFY(!button.tip()->isVisible());
    // No tip parent: no tip at all.
    TipPixmapButton lonely(&container);
    QCoreApplication::sendEvent(&lonely, &enter);
    QVERIFY(!lonely.tip());
}

void ContactUsTest::pictureAndCaptionShareTheLabel_data()
{
    QTest::addColumn<QSize>("tip");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<QRect>("text");
    QTest::newRow("two lines") << QSize(160, 196) << "a\nb" << QRect(10, 10, 116, 114)
                               << QRect(10, 124, 116, 48);
    QTest::newRow("one line, short tip")
        << QSize(160, 180) << "a" << QRect(10, 10, 116, 122) << QRect(10, 132, 116, 24);
}

void ContactUsTest::pictureAndCaptionShareTheLabel()
{
    QFETCH(QSize, tip);
    QFETCH(QString, caption);
    QFETCH(QRect, picture);
    QFETCH(QRect, text);
    QWidget container;
    TipPixmapButton button(&container);
    button.setTipParent(&container);
    button.setTipSize(tip);
    button.setPixmap(QStringLiteral(":/missing.png"), caption);
    QCOMPARE(button.pixLabel()->size(), tip - QSize(24, 24));
    QCOMPARE(button.pixLabel()->pictureRect(), picture);
    QCOMPARE(button.pixLabel()->captionRect(), text);
}

TORAVI_TEST_CLASS(ContactUsTest)
#include "ContactUsTest.moc"
