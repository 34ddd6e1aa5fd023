#include "MarketRoutes.h"
#include "MediaFixture.h"
#include "MediaSpaceRoutes.h"
#include "commodity/editor/CommodityChoosePhoto.h"
#include "commodity/editor/PhotoDisplay.h"
#include "commodity/editor/PhotoDropComponent.h"
#include "commodity/editor/SearchLineLeft.h"
#include "mainframe/TrayManagement.h"
#include "net/RequestTimeLimit.h"
#include "tests/support/RoadTimers.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"
#include "widgets/controls/QNetWorkLabel.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

namespace {

const QString kDefaults = QStringLiteral(
    "searchName=&fileType=1&classifyCode=0000&orderRule=0&picPixel=&pageSize=20&pageNum=1"
    "&picType=0&deleteFlag=1&isDisable=");

FakeMarket &market()
{
    return MediaFixture::market();
}

QList<FakeRequest> pageRequests()
{
    QList<FakeRequest> pages;
    for (const FakeRequest &r : market().requestsTo(MediaSpaceRoutes::picFilesPath)) {
        if (!r.rawQuery.isEmpty())
            pages << r;
    }
    return pages;
}

std::unique_ptr<CommodityChoosePhoto> loadedPicker()
{
    std::unique_ptr<CommodityChoosePhoto> picker(
        new CommodityChoosePhoto(QStringLiteral("CommodityChoosePhoto")));
    picker->show();
    if (!TestSupport::waitUntil([&] { return picker->tiles().size() == 20; }, 10000))
        return nullptr;
    return picker;
}

void writePng(const QString &path, const QSize &size, qint64 padTo = 0)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path, "PNG");
    if (padTo > 0) {
        QFile file(path);
        file.open(QIODevice::Append);
        file.write(QByteArray(int(padTo - file.size()), '\0'));
    }
}

QJsonObject pageReply(const QJsonArray &files)
{
    return {{QStringLiteral("returnFlag"), QStringLiteral("Y")},
            {QStringLiteral("result"),
             QJsonObject {{QStringLiteral("totalNum"), files.size()},
                          {QStringLiteral("page"), 1},
                          {QStringLiteral("pageSize"), 20},
                          {QStringLiteral("fileData"), files}}}};
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Exposes the drop handler, which a synthetic event cannot reach without a drag in progress.
class DropArea : public PhotoDropComponent
{
public:
    using PhotoDropComponent::dropEvent;
};

} // namespace

class PhotoPickerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(MediaFixture::ready()); }
    void init()
    {
        market().clearScriptedReplies();
        market().clearRequests();
    }

    void firstPageFollowsTheCategoryTree()
    {
        auto picker = loadedPicker();
        QVERIFY(picker);
        const QList<FakeRequest> all = market().requests();
        QStringList order;
        for (const FakeRequest &r : all) {
            if (r.path == MediaSpaceRoutes::picFilesPath)
                order << (r.rawQuery.isEmpty() ? QStringLiteral("total") : QStringLiteral("page"));
            else if (r.path == MediaSpaceRoutes::classifyPath)
                order << QStringLiteral("tree");
        }
        QCOMPARE(order, QStringList({"total", "tree", "page"}));
        QCOMPARE(QString::fromLatin1(pageRequests().first().rawQuery), kDefaults);

        QTreeWidget *tree = picker->treeWidget();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("全部图片(45)"));
        QCOMPARE(tree->topLevelItem(0)->text(1), QStringLiteral("0000"));
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(picker->tiles().at(i)->getIndex(), i);
        QVERIFY(picker->busyLabel()->isHidden());
    }

    void filtersSendTheirValues_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("400 and below") << "photoSizeComboBox" << 3 << "picPixel=0&";
        QTest::newRow("800 and above") << "photoSizeComboBox" << 1 << "picPixel=1&";
        QTest::newRow("name ascending") << "sortComboBox" << 5 << "orderRule=5&";
        QTest::newRow("mobile pictures") << "photoClassifyComboBox" << 2 << "picType=2&";
    }
    void filtersSendTheirValues()
    {
        QFETCH(QString, box);
        QFETCH(int, index);
        QFETCH(QString, expected);
        auto picker = loadedPicker();
        QVERIFY(picker);
        picker->clickedLeftItem(0);
        const QString chosen = picker->getPhotoUrl();
        market().clearRequests();
        picker->findChild<QComboBox *>(box)->setCurrentIndex(index);
        QVERIFY(market().waitForRequests(MediaSpaceRoutes::picFilesPath));
        const QString query = QString::fromLatin1(pageRequests().last().rawQuery);
        QVERIFY2(query.contains(expected), qPrintable(query));
        QVERIFY(query.contains(QLatin1String("pageNum=1&")));
        QCOMPARE(picker->selectedIndex(), -1);
        QCOMPARE(picker->getPhotoUrl(), chosen);
    }

    void allSizesSendsAnEmptyValue()
    {
        auto picker = loadedPicker();
        QVERIFY(picker);
        auto *box = picker->findChild<QComboBox *>(QStringLiteral("photoSizeComboBox"));
        box->setCurrentIndex(2);
        QTRY_COMPARE(pageRequests().size(), 2);
        box->setCurrentIndex(0);
        QTRY_COMPARE(pageRequests().size(), 3);
        QVERIFY(QString::fromLatin1(pageRequests().last().rawQuery)
                    .contains(QLatin1String("&picPixel=&")));
    }

    void searchIsEncodedAndKeepsOtherFilters()
    {
        auto picker = loadedPicker();
        QVERIFY(picker);
        picker->findChild<QComboBox *>(QStringLiteral("sortComboBox"))->setCurrentIndex(4);
        auto *line = picker->findChild<SearchLineLeft *>(QStringLiteral("searchLineEdit"));
        line->lineEdit()->setText(QStringLiteral("图片0&x=1"));
        QTest::keyClick(line->lineEdit(), Qt::Key_Return);
        FakeRequest last;
        QTRY_VERIFY([&] {
            for (const FakeRequest &r : pageRequests()) {
                if (r.queryValue(QStringLiteral("searchName")) == QStringLiteral("图片0&x=1"))
                    last = r;
            }
            return last.isValid();
        }());
        QCOMPARE(last.queryValue(QStringLiteral("orderRule")), QStringLiteral("4"));
        QVERIFY(!last.hasQuery(QStringLiteral("x")));
    }

    void scrollingToTheEndLoadsTheNextPage()
    {
        auto picker = loadedPicker();
        QVERIFY(picker);
        QScrollBar *bar = picker->listWidget()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QTRY_COMPARE_WITH_TIMEOUT(picker->tiles().size(), 40, 10000);
        QVERIFY(pageRequests().last().rawQuery.contains("pageNum=2&"));
        for (int i = 0; i < 40; ++i)
            QCOMPARE(picker->tiles().at(i)->getIndex(), i);
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QTRY_COMPARE_WITH_TIMEOUT(picker->tiles().size(), 45, 10000);
        // All 45 shown: the end of the list asks nothing more.
        const int asked = pageRequests().size();
        bar->setValue(0);
        bar->setValue(bar->maximum());
        QTest::qWait(200);
        QCOMPARE(pageRequests().size(), asked);
    }

    void clickingTheChosenTileAgainClearsTheChoice()
    {
        auto picker = loadedPicker();
        QVERIFY(picker);
        const auto &tiles = picker->tiles();
        QTest::mouseClick(tiles.at(1)->pictureLabel(), Qt::LeftButton);
        QCOMPARE(picker->getPhotoUrl(), tiles.at(1)->getImageUrl());
        QTest::mouseClick(tiles.at(2)->captionLabel(), Qt::LeftButton);
        QCOMPARE(picker->getPhotoUrl(), tiles.at(2)->getImageUrl());
        QVERIFY(!tiles.at(1)->isSelected());
        QVERIFY(tiles.at(2)->isSelected());
        QTest::mouseClick(tiles.at(2)->pictureLabel(), Qt::LeftButton);
        QCOMPARE(picker->getPhotoUrl(), QString());
        QCOMPARE(picker->selectedIndex(), -1);
        // Right and middle presses choose nothing.
        QTest::mouseClick(tiles.at(3), Qt::RightButton);
        QCOMPARE(picker->selectedIndex(), -1);
    }

    void repliesOfReplacedQueriesAreDropped()
    {
        auto picker = loadedPicker();
        QVERIFY(picker);
        const QJsonArray stale {
            QJsonObject {{QStringLiteral("picUrl"), market().url("/fakeimg/old.png")},
                         {QStringLiteral("fileName"), QStringLiteral("旧")}}};
        market().queueReply(MediaSpaceRoutes::picFilesPath,
                            FakeReply::json(pageReply(stale)).withDelay(800));
        auto *sort = picker->findChild<QComboBox *>(QStringLiteral("sortComboBox"));
        const int before = pageRequests().size();
        sort->setCurrentIndex(1);
        QTRY_COMPARE(pageRequests().size(), before + 1); // this one takes the slow reply
        sort->setCurrentIndex(2);
        QTRY_COMPARE_WITH_TIMEOUT(picker->tiles().size(), 20, 5000);
        QTest::qWait(1200); // past the stale reply
        QCOMPARE(picker->tiles().size(), 20);
        for (const PhotoDisplay *tile : picker->tiles())
            QVERIFY(!tile->getImageUrl().endsWith(QLatin1String("old.png")));
    }

    void tilesWithoutWebPictureCannotBeChosen()
    {
        auto picker = loadedPicker();
        QVERIFY(picker);
        const QJsonArray files {
            QJsonObject {{QStringLiteral("fileName"), QStringLiteral("无图")}},
            QJsonObject {{QStringLiteral("picUrl"), QStringLiteral(":/res_main/f_07.png")},
                         {QStringLiteral("fileName"), QStringLiteral("资源")}},
            QJsonObject {{QStringLiteral("picUrl"), QStringLiteral("file:///etc/hostname")},
                         {QStringLiteral("fileName"), QStringLiteral("本地")}}};
        market().queueReply(MediaSpaceRoutes::picFilesPath, FakeReply::json(pageReply(files)));
        picker->findChild<QComboBox *>(QStringLiteral("sortComboBox"))->setCurrentIndex(3);
        QTRY_COMPARE(picker->tiles().size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(picker->tiles().at(i)->getImageUrl(), CommodityChoosePhoto::folderPicture);
            QVERIFY(!qobject_cast<QNetWorkLabel *>(picker->tiles().at(i)->pictureLabel()));
            picker->clickedLeftItem(i);
            QCOMPARE(picker->selectedIndex(), -1);
            QCOMPARE(picker->getPhotoUrl(), QString());
        }
    }

    void serverNamesShowAsTheyAre()
    {
        // Names of the picture space are the merchant's text, never markup.
        const QString marked = QStringLiteral("<b>粗</b>");
        market().queueReply(
            MediaSpaceRoutes::picFilesPath,
            FakeReply::contractOk(
                {{QStringLiteral("result"), QJsonObject {{QStringLiteral("totalNum"), 1}}}}));
        const QJsonObject child {{QStringLiteral("name"), marked},
                                 {QStringLiteral("classifysCode"), QStringLiteral("C9")}};
        const QJsonObject root {{QStringLiteral("name"), marked},
                                {QStringLiteral("classifysCode"), QStringLiteral("0000")},
                                {QStringLiteral("open"), true},
                                {QStringLiteral("childrenList"), QJsonArray {child}}};
        market().queueReply(
            MediaSpaceRoutes::classifyPath,
            FakeReply::contractOk({{QStringLiteral("result"),
                                    QJsonObject {{QStringLiteral("key"), QJsonArray {root}}}}}));
        market().queueReply(MediaSpaceRoutes::picFilesPath,
                            FakeReply::json(pageReply({QJsonObject {
                                {QStringLiteral("picUrl"), market().url("/fakeimg/marked.png")},
                                {QStringLiteral("fileName"), marked}}})));
        CommodityChoosePhoto picker(QStringLiteral("CommodityChoosePhoto"));
        QTRY_COMPARE_WITH_TIMEOUT(picker.tiles().size(), 1, 10000);
        const QLabel *caption = picker.tiles().first()->captionLabel();
        QCOMPARE(MediaFixture::shownText(caption->text(), caption->textFormat()), marked);
        QCOMPARE(MediaFixture::shownText(picker.listWidget()->item(0)->toolTip()), marked);
        QTreeWidget *tree = picker.treeWidget();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(MediaFixture::shownText(tree->toolTip()), marked + QStringLiteral("(1)"));
        QCOMPARE(MediaFixture::shownText(tree->topLevelItem(0)->child(0)->toolTip(0)), marked);
    }

    void failingServerIsRetriedBoundedThenShown()
    {
        market().setAlwaysReply(MediaSpaceRoutes::picFilesPath, FakeReply::httpStatus(500, "down"));
        CommodityChoosePhoto picker(QStringLiteral("CommodityChoosePhoto"));
        picker.show();
        QTRY_VERIFY_WITH_TIMEOUT(!picker.failLabel()->isHidden(), 15000);
        QVERIFY(picker.failLabel()->text().contains(QStringLiteral("图片空间加载失败")));
        const int asked = market().requestCount(MediaSpaceRoutes::picFilesPath);
        QCOMPARE(asked, 1 + CommodityChoosePhoto::MaxRestarts);
        QTest::qWait(CommodityChoosePhoto::RestartDelayMs * 3);
        QCOMPARE(market().requestCount(MediaSpaceRoutes::picFilesPath), asked);
    }

    void silentServerEndsAtTheTimeLimitWithoutRestarts()
    {
        QCOMPARE(RequestTimeLimit::interval(), RequestTimeLimit::DefaultInterval);
        RequestTimeLimit::setInterval(300);
        const auto restore = qScopeGuard([] {
            RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
            market().releaseHeld();
        });
        market().setAlwaysReply(MediaSpaceRoutes::picFilesPath, FakeReply::heldStatus(500, "down"));
        CommodityChoosePhoto picker(QStringLiteral("CommodityChoosePhoto"));
        picker.show();
        QVERIFY(market().waitForRequests(MediaSpaceRoutes::picFilesPath));
        // A busy sign while it waits, in place of an empty space.
        QVERIFY(picker.busyLabel()->isVisible());
        QCOMPARE(picker.busyLabel()->text(), QStringLiteral("图片加载中…"));
        QTRY_VERIFY_WITH_TIMEOUT(!picker.failLabel()->isHidden(), 5000);
        QVERIFY(picker.failLabel()->text().contains(QStringLiteral("图片空间加载失败")));
        QVERIFY(picker.busyLabel()->isHidden());
        // Thirty seconds of silence are not tried again at once.
        QTest::qWait(CommodityChoosePhoto::RestartDelayMs * 2);
        QCOMPARE(market().requestCount(MediaSpaceRoutes::picFilesPath), 1);
    }

    // A picture-space read that met silence stops nothing for later: once the server answers,
    // a local picture is sent and its own answer tells. The tray keeps the program's online
    // state, as it does in the running program.
    void localPictureIsSentOnceTheServerAnswersAfterASilentRead()
    {
        QVERIFY(GoodsRoad::loggedIn());
        TrayManagement tray;
        const auto release = qScopeGuard([] { market().releaseHeld(); });
        std::unique_ptr<CommodityChoosePhoto> picker;
        {
            ShortLimitFor limit(market(), MediaSpaceRoutes::picFilesPath, 300);
            market().queueReply(MediaSpaceRoutes::picFilesPath, FakeReply::held());
            picker.reset(new CommodityChoosePhoto(QStringLiteral("CommodityChoosePhoto")));
            picker->show();
            QTRY_VERIFY_WITH_TIMEOUT(!picker->failLabel()->isHidden(), 5000);
        }
        market().releaseHeld();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("after.png"));
        writePng(path, QSize(30, 30));
        emit picker->dropArea()->signalDropPhotoName(path);
        QVERIFY2(market().waitForRequests(MarketRoutes::uploadImagePath),
                 qPrintable(picker->tipLabel()->text()));
        QTRY_VERIFY(picker->getPhotoUrl().contains(QLatin1String("/fakeimg/upload/")));
        QCOMPARE(picker->localStack()->currentIndex(), 0);
    }

    void restartKeepsTheCurrentFilter()
    {
        auto picker = loadedPicker();
        QVERIFY(picker);
        picker->findChild<QComboBox *>(QStringLiteral("sortComboBox"))->setCurrentIndex(4);
        QTRY_COMPARE(picker->tiles().size(), 20);
        market().queueReply(MediaSpaceRoutes::picFilesPath, FakeReply::httpStatus(500, "down"));
        picker->findChild<QComboBox *>(QStringLiteral("photoClassifyComboBox"))->setCurrentIndex(1);
        // The failure restarts at the total, the tree, then the page with the user's filters.
        QTRY_VERIFY_WITH_TIMEOUT(market().requestCount(MediaSpaceRoutes::classifyPath) >= 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(picker->tiles().size(), 20, 5000);
        const FakeRequest last = pageRequests().last();
        QCOMPARE(last.queryValue(QStringLiteral("orderRule")), QStringLiteral("4"));
        QCOMPARE(last.queryValue(QStringLiteral("picType")), QStringLiteral("1"));
        QCOMPARE(picker->findChild<QComboBox *>(QStringLiteral("sortComboBox"))->currentIndex(), 4);
    }

    void localFilesAreCheckedBeforeUpload_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("tip"); // empty: uploaded
        QTest::newRow("2 MiB png") << "a.png" << qint64(2097152) << QString();
        QTest::newRow("one byte more") << "b.png" << qint64(2097153) << "文件超过2M限制";
        QTest::newRow("upper-case JPG") << "c.JPG" << qint64(0) << "文件格式错误";
        QTest::newRow("gif") << "d.gif" << qint64(0) << QString();
    }
    void localFilesAreCheckedBeforeUpload()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(QString, tip);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        writePng(path, QSize(40, 30), size);
        CommodityChoosePhoto picker(QStringLiteral("CommodityChoosePhoto"));
        emit picker.dropArea()->signalDropPhotoName(path);
        if (tip.isEmpty()) {
            QVERIFY(market().waitForRequests(MarketRoutes::uploadImagePath));
            const FakeRequest upload = market().lastRequest(MarketRoutes::uploadImagePath);
            QCOMPARE(upload.part(QStringLiteral("typeCode")).data,
                     QByteArray("commodity_uimg_sps"));
            QCOMPARE(upload.part(QStringLiteral("parentFilecode")).data, QByteArray("0000"));
            QCOMPARE(upload.part(QStringLiteral("img")).fileName, name);
            QTRY_VERIFY(picker.getPhotoUrl().contains(QLatin1String("/fakeimg/upload/")));
            QCOMPARE(picker.localStack()->currentIndex(), 0);
        } else {
            QCOMPARE(picker.localStack()->currentIndex(), 1);
            QVERIFY2(picker.tipLabel()->text().contains(tip),
                     qPrintable(picker.tipLabel()->text()));
            QTest::qWait(100);
            QCOMPARE(market().requestCount(MarketRoutes::uploadImagePath), 0);
        }
    }

    void failedUploadOffersRetry()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.png"));
        writePng(path, QSize(30, 30));
        CommodityChoosePhoto picker(QStringLiteral("CommodityChoosePhoto"));
        market().queueReply(MarketRoutes::uploadImagePath,
                            FakeReply::contractError(QStringLiteral("E"), QStringLiteral("失败")));
        emit picker.dropArea()->signalDropPhotoName(path);
        QTRY_VERIFY(picker.tipLabel()->text().contains(QStringLiteral("请重试")));
        QCOMPARE(picker.localStack()->currentIndex(), 1);
        QCOMPARE(picker.getPhotoUrl(), QString());
        emit picker.tipLabel()->linkActivated(QStringLiteral("uploaderror"));
        QCOMPARE(picker.localStack()->currentIndex(), 0);
        QVERIFY(!picker.dropArea()->iconLabel()->isHidden());
        QVERIFY(picker.dropArea()->previewLabel()->isHidden());
    }

    // The upload takes as long as the request layer lets it: the tab says so meanwhile, and
    // nothing of the picker's own ends the wait.
    void localUploadShowsThatItWaitsUntilItsAnswer()
    {
        const auto release = qScopeGuard([] { market().releaseHeld(); });
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("slow.png"));
        writePng(path, QSize(30, 30));
        CommodityChoosePhoto picker(QStringLiteral("CommodityChoosePhoto"));
        market().queueReply(MarketRoutes::uploadImagePath, FakeReply::held());
        emit picker.dropArea()->signalDropPhotoName(path);
        QVERIFY(market().waitForRequests(MarketRoutes::uploadImagePath));
        QCOMPARE(picker.localStack()->currentIndex(), 1);
        QCOMPARE(picker.tipLabel()->text(), QStringLiteral("图片上传中…"));
        RoadTimers::fireLong(&picker);
        QTest::qWait(50);
        QCOMPARE(picker.tipLabel()->text(), QStringLiteral("图片上传中…"));
        market().releaseHeld();
        QTRY_VERIFY(picker.getPhotoUrl().contains(QLatin1String("/fakeimg/upload/")));
        QCOMPARE(picker.localStack()->currentIndex(), 0);
    }

    // Sent and never answered: the picture may have arrived, so it is not called failed.
    void uploadLeftUnansweredIsToldAsUnknown()
    {
        const auto release = qScopeGuard([] { market().releaseHeld(); });
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("silent.png"));
        writePng(path, QSize(30, 30));
        CommodityChoosePhoto picker(QStringLiteral("CommodityChoosePhoto"));
        ShortLimitFor limit(market(), MarketRoutes::uploadImagePath, 300);
        market().queueReply(MarketRoutes::uploadImagePath, FakeReply::held());
        emit picker.dropArea()->signalDropPhotoName(path);
        QTRY_VERIFY_WITH_TIMEOUT(
            picker.tipLabel()->text().contains(QStringLiteral("图片上传结果未知")), 5000);
        QVERIFY(!picker.tipLabel()->text().contains(QStringLiteral("失败")));
        QCOMPARE(picker.getPhotoUrl(), QString());
        QCOMPARE(market().requestCount(MarketRoutes::uploadImagePath), 1);
    }

    void escapeAndReturnDoNothing()
    {
        CommodityChoosePhoto picker(QStringLiteral("CommodityChoosePhoto"));
        picker.show();
        QTest::keyClick(&picker, Qt::Key_Escape);
        QTest::keyClick(&picker, Qt::Key_Return);
        QVERIFY(picker.isVisible());
        QCOMPARE(picker.result(), 0);
    }

    void dropAreaPreviewsCentredAndCapped_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("shown");
        QTest::newRow("small") << QSize(300, 200) << QRect(283, 108, 300, 200);
        QTest::newRow("wide") << QSize(1200, 300) << QRect(133, 58, 600, 300);
    }
    void dropAreaPreviewsCentredAndCapped()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, shown);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.png"));
        writePng(path, picture);
        DropArea area;
        QSignalSpy reported(&area, &PhotoDropComponent::signalDropPhotoName);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        area.dropEvent(&drop);
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.first().first().toString(), path);
        QCOMPARE(area.previewLabel()->geometry(), shown);
        QVERIFY(area.iconLabel()->isHidden());
        area.initVisible();
        QVERIFY(area.previewLabel()->isHidden());
        QVERIFY(!area.chooseLabel()->isHidden());
        QCOMPARE(area.chooseLabel()->pos(), QPoint(0, 417 / 2 + 18));
    }

    void dropAreaTakesOneFileOnly()
    {
        QTemporaryDir dir;
        writePng(dir.filePath(QStringLiteral("a.png")), QSize(10, 10));
        writePng(dir.filePath(QStringLiteral("b.png")), QSize(10, 10));
        PhotoDropComponent area;
        auto accepted = [&area](const QList<QUrl> &urls) {
            QMimeData data;
            data.setUrls(urls);
            QDragEnterEvent enter(
                QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            enter.ignore();
            QApplication::sendEvent(&area, &enter);
            return enter.isAccepted();
        };
        QVERIFY(accepted({QUrl::fromLocalFile(dir.filePath(QStringLiteral("a.png")))}));
        QVERIFY(!accepted({QUrl::fromLocalFile(dir.filePath(QStringLiteral("a.png"))),
                           QUrl::fromLocalFile(dir.filePath(QStringLiteral("b.png")))}));
        QVERIFY(!accepted({QUrl::fromLocalFile(dir.path())}));
    }

    void hugeCanvasIsNotDecoded()
    {
        // A tiny file whose header claims a canvas of 60000 x 60000.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bomb.png"));
        QImage(1, 1, QImage::Format_RGB32).save(path, "PNG");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const QByteArray side = QByteArray::fromHex("0000ea60");
        bytes.replace(16, 4, side);
        bytes.replace(20, 4, side);
        const quint32 crc = crc32(bytes.mid(12, 17));
        const char crcBytes[4] = {char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)};
        bytes.replace(29, 4, QByteArray(crcBytes, 4));
        file.seek(0);
        file.write(bytes);
        file.close();
        PhotoDropComponent area;
        area.theFileReceived(path);
        QCOMPARE(area.previewLabel()->size(), QSize(0, 0));
    }

    void oversizedOrForeignFilesAreNotDecoded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::newRow("one byte over 2 MiB") << "big.png" << qint64(2097153);
        QTest::newRow("not a picture suffix") << "picture.bin" << qint64(0);
    }
    void oversizedOrForeignFilesAreNotDecoded()
    {
        // Both hold a valid 40 x 30 PNG that a decoder would read.
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        writePng(path, QSize(40, 30), size);
        PhotoDropComponent area;
        area.theFileReceived(path);
        QCOMPARE(area.previewLabel()->size(), QSize(0, 0));
    }

    void searchLineReportsText()
    {
        SearchLineLeft line;
        QSignalSpy searched(&line, &SearchLineLeft::searchContent);
        QTest::mouseClick(line.button(), Qt::LeftButton);
        QCOMPARE(searched.count(), 0);
        QTest::keyClick(line.lineEdit(), Qt::Key_Return);
        QCOMPARE(searched.count(), 1);
        QCOMPARE(searched.last().first().toString(), QString());
        QTest::keyClicks(line.lineEdit(), QStringLiteral("abc"));
        QTest::mouseClick(line.button(), Qt::LeftButton);
        QCOMPARE(searched.last().first().toString(), QStringLiteral("abc"));
        QCOMPARE(line.text(), QStringLiteral("abc"));
    }

    void tileFetchesOnlyWebPictures()
    {
        PhotoDisplay web(market().url("/fakeimg/t.png"),
                         QStringLiteral("一个非常非常非常非常非常非常长的图片名称"));
        QVERIFY(qobject_cast<QNetWorkLabel *>(web.pictureLabel()));
        QVERIFY(web.captionLabel()->text().endsWith(QChar(0x2026)));
        PhotoDisplay local(CommodityChoosePhoto::folderPicture, QStringLiteral("f"));
        QVERIFY(!qobject_cast<QNetWorkLabel *>(local.pictureLabel()));
        local.setIndex(7);
        QSignalSpy clicked(&local, &PhotoDisplay::listItemClicked);
        QTest::mouseClick(local.captionLabel(), Qt::LeftButton);
        QTest::mouseClick(local.pictureLabel(), Qt::LeftButton);
        QTest::mouseClick(&local, Qt::MiddleButton);
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked.first().first().toInt(), 7);
        local.Selection(true);
        local.Selection(true);
        QVERIFY(local.isSelected());
        local.Selection(false);
        QVERIFY(!local.isSelected());
    }
};

TORAVI_TEST_CLASS(PhotoPickerTest)
#include "PhotoPickerTest.moc"
