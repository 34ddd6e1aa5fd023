/*
 * Runs the picture cache and the widgets fed by it against a scripted fake server. A case scripts
 * the reply for a path, gives a widget the matching URL, waits, and then looks at the pixels
 * shown, the file in the cache folder and the number of requests received. Downloads answer later
 * through the event loop, so expected results are awaited with QTRY macros, while a check that
 * something did not happen needs settle() first. The user set in initTestCase() decides the cache
 * folders, and cleanup() empties them so that no case is served from another's files.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/support/TestSupport.h"

#include "FakeMarket.h"
#include "app/CommonData.h"
#include "net/RequestTimeLimit.h"
#include "commodity/editor/CommodityChoosePhoto.h"
#include "commodity/editor/CommodityMediaPickers.h"
#include "widgets/CommonTipMenu.h"
#include "widgets/controls/BtnIconStatus.h"
#include "widgets/controls/PictureCache.h"
#include "widgets/controls/QClickLabel.h"
#include "widgets/controls/QNetWorkLabel.h"
#include "widgets/dialogs/SkinChannel.h"
#include "widgets/dialogs/TitleBarWidget.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMovie>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>

namespace {
// PNG is lossless, so a colour filled in here can be compared exactly after encoding, download,
// caching and decoding.
QByteArray pngOf(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Rests on the current user's folder, so it gives a usable path once initTestCase() has set the
// user name.
QString folderOf(const QString &name)
{
    return CommonData::getInstance()->getCurUserDir() + "/" + name;
}

// Gives an invalid colour while the label has no pixmap, so a waiting comparison simply tries
// again instead of reading a pixel of a null image.
QColor centreColour(const QLabel &label)
{
    const QImage image = label.pixmap(Qt::ReturnByValue).toImage();
    return image.isNull() ? QColor() : QColor(image.pixel(image.width() / 2, image.height() / 2));
}

// Lets every pool job end and every queued answer arrive (or be dropped).
void settle()
{
    // Waiting blocks this thread, so answers the jobs queue to it are delivered by the event
    // rounds that follow; turned round, they would still be pending on return. The wait ends after
    // ten seconds even if a job hangs.
    QThreadPool::globalInstance()->waitForDone(10000);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
} // namespace

class NetworkPictureTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cacheNamesHashTheWholeUrl_data();
    void cacheNamesHashTheWholeUrl();
    void labelShowsAndCachesThePicture();
    void twoUrlsWithOneFileNameShowTheirOwnPictures();
    void errorReplyIsNeverKept();
    void fileNotExistReplyMarksTheLabel_data();
    void fileNotExistReplyMarksTheLabel();
    void answerForAGoneReceiverIsDropped();
    void pictureThatNeverEndsOrNeverComesIsGivenUp_data();
    void pictureThatNeverEndsOrNeverComesIsGivenUp();
    void picturesAreSizedByTheFixedValues_data();
    void picturesAreSizedByTheFixedValues();
    void maskGivesItsShape();
    void gifInCapitalsPlays();
    void deleteButtonOffersAndRemoves();
    void pickerChoicesReplaceUrlAndCode();
    void commodityPickerCancelledAnswersZero();
    void clickLabelReportsLeftPressesOnly();
    void titleBarPaintsTheSkin();
    void titleBarPicksThePictureOfItsWindow();
    void menuButtonIconComesOnce();
    void menuButtonMenuWidthAndPlace();

private:
    // One server for the whole run; its scripts and its request log are cleared after each case,
    // so request counts start at zero.
    FakeMarket m_fake;
};

// Runs once before the cases; if a check here fails, Qt Test runs none of them. The user name must
// be set before any picture is loaded, because the cache folders lie under that user's directory.
void NetworkPictureTest::initTestCase()
{
    QVERIFY(m_fake.start());
    userinfo_t info;
    info.userName = "picture_merchant";
    CommonData::getInstance()->setUserInfo(info);
    QVERIFY(!CommonData::getInstance()->getCurUserDir().isEmpty());
}

void NetworkPictureTest::cleanup()
{
    // Has to come first: a job still running could write its file after the folder was removed, or
    // ask for a path whose script is already gone.
    settle();
    m_fake.clearScriptedReplies();
    m_fake.clearRequests();
    // A file left here would answer the next case's URL without a request and spoil its request
    // count.
    for (const char *name : {"Commodity", "SkinImage", "CommonMenu"})
        QDir(folderOf(QLatin1String(name))).removeRecursively();
    // The chooser is static and outlives the case, while the one a case sets may hold references
    // to that case's local variables.
    QNetWorkLabel::setChooser({});
}

// Each row has two different URLs, which must get different files, and the extension expected for
// the first.
void NetworkPictureTest::cacheNamesHashTheWholeUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("extension");
    QTest::newRow("same last segment") << "https://img.toravi.example/a/photo.jpg"
                                       << "https://img.toravi.example/b/photo.jpg"
                                       << "jpg";
    QTest::newRow("query differs") << "https://img.toravi.example/p.png?v=1"
                                   << "https://img.toravi.example/p.png?v=2"
                                   << "png";
    // Here the last part of the path is empty, and in the next two rows it is "." or "..". Used
    // directly as a file name, these would name a folder and not a file.
    QTest::newRow("empty segment") << "https://img.toravi.example/"
                                   << "https://img.toravi.example/x/"
                                   << "png";
    QTest::newRow("dot segment") << "https://img.toravi.example/."
                                 << "https://img.toravi.example/a/."
                                 << "png";
    QTest::newRow("dot-dot segment") << "https://img.toravi.example/a/.."
                                     << "https://img.toravi.example/b/.."
                                     << "png";
    // The extension comes out in small letters, yet two URLs that differ in letter case alone are
    // still two pictures with two files.
    QTest::newRow("gif in capitals") << "https://img.toravi.example/ANIM.GIF"
                                     << "https://img.toravi.example/anim.gif"
                                     << "gif";
    // An extension not known as a picture type is replaced by png, so "run.sh" does not leave a
    // .sh file in the cache.
    QTest::newRow("unknown extension") << "https://img.toravi.example/run.sh"
                                       << "https://img.toravi.example/run.exe"
                                       << "png";
}

void NetworkPictureTest::cacheNamesHashTheWholeUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, other);
    QFETCH(QString, extension);
    const QString folder = "/data/Commodity";
    const QString name = PictureCache::cacheFile(folder, url);
    // Whatever the URL ends in, "/.." included, the file stays directly inside the given folder.
    QCOMPARE(QFileInfo(name).absolutePath(), folder);
    QCOMPARE(QFileInfo(name).suffix(), extension);
    // The base name has the same length for a long URL as for a short one, so the URL's length
    // never reaches the file system.
    QCOMPARE(QFileInfo(name).completeBaseName().size(), 40);
    QVERIFY(name != PictureCache::cacheFile(folder, other));
    // The name must be repeatable, or a stored picture would never be found again.
    QCOMPARE(name, PictureCache::cacheFile(folder, url));
}

void NetworkPictureTest::labelShowsAndCachesThePicture()
{
    m_fake.setAlwaysReply("/img/red.png", FakeReply::raw(pngOf({40, 30}, Qt::red), "image/png"));
    const QString url = m_fake.url("/img/red.png");
    QWidget host;
    auto *label = new QNetWorkLabel(&host);
    label->setLoadImageUrl(url);
    QTRY_COMPARE(centreColour(*label), QColor(Qt::red));
    QCOMPARE(label->getImageloadUrl(), url);
    QVERIFY(QFile::exists(PictureCache::cacheFile(folderOf("Commodity"), url)));
    // The first label needs one request. The second, further down, shows the same picture with the
    // count still at 1, so it was served from what the first one stored.
    QCOMPARE(m_fake.requestCount("/img/red.png"), 1);

    auto *again = new QNetWorkLabel(&host);
    again->setLoadImageUrl(url);
    QTRY_COMPARE(centreColour(*again), QColor(Qt::red));
    QCOMPARE(m_fake.requestCount("/img/red.png"), 1);
}

// Both URLs end in photo.png. The green picture is loaded and stored first, so a cache that went
// by the file name would show green in the second label as well.
void NetworkPictureTest::twoUrlsWithOneFileNameShowTheirOwnPictures()
{
    m_fake.setAlwaysReply("/a/photo.png", FakeReply::raw(pngOf({20, 20}, Qt::green), "image/png"));
    m_fake.setAlwaysReply("/b/photo.png", FakeReply::raw(pngOf({20, 20}, Qt::blue), "image/png"));
    QWidget host;
    auto *first = new QNetWorkLabel(&host);
    auto *second = new QNetWorkLabel(&host);
    first->setLoadImageUrl(m_fake.url("/a/photo.png"));
    QTRY_COMPARE(centreColour(*first), QColor(Qt::green));
    second->setLoadImageUrl(m_fake.url("/b/photo.png"));
    QTRY_COMPARE(centreColour(*second), QColor(Qt::blue));
}

void NetworkPictureTest::errorReplyIsNeverKept()
{
    // The queued reply is used up by the first request; after that the standing reply answers. So
    // the same URL fails once with 500 and then delivers a picture.
    m_fake.queueReply("/img/broken.png", FakeReply::httpStatus(500, "<html>error</html>"));
    m_fake.setAlwaysReply("/img/broken.png",
                          FakeReply::raw(pngOf({20, 20}, Qt::yellow), "image/png"));
    const QString url = m_fake.url("/img/broken.png");
    QWidget host;
    auto *label = new QNetWorkLabel(&host);
    label->setLoadImageUrl(url);
    // Waits for any picture; its size then tells which one it is, as the served picture is 20x20
    // and the failure picture 80x80.
    QTRY_VERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(80, 80)); // the load-failure picture
    QVERIFY(!QFile::exists(PictureCache::cacheFile(folderOf("Commodity"), url)));
    // Setting the same URL again has to start a new download, since the failure left no file. The
    // request count of 2 confirms it.
    label->setLoadImageUrl(url);
    QTRY_COMPARE(centreColour(*label), QColor(Qt::yellow));
    QCOMPARE(m_fake.requestCount("/img/broken.png"), 2);

    // With the skip flag a failed download keeps the default icon.
    m_fake.setAlwaysReply("/img/gone.png", FakeReply::httpStatus(404));
    auto *icon = new QNetWorkLabel(&host);
    icon->setPixmap(QPixmap::fromImage(QImage::fromData(pngOf({10, 10}, Qt::cyan))));
    icon->setLoadImageUrl(m_fake.url("/img/gone.png"));
    // Set after the load has begun and still in time, because the failure arrives later through
    // the event loop.
    icon->setSkipLoadFailImage(true);
    QVERIFY(m_fake.waitForRequests("/img/gone.png"));
    // The icon is expected not to change, which gives nothing to wait for, so the failure must
    // have been delivered before the colour is compared.
    settle();
    QCOMPARE(centreColour(*icon), QColor(Qt::cyan));
}

// The same error body comes with three statuses. The label has to recognise the body itself, even
// under 200, where the status reports success.
void NetworkPictureTest::fileNotExistReplyMarksTheLabel_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("ok status") << 200;
    QTest::newRow("not found") << 404;
    QTest::newRow("server error") << 500;
}

void NetworkPictureTest::fileNotExistReplyMarksTheLabel()
{
    QFETCH(int, status);
    const QString path = QStringLiteral("/img/none-%1.png").arg(status);
    m_fake.setAlwaysReply(path, FakeReply::json(QJsonObject {{"error", "file not exist"}}, status));
    const QString url = m_fake.url(path);
    QWidget host;
    host.resize(200, 200);
    auto *label = new QNetWorkLabel(&host);
    label->resize(118, 118);
    label->setSupportDelete(true);
    // Magenta stands for the picture shown before the load; it must survive, replaced neither by
    // the reply nor by the failure picture.
    label->setPixmap(QPixmap::fromImage(QImage::fromData(pngOf({10, 10}, Qt::magenta))));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    label->setLoadImageUrl(url);
    QTRY_VERIFY(label->IsNoExistImage());
    QCOMPARE(centreColour(*label), QColor(Qt::magenta));
    QVERIFY(!QFile::exists(PictureCache::cacheFile(folderOf("Commodity"), url)));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(label, &enter);
    // Deleting is supported and a URL is set, yet hovering offers no button, because the label is
    // marked as having no existing image.
    QVERIFY(label->deleteButton()->isHidden());
}

void NetworkPictureTest::answerForAGoneReceiverIsDropped()
{
    // The delay keeps the answer back long enough for the receiver to be deleted in between.
    m_fake.setAlwaysReply("/img/slow.png",
                          FakeReply::raw(pngOf({20, 20}, Qt::red), "image/png").withDelay(300));
    bool called = false;
    auto *receiver = new QObject;
    PictureCache::instance()->fetch(folderOf("Commodity"),
                                    m_fake.url("/img/slow.png"),
                                    receiver,
                                    [&called](const QString &) { called = true; });
    // Waits until the request has reached the server, so the receiver is deleted during a download
    // and not before it begins.
    QVERIFY(m_fake.waitForRequests("/img/slow.png"));
    delete receiver;
    settle();
    QVERIFY(!called);

    // A label deleted while its picture is on the way.
    QWidget host;
    QPointer<QNetWorkLabel> label = new QNetWorkLabel(&host);
    // The query makes this a new URL for the cache, which would otherwise serve the file stored by
    // the first part without any request. The server counts by path, so this is request number 2
    // for the same path.
    label->setLoadImageUrl(m_fake.url("/img/slow.png?again"));
    QVERIFY(m_fake.waitForRequests("/img/slow.png", 2));
    delete label.data();
    // The real check is that the late answer arrives here without touching the deleted label.
    settle();
    QVERIFY(label.isNull());
}

// Three ways a download can fail to end well: a body that goes on for ever, a body twice the
// largest size allowed, and a request that gets no answer. In each the label must end with the
// failure picture and nothing may be stored.
void NetworkPictureTest::pictureThatNeverEndsOrNeverComesIsGivenUp_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("200 without a length, bytes without end")
        << FakeReply::endlessBody(QByteArray(64 * 1024, '\x7f'), "image/png");
    QTest::newRow("a length far over a picture")
        << FakeReply::raw(QByteArray(int(PictureCache::MaxPictureBytes) * 2, '\x7f'), "image/png");
    QTest::newRow("accepted and never answered") << FakeReply::held();
}

void NetworkPictureTest::pictureThatNeverEndsOrNeverComesIsGivenUp()
{
    QFETCH(FakeReply, reply);
    // Confirms the starting value, so that a limit left changed by something else shows up here.
    QCOMPARE(RequestTimeLimit::interval(), RequestTimeLimit::DefaultInterval);
    // A short limit keeps the unanswered request from holding up the run.
    RequestTimeLimit::setInterval(300);
    // A failing check returns from the function at once, so the limit is restored and held
    // requests are released by a guard rather than by closing lines that might be skipped.
    const auto restore = qScopeGuard([this] {
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
        m_fake.releaseHeld();
    });
    m_fake.setAlwaysReply("/img/endless.png", reply);
    const QString url = m_fake.url("/img/endless.png");
    QWidget host;
    auto *label = new QNetWorkLabel(&host);
    label->setLoadImageUrl(url);
    // Has more time than the macro's usual five seconds, as the long bodies must first be received
    // up to the point where they are given up.
    QTRY_VERIFY_WITH_TIMEOUT(!label->pixmap(Qt::ReturnByValue).isNull(), 20000);
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(80, 80)); // the load-failure picture
    QVERIFY(!QFile::exists(PictureCache::cacheFile(folderOf("Commodity"), url)));
}

// Sizes for a 400x300 picture in a 164x164 label. With one value fixed the other follows the
// proportions: width 100 gives 300 * 100 / 400 = 75, height 150 gives 400 * 150 / 300 = 200. Both
// fixed ignore the proportions. Scaling fits the label: 300 * 164 / 400 = 123. Both 0 and -1 count
// as not fixed.
void NetworkPictureTest::picturesAreSizedByTheFixedValues_data()
{
    QTest::addColumn<int>("fixWidth");
    QTest::addColumn<int>("fixHeight");
    QTest::addColumn<bool>("scale");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("width only") << 100 << 0 << false << QSize(100, 75);
    QTest::newRow("height only") << -1 << 150 << false << QSize(200, 150);
    QTest::newRow("both, distorted") << 50 << 50 << false << QSize(50, 50);
    QTest::newRow("scaled to the label") << -1 << -1 << true << QSize(164, 123);
    QTest::newRow("as it is") << -1 << -1 << false << QSize(400, 300);
}

void NetworkPictureTest::picturesAreSizedByTheFixedValues()
{
    QFETCH(int, fixWidth);
    QFETCH(int, fixHeight);
    QFETCH(bool, scale);
    QFETCH(QSize, shown);
    QNetWorkLabel label;
    label.resize(164, 164);
    label.setImageFixWidth(fixWidth);
    label.setImageFixHeight(fixHeight);
    label.setSvaeImageScale(scale);
    QPixmap picture(400, 300);
    picture.fill(Qt::red);
    // Hands the pixmap over directly, so sizing is tested without server or cache.
    label.setCurPixmap(picture);
    QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), shown);
}

void NetworkPictureTest::maskGivesItsShape()
{
    QNetWorkLabel label;
    label.setMaskPixmap(":/Resource/homepage/appIconMask-M.png");
    label.setImageFixWidth(50);
    label.setImageFixHeight(50);
    QPixmap picture(400, 300);
    picture.fill(Qt::red);
    label.setCurPixmap(picture);
    const QImage image = label.pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(image.size(), QSize(50, 50));
    // The picture is solid red to its corners, so a transparent corner can come from nothing but
    // the mask; the centre keeps its colour.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(QColor(image.pixel(25, 25)), QColor(Qt::red));
}

void NetworkPictureTest::gifInCapitalsPlays()
{
    QFile gif(":/Resource/CommodityManagerWindow/progress.gif");
    QVERIFY(gif.open(QIODevice::ReadOnly));
    m_fake.setAlwaysReply("/img/ANIM.GIF", FakeReply::raw(gif.readAll(), "image/gif"));
    QWidget host;
    auto *label = new QNetWorkLabel(&host);
    label->resize(120, 20);
    label->setSvaeImageScale(true);
    label->setLoadImageUrl(m_fake.url("/img/ANIM.GIF"));
    // An animation is shown through a QMovie and not a pixmap, so the movie is what to wait for.
    QTRY_VERIFY(label->movie() != nullptr);
    QCOMPARE(label->movie()->state(), QMovie::Running);
    // The movie takes the label's size as its own, 120x20.
    QCOMPARE(label->movie()->scaledSize(), QSize(120, 20));
    // The movie plays from a file with the extension in small letters, although the URL ends in
    // .GIF.
    QVERIFY(label->movie()->fileName().endsWith(".gif"));
}

void NetworkPictureTest::deleteButtonOffersAndRemoves()
{
    m_fake.setAlwaysReply("/img/item.png", FakeReply::raw(pngOf({20, 20}, Qt::red), "image/png"));
    QWidget host;
    host.resize(300, 300);
    auto *label = new QNetWorkLabel(&host);
    label->resize(118, 118);
    label->setSupportDelete(true);
    QSignalSpy deleted(label, &QNetWorkLabel::signaldeleteImage);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(label, &enter);
    QVERIFY(label->deleteButton()->isHidden()); // no URL yet
    label->setLoadImageUrl(m_fake.url("/img/item.png"));
    QTRY_COMPARE(centreColour(*label), QColor(Qt::red));
    // The same event that showed nothing before now brings up the button, since the label has a
    // URL.
    QApplication::sendEvent(label, &enter);
    QVERIFY(label->deleteButton()->isVisible());
    // The button sits in the top right corner: 118 - 31 puts its left edge at x 87.
    QCOMPARE(label->deleteButton()->geometry(), QRect(118 - 31, 0, 31, 31));
    QTest::mouseClick(label->deleteButton(), Qt::LeftButton);
    QCOMPARE(deleted.count(), 1);
    QVERIFY(label->getImageloadUrl().isEmpty());
    // Removing empties the URL and shows a 166x166 picture in place of the 20x20 one that was
    // downloaded.
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(166, 166));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    QVERIFY(label->deleteButton()->isHidden());
}

void NetworkPictureTest::pickerChoicesReplaceUrlAndCode()
{
    m_fake.setAlwaysReply("/img/chosen.png",
                          FakeReply::raw(pngOf({20, 20}, Qt::blue), "image/png"));
    QNetWorkLabel::Choice next;
    QList<bool> asked;
    // Stands in for the picker dialog: it notes whether a video was asked for and returns whatever
    // the case last put into next. Both are captured by reference, so next can be changed between
    // clicks.
    QNetWorkLabel::setChooser([&next, &asked](bool video) {
        asked << video;
        return next;
    });
    QWidget host;
    auto *label = new QNetWorkLabel(&host);
    label->resize(118, 118);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy clicked(label, &QNetWorkLabel::signalImageClicked);
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(asked.isEmpty()); // no change flag
    QCOMPARE(clicked.count(), 1);

    label->setSupportChangeImage(true, false);
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    label->setProperty("redborder", true);
    // A cancelled choice that still carries a URL: the chooser is asked, but the label must not
    // take the URL over.
    next = {false, m_fake.url("/img/chosen.png"), QString()};
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(asked, QList<bool>({false}));
    QVERIFY(label->getImageloadUrl().isEmpty());
    next.accepted = true;
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(label->getImageloadUrl(), m_fake.url("/img/chosen.png"));
    QTRY_COMPARE(centreColour(*label), QColor(Qt::blue));
    // Accepting a picture also takes back the red border set above: the property is cleared and
    // the style sheet has the grey colour again.
    QVERIFY(!label->property("redborder").toBool());
    QVERIFY(label->styleSheet().contains("#eeeeee"));

    label->setSupportChangeImage(true, true);
    // A video choice with a code and an empty URL: the code is taken over, and the picture URL
    // chosen before stays.
    next = {true, QString(), "V-77"};
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(asked.last(), true);
    QCOMPARE(label->getVideoCode(), QString("V-77"));
    QCOMPARE(label->getImageloadUrl(), m_fake.url("/img/chosen.png"));
}

void NetworkPictureTest::commodityPickerCancelledAnswersZero()
{
    CommodityMediaPickers::install();
    QWidget host;
    auto *label = new QNetWorkLabel(&host);
    label->resize(118, 118);
    label->setSupportChangeImage(true, false);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    bool pickerShown = false;
    QTimer closer;
    // The click below does not return while the picker is open, so the picker is closed from a
    // timer that runs inside its event loop. It fires repeatedly because the window may not be up
    // at the first tick.
    connect(&closer, &QTimer::timeout, this, [&pickerShown] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *picker = qobject_cast<CommodityChoosePhoto *>(w);
            if (picker && picker->isVisible()) {
                pickerShown = true;
                picker->reject();
            }
        }
    });
    closer.start(20);
    QTest::mouseClick(label, Qt::LeftButton);
    closer.stop();
    QVERIFY(pickerShown);
    QVERIFY(label->getImageloadUrl().isEmpty());
    QTRY_VERIFY(QApplication::topLevelWidgets().size() < 10);
    // topLevelWidgets() also lists hidden windows, so this fails if the cancelled picker was
    // merely hidden and not deleted.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<CommodityChoosePhoto *>(w));
}

// The signal belongs to the press of the left button: it is there before the release, and the
// release adds no second one. The right button gives none.
void NetworkPictureTest::clickLabelReportsLeftPressesOnly()
{
    QClickLabel label;
    label.resize(50, 20);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QSignalSpy spy(&label, &QClickLabel::clicked);
    QTest::mousePress(&label, Qt::RightButton);
    QTest::mouseRelease(&label, Qt::RightButton);
    QCOMPARE(spy.count(), 0);
    QTest::mousePress(&label, Qt::LeftButton);
    QCOMPARE(spy.count(), 1); // before the release
    QTest::mouseRelease(&label, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
}

void NetworkPictureTest::titleBarPaintsTheSkin()
{
    HomeFrameDataStr::skinColorStr colour;
    colour.skinType = "01";
    colour.colorNumberBegin = "#FF0000";
    colour.colorNumberEnd = "#FF0000";
    colour.popImg = m_fake.url("/skin/pop.png");
    // Published before the bar exists, so the bar has to pick up the current skin when it is
    // created and not just later changes.
    SkinChannel::instance()->publish(colour);
    TitleBarWidget bar;
    bar.resize(600, 40);
    auto paint = [&bar] {
        QImage out(bar.size(), QImage::Format_ARGB32);
        out.fill(Qt::transparent);
        // Leaves out the window background, which would otherwise fill the corner that has to stay
        // transparent.
        bar.render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
        return out;
    };
    QImage image = paint();
    QCOMPARE(QColor(image.pixel(300, 20)), QColor(Qt::red));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0); // rounded top corner
    QCOMPARE(QColor(image.pixel(0, 39)), QColor(Qt::red)); // square bottom corner
    settle();
    // The skin names a picture, but type "01" paints colours alone and must not fetch it.
    QCOMPARE(m_fake.requestCount("/skin/pop.png"), 0);

    // A picture skin whose file is already in the folder needs no request.
    HomeFrameDataStr::skinColorStr picture = colour;
    picture.skinType = "02";
    const QString cached = PictureCache::cacheFile(folderOf("SkinImage"), picture.popImg);
    QDir().mkpath(folderOf("SkinImage"));
    // Written under the very name the cache works out for this URL, so the bar finds it as if it
    // had been downloaded earlier.
    QFile file(cached);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pngOf({200, 40}, Qt::blue));
    file.close();
    SkinChannel::instance()->publish(picture);
    QTRY_VERIFY(!bar.skinPicture().isNull());
    image = paint();
    // The 200 pixel picture stands at the right end of the 600 pixel bar, so it starts at x 400:
    // pixel 399 still shows the skin's colour and 400 is the picture's first column.
    QCOMPARE(QColor(image.pixel(399, 20)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(400, 20)), QColor(Qt::blue));
    QCOMPARE(m_fake.requestCount("/skin/pop.png"), 0);

    SkinChannel::instance()->publish(colour);
    // Read without waiting: going back to a colour skin drops the picture during publish() itself.
    QVERIFY(bar.skinPicture().isNull());
}

void NetworkPictureTest::titleBarPicksThePictureOfItsWindow()
{
    m_fake.setAlwaysReply("/skin/pop.png", FakeReply::raw(pngOf({20, 20}, Qt::green), "image/png"));
    m_fake.setAlwaysReply("/skin/msg.png",
                          FakeReply::raw(pngOf({20, 20}, Qt::yellow), "image/png"));
    m_fake.setAlwaysReply("/skin/bad.png", FakeReply::raw("not a picture", "image/png"));
    HomeFrameDataStr::skinColorStr skin;
    skin.skinType = "03";
    skin.colorNumberBegin = "#009AFF";
    skin.colorNumberEnd = "#0066FF";
    skin.popImg = m_fake.url("/skin/pop.png");
    skin.msgImg = m_fake.url("/skin/msg.png");
    SkinChannel::instance()->publish(skin);
    QWidget messageCenter;
    // The object name decides which picture the bar inside takes: this window gets msgImg, the
    // unnamed one popImg.
    messageCenter.setObjectName("MessageCenterWindow");
    auto *inMessages = new TitleBarWidget(&messageCenter);
    QWidget other;
    auto *elsewhere = new TitleBarWidget(&other);
    QTRY_VERIFY(!inMessages->skinPicture().isNull() && !elsewhere->skinPicture().isNull());
    QCOMPARE(QColor(inMessages->skinPicture().toImage().pixel(5, 5)), QColor(Qt::yellow));
    QCOMPARE(QColor(elsewhere->skinPicture().toImage().pixel(5, 5)), QColor(Qt::green));

    // The reply has a good status and a picture's content type, but its bytes are no picture, so
    // it must not be stored.
    skin.popImg = m_fake.url("/skin/bad.png");
    SkinChannel::instance()->publish(skin);
    QVERIFY(m_fake.waitForRequests("/skin/bad.png"));
    settle();
    QVERIFY(!QFile::exists(PictureCache::cacheFile(folderOf("SkinImage"), skin.popImg)));
}

void NetworkPictureTest::menuButtonIconComesOnce()
{
    m_fake.setAlwaysReply("/menu/goods.png", FakeReply::raw(pngOf({16, 16}, Qt::red), "image/png"));
    m_fake.setAlwaysReply("/menu/empty.png", FakeReply::raw(QByteArray(), "image/png"));
    BtnIconStatus button;
    // An icon's cache key changes when another icon is set, so an equal key later means the
    // default icon was left alone.
    const qint64 defaultKey = button.icon().cacheKey();
    // An empty URL must not cause a request.
    button.setBtnIcon(QString());
    settle();
    QCOMPARE(m_fake.requests().size(), 0);
    // An empty body under a good status counts as a failure: the default icon stays and no empty
    // file is kept, which would block later downloads.
    button.setBtnIcon(m_fake.url("/menu/empty.png"));
    QVERIFY(m_fake.waitForRequests("/menu/empty.png"));
    settle();
    QCOMPARE(button.icon().cacheKey(), defaultKey);
    QVERIFY(!QFile::exists(
        PictureCache::cacheFile(folderOf("CommonMenu"), m_fake.url("/menu/empty.png"))));

    button.setBtnIcon(m_fake.url("/menu/goods.png"));
    QTRY_VERIFY(button.icon().cacheKey() != defaultKey);
    const QImage shown = button.icon().pixmap(16, 16, QIcon::Normal).toImage();
    QCOMPARE(QColor(shown.pixel(8, 8)), QColor(Qt::red));
    BtnIconStatus second;
    second.setBtnIcon(m_fake.url("/menu/goods.png"));
    QTRY_VERIFY(!second.icon().pixmap(16, 16).isNull() && second.icon().cacheKey() != defaultKey);
    // Two buttons share one URL and one request; the second takes the stored file.
    QCOMPARE(m_fake.requestCount("/menu/goods.png"), 1);
}

void NetworkPictureTest::menuButtonMenuWidthAndPlace()
{
    const QRect available = QGuiApplication::screens().first()->availableGeometry();
    BtnIconStatus button;
    button.setWindowFlags(Qt::FramelessWindowHint);
    QSignalSpy opened(&button, &BtnIconStatus::openMenuId);
    button.addActions({"商品"}, {"m1"});
    // A short entry does not make the menu narrower than 120.
    QCOMPARE(button.hoverMenu()->width(), 120);
    const QFontMetrics metrics(button.hoverMenu()->font());
    QString wide = "商品管理";
    // Padding to at least 200 pixels makes the text plus 34 wider than the minimum of 120 in
    // whatever font is in use.
    while (metrics.horizontalAdvance(wide) < 200)
        wide += "商";
    button.addActions({"短", wide}, {"m1", "m2"});
    QCOMPARE(button.hoverMenu()->width(), metrics.horizontalAdvance(wide) + 34);

    // The button stands at the right edge of the screen, where a menu of at least 234 pixels does
    // not fit to the right of the button's left edge. It has to move left until it ends with the
    // available area.
    button.setGeometry(available.right() - 40, available.y() + 100, 40, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    QVERIFY(button.isChecked());
    QTRY_VERIFY(button.hoverMenu()->isVisible());
    QCOMPARE(button.hoverMenu()->x() + button.hoverMenu()->width(),
             available.x() + available.width());
    // The button is 30 high and the menu starts 5 pixels above its lower edge, so the two overlap
    // and the pointer crosses no gap on its way down.
    QCOMPARE(button.hoverMenu()->y(), button.mapToGlobal(QPoint(0, 0)).y() + 30 - 5);
    // Index 1 is "m2", so the second addActions() did not simply append its entries to those of
    // the first. Choosing an entry reports its id, unchecks the button and closes the menu.
    button.hoverMenu()->actions().at(1)->trigger();
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.last().first().toString(), QString("m2"));
    QVERIFY(!button.isChecked());
    QVERIFY(!button.hoverMenu()->isVisible());

    // A disabled button ignores hovering altogether: it is neither checked nor does it open its
    // menu.
    button.setEnabled(false);
    QApplication::sendEvent(&button, &enter);
    QVERIFY(!button.isChecked());
    QVERIFY(!button.hoverMenu()->isVisible());
}

TORAVI_TEST_CLASS(NetworkPictureTest)
#include "NetworkPictureTest.moc"
