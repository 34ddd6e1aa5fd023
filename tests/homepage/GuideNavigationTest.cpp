/*
 * Drives the home page's guide, mask, navigation panel, tile layout and module manager as real
 * widgets, using simulated clicks and keys, and checks the geometry, stored settings and requests
 * that follow. The tests share process-wide state: the fake server, the guide's settings file,
 * CommonQueryData, the request time limit and the mask singleton. Slot init() puts the fake server
 * and the settings file back to a known start. Manager tests that deal with modules call
 * takeServerLayout() before they build the dialog, then script a reply if needed, press buttons
 * and wait in the event loop for the outcome.
 */
#include "tests/support/TestSupport.h"

#include "HomeMarket.h"
#include "app/ControlManagerClass.h"
#include "homepage/CommonAppWidget.h"
#include "homepage/CompactLayout.h"
#include "homepage/HomeGuidePage.h"
#include "homepage/ModuleAddItem.h"
#include "homepage/ModuleAddedItem.h"
#include "homepage/ModuleManagerWindow.h"
#include "homepage/RemindWidget.h"
#include "homepage/homepageMaskWidget.h"
#include "homepage/navigationWidget.h"
#include "net/RequestTimeLimit.h"
#include "services/WindowManager.h"
#include "widgets/QCusToolTip.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The flag runs against intuition: added_flag "0" marks a module that is on the page and "1" one
// that is not. The id doubles as the name, so a test that cares about the difference has to set
// module_name itself.
ModuleManagerInfo_t info(const QString &id, int order, bool added, double heigh = 1)
{
    ModuleManagerInfo_t m;
    m.module_id = id;
    m.module_name = id;
    m.show_id = order;
    m.width = 1;
    m.heigh = heigh;
    m.module_state = QStringLiteral("1");
    m.added_flag = added ? QStringLiteral("0") : QStringLiteral("1");
    return m;
}

// Ids and order numbers run together from zero: modules(3) gives M0, M1 and M2 with show_id 0, 1
// and 2, all added. A count of zero gives an empty list.
QList<ModuleManagerInfo_t> modules(int count)
{
    QList<ModuleManagerInfo_t> list;
    for (int i = 0; i < count; ++i)
        list << info(QStringLiteral("M%1").arg(i), i, true);
    return list;
}

// A missing file makes remove() return false, which is ignored here, so this also works before a
// guide has stored anything.
void clearGuideSettings()
{
    QFile::remove(HomeGuidePage::settingsFile());
}

// The guide's buttons are areas within one widget, not child widgets, so a click has to be aimed
// by position. An empty area has its centre at (0, 0), which QTest reads as "no position" and
// turns into a click on the middle of the widget; check that an area is filled where that matters.
void clickCentre(QWidget *widget, const QPainterPath &area)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, area.boundingRect().center().toPoint());
}

// The home page's layout as the fake serves it, taken by the data services.
void takeServerLayout()
{
    // The spy is connected before the query so that the update cannot slip past it. wait() counts
    // emissions made while it runs, so the answer has to arrive through the event loop.
    QSignalSpy updated(CommonQueryData::getInstance(),
                       &CommonQueryData::signalModuleManagerDataUpdate);
    CommonQueryData::getInstance()->queryModuleManagerData();
    QVERIFY(updated.wait());
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// supplies the rows for the slot of the same name without the ending, and init() runs again before
// each row.
class GuideNavigationTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void guideScaleFollowsTheWidth();
    void threePageGuideFinishesOnPageThree();
    void eachPagesButtonsStandAgainstTheirNote();
    void guideWithoutTheCardsFinishesOnPageOne();
    void fourPageGuidePlacesTheNavigationPicture();
    void skipStoresTheGuideAsSeen_data();
    void skipStoresTheGuideAsSeen();
    void guideMadeBeforeItsWindowShowsTakesTheKeyboard();
    void guideShowsAgainForAnotherVersion();
    void guideFollowsTheHostsSize();
    void maskCoversBelowTheMenuBar();
    void navigationListAndFoldTiming_data();
    void navigationListAndFoldTiming();
    void navigationHidesForAnEmptyList();
    void navigationDragStaysInside();
    void navigationKeepsItsRelativePlace();
    void navigationSurvivesAPageAsSmallAsItself();
    void tileSizesFollowTheModule_data();
    void tileSizesFollowTheModule();
    void smallTilesStackBesideATallOne();
    void managerSavesOnlyAChangedSelection();
    void managerSavesAndClosesOnTheNewLayout();
    void managerRefusedSaveKeepsTheDialogAndSaysWhy();
    void managerSaveLeftUnansweredKeepsTheDialogAndTheChoice();
    void managerHoldsStillWhileItsSaveIsOut();
    void managerIsNotClosedByARefusedContactQuery();
    void managerRestoresTheDefaultSelection();
    void managerCaptionsStandOverTheirColumns();
    void managerHalfTilesShareALineOrTakeItWhole();
    void managerHeightFollowsItsParent_data();
    void managerHeightFollowsItsParent();
};

void GuideNavigationTest::initTestCase()
{
    // The result is dropped: the call is made for its effect alone, ahead of setting the account.
    homeMarket();
    setAccount(QStringLiteral("C"));
}

// Scripted replies and recorded requests would otherwise carry over. The request counts checked in
// the manager tests, such as exactly one save, hold because the record starts empty here, and a
// guide marked as seen by one test would not show in the next.
void GuideNavigationTest::init()
{
    homeMarket().clearScriptedReplies();
    homeMarket().clearRequests();
    homeMarket().home().reset();
    clearGuideSettings();
}

// The scale grows more slowly than the page: twice the width, from 1280 to 2560, gives 1.5 times
// the scale, from 0.4 to 0.6.
void GuideNavigationTest::guideScaleFollowsTheWidth()
{
    QCOMPARE(HomeGuidePage::scaleFor(1280), 0.4);
    QCOMPARE(HomeGuidePage::scaleFor(2560), 0.6);
}

void GuideNavigationTest::threePageGuideFinishesOnPageThree()
{
    // The pages about the reminders and the common apps need their cards on the page.
    QWidget host;
    auto *reminders = new RemindWidget(&host);
    reminders->setGeometry(15, 90, 900, 200);
    auto *apps = new CommonAppWidget(&host);
    apps->setGeometry(15, 300, 600, 200);
    host.resize(1280, 800);
    host.show();
    QSignalSpy closed(ControlManagerClass::getInstance(),
                      &ControlManagerClass::signalHomeGuidePageClosed);
    // With false as the second argument the guide has three pages; true adds a fourth one about
    // the navigation panel. The return value tells whether a guide was put up.
    QVERIFY(HomeGuidePage::setHomeGuidePageShow(&host, false));
    QPointer<HomeGuidePage> guide = host.findChild<HomeGuidePage *>();
    QVERIFY(guide);
    QVERIFY(HomeGuidePage::isHomeGuiPageVisible());
    QCOMPARE(guide->totalPage(), 3);
    // Pages 1 and 2 offer both a skip link and a next button, and a click on next moves on by one
    // page. Rendering with grab() comes before the areas are read, so they belong to the page now
    // shown.
    for (int page = 1; page <= 2; ++page) {
        guide->grab();
        QVERIFY(!guide->skipArea().isEmpty());
        clickCentre(guide, guide->nextArea());
        QCOMPARE(guide->currentPage(), page + 1);
    }
    guide->grab();
    // The last page has the finishing button and no skip link.
    QVERIFY(guide->skipArea().isEmpty());
    clickCentre(guide, guide->nextArea());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!HomeGuidePage::isHomeGuiPageVisible());
    // The guide disappears from view at once but its object may go later, from the event loop,
    // hence a QPointer and a retrying check.
    QTRY_VERIFY(!guide);
    bool visible = false;
    QString version;
    // The stored "visible" value means that the guide has been seen, not that it is on screen: it
    // is true here although the guide has just closed.
    HomeGuidePage::getGuidePageInfo(visible, version);
    QVERIFY(visible);
    QCOMPARE(version, QStringLiteral("1.0.0.0"));
    // Never again after it was finished.
    QVERIFY(!HomeGuidePage::setHomeGuidePageShow(&host, false));
}

// The button strip is placed by the guide, the note by its picture: on every page the button
// stands right under its white note (or on it), not apart on the page below.
void GuideNavigationTest::eachPagesButtonsStandAgainstTheirNote()
{
    QWidget host;
    auto *reminders = new RemindWidget(&host);
    reminders->setGeometry(15, 90, 900, 200);
    auto *apps = new CommonAppWidget(&host);
    apps->setGeometry(15, 300, 600, 200);
    host.resize(1600, 1000);
    host.show();
    QVERIFY(HomeGuidePage::setHomeGuidePageShow(&host, false));
    QPointer<HomeGuidePage> guide = host.findChild<HomeGuidePage *>();
    QVERIFY(guide);
    for (int page = 1; page <= guide->totalPage(); ++page) {
        QCOMPARE(guide->currentPage(), page);
        const QImage shown = guide->grab().toImage();
        const QRect button = guide->nextArea().boundingRect().toRect();
        // Walks up the column through the button's centre to the first near-white pixel. With the
        // button's top at 500 and white at 495 the gap is 500 - 1 - 495 = 4, and white directly
        // above gives 0. The -1 stays when the walk reaches the top without finding white, and the
        // check below then fails.
        int gap = -1;
        for (int y = button.top() - 1; y >= 0 && gap < 0; --y) {
            const QColor c = shown.pixelColor(button.center().x(), y);
            if (c.red() > 240 && c.green() > 240 && c.blue() > 240)
                gap = button.top() - 1 - y;
        }
        QVERIFY2(gap >= 0 && gap <= 20,
                 qPrintable(QStringLiteral("page %1: the note ends %2 px above the button")
                                .arg(page)
                                .arg(gap)));
        clickCentre(guide, guide->nextArea());
    }
}

void GuideNavigationTest::guideWithoutTheCardsFinishesOnPageOne()
{
    QWidget host;
    host.resize(1280, 800);
    host.show();
    // The same call as in the three-page test, but the host has no RemindWidget and no
    // CommonAppWidget, so there is nothing for pages 2 and 3 to point at.
    QVERIFY(HomeGuidePage::setHomeGuidePageShow(&host, false));
    QPointer<HomeGuidePage> guide = host.findChild<HomeGuidePage *>();
    guide->grab();
    // No page about cards the page lacks: the first page is the last one.
    QVERIFY(guide->skipArea().isEmpty());
    QVERIFY(guide->remindFrame().isEmpty());
    clickCentre(guide, guide->nextArea());
    QVERIFY(!HomeGuidePage::isHomeGuiPageVisible());
    QTRY_VERIFY(!guide);
}

void GuideNavigationTest::fourPageGuidePlacesTheNavigationPicture()
{
    QWidget host;
    host.resize(1600, 900);
    host.show();
    QVERIFY(HomeGuidePage::setHomeGuidePageShow(&host, true));
    auto *guide = host.findChild<HomeGuidePage *>();
    // The total still counts the pages about the cards although they are passed over: the click
    // below goes from page 1 straight to page 4.
    QCOMPARE(guide->totalPage(), 4);
    // Without reminder and app cards the navigation page follows the first one.
    guide->grab();
    clickCentre(guide, guide->nextArea());
    QCOMPARE(guide->currentPage(), 4);
    guide->grab();
    const double s = HomeGuidePage::scaleFor(1600);
    // The picture is 1396 px wide before scaling, and its scaled width is cut to whole pixels
    // before it is subtracted. At a scale of 0.5, for example, that is 1600 - 40 - 698 = 862, and
    // the button would start at 862 + 100 = 962. Rounding in place of cutting could move the
    // result by a pixel.
    const int left = 1600 - 40 - int(1396 * s);
    // The finishing button sits at (200, 600) of the picture placed 40 px from the right edge.
    QCOMPARE(qRound(guide->nextArea().boundingRect().left()), qRound(left + 200 * s));
    QVERIFY(guide->skipArea().isEmpty());
    delete guide;
}

// Both ways of leaving early, the skip link and the Escape key, must end in the same stored state
// as finishing the guide.
void GuideNavigationTest::skipStoresTheGuideAsSeen_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("跳过") << false;
    QTest::newRow("Escape") << true;
}

void GuideNavigationTest::skipStoresTheGuideAsSeen()
{
    QFETCH(bool, escape);
    QWidget host;
    host.resize(1280, 800);
    host.show();
    host.activateWindow();
    // Keyboard focus exists only in an active window, so the Escape row depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&host));
    QVERIFY(HomeGuidePage::setHomeGuidePageShow(&host, true));
    QPointer<HomeGuidePage> guide = host.findChild<HomeGuidePage *>();
    guide->grab();
    if (escape) {
        // The key goes where the keyboard is: the guide takes it.
        QTRY_COMPARE(QApplication::focusWidget(), guide.data());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
        clickCentre(guide, guide->skipArea());
    }
    QVERIFY(!HomeGuidePage::isHomeGuiPageVisible());
    QTRY_VERIFY(!guide);
    // Asking again with the same arguments must be refused, which shows that leaving early was
    // stored and not just acted on.
    QVERIFY(!HomeGuidePage::setHomeGuidePageShow(&host, true));
}

// The home page makes the guide before the workbench shows, and the workbench then focuses
// itself: once it shows, Escape reaches the guide without a click on it first.
void GuideNavigationTest::guideMadeBeforeItsWindowShowsTakesTheKeyboard()
{
    QWidget host;
    host.resize(1280, 800);
    host.setFocusPolicy(Qt::StrongFocus);
    QVERIFY(HomeGuidePage::setHomeGuidePageShow(&host, true));
    QPointer<HomeGuidePage> guide = host.findChild<HomeGuidePage *>();
    // Competes with the guide on purpose: the host accepts focus and asks for it after the guide
    // was made, so the guide has to win it back once the window is shown.
    host.setFocus(Qt::OtherFocusReason);
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    QTRY_COMPARE(QApplication::focusWidget(), guide.data());
    // Typed on the window, as the keyboard does: it reaches whatever holds the focus.
    QTest::keyClick(host.windowHandle(), Qt::Key_Escape);
    QVERIFY(!HomeGuidePage::isHomeGuiPageVisible());
    QTRY_VERIFY(!guide);
}

void GuideNavigationTest::guideShowsAgainForAnotherVersion()
{
    QWidget host;
    {
        QSettings settings(HomeGuidePage::settingsFile(), QSettings::IniFormat);
        settings.setValue("GuidePage/HomeGuidePage/visible", true);
        settings.setValue("GuidePage/HomeGuidePage/version", "0.9");
    }
    QVERIFY(HomeGuidePage::setHomeGuidePageShow(&host, false));
    delete host.findChild<HomeGuidePage *>();
    {
        QSettings settings(HomeGuidePage::settingsFile(), QSettings::IniFormat);
        // Just the version is rewritten; the result below also relies on the "visible" value
        // stored by the first block.
        settings.setValue("GuidePage/HomeGuidePage/version", "1.0.0.0");
    }
    QVERIFY(!HomeGuidePage::setHomeGuidePageShow(&host, false));
}

void GuideNavigationTest::guideFollowsTheHostsSize()
{
    QWidget host;
    host.resize(1000, 700);
    host.show();
    QVERIFY(HomeGuidePage::setHomeGuidePageShow(&host, true));
    auto *guide = host.findChild<HomeGuidePage *>();
    // A visible widget gets its resize event inside resize(), so the guide must have followed by
    // the time the call returns; no event loop runs before the check.
    host.resize(1500, 950);
    QCOMPARE(guide->geometry(), QRect(0, 0, 1500, 950));
    delete guide;
}

// The top 70 px stay free: a host 900 high leaves 830 for the mask, and one 1000 high leaves 930.
// After the host changes size the test calls resizeWidget() to bring the mask up to date.
void GuideNavigationTest::maskCoversBelowTheMenuBar()
{
    QWidget host;
    host.resize(1200, 900);
    homepageMaskWidget *mask = homepageMaskWidget::getInstance();
    mask->setParent(&host);
    mask->setMaskType(1);
    QCOMPARE(mask->geometry(), QRect(0, 70, 1200, 830));
    host.resize(1300, 1000);
    mask->resizeWidget();
    QCOMPARE(mask->size(), QSize(1300, 930));
    QSignalSpy pressed(mask, &homepageMaskWidget::signalMousePressed);
    QTest::mouseClick(mask, Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
    // The mask is a singleton that was lent to a host on the stack. It is taken back first,
    // because a QWidget deletes its children and the host would otherwise take the mask with it;
    // destroy() then ends the instance.
    mask->setParent(nullptr);
    homepageMaskWidget::destroy();
}

// The list is 37 px per line with one line more than there are modules, the extra one being the
// module management button: 3 modules give 4 * 37 = 148, 5 give 6 * 37 = 222 and 10 give 11 * 37 =
// 407.
void GuideNavigationTest::navigationListAndFoldTiming_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("listHeight");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("step");
    QTest::newRow("3 modules") << 3 << 148 << 30 << 35;
    QTest::newRow("5 modules") << 5 << 222 << 17 << 17;
    QTest::newRow("10 modules") << 10 << 407 << 8 << 36;
}

void GuideNavigationTest::navigationListAndFoldTiming()
{
    QFETCH(int, count);
    QFETCH(int, listHeight);
    QFETCH(int, interval);
    QFETCH(int, step);
    QWidget page;
    page.resize(1300, 900);
    // The panel is a child of the page but also lives on the stack. Declared after the page, it is
    // destroyed first and leaves the page's child list before the page deletes what remains there.
    navigationWidget nav(&page);
    nav.setModuleWidget(modules(count));
    auto *list = nav.findChild<QWidget *>(QStringLiteral("moduleWidget"));
    QCOMPARE(list->height(), listHeight);
    QCOMPARE(nav.height(), listHeight + 50);
    QCOMPARE(nav.foldInterval(), interval);
    QCOMPARE(nav.foldStep(), step);
    // A press and release on the lion head without moving folds the panel.
    auto *lion = nav.findChild<QLabel *>(QStringLiteral("labelLionIcon"));
    QTest::mouseClick(lion, Qt::LeftButton);
    QVERIFY(nav.isFolding());
    QCOMPARE(nav.resizeTimer()->interval(), interval);
    // Folding runs in steps on a timer, so the final height can be read only after the timer has
    // stopped. What is left is 50 + 47 = 97 px, whatever the number of modules.
    QTRY_VERIFY(!nav.resizeTimer()->isActive());
    QCOMPARE(nav.container()->height(), 50 + 47);
    // The page is never shown, so isVisible() would be false for all of its children.
    // isVisibleTo() asks whether the child would be seen if the panel were.
    QVERIFY(nav.findChild<QWidget *>(QStringLiteral("navigationWidget"))->isVisibleTo(&nav));
}

void GuideNavigationTest::navigationHidesForAnEmptyList()
{
    QWidget page;
    page.resize(1300, 900);
    navigationWidget nav(&page);
    nav.setModuleWidget({});
    QVERIFY(nav.moduleListEmpty);
    QVERIFY(nav.isHidden());
    QList<ModuleManagerInfo_t> list {info(QStringLiteral("ZORPLP03"), 1, true)};
    // The name is changed on purpose: the caption expected below is 信息公告, so the button's text
    // follows the module id and not the name in the list.
    list.first().module_name = QStringLiteral("别的名字");
    nav.setModuleWidget(list);
    QVERIFY(!nav.moduleListEmpty);
    QVERIFY(!nav.isHidden());
    QStringList texts;
    for (QPushButton *button : nav.findChildren<QPushButton *>())
        texts << button->text();
    // The management button comes after the modules' own buttons, and the signal checked next
    // carries the module id, not the caption.
    QCOMPARE(texts, (QStringList {QStringLiteral("信息公告"), QStringLiteral("模块管理")}));
    QSignalSpy clicked(&nav, &navigationWidget::signalModuleBtnClicked);
    nav.findChildren<QPushButton *>().first()->click();
    QCOMPARE(clicked.first().first().toString(), QStringLiteral("ZORPLP03"));
}

void GuideNavigationTest::navigationDragStaysInside()
{
    QWidget page;
    page.resize(1000, 800);
    navigationWidget nav(&page);
    nav.setModuleWidget(modules(3));
    // Positions outside the page are pulled back to its edge. The left limit is 0 but the top one
    // is 15, and at the far end the whole panel stays inside, so the limit is the page's size less
    // the panel's.
    nav.moveWidget(QPoint(-50, -50));
    QCOMPARE(nav.pos(), QPoint(0, 15));
    nav.moveWidget(QPoint(5000, 5000));
    QCOMPARE(nav.pos(), QPoint(1000 - nav.width(), 800 - nav.height()));
}

void GuideNavigationTest::navigationKeepsItsRelativePlace()
{
    QWidget page;
    page.resize(1000, 800);
    navigationWidget nav(&page);
    nav.setModuleWidget(modules(3));
    // The gap to the right edge is what is kept here: 1000 - 884 = 116 and 1200 - 1084 = 116. The
    // page's resize does not move the panel by itself in this test; resetPos() is called for it.
    QCOMPARE(nav.x(), 884);
    page.resize(1200, 800);
    nav.resetPos();
    QCOMPARE(nav.x(), 1084);
}

void GuideNavigationTest::navigationSurvivesAPageAsSmallAsItself()
{
    QWidget page;
    navigationWidget nav(&page);
    nav.setModuleWidget(modules(3));
    // Saved extent minus the margins is zero: no range to scale by, the place stays.
    page.resize(nav.width() + 8, nav.height() + 70);
    nav.resetPos();
    const QPoint kept = nav.pos();
    // Now the page is smaller than panel and margins together: 4 - 8 = -4 across and 60 - 70 = -10
    // down. Growing to 900 afterwards shows that the place remembered through both cases is still
    // usable.
    page.resize(nav.width() + 4, nav.height() + 60);
    nav.resetPos();
    page.resize(900, 900);
    nav.resetPos();
    QVERIFY(kept.x() >= 0);
    QVERIFY(nav.x() >= 0 && nav.x() <= 900);
}

// Widths above 1 count as 1, so 2.0 gives the same 293 px. Two half tiles with a 10 px gap need
// 141 + 10 + 141 = 292 and fit a full one, and a tile of two rows is 131 high, enough for 60 + 10
// + 60 = 130.
void GuideNavigationTest::tileSizesFollowTheModule_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("heigh");
    QTest::addColumn<QSize>("size");
    QTest::newRow("half width") << 0.5 << 1.0 << QSize(141, 60);
    QTest::newRow("full width") << 1.0 << 1.0 << QSize(293, 60);
    QTest::newRow("wider than full") << 2.0 << 1.0 << QSize(293, 60);
    QTest::newRow("two rows") << 1.0 << 2.0 << QSize(293, 131);
}

void GuideNavigationTest::tileSizesFollowTheModule()
{
    QFETCH(double, width);
    QFETCH(double, heigh);
    QFETCH(QSize, size);
    QCOMPARE(ModuleAddedItem::tileSize(width, heigh), size);
}

void GuideNavigationTest::smallTilesStackBesideATallOne()
{
    QWidget area;
    // The arguments are the outer margin, 15, and the gaps between tiles, 10 each, as the expected
    // positions below show.
    auto *layout = new CompactLayout(&area, 15, 10, 10);
    QList<QWidget *> tiles;
    for (const QSize &size : {QSize(293, 131), QSize(141, 60), QSize(141, 60)}) {
        auto *tile = new QWidget(&area);
        tile->setFixedSize(size);
        layout->addWidget(tile);
        tiles << tile;
    }
    area.resize(700, 300);
    area.show();
    QTRY_COMPARE(tiles.at(0)->pos(), QPoint(15, 15));
    QCOMPARE(tiles.at(1)->pos(), QPoint(15 + 293 + 10, 15));
    // The third tile goes under the second, not on a new line, because the tall tile leaves room:
    // the two small ones end at 15 + 130 = 145, and the tall one at 15 + 131 = 146.
    QCOMPARE(tiles.at(2)->pos(), QPoint(15 + 293 + 10, 15 + 60 + 10));
    QCOMPARE(layout->heightForWidth(700), 15 + 131 + 10 + 4);
    // Too narrow for two columns: the small ones go to the next line.
    area.resize(340, 500);
    QTRY_COMPARE(tiles.at(1)->pos(), QPoint(15, 15 + 131 + 10));
}

void GuideNavigationTest::managerSavesOnlyAChangedSelection()
{
    takeServerLayout();
    QWidget parent;
    parent.resize(1280, 800);
    QPointer<ModuleManagerWindow> manager = new ModuleManagerWindow(&parent);
    manager->showCenter();
    // Adding a module and removing it again is no change.
    ModuleAddItem *row = manager->addRow(QStringLiteral("ZORPC03"));
    QVERIFY(row && !row->isHidden());
    row->findChild<QPushButton *>(QStringLiteral("addBtn"))->click();
    QVERIFY(!manager->tile(QStringLiteral("ZORPC03"))->isHidden());
    manager->tile(QStringLiteral("ZORPC03"))->closeButton()->click();
    QVERIFY(!row->isHidden());
    manager->getSaveBtnPointer()->click();
    // Saving an unchanged choice closes the dialog without a request. The comparison is with the
    // selection at the start, not with whether something was clicked.
    QTRY_VERIFY(!manager);
    QCOMPARE(homeMarket().requestCount(HomeRoutes::savePath), 0);
}

void GuideNavigationTest::managerSavesAndClosesOnTheNewLayout()
{
    takeServerLayout();
    QWidget parent;
    parent.resize(1280, 800);
    QPointer<ModuleManagerWindow> manager = new ModuleManagerWindow(&parent);
    manager->showCenter();
    // The locked reminder cannot be removed.
    QVERIFY(!manager->tile(QStringLiteral("ZORPC01"))->closeButton()->isEnabled());
    manager->addRow(QStringLiteral("ZORPC05"))->findChild<QPushButton *>("addBtn")->click();
    manager->tile(QStringLiteral("ZORPC02"))->closeButton()->click();
    // Made after takeServerLayout() so that it does not see that first update, and before the
    // click so that it sees the one that follows the save.
    QSignalSpy updated(CommonQueryData::getInstance(),
                       &CommonQueryData::signalModuleManagerDataUpdate);
    manager->getSaveBtnPointer()->click();
    QVERIFY(updated.wait());
    QTRY_VERIFY(!manager);
    const FakeRequest save = homeMarket().lastRequest(HomeRoutes::savePath);
    QCOMPARE(save.queryValue("id"), QStringLiteral("101,102,104"));
    // The served selection was ZORPC01, ZORPC02 and ZORPC04; taking out ZORPC02 and adding ZORPC05
    // leaves these three, sent as one comma-separated value.
    QCOMPARE(save.queryValue("module_id"), QStringLiteral("ZORPC01,ZORPC04,ZORPC05"));
    QCOMPARE(homeMarket().home().addedModules(), (QStringList {"ZORPC01", "ZORPC04", "ZORPC05"}));
    QList<ModuleManagerInfo_t> added;
    // The shared data must hold the new selection too, since other parts of the home page can read
    // it from there.
    CommonQueryData::getInstance()->getAddedModuleManagerData(added);
    QCOMPARE(added.size(), 3);
}

void GuideNavigationTest::managerRefusedSaveKeepsTheDialogAndSaysWhy()
{
    takeServerLayout();
    homeMarket().queueReply(HomeRoutes::savePath,
                            contractJson(R"({"returnFlag":"N","errorMsg":"模块数量超出上限"})"));
    QWidget parent;
    parent.resize(1280, 800);
    QPointer<ModuleManagerWindow> manager = new ModuleManagerWindow(&parent);
    manager->showCenter();
    manager->addRow(QStringLiteral("ZORPC06"))->findChild<QPushButton *>("addBtn")->click();
    QPushButton *save = manager->getSaveBtnPointer();
    save->click();
    QTRY_COMPARE_WITH_TIMEOUT(
        TestSupport::shownToastText(), QStringLiteral("模块数量超出上限"), 8000);
    // Nothing was saved: the dialog stays with the merchant's choice, ready to send it again.
    QVERIFY(manager);
    QVERIFY(!manager->isHidden());
    QVERIFY(!manager->tile(QStringLiteral("ZORPC06"))->isHidden());
    QVERIFY(save->isEnabled());
    QCOMPARE(save->text(), QStringLiteral("保存"));
    QCOMPARE(homeMarket().requestCount(HomeRoutes::savePath), 1);
    // The single layout request is the one made by takeServerLayout(): a refused save must not
    // fetch the layout again.
    QCOMPARE(homeMarket().requestCount(HomeRoutes::layoutPath), 1);
    // A refusal without its own words says 保存失败.
    homeMarket().queueReply(HomeRoutes::savePath, contractJson(R"({"returnFlag":"N"})"));
    save->click();
    QTRY_COMPARE_WITH_TIMEOUT(TestSupport::shownToastText(), QStringLiteral("保存失败"), 8000);
    QVERIFY(manager);
    QVERIFY(save->isEnabled());
    delete manager;
}

void GuideNavigationTest::managerSaveLeftUnansweredKeepsTheDialogAndTheChoice()
{
    takeServerLayout();
    // Makes sure that the test starts from the normal limit before it shortens it. The limit is
    // process-wide, so it is put back further down, as soon as the timeout message has shown.
    QCOMPARE(RequestTimeLimit::interval(), 30000);
    const int limitMs = 500;
    // The server takes the save and says nothing until well after the time limit.
    homeMarket().queueReply(HomeRoutes::savePath, FakeReply::appliedAfter(8 * limitMs));
    QWidget parent;
    parent.resize(1280, 800);
    QPointer<ModuleManagerWindow> manager = new ModuleManagerWindow(&parent);
    manager->showCenter();
    manager->addRow(QStringLiteral("ZORPC05"))->findChild<QPushButton *>("addBtn")->click();
    RequestTimeLimit::setInterval(limitMs);
    QPushButton *save = manager->getSaveBtnPointer();
    save->click();
    QVERIFY(homeMarket().waitForRequests(HomeRoutes::savePath));
    QVERIFY(!save->isEnabled());
    QCOMPARE(save->text(), QStringLiteral("保存中…"));
    // The waiting times are chosen to tell the causes apart: the limit is 500 ms, this check gives
    // up after 3000 ms and the server answers after 4000 ms, so the message can come only from the
    // limit.
    QTRY_COMPARE_WITH_TIMEOUT(
        TestSupport::shownToastText(), QStringLiteral("保存超时，请稍后重试"), 6 * limitMs);
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    // Still open, with the merchant's choice, and ready to send it again.
    QVERIFY(manager);
    QVERIFY(!manager->isHidden());
    QVERIFY(!manager->tile(QStringLiteral("ZORPC05"))->isHidden());
    QVERIFY(save->isEnabled());
    QCOMPARE(save->text(), QStringLiteral("保存"));
    QCOMPARE(homeMarket().requestCount(HomeRoutes::savePath), 1);
    delete manager;
}

void GuideNavigationTest::managerHoldsStillWhileItsSaveIsOut()
{
    takeServerLayout();
    // The reply stays back until releaseHeld(), which keeps the dialog in its saving state for as
    // long as the checks need.
    homeMarket().queueReply(HomeRoutes::savePath, FakeReply::held());
    QWidget parent;
    parent.resize(1280, 800);
    QPointer<ModuleManagerWindow> manager = new ModuleManagerWindow(&parent);
    manager->showCenter();
    manager->addRow(QStringLiteral("ZORPC05"))->findChild<QPushButton *>("addBtn")->click();
    manager->getSaveBtnPointer()->click();
    QVERIFY(homeMarket().waitForRequests(HomeRoutes::savePath));
    // A module added now would not be in what the server applies.
    manager->addRow(QStringLiteral("ZORPC06"))->findChild<QPushButton *>("addBtn")->click();
    QVERIFY(manager->tile(QStringLiteral("ZORPC06"))->isHidden());
    manager->findChild<QPushButton *>(QStringLiteral("defaultBtn"))->click();
    // ZORPC05 is not among the defaults, so it would have been hidden if the restore button had
    // worked during the save.
    QVERIFY(!manager->tile(QStringLiteral("ZORPC05"))->isHidden());
    // 取消, Escape and the close button leave the dialog open and say that the save went.
    manager->getCancelBtnPointer()->click();
    QTRY_COMPARE(TestSupport::shownToastText(), QStringLiteral("保存已发送，请等待保存结果"));
    QVERIFY(manager && !manager->isHidden());
    QTest::keyClick(manager, Qt::Key_Escape);
    QVERIFY(manager && !manager->isHidden());
    QSignalSpy finished(manager.data(), &QDialog::finished);
    homeMarket().releaseHeld();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 8000);
    // 1 is QDialog::Accepted: the dialog ended through the successful save and not through the
    // earlier cancel or Escape, which would have given 0.
    QCOMPARE(finished.first().first().toInt(), 1);
    // The dialog may already be gone by now; the QPointer is then null and delete does nothing.
    delete manager;
}

// Contact and layout queries go through the same CommonQueryData object, so the dialog must tell
// the failure of a foreign query from one of its own save.
void GuideNavigationTest::managerIsNotClosedByARefusedContactQuery()
{
    takeServerLayout();
    QWidget parent;
    parent.resize(1280, 800);
    QPointer<ModuleManagerWindow> manager = new ModuleManagerWindow(&parent);
    manager->showCenter();
    homeMarket().queueReply(HomeRoutes::contactPath,
                            contractJson(R"({"returnFlag":"N","errorMsg":"x"})"));
    QSignalSpy refused(CommonQueryData::getInstance(), &CommonQueryData::signalContactUsDataFailed);
    CommonQueryData::getInstance()->queryContactUsData();
    QVERIFY(refused.wait());
    // Gives a close that is queued in the event loop time to happen; without it the checks could
    // run too early to notice one.
    QTest::qWait(100);
    QVERIFY(manager);
    QVERIFY(!manager->isHidden());
    delete manager;
}

void GuideNavigationTest::managerRestoresTheDefaultSelection()
{
    takeServerLayout();
    QWidget parent;
    parent.resize(1280, 800);
    auto *manager = new ModuleManagerWindow(&parent);
    manager->showCenter();
    // One module is added and one default module removed, so restoring has to work in both
    // directions.
    manager->addRow(QStringLiteral("ZORPC06"))->findChild<QPushButton *>("addBtn")->click();
    manager->tile(QStringLiteral("ZORPC02"))->closeButton()->click();
    manager->findChild<QPushButton *>(QStringLiteral("defaultBtn"))->click();
    // The fake's defaults: reminder, common apps and the business data.
    for (const char *id : {"ZORPC01", "ZORPC02", "ZORPC04"}) {
        QVERIFY2(!manager->tile(id)->isHidden(), qPrintable(id));
        QVERIFY(manager->addRow(id)->isHidden());
    }
    for (const char *id : {"ZORPC03", "ZORPC05", "ZORPC06"}) {
        QVERIFY2(manager->tile(id)->isHidden(), qPrintable(id));
        QVERIFY(!manager->addRow(id)->isHidden());
    }
    delete manager;
}

void GuideNavigationTest::managerCaptionsStandOverTheirColumns()
{
    takeServerLayout();
    QWidget parent;
    parent.resize(1280, 800);
    parent.show();
    QPointer<ModuleManagerWindow> manager = new ModuleManagerWindow(&parent);
    manager->showCenter();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // The captions and lists may sit in different containers, so positions are mapped to the
    // dialog before they are compared. A name that is not found gives an empty rectangle.
    const auto at = [&manager](const char *name) {
        auto *child = manager->findChild<QWidget *>(QLatin1String(name));
        return child ? QRect(child->mapTo(manager, QPoint(0, 0)), child->size()) : QRect();
    };
    // "恢复默认" beside the added modules' caption, inside their column; "未添加的模块" over the
    // other column.
    const QRect added = at("scrollArea");
    const QRect toAdd = at("scrollArea_2");
    // Retried because the layout may settle only after the window is exposed; the positions read
    // after it rely on that.
    QTRY_COMPARE(at("notaddBtn").left(), toAdd.left());
    const QRect restore = at("defaultBtn");
    QVERIFY(restore.left() > at("label").right());
    QVERIFY2(restore.right() <= added.right(),
             qPrintable(QStringLiteral("%1 > %2").arg(restore.right()).arg(added.right())));
    delete manager;
}

void GuideNavigationTest::managerHalfTilesShareALineOrTakeItWhole()
{
    takeServerLayout();
    QWidget parent;
    parent.resize(1280, 800);
    auto *manager = new ModuleManagerWindow(&parent);
    manager->showCenter();
    const auto add = [manager](const char *id) {
        manager->addRow(QLatin1String(id))->findChild<QPushButton *>("addBtn")->click();
    };
    const int whole = manager->tile(QStringLiteral("ZORPC02"))->width();
    QCOMPARE(whole, 293);
    // "联系我们" (half width) between two whole modules: it takes the line as they do.
    add("ZORPC03");
    QCOMPARE(manager->tile(QStringLiteral("ZORPC03"))->width(), whole);
    // Two half modules one after the other share a line.
    add("ZORPC05");
    add("ZORPC06");
    // Two halves fit a line as 141 + 141 = 282 px plus the gap, within the 293 of a whole tile.
    // The width thus depends on the neighbours, not on the module alone, and has to be worked out
    // again after each addition or removal.
    QCOMPARE(manager->tile(QStringLiteral("ZORPC05"))->width(), 141);
    QCOMPARE(manager->tile(QStringLiteral("ZORPC06"))->width(), 141);
    QTRY_COMPARE(manager->tile(QStringLiteral("ZORPC06"))->y(),
                 manager->tile(QStringLiteral("ZORPC05"))->y());
    // Its partner removed, the other takes the whole line again.
    manager->tile(QStringLiteral("ZORPC06"))->closeButton()->click();
    QCOMPARE(manager->tile(QStringLiteral("ZORPC05"))->width(), whole);
    delete manager;
}

// On the low page the dialog is 20 px less than its parent, 600 - 20 = 580. On the high one it is
// 668 and not 780, so it does not simply grow with the page.
void GuideNavigationTest::managerHeightFollowsItsParent_data()
{
    QTest::addColumn<int>("parentHeight");
    QTest::addColumn<int>("height");
    QTest::newRow("low page") << 600 << 580;
    QTest::newRow("high page") << 800 << 668;
}

void GuideNavigationTest::managerHeightFollowsItsParent()
{
    QFETCH(int, parentHeight);
    QFETCH(int, height);
    QWidget parent;
    parent.resize(1280, parentHeight);
    auto *manager = new ModuleManagerWindow(&parent);
    manager->showCenter();
    QCOMPARE(manager->height(), height);
    QCOMPARE(manager->x(), qRound(640 - manager->width() / 2.0));
    // Centred on the parent: 300 - 290 = 10 for the low page and 400 - 334 = 66 for the high one.
    // The halves are taken as doubles and rounded once, so an odd size does not lose half a pixel
    // early.
    QCOMPARE(manager->y(), qRound(parentHeight / 2.0 - height / 2.0));
    delete manager;
}

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it, at the end.
TORAVI_TEST_CLASS(GuideNavigationTest)
#include "GuideNavigationTest.moc"
