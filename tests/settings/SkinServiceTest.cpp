/*
 * Exercises the skin service without a chooser, by calling newSkinSettings() with its three flags
 * and by letting the fake marketplace answer further list queries. Results are read from three
 * sides: the skinSetting signal, getSkinData() and the account's skin file. The service is one
 * object for the whole process and remembers its last list, so init() fetches the default list and
 * chooses blue before each test. The last test leaves skins aside and looks at which cookies the
 * requests carry.
 */
#include "tests/support/TestSupport.h"

#include "SkinFixture.h"
#include "net/NetWorkProc.h"
#include "net/NetworkCookie.h"
#include "settings/ImgDownload.h"
#include "settings/QueryRemoteSkinInfo.h"
#include "settings/SkinRecord.h"
#include "settings/skinManagerApi.h"

#include <QImage>
#include <QNetworkCookie>
#include <QSignalSpy>
#include <QTest>

using Skin = HomeFrameDataStr::skinColorStr;
// Lets the flag travel in a QVariant, which the data column and QFETCH below need. It has to stand
// outside any namespace and before its first use.
Q_DECLARE_METATYPE(HomeFrameDataStr::skinOpFlag)

namespace {
// The skin object of the fake's own list with that code.
QJsonObject offered(const QString &code)
{
    // Reads the default list even while serveSkinTypes() has another one in place. An unknown code
    // gives an empty object.
    for (const QJsonValue &group : SkinRoutes::defaultSkinTypes(skinMarket())) {
        for (const QJsonValue &skin :
             group.toObject().value(QStringLiteral("skinList")).toArray()) {
            if (skin.toObject().value(QStringLiteral("skinCode")).toString() == code)
                return skin.toObject();
        }
    }
    return QJsonObject();
}

// With no signal recorded it returns an empty skin, so a comparison fails with a readable message
// instead of reading past the end of the spy.
Skin lastShown(const QSignalSpy &spy)
{
    return spy.isEmpty() ? Skin() : spy.last().at(0).value<Skin>();
}

// Asks for the list and waits until the service has handled the answer.
bool queryAndWait()
{
    // The wait looks for a signal that arrives after it begins, so each call stands for one new
    // answer. It returns false if none comes within 5000 ms.
    QSignalSpy lists(skinManagerApi::getInstance(), &skinManagerApi::skinInfo);
    skinManagerApi::getInstance()->querySKin();
    return lists.wait(5000);
}
} // namespace

// The skin service in this run after the list has come twice (the saved skin is then loaded):
// previews, choices, restores and later lists, against the fake marketplace.
class SkinServiceTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void previewShowsAndOnlyChooseKeeps();
    void brokenSkinIsNeitherShownNorKept_data();
    void brokenSkinIsNeitherShownNorKept();
    void restoreBringsASavedPictureSkinBackWithItsPictures();
    void laterListForcesADefaultSaleThemeOnceAndShowsIt();
    void skinPicturesGoWithoutTheLoginCookies();

private:
    // The process-wide instance, fetched in initTestCase() and not owned here.
    skinManagerApi *m_skins = nullptr;
};

// The fake, the account and the list have to be in place before the first query, since the first
// answers also load the account's saved skin. The loop goes on until the service no longer counts
// an answer as a first one.
void SkinServiceTest::initTestCase()
{
    skinMarket();
    useAccount(QStringLiteral("service"));
    serveDefaultSkinTypes();
    m_skins = skinManagerApi::getInstance();
    while (m_skins->remoteSkins()->firstReply())
        QVERIFY(queryAndWait());
}

// Blue is chosen after the answer has been handled, so it replaces whatever skin the list or the
// previous test made current. Restoring a picture skin later relies on the list fetched here.
void SkinServiceTest::init()
{
    useAccount(QStringLiteral("service"));
    serveDefaultSkinTypes();
    // The service keeps the list it got last.
    QVERIFY(queryAndWait());
    m_skins->newSkinSettings(offered(QStringLiteral("blue")), HomeFrameDataStr::SkinChoose);
    QCOMPARE(savedValue(QStringLiteral("skinCode")), QStringLiteral("blue"));
}

// The fake outlives this class, so a list set by a test must not stay behind in it.
void SkinServiceTest::cleanupTestCase()
{
    serveDefaultSkinTypes();
}

// A preview changes the current skin and announces it but leaves the file alone; a choice does all
// three. The four signals are the green preview, the orange choice, the violet preview and the
// restore, which returns to orange because that was saved last.
void SkinServiceTest::previewShowsAndOnlyChooseKeeps()
{
    QSignalSpy shown(m_skins, &skinManagerApi::skinSetting);
    m_skins->newSkinSettings(offered(QStringLiteral("green")));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(lastShown(shown).skinCode, QStringLiteral("green"));
    QCOMPARE(lastShown(shown).colorNumberBegin, QStringLiteral("#2BC17B"));
    QCOMPARE(m_skins->getSkinData().skinCode, QStringLiteral("green"));
    QCOMPARE(savedValue(QStringLiteral("skinCode")), QStringLiteral("blue"));

    m_skins->newSkinSettings(offered(QStringLiteral("orange")), HomeFrameDataStr::SkinChoose);
    QCOMPARE(savedValue(QStringLiteral("skinCode")), QStringLiteral("orange"));
    QCOMPARE(savedValue(QStringLiteral("colorNumberEnd")), QStringLiteral("#FF6A00"));

    m_skins->newSkinSettings(offered(QStringLiteral("violet")));
    QCOMPARE(lastShown(shown).skinCode, QStringLiteral("violet"));
    // The object is not looked at when restoring.
    m_skins->newSkinSettings(offered(QStringLiteral("green")), HomeFrameDataStr::SkinRestore);
    QCOMPARE(shown.count(), 4);
    QCOMPARE(lastShown(shown).skinCode, QStringLiteral("orange"));
    QCOMPARE(lastShown(shown).colorNumberBegin, QStringLiteral("#FF9A3D"));
    QCOMPARE(m_skins->getSkinData().skinCode, QStringLiteral("orange"));
}

// Three broken objects under two flags give six rows. The two altered skins start as a valid green
// and differ from it in one field, so the refusal can only come from that field.
void SkinServiceTest::brokenSkinIsNeitherShownNorKept_data()
{
    QTest::addColumn<QJsonObject>("object");
    QTest::addColumn<HomeFrameDataStr::skinOpFlag>("flag");
    // Qt would accept #FFF as a colour, but the service refuses the short form.
    QJsonObject shortColour = offered(QStringLiteral("green"));
    shortColour.insert(QStringLiteral("colorNumberBegin"), QStringLiteral("#FFF"));
    // Seven characters, but it would end the style sheets the colour goes into.
    QJsonObject styleText = offered(QStringLiteral("green"));
    // A different field from the one above, so more than the begin colour is covered.
    styleText.insert(QStringLiteral("singleColorNumber"), QStringLiteral("red;}*{"));
    for (const auto flag : {HomeFrameDataStr::SkinPreview, HomeFrameDataStr::SkinChoose}) {
        const QByteArray kind = flag == HomeFrameDataStr::SkinPreview ? "preview" : "choose";
        QTest::newRow(kind + " of a short colour") << shortColour << flag;
        QTest::newRow(kind + " of a colour that is no colour") << styleText << flag;
        QTest::newRow(kind + " of nothing") << QJsonObject() << flag;
    }
}

void SkinServiceTest::brokenSkinIsNeitherShownNorKept()
{
    QFETCH(QJsonObject, object);
    QFETCH(HomeFrameDataStr::skinOpFlag, flag);
    // The spy begins after init() has announced blue, so a count of zero speaks for this call
    // alone.
    QSignalSpy shown(m_skins, &skinManagerApi::skinSetting);
    m_skins->newSkinSettings(object, flag);
    QCOMPARE(shown.count(), 0);
    QCOMPARE(m_skins->getSkinData().skinCode, QStringLiteral("blue"));
    QCOMPARE(savedValue(QStringLiteral("skinCode")), QStringLiteral("blue"));
    QCOMPARE(savedValue(QStringLiteral("colorNumberBegin")), QStringLiteral("#009AFF"));
}

// The file holds the type, code and colours of a picture skin, so a restore has to combine it with
// the list the service received last.
void SkinServiceTest::restoreBringsASavedPictureSkinBackWithItsPictures()
{
    const QJsonObject sea = offered(QStringLiteral("sea"));
    m_skins->newSkinSettings(sea, HomeFrameDataStr::SkinChoose);
    QCOMPARE(savedValue(QStringLiteral("skinType")), QStringLiteral("02"));
    QCOMPARE(savedValue(QStringLiteral("skinCode")), QStringLiteral("sea"));
    // Pictures are not kept in the file: the list brings them.
    QVERIFY(!savedHas(QStringLiteral("popImg")));

    QSignalSpy shown(m_skins, &skinManagerApi::skinSetting);
    m_skins->newSkinSettings(offered(QStringLiteral("green")));
    // An empty object is refused for a preview or a choice, but does no harm here because a
    // restore goes by the saved skin.
    m_skins->newSkinSettings(QJsonObject(), HomeFrameDataStr::SkinRestore);
    QCOMPARE(shown.count(), 2);
    const Skin restored = lastShown(shown);
    QCOMPARE(restored.skinCode, QStringLiteral("sea"));
    QCOMPARE(restored.colorNumberBegin, QStringLiteral("#00B4D8"));
    QCOMPARE(restored.popImg, sea.value(QStringLiteral("popImg")).toString());
    QCOMPARE(restored.menuImg, sea.value(QStringLiteral("menuImg")).toString());
}

void SkinServiceTest::laterListForcesADefaultSaleThemeOnceAndShowsIt()
{
    // QJsonArray and QJsonObject are values, so a change to a copy does not reach the list. The
    // altered festival therefore goes back into its group, and the group back into the array.
    QJsonArray groups = SkinRoutes::defaultSkinTypes(skinMarket());
    QJsonObject sale = groups.at(2).toObject();
    // Makes sure that index 2 is still the sale group before it is replaced.
    QCOMPARE(sale.value(QStringLiteral("skinType")).toString(), QStringLiteral("03"));
    QJsonObject festival = offered(QStringLiteral("festival"));
    festival.insert(QStringLiteral("defaultFlag"), QStringLiteral("1"));
    sale.insert(QStringLiteral("skinList"), QJsonArray {festival});
    groups.replace(2, sale);
    serveSkinTypes(groups);

    QSignalSpy shown(m_skins, &skinManagerApi::skinSetting);
    QSignalSpy lists(m_skins, &skinManagerApi::skinInfo);
    QVERIFY(queryAndWait());
    // The second argument of skinInfo already names the forced theme, so a listener learns of the
    // switch together with the list.
    QCOMPARE(lists.last().at(1).toString(), QStringLiteral("festival"));
    QCOMPARE(m_skins->getSkinData().skinCode, QStringLiteral("festival"));
    QCOMPARE(savedValue(QStringLiteral("skinCode")), QStringLiteral("festival"));
    // This key records which theme has been forced. It stays at festival when blue is chosen
    // below, and so the same list does not force the theme a second time.
    QCOMPARE(savedValue(QStringLiteral("saleThemeCode")), QStringLiteral("festival"));
    // The windows show what the service now calls current.
    QCOMPARE(shown.count(), 1);
    QCOMPARE(lastShown(shown).colorNumberBegin, QStringLiteral("#FF4D4F"));

    // The merchant goes back to blue; the same theme is not forced on him again.
    m_skins->newSkinSettings(offered(QStringLiteral("blue")), HomeFrameDataStr::SkinChoose);
    // The fake still serves the list with the default sale theme, so blue stays because of the
    // recorded code and not because the offer has gone.
    QVERIFY(queryAndWait());
    QCOMPARE(m_skins->getSkinData().skinCode, QStringLiteral("blue"));
    QCOMPARE(savedValue(QStringLiteral("skinCode")), QStringLiteral("blue"));
    QCOMPARE(savedValue(QStringLiteral("saleThemeCode")), QStringLiteral("festival"));
}

// The cookie is stored for the fake's own address, which also serves the pictures. The jar would
// therefore match both requests, and the list query first shows that the cookie really is sent
// where it belongs.
void SkinServiceTest::skinPicturesGoWithoutTheLoginCookies()
{
    FakeMarket &fake = skinMarket();
    const QNetworkCookie login("kvrTGC", "login-secret");
    NetWorkProc::getInstance()->cookieJar()->setCookiesFromUrl({login}, QUrl(fake.baseUrl()));
    // The platform's own requests carry the login.
    QVERIFY(queryAndWait());
    QCOMPARE(fake.lastRequest(SkinRoutes::skinPath).cookie(QStringLiteral("kvrTGC")),
             QStringLiteral("login-secret"));

    const QString path = SkinRoutes::picturePrefix + QStringLiteral("sea_pop.png");
    ImgDownload download;
    QSignalSpy pictures(&download, &ImgDownload::imgData);
    download.getPicture(fake.url(path));
    QVERIFY(pictures.wait());
    // The decoded size shows that the picture itself arrived and not some error answer.
    QCOMPARE(QImage::fromData(pictures.first().at(0).toByteArray()).size(), QSize(200, 36));
    const FakeRequest request = fake.lastRequest(path);
    // A request that was not recorded would have no cookies either, so it has to be a real one
    // before its cookies say anything.
    QVERIFY(request.isValid());
    // On a failure only the cookie names are printed, not their values.
    QVERIFY2(request.cookies.isEmpty(), qPrintable(request.cookies.keys().join(',')));
    QVERIFY(!request.hasHeader("Cookie"));
}

TORAVI_TEST_CLASS(SkinServiceTest)
#include "SkinServiceTest.moc"
