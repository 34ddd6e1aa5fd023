/*
 * Runs the product editor and its photo and video pickers with the goods manager's picture
 * resource taken away, and expects no picture to be reported missing. One test opens a prepared
 * product and turns through its tabs; the other shows each picker until a tile appears. Both
 * gather missing pictures from two sources, the style sheets of the widgets and a watch that lives
 * through the test. The resource must be dropped before the widgets are built and comes back when
 * the guard object leaves scope.
 */
#include "EditorFixture.h"
#include "MediaSpaceRoutes.h"
#include "tests/support/PictureWatch.h"
#include "tests/support/TestSupport.h"

#include "commodity/editor/CommodityChoosePhoto.h"
#include "commodity/editor/CommodityChooseVideo.h"
#include "commodity/editor/CommodityInfoWidget.h"
#include "commodity/editor/PhotoDisplay.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

// Outside any namespace: the macros declare the loaders where they stand.
static void dropManagerPictures()
{
    // Unregisters the compiled resource named manager, so its paths stop resolving until it is
    // registered again.
    Q_CLEANUP_RESOURCE(manager);
}

static void restoreManagerPictures()
{
    Q_INIT_RESOURCE(manager);
}

namespace {

// The editor loads its own pictures, but a program that links the goods manager has the
// manager's from its start: they are taken away while a check runs.
struct WithoutManagerPictures
{
    // Dropping and restoring are tied to the object's lifetime because QVERIFY returns from the
    // test on failure; the destructor still runs then, and later tests get the pictures back.
    WithoutManagerPictures() { dropManagerPictures(); }
    ~WithoutManagerPictures() { restoreManagerPictures(); }
};

using TestSupport::missingSheetPictures;
using ResourceWatch = TestSupport::PictureWatch;

#define expectNone(list) expectNoPictureMissing(list)

// Builds one entry of the mobile detail. The extra keys are inserted last, so a key that repeats
// one of the three basic ones replaces its value.
QJsonObject module(const QString &id, const QString &name, const QJsonObject &extra = {})
{
    QJsonObject m {{QStringLiteral("moduleId"), id},
                   {QStringLiteral("moduleName"), name},
                   {QStringLiteral("moduleStatus"), QStringLiteral("1")}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

} // namespace

class EditorPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void everyPageOfAProductFindsItsPictures();
    void pickersFindTheirPictures();
};

void EditorPicturesTest::initTestCase()
{
    // A failure here makes Qt Test skip the tests of this class.
    QVERIFY(EditorFixture::loggedIn());
}

void EditorPicturesTest::init()
{
    EditorFixture::reset();
}

void EditorPicturesTest::everyPageOfAProductFindsItsPictures()
{
    FakeMarket &fake = EditorFixture::market();
    const QString code = EditorFixture::shopCode(true);
    // A detail that shows every kind of tile: the transparent picture and the mobile page's
    // fixed, template and picture modules.
    QJsonObject detail = fake.editor().madeDetail(code);
    // The key is present with an empty value; the label named transparentPic is looked for once
    // the tabs have been shown.
    detail.insert(QStringLiteral("transparentPic"), QString());
    detail.insert(QStringLiteral("mobileNewDetail"),
                  QJsonArray {module(QStringLiteral("0001"), QStringLiteral("售后保障")),
                              module(QStringLiteral("0005"), QStringLiteral("服务说明")),
                              module(QStringLiteral("0006"), QStringLiteral("购买须知")),
                              module(QStringLiteral("0003"),
                                     QStringLiteral("优惠券"),
                                     {{QStringLiteral("couponId"), QStringLiteral("C1")},
                                      {QStringLiteral("couponContent"), QJsonArray {QString()}}}),
                              module(QStringLiteral("0002"),
                                     QStringLiteral("商品图片"),
                                     {{QStringLiteral("imgUrl"), QJsonArray {QString()}}})});
    fake.editor().setDetail(code, detail);

    // Declared before the watch and the window, so it is destroyed after them: the manager's
    // pictures stay away until the editor's widgets are gone.
    WithoutManagerPictures editorOnly;
    ResourceWatch watch;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *splitter = new QSplitter(Qt::Vertical, &window);
    splitter->addWidget(new QWidget(splitter));
    auto *pane = new CommodityInfoWidget(splitter);
    splitter->addWidget(pane);
    auto *upload = new QPushButton(QStringLiteral("上传"), &window);
    layout->addWidget(splitter);
    layout->addWidget(upload);
    pane->setUploadBtn(upload);
    window.resize(1200, 900);
    window.show();
    EditorFixture::storeShopProduct(code);
    pane->onProductCodeTriggered(code, false);
    // The detail arrives asynchronously, and the tabs are searched once the pane has left its
    // placeholders.
    QVERIFY(TestSupport::waitUntil([pane] { return !pane->isPlaceholderMode(); }, 8000));
    // Pages build their content when first shown.
    auto *tabs = pane->findChild<QTabWidget *>(QStringLiteral("commodityTabWidget"));
    QVERIFY(tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        // Lets the event loop run, so the page just shown can build and paint before the next tab
        // replaces it.
        QTest::qWait(20);
    }
    QVERIFY(pane->findChild<QLabel *>(QStringLiteral("transparentPic")));

    expectNone(missingSheetPictures(&window) + watch.missing());
    // The sales page's add button takes its look from its own sheet.
    auto *add = pane->findChild<QPushButton *>(QStringLiteral("packingAddBtn"));
    QVERIFY(add);
    // styleSheet() returns what was set on the button itself, not what it inherits from its
    // parents, so this proves the sheet is its own.
    QVERIFY(add->styleSheet().contains(QLatin1String("QPushButton[normal=\"true\"]")));
}

void EditorPicturesTest::pickersFindTheirPictures()
{
    FakeMarket &fake = EditorFixture::market();
    // A picture without an address shows the folder tile.
    fake.queueReply(
        MediaSpaceRoutes::picFilesPath,
        FakeReply::json(QJsonObject {
            {QStringLiteral("returnFlag"), QStringLiteral("Y")},
            {QStringLiteral("result"),
             QJsonObject {{QStringLiteral("totalNum"), 1},
                          {QStringLiteral("page"), 1},
                          {QStringLiteral("pageSize"), 20},
                          {QStringLiteral("fileData"),
                           QJsonArray {QJsonObject {
                               {QStringLiteral("picUrl"), QString()},
                               {QStringLiteral("fileName"), QStringLiteral("空")},
                               {QStringLiteral("fileCode"), QStringLiteral("F0")}}}}}}}),
        5);
    WithoutManagerPictures editorOnly;
    ResourceWatch watch;
    {
        std::unique_ptr<CommodityChoosePhoto> photo(
            new CommodityChoosePhoto(QStringLiteral("CommodityChoosePhoto")));
        photo->show();
        // The tiles come with the listing's answer, so the sheets are searched after the first one
        // exists.
        QVERIFY(TestSupport::waitUntil(
            [&] { return !photo->findChildren<PhotoDisplay *>().isEmpty(); }, 10000));
        expectNone(missingSheetPictures(photo.get()));
    }
    {
        std::unique_ptr<CommodityChooseVideo> video(
            new CommodityChooseVideo(QStringLiteral("CommodityChooseVideo")));
        video->show();
        QVERIFY(TestSupport::waitUntil(
            [&] { return !video->findChildren<PhotoDisplay *>().isEmpty(); }, 10000));
        expectNone(missingSheetPictures(video.get()));
    }
    // Asked after both pickers are destroyed, so it covers what was missed in either of them.
    expectNone(watch.missing());
}

TORAVI_TEST_CLASS(EditorPicturesTest)
#include "EditorPicturesTest.moc"
