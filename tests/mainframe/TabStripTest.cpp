/*
 * Drives a real TabWidget through its public calls, synthetic mouse events and the application
 * menu's signals, then checks the row, the active tab and the emitted signals. Two numberings run
 * through the tests: the strip index counts the home tab as 0, so the tab at row position p has
 * strip index p + 1. setCurrentIndex, tabAt and udpateTabTxt take row positions, while
 * getActtiveIndex, tabClose and tabSwitch speak in strip indices. A test builds its own Strip, but
 * the menu signals and the skin belong to process-wide objects, so a changed skin has to be put
 * back.
 */
#include "tests/support/TestSupport.h"

#include "mainframe/CustomTab.h"
#include "mainframe/CustomTabBar.h"
#include "mainframe/TabWidget.h"
#include "mainframe/tabMenu.h"
#include "platform/FontSubstitution.h"
#include "services/MenuFunction.h"
#include "settings/skinManagerApi.h"
#include "widgets/dialogs/SkinChannel.h"

#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// A strip whose close questions are answered by `allowClose`.
struct Strip
{
    TabWidget widget;
    // Read at the moment a close is asked, so a test can turn it off after its tabs are added.
    bool allowClose = true;
    // Strip indices in the order they were asked: closing row position 2 appends 3.
    QList<int> closeAsked;

    Strip()
    {
        // The slot's return value travels back to whoever emits tabClose, which works because the
        // call is direct, within one thread. The slot holds `this`, so a Strip must stay at one
        // address.
        QObject::connect(&widget, &TabWidget::tabClose, &widget, [this](int index) {
            closeAsked.append(index);
            return allowClose;
        });
        widget.resize(1100, 36);
        widget.show();
        widget.addTab(PageHome, QStringLiteral("主页"));
    }

    // Adds n web tabs titled "t0", "t1", ...; the last one added is at position 0.
    void add(int n)
    {
        // With n = 0 the home tab stays active. A failed comparison here returns from add() but
        // does not end the calling test, which goes on with fewer tabs.
        for (int i = 0; i < n; ++i)
            QCOMPARE(widget.addTab(PageWeb, QStringLiteral("t%1").arg(i)), 0);
    }
    CustomTabBar *row() const { return widget.tabBar(); }
    QString activeTitle() const
    {
        // Home is ruled out first because it has no row position; with an empty row there would be
        // no tab to take a title from.
        if (widget.getActtiveIndex() == 0)
            return QStringLiteral("home");
        return row()->tabAt(row()->currentIndex())->title();
    }
};
} // namespace

class TabStripTest : public QObject
{
    Q_OBJECT
private slots:
    void homeTabIsSetUp();
    void homeTitleKeepsClearOfItsIcon();
    void thirtyFirstTabIsRefused();
    void newestTabEntersLeftAndBecomesActive();
    void closingActivatesTheRightNeighbourElseTheLeft_data();
    void closingActivatesTheRightNeighbourElseTheLeft();
    void closingTheOnlyTabReturnsHome();
    void refusedCloseKeepsTheRow();
    void closeIconAndDoubleClickCloseTabs();
    void nextAndPreviousWrapThroughHome_data();
    void nextAndPreviousWrapThroughHome();
    void closeCommandLeavesTheHomeTab();
    void menuOffersEntriesByPageKind_data();
    void menuOffersEntriesByPageKind();
    void skinChangeRecoloursTheTabs();
    void titlesAreCutWithoutEllipsisOrPadded();
    void arrowBoxShowsWhenTabsDoNotFit();
};

void TabStripTest::homeTabIsSetUp()
{
    Strip strip;
    CustomTab *home = strip.widget.homeTab();
    // The tab was added as "主页"; the blanks put in front of it leave room for the icon drawn at
    // the left.
    QCOMPARE(home->title(), QStringLiteral("      主页"));
    QVERIFY(home->isActiveTab());
    QVERIFY(!home->isClosable());
    QCOMPARE(strip.widget.getActtiveIndex(), 0);
    // A double click on the home tab closes nothing.
    QTest::mouseDClick(home, Qt::LeftButton);
    QVERIFY(strip.closeAsked.isEmpty());
}

void TabStripTest::homeTitleKeepsClearOfItsIcon()
{
    // The program's own fonts, whose blank is narrower than the one the title was laid out for.
    FontSubstitution::install();
    // Built after the substitution is installed, so that the home tab comes into being with those
    // fonts in place.
    Strip strip;
    CustomTab *home = strip.widget.homeTab();
    QCOMPARE(home->title(), QStringLiteral("      主页"));
    for (bool active : {true, false}) {
        home->setActive(active);
        const QImage picture = home->grab().toImage();
        // The pixel at (1, 1) stands for the background, so neither icon nor title may reach that
        // corner. It is sampled again for each state, as the two may be coloured differently.
        const QColor background = picture.pixelColor(1, 1);
        // Columns holding anything but the background: the icon, then the title after a gap.
        QVector<bool> ink(picture.width());
        for (int x = 0; x < picture.width(); ++x) {
            for (int y = 0; y < picture.height(); ++y) {
                // The three channel differences are added up, and a sum of 90 still counts as
                // background: 30 + 30 + 30 is no ink, 31 + 30 + 30 is. This keeps faint edge
                // smoothing from closing the gap between icon and title.
                const QColor c = picture.pixelColor(x, y);
                if (qAbs(c.red() - background.red()) + qAbs(c.green() - background.green())
                        + qAbs(c.blue() - background.blue())
                    > 90)
                    ink[x] = true;
            }
        }
        // An entirely blank picture gives -1 here, which the lower bound of 10 rejects.
        const int iconStart = ink.indexOf(true);
        QVERIFY2(iconStart >= 10 && iconStart < 26, "the icon sits at x 10");
        // The first blank column after the icon. An icon 16 wide starting at 10 ends by column 26;
        // if the title ran into it, the ink would go on past 26.
        const int iconEnd = ink.indexOf(false, iconStart);
        QVERIFY(iconEnd <= 26);
        const int titleStart = ink.indexOf(true, iconEnd);
        QVERIFY2(titleStart >= 0, "the title is drawn");
        QVERIFY2(titleStart - iconEnd >= 2, "the title touches the icon");
        // At least the last two columns must be blank, since ink running up to the edge would mean
        // a cut title. Comparing a picture column with the widget's width takes one picture pixel
        // per widget pixel.
        QVERIFY2(ink.lastIndexOf(true) < home->width() - 2, "the title is cut at the right");
    }
}

void TabStripTest::thirtyFirstTabIsRefused()
{
    Strip strip;
    // The home tab does not count towards the limit: thirty row tabs fit beside it.
    strip.add(30);
    QCOMPARE(strip.row()->count(), 30);
    // Created after the thirty tabs, whose own switches would otherwise be counted; the refused
    // call must add none.
    QSignalSpy switched(&strip.widget, &TabWidget::tabSwitch);
    QCOMPARE(strip.widget.addTab(PageWeb, QStringLiteral("too many")), -1);
    QCOMPARE(strip.row()->count(), 30);
    QCOMPARE(strip.activeTitle(), QStringLiteral("t29"));
    QVERIFY(switched.isEmpty());
}

void TabStripTest::newestTabEntersLeftAndBecomesActive()
{
    Strip strip;
    QSignalSpy switched(&strip.widget, &TabWidget::tabSwitch);
    strip.add(3);
    QCOMPARE(strip.row()->tabAt(0)->title(), QStringLiteral("t2"));
    QCOMPARE(strip.row()->tabAt(2)->title(), QStringLiteral("t0"));
    // The new tab sits at row position 0, which is strip index 1.
    QCOMPARE(strip.widget.getActtiveIndex(), 1);
    QVERIFY(strip.row()->tabAt(0)->isActiveTab());
    QVERIFY(!strip.row()->tabAt(1)->isActiveTab());
    QVERIFY(!strip.widget.homeTab()->isActiveTab());
    QCOMPARE(switched.last().at(0).toInt(), 1);
}

void TabStripTest::closingActivatesTheRightNeighbourElseTheLeft_data()
{
    // "activate" and "close" are row positions while "index" is a strip index, so the last column
    // is one higher than the active tab's place in the row.
    QTest::addColumn<int>("activate"); // row position made active first
    QTest::addColumn<int>("close"); // row position closed
    QTest::addColumn<QString>("active"); // title active afterwards
    QTest::addColumn<int>("index"); // strip index active afterwards
    // Row after adding five tabs: t4 t3 t2 t1 t0.
    QTest::newRow("active in the middle") << 2 << 2 << "t1" << 3;
    // Closing t0 at position 4 leaves nothing to its right, so t1 at position 3 takes over, which
    // is strip index 4.
    QTest::newRow("active rightmost") << 4 << 4 << "t1" << 4;
    // t1 stays active but slides from position 3 to 2 when t3 goes, so its strip index falls from
    // 4 to 3.
    QTest::newRow("inactive left of active") << 3 << 1 << "t1" << 3;
    // The closed tab lies to the right of t3, so t3 keeps position 1 and strip index 2.
    QTest::newRow("inactive right of active") << 1 << 3 << "t3" << 2;
}

void TabStripTest::closingActivatesTheRightNeighbourElseTheLeft()
{
    QFETCH(int, activate);
    QFETCH(int, close);
    QFETCH(QString, active);
    QFETCH(int, index);
    Strip strip;
    strip.add(5);
    strip.widget.setCurrentIndex(activate);
    // Set up after the activation above, so that it records just what the close itself emits.
    QSignalSpy switched(&strip.widget, &TabWidget::tabSwitch);
    strip.row()->closeTab(strip.row()->tabAt(close));
    QCOMPARE(strip.closeAsked, QList<int>({close + 1}));
    QCOMPARE(strip.row()->count(), 4);
    QCOMPARE(strip.activeTitle(), active);
    QCOMPARE(strip.widget.getActtiveIndex(), index);
    // Closing an inactive tab must report the active index too: last() needs at least one recorded
    // signal.
    QCOMPARE(switched.last().at(0).toInt(), index);
}

void TabStripTest::closingTheOnlyTabReturnsHome()
{
    Strip strip;
    strip.add(1);
    QSignalSpy rowSwitched(strip.row(), &CustomTabBar::tabSwitch);
    QSignalSpy switched(&strip.widget, &TabWidget::tabSwitch);
    strip.row()->closeCurrentTab();
    QCOMPARE(strip.row()->count(), 0);
    // The two levels report "no row tab" differently: the row says -1, and the strip turns that
    // into 0, the home tab.
    QCOMPARE(rowSwitched.last().at(0).toInt(), -1);
    QCOMPARE(switched.last().at(0).toInt(), 0);
    QVERIFY(strip.widget.homeTab()->isActiveTab());
}

void TabStripTest::refusedCloseKeepsTheRow()
{
    Strip strip;
    strip.add(3);
    strip.allowClose = false;
    QSignalSpy switched(&strip.widget, &TabWidget::tabSwitch);
    // Position 0 holds the active tab t2, so an accepted close would have changed the row, the
    // active title and the index.
    strip.row()->closeTab(strip.row()->tabAt(0));
    QCOMPARE(strip.row()->count(), 3);
    QCOMPARE(strip.activeTitle(), QStringLiteral("t2"));
    QVERIFY(switched.isEmpty());
}

void TabStripTest::closeIconAndDoubleClickCloseTabs()
{
    Strip strip;
    strip.add(3); // t2 t1 t0, t2 active
    CustomTabBar *row = strip.row();
    QTRY_VERIFY(row->tabAt(2)->isVisible());
    // A click on the close icon of an inactive tab closes that tab; the active one stays.
    CustomTab *inactive = row->tabAt(2);
    // The zone covers x 134 to 149 and y 7 to 22, so the point (142, 15) used below lies in its
    // middle. Moving the zone means moving that point as well.
    QCOMPARE(inactive->closeZone(), QRect(134, 7, 16, 16));
    const QPoint icon(142, 15);
    QTest::mouseMove(inactive, icon);
    QTest::mouseClick(inactive, Qt::LeftButton, {}, icon);
    // Row position 2 is asked about as strip index 3; the row is then t2 t1.
    QCOMPARE(strip.closeAsked, QList<int>({3}));
    QCOMPARE(row->count(), 2);
    QCOMPARE(strip.activeTitle(), QStringLiteral("t2"));
    QCOMPARE(strip.widget.getActtiveIndex(), 1);
    // Elsewhere on the tab a click only activates it.
    QTest::mouseClick(row->tabAt(1), Qt::LeftButton, {}, QPoint(40, 15));
    QCOMPARE(row->count(), 2);
    QCOMPARE(strip.activeTitle(), QStringLiteral("t1"));
    // A double click closes the active tab, not an inactive one.
    QTest::mouseDClick(row->tabAt(0), Qt::LeftButton, {}, QPoint(40, 15));
    // t1 must also still be active after this, or the next double click, on t1 at position 1,
    // would not close it.
    QCOMPARE(row->count(), 2);
    QTest::mouseDClick(row->tabAt(1), Qt::LeftButton, {}, QPoint(40, 15));
    QCOMPARE(row->count(), 1);
    // t1 was the rightmost tab, so its left neighbour t2 becomes active.
    QCOMPARE(strip.activeTitle(), QStringLiteral("t2"));
    // The active tab's close icon closes it; the home tab follows the last one.
    CustomTab *last = row->tabAt(0);
    QTest::mouseMove(last, icon);
    QTest::mouseClick(last, Qt::LeftButton, {}, icon);
    QCOMPARE(row->count(), 0);
    QCOMPARE(strip.widget.getActtiveIndex(), 0);
    QVERIFY(strip.widget.homeTab()->isActiveTab());
}

void TabStripTest::nextAndPreviousWrapThroughHome_data()
{
    // The strip behaves as a ring of home and the row tabs. With three tabs the order is 0, 1, 2,
    // 3 and back to 0; with none, home is its own neighbour both ways.
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("start"); // strip index active first
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("expected");
    QTest::newRow("home next: leftmost") << 3 << 0 << true << 1;
    QTest::newRow("home previous: rightmost") << 3 << 0 << false << 3;
    QTest::newRow("rightmost next: home") << 3 << 3 << true << 0;
    QTest::newRow("leftmost previous: home") << 3 << 1 << false << 0;
    QTest::newRow("middle next") << 3 << 2 << true << 3;
    QTest::newRow("middle previous") << 3 << 2 << false << 1;
    QTest::newRow("empty row next") << 0 << 0 << true << 0;
    QTest::newRow("empty row previous") << 0 << 0 << false << 0;
}

void TabStripTest::nextAndPreviousWrapThroughHome()
{
    QFETCH(int, tabs);
    QFETCH(int, start);
    QFETCH(bool, next);
    QFETCH(int, expected);
    Strip strip;
    strip.add(tabs);
    // Adding tabs leaves the newest one active, so the start has to be set. Home has no row
    // position for setCurrentIndex to take; processShortKey(4) brings it forward instead.
    if (start == 0)
        strip.widget.processShortKey(4);
    else
        strip.widget.setCurrentIndex(start - 1);
    QCOMPARE(strip.widget.getActtiveIndex(), start);
    QSignalSpy switched(&strip.widget, &TabWidget::tabSwitch);
    // The application menu's commands arrive through the menu actions.
    if (next)
        emit MenuFunction::getInstance()->signalNextTab();
    else
        emit MenuFunction::getInstance()->signalLastTab();
    // signalLastTab is the step backwards, not a jump to the end: from index 2 it leads to 1.
    QCOMPARE(strip.widget.getActtiveIndex(), expected);
    // With an empty row the active tab does not change, so no signal is required, and last() on an
    // empty spy would be invalid.
    if (tabs > 0)
        QCOMPARE(switched.last().at(0).toInt(), expected);
    QCOMPARE(strip.widget.homeTab()->isActiveTab(), expected == 0);
}

void TabStripTest::closeCommandLeavesTheHomeTab()
{
    Strip strip;
    strip.add(2);
    strip.widget.processShortKey(4);
    emit MenuFunction::getInstance()->signalCloseTab();
    QCOMPARE(strip.row()->count(), 2);
    // With home active the command must stop before the close question, so nothing is recorded.
    QVERIFY(strip.closeAsked.isEmpty());
    strip.widget.setCurrentIndex(1);
    emit MenuFunction::getInstance()->signalCloseTab();
    QCOMPARE(strip.row()->count(), 1);
    // Row position 1 was active, hence the question about strip index 2.
    QCOMPARE(strip.closeAsked, QList<int>({2}));
}

void TabStripTest::menuOffersEntriesByPageKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("close");
    QTest::newRow("web page") << int(PageWeb) << true << true << true;
    QTest::newRow("home") << int(PageHome) << true << true << false;
    QTest::newRow("commodity manager") << int(PageCommodity) << false << false << true;
}

void TabStripTest::menuOffersEntriesByPageKind()
{
    QFETCH(int, kind);
    QFETCH(bool, refresh);
    QFETCH(bool, copy);
    QFETCH(bool, close);
    Strip strip;
    CustomTab *tab = strip.widget.homeTab();
    // The home case uses the tab that Strip already made; the other kinds are added and land at
    // row position 0.
    if (kind != PageHome) {
        strip.widget.addTab(pageType(kind), QStringLiteral("page"));
        tab = strip.row()->tabAt(0);
    }
    // The tab's own request signal is emitted directly in place of a mouse press, and the strip
    // must answer by showing its menu.
    emit tab->tabOpInfo(QPoint(10, 10), tab, tab->pageType());
    tabMenu *menu = strip.widget.menu();
    QVERIFY(menu);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->refreshButton()->isEnabled(), refresh);
    QCOMPARE(menu->copyButton()->isEnabled(), copy);
    QCOMPARE(menu->closeButton()->isEnabled(), close);

    // The home tab's refresh reaches the main window as index 0; a row tab's as its index.
    QSignalSpy ops(&strip.widget, &TabWidget::tabOp);
    // The commodity page has this entry disabled, and a click on a disabled button does nothing.
    // Enabling it by hand lets the index be checked for that kind too.
    menu->refreshButton()->setEnabled(true);
    QTest::mouseClick(menu->refreshButton(), Qt::LeftButton);
    QCOMPARE(ops.count(), 1);
    QCOMPARE(ops.at(0).at(1).toInt(), kind == PageHome ? 0 : 1);
    QVERIFY(!menu->isVisible());
}

void TabStripTest::skinChangeRecoloursTheTabs()
{
    Strip strip;
    strip.add(2);
    // Brings home forward, so that both row tabs are inactive when the skin arrives and have to
    // pick it up later.
    strip.widget.processShortKey(4);
    HomeFrameDataStr::skinColorStr skin;
    skin.skinType = QStringLiteral("01");
    skin.colorNumberBegin = QStringLiteral("#FF5500");
    skin.colorNumberEnd = QStringLiteral("#FFAA00");
    skin.singleColorNumber = QStringLiteral("#FF5500");
    // The channel is shared by the whole process, so the former skin is kept here and published
    // again at the end.
    const HomeFrameDataStr::skinColorStr before = SkinChannel::instance()->current();
    // One broadcast reaches the kit's widgets and those listening to the skin service.
    QSignalSpy service(skinManagerApi::getInstance(), &skinManagerApi::skinSetting);
    SkinChannel::instance()->publish(skin);
    QCOMPARE(service.count(), 1);
    const QString gradient = QStringLiteral("stop: 0 #FF5500, stop: 1 #FFAA00");
    // The active home tab shows the new gradient at once; each row tab once it is active.
    QVERIFY2(strip.widget.homeTab()->styleSheet().contains(gradient),
             qPrintable(strip.widget.homeTab()->styleSheet()));
    for (int position : {0, 1}) {
        strip.widget.setCurrentIndex(position);
        QVERIFY(strip.row()->tabAt(position)->styleSheet().contains(gradient));
    }
    SkinChannel::instance()->publish(before);
}

void TabStripTest::titlesAreCutWithoutEllipsisOrPadded()
{
    Strip strip;
    strip.widget.addTab(PageWeb, QStringLiteral("短"));
    CustomTab *tab = strip.row()->tabAt(0);
    // text() is what the tab draws and title() what it was given: a short title gets two blanks in
    // front and is filled up with blanks behind.
    QCOMPARE(tab->text(), QStringLiteral("  短        "));
    const QString longTitle = QStringLiteral("一个非常非常非常非常非常非常非常非常长的网页标题");
    strip.widget.udpateTabTxt(0, longTitle);
    QCOMPARE(tab->title(), longTitle);
    QVERIFY(!tab->text().contains(QChar(0x2026)));
    // Two blanks plus the whole title would be longGTitle.size() + 2 characters, so a smaller size
    // proves that something was cut.
    QVERIFY(tab->text().size() < longTitle.size() + 2);
    // Without the two leading blanks the text must be an exact beginning of the title, which also
    // excludes a mark at its end.
    QVERIFY(longTitle.startsWith(tab->text().mid(2)));
    // Positions outside the row and empty texts change nothing.
    strip.widget.udpateTabTxt(5, QStringLiteral("x"));
    strip.widget.udpateTabTxt(0, QString());
    QCOMPARE(tab->title(), longTitle);
}

void TabStripTest::arrowBoxShowsWhenTabsDoNotFit()
{
    Strip strip;
    CustomTabBar *row = strip.row();
    const int room = row->width() - row->arrowBox()->width();
    // The + 1 allows for the last tab needing one pixel less than a full step. If the step were
    // 160, a room of 319 would give 320 / 160 = 2 tabs, where 319 / 160 would give 1.
    const int fitting = (room + 1) / CustomTabBar::TabStep;
    // One tab fewer than fits; the two added next make it one too many, and closing two leads back
    // to this count.
    strip.add(fitting - 1);
    QVERIFY(row->arrowBox()->isHidden());
    strip.add(2);
    QVERIFY(!row->arrowBox()->isHidden());
    row->closeCurrentTab();
    row->closeCurrentTab();
    QVERIFY(row->arrowBox()->isHidden());
}

// The class is declared in a .cpp file, so the meta-object code that moc generates for it has to
// be included after it.
TORAVI_TEST_CLASS(TabStripTest)
#include "TabStripTest.moc"
