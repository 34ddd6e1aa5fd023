/*
 * Drives the title row's search box as a user would and checks its two pop-ups: the list of
 * matches that opens while typing, and the history that opens on the empty box. initTestCase loads
 * a fixed menu into PluginSet, and Host builds a small main window around the box for most cases.
 * Opened entries are observed through CommonMethod::addTabPage, recorded keys through
 * StorUsedHisData. Menu, account and history live in singletons shared by the cases, so a case
 * that counts history entries clears them first.
 */
#include "tests/support/TestSupport.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/StorUsedHisData.h"
#include "homepage/UseHisWidget.h"
#include "mainframe/AdjustSearchWidget.h"
#include "mainframe/PluginSet.h"
#include "mainframe/SearchLineEditNew.h"
#include "mainframe/SearchListDelegateNew.h"
#include "mainframe/SearchWidgetNew.h"
#include "mainframe/WorkbenchWidgetLayerManager.h"
#include "net/Url.h"
#include "widgets/QCusToolTip.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>

namespace {

// Builds a menu reply in the nesting PluginSet is fed with. Ids and addresses come from the
// position in the list, so a test can tell which entry was opened: the first name gets sb0.
QByteArray menuReply(const QStringList &names)
{
    QJsonArray menus;
    for (int i = 0; i < names.size(); ++i)
        menus.append(QJsonObject {
            {QStringLiteral("id"), QStringLiteral("sb%1").arg(i)},
            {QStringLiteral("menuName"), names.at(i)},
            {QStringLiteral("url"), QStringLiteral("https://mer.toravi.example/sb%1").arg(i)}});
    const QJsonObject body {
        {QStringLiteral("getUserMenu"), QJsonObject {{QStringLiteral("menuJsonData"), menus}}}};
    return QJsonDocument(QJsonObject {{QStringLiteral("vm_responseContent"),
                                       QJsonObject {{QStringLiteral("vm_body"), body}}}})
        .toJson();
}

// Number of recorded searches stored under this key.
int searchRows(const QString &key)
{
    return StorUsedHisData::getInstance()->getItemNum(
        QStringLiteral("itemName"), key, QStringLiteral("searchKeyHisInfo"));
}

// The main window's frame: a page stack whose placer the search box finds.
struct Host
{
    // The search row ends at 36 + 38 = 74, exactly where the page stack begins. The placer is
    // registered before initSearchWidget so that it is in place when the box is set up.
    Host()
    {
        window.resize(1200, 700);
        stack = new QWidget(&window);
        stack->setGeometry(0, 74, 1200, 560);
        search = new SearchWidgetNew(&window);
        search->setGeometry(120, 36, 907, 38);
        placer.setDependWidget(stack, stack->pos());
        // The manager outlives this object, so the placer registered before is kept here and put
        // back by the destructor.
        previous = WorkbenchWidgetLayerManager::getInstance()->getWidgetHandle(
            WorkbenchWidgetLayerManager::WorkbenchMainWindow);
        WorkbenchWidgetLayerManager::getInstance()->registManagerObj(
            WorkbenchWidgetLayerManager::WorkbenchMainWindow, &placer);
        window.show();
        edit()->initSearchWidget();
    }
    // Runs before the members are destroyed. Without it the manager would keep a pointer to a
    // placer that no longer exists.
    ~Host()
    {
        WorkbenchWidgetLayerManager::getInstance()->registManagerObj(
            WorkbenchWidgetLayerManager::WorkbenchMainWindow, previous);
    }
    SearchLineEditNew *edit() const { return search->lineEdit(); }
    // Texts of the result rows from top to bottom, read from the list widget itself.
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < edit()->resultList()->count(); ++i)
            out << edit()->resultList()->item(i)->text();
        return out;
    }

    // Declared before the placer on purpose of lifetime: members die in reverse order, so the
    // placer goes first, then the window with its children stack and search.
    QWidget window;
    QWidget *stack = nullptr;
    SearchWidgetNew *search = nullptr;
    AdjustSearchWidget placer;
    AdjustSearchWidget *previous = nullptr;
};

} // namespace

class SearchBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void typingListsMatches_data();
    void typingListsMatches();
    void arrowsWrapAroundTheRows();
    void returnOpensTheSelectedRowAndRecordsIt();
    void returnOnAnEmptiedBoxDoesNothing();
    void historyOpensOnTheEmptyBoxAndFillsIt();
    void onlyTheHomeSearchShowsHistory();
    void narrowParentGetsAMinimumWidth();
    void wideRowsShowTheNewTabHint();
    void pressOutsideTheUnfocusedBoxClosesTheHistory();
    void clicksAcrossTheDrawnBoxFocusTheEdit_data();
    void clicksAcrossTheDrawnBoxFocusTheEdit();
    void historyClosesOnAPressOutsideAndOnEscape_data();
    void historyClosesOnAPressOutsideAndOnEscape();
};

// Fourteen entries in all: 商品管理 as sb0, 发布商品 as sb1 and twelve fillers, enough to overflow the
// result list.
void SearchBoxTest::initTestCase()
{
    // An account that is already set stays untouched; the demo one only fills an empty slot.
    if (CommonData::getInstance()->getUserInfo().userName.isEmpty()) {
        userinfo_t info;
        info.userName = QStringLiteral("demo");
        CommonData::getInstance()->setUserInfo(info);
    }
    QStringList names {QStringLiteral("商品管理"), QStringLiteral("发布商品")};
    for (int i = 0; i < 12; ++i)
        names << QStringLiteral("a菜单%1").arg(i);
    PluginSet::getInstance()->onReceiveCommonData(menuReply(names));
}

// The counts include the closing row that offers a search in the service market. "shang" matches
// 商品管理 and 发布商品, which makes 3 rows. "a" matches all fourteen entries, but the list stops at 10:
// nine matches and the market row. Without a match the market row stands alone.
void SearchBoxTest::typingListsMatches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("count");
    QTest::newRow("initials") << "spgl"
                              << "商品管理" << 2;
    QTest::newRow("syllable") << "shang"
                              << "商品管理" << 3;
    QTest::newRow("second syllable") << "pin"
                                     << "商品管理" << 3;
    // "a" is in the pinyin of 商品管理 too.
    QTest::newRow("many") << "a"
                          << "商品管理" << 10;
    QTest::newRow("nothing") << "zzz"
                             << "到服务市场搜索 'zzz'" << 1;
}

// Checks the content and the geometry of the list in one go, then that clearing the box puts it
// away.
void SearchBoxTest::typingListsMatches()
{
    QFETCH(QString, typed);
    QFETCH(QString, first);
    QFETCH(int, count);
    Host host;
    QTest::keyClicks(host.edit(), typed);
    const QStringList rows = host.rows();
    QCOMPARE(rows.size(), count);
    QCOMPARE(rows.first(), first);
    QCOMPARE(rows.last(), QStringLiteral("到服务市场搜索 '%1'").arg(typed));
    // The first row is selected from the start, so Return works without an arrow key.
    QCOMPARE(host.edit()->getSelectedIndex(), 0);
    // 32 pixels a row plus 18 for the frame: 2 rows give 82, 10 rows give 338.
    QCOMPARE(host.edit()->resultPopup()->height(), count * 32 + 18);
    QCOMPARE(host.edit()->resultPopup()->width(), host.edit()->parentWidget()->width() + 12);
    QCOMPARE(host.edit()->resultPopup()->pos(),
             host.edit()->mapToGlobal(QPoint(-32, host.edit()->height())));
    QVERIFY(host.edit()->resultPopup()->isVisible());
    host.edit()->clear();
    QCOMPARE(host.edit()->resultPopup()->size(), QSize(1, 1));
    // Left on screen, the shrunk list would draw a dot of its frame beside the magnifier.
    QVERIFY(!host.edit()->resultPopup()->isVisible());
}

// The selection moves in a ring over the rows, the market row included.
void SearchBoxTest::arrowsWrapAroundTheRows()
{
    Host host;
    QTest::keyClicks(host.edit(), QStringLiteral("zzz"));
    QTest::keyClick(host.edit(), Qt::Key_Down);
    // With a single row, Down leads back to the same row.
    QCOMPARE(host.edit()->getSelectedIndex(), 0);
    host.edit()->clear();
    QTest::keyClicks(host.edit(), QStringLiteral("shang"));
    QTest::keyClick(host.edit(), Qt::Key_Up);
    // "shang" lists three rows, so Up from row 0 lands on row 2, and the next Down returns to 0.
    QCOMPARE(host.edit()->getSelectedIndex(), 2);
    QTest::keyClick(host.edit(), Qt::Key_Down);
    QCOMPARE(host.edit()->getSelectedIndex(), 0);
    QTest::keyClick(host.edit(), Qt::Key_Down);
    QCOMPARE(host.edit()->getSelectedIndex(), 1);
    QCOMPARE(host.edit()->resultList()->selectedItems().size(), 1);
}

// Return takes the selected row: it opens the entry's page, announces the choice once, empties the
// box and records the typed text, not the entry's name.
void SearchBoxTest::returnOpensTheSelectedRowAndRecordsIt()
{
    Host host;
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    QSignalSpy selected(host.edit(), &SearchLineEditNew::resultSelected);
    QTest::keyClicks(host.edit(), QStringLiteral("spgl"));
    QTest::keyClick(host.edit(), Qt::Key_Return);
    QCOMPARE(tabs.count(), 1);
    // Argument 1 of addTabPage is the address; sb0 belongs to 商品管理, the first name in the menu.
    QCOMPARE(tabs.first().at(1).toString(), QStringLiteral("https://mer.toravi.example/sb0"));
    QCOMPARE(selected.count(), 1);
    QVERIFY(host.edit()->text().isEmpty());
    QCOMPARE(host.edit()->resultPopup()->size(), QSize(1, 1));
    QVERIFY(!host.edit()->resultPopup()->isVisible());
    QCOMPARE(searchRows(QStringLiteral("spgl")), 1);

    // A press on a row opens it at once.
    QTest::keyClicks(host.edit(), QStringLiteral("fb"));
    // "fb" matches only 发布商品, so row 1 is the market row. The spy keeps counting, which makes this
    // the second tab.
    emit host.edit()->resultList()->itemPressed(host.edit()->resultList()->item(1));
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.last().at(1).toString(), Url::serviceMarket());
}

// Tried twice: on a box never typed into, and on one whose matches were cleared again. The second
// shows that a former selection cannot be opened once the text is gone.
void SearchBoxTest::returnOnAnEmptiedBoxDoesNothing()
{
    Host host;
    StorUsedHisData::getInstance()->clearData();
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    QTest::keyClick(host.edit(), Qt::Key_Return);
    QTest::keyClicks(host.edit(), QStringLiteral("spgl"));
    host.edit()->clear();
    QTest::keyClick(host.edit(), Qt::Key_Return);
    QCOMPARE(tabs.count(), 0);
    QCOMPARE(searchRows(QString()), 0);
}

// Follows one key through its whole round: typed, recorded by Return, offered in the history, and
// put back into the box.
void SearchBoxTest::historyOpensOnTheEmptyBoxAndFillsIt()
{
    Host host;
    StorUsedHisData::getInstance()->clearData();
    QTest::keyClicks(host.edit(), QStringLiteral("shang"));
    QTest::keyClick(host.edit(), Qt::Key_Return);
    // Return leaves the box empty, but that alone does not open the history; the click below does.
    QVERIFY(!host.edit()->historyPopup());
    QTest::mouseClick(host.edit(), Qt::LeftButton);
    UseHisWidget *popup = host.edit()->historyPopup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->parentWidget(), &host.window);
    QCOMPARE(popup->pos(), QPoint(120, 66));
    // 1200 - 180 = 1020 pixels for this window. The pop-up is a child of the window, so the
    // position above is in window coordinates.
    QCOMPARE(popup->width(), host.window.width() - 180);
    QCOMPARE(popup->keyButtons().size(), 1);
    QCOMPARE(popup->keyButtons().first()->text(), QStringLiteral("shang"));
    // A recent key goes back into the box, lists its matches and closes the pop-up.
    popup->keyButtons().first()->click();
    // The old popup pointer is not used from here on, since the click closes the history.
    QCOMPARE(host.edit()->text(), QStringLiteral("shang"));
    QVERIFY(!host.edit()->historyPopup());
    QCOMPARE(host.rows().first(), QStringLiteral("商品管理"));
    // Deleting the last character by hand opens it again.
    host.edit()->setFocus();
    host.edit()->selectAll();
    // Backspace on the selected text empties the box through a key press, and the next typed
    // letter closes the history again.
    QTest::keyClick(host.edit(), Qt::Key_Backspace);
    QVERIFY(host.edit()->historyPopup());
    QTest::keyClicks(host.edit(), QStringLiteral("s"));
    QVERIFY(!host.edit()->historyPopup());
}

void SearchBoxTest::onlyTheHomeSearchShowsHistory()
{
    Host host;
    // Setting an invalid QVariant removes a dynamic property. The same box then stops offering its
    // history on a click.
    host.edit()->setProperty("homePageSearch", QVariant());
    QTest::mouseClick(host.edit(), Qt::LeftButton);
    QVERIFY(!host.edit()->historyPopup());
}

// Uses the edit without Host, in a parent too small for the usual width.
void SearchBoxTest::narrowParentGetsAMinimumWidth()
{
    QWidget parent;
    parent.resize(280, 30);
    SearchLineEditNew edit(&parent);
    edit.resize(200, 16);
    parent.show();
    edit.initSearchWidget();
    QTest::keyClicks(&edit, QStringLiteral("a"));
    // Parent width plus 12 would be 292, so the lower limit of 300 applies.
    QCOMPARE(edit.resultPopup()->width(), 300);
    // Here the list starts 6 pixels above the edit's lower edge, while in the title row it starts
    // right at that edge.
    QCOMPARE(edit.resultPopup()->pos(), edit.mapToGlobal(QPoint(-32, edit.height() - 6)));
}

// The hint depends on hovering and on the row's width, and its border lies between 400 and 401
// pixels. Comparing a hovered picture with a plain one shows whether anything was drawn, without
// knowing what the hint looks like.
void SearchBoxTest::wideRowsShowTheNewTabHint()
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("商品管理"));
    SearchListDelegateNew delegate;
    const auto paint = [&](int width, bool hover) {
        QImage image(width, 32, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels; without the fill two equal paintings could differ.
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, width, 32);
        option.state
            = QStyle::State_Enabled | (hover ? QStyle::State_MouseOver : QStyle::State_None);
        option.font = QFont(QStringLiteral("Microsoft YaHei"), 9);
        delegate.paint(&painter, option, model.index(0, 0));
        return image;
    };
    QCOMPARE(paint(400, true), paint(400, false));
    QVERIFY(paint(401, true) != paint(401, false));
}

void SearchBoxTest::clicksAcrossTheDrawnBoxFocusTheEdit_data()
{
    QTest::addColumn<double>("across"); // share of the drawn box's width
    QTest::newRow("left") << 0.2;
    QTest::newRow("right part") << 0.9;
    // Close to the right edge, where the drawn shape curves: at a width of 1000 this is x = 995.
    QTest::newRow("rounded end") << 0.995;
}

// The drawn box is wider than the edit inside it, so a click beside the edit must still give it
// the focus.
void SearchBoxTest::clicksAcrossTheDrawnBoxFocusTheEdit()
{
    QFETCH(double, across);
    Host host;
    // At the main window's full width, as in the title row.
    host.window.resize(1600, 700);
    host.search->setGeometry(120, 36, 1300, 38);
    host.window.activateWindow();
    // hasFocus is true only in the active window, so the wait has to come before the click.
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    // Starts without focus, or the check at the end could pass without the click doing anything.
    host.edit()->clearFocus();
    QWidget *box = host.search->findChild<QWidget *>(QStringLiteral("widget"));
    QVERIFY(box);
    const QPoint at(int(box->width() * across), box->height() / 2);
    QWidget *hit = box->childAt(at);
    // QTest sends the click straight to the widget it is given, without looking for the one under
    // the point. The test therefore finds the child itself and translates the point; where no
    // child lies there, the box takes the click.
    QTest::mouseClick(hit ? hit : box, Qt::LeftButton, {}, hit ? hit->mapFrom(box, at) : at);
    QTRY_VERIFY(host.edit()->hasFocus());
    // The click may have opened the history, which is not wanted beyond this case.
    host.edit()->closePopups();
}

// Without focus in the box no focus-out can close the history, so hidePopWidget has to decide by
// the position of the press.
void SearchBoxTest::pressOutsideTheUnfocusedBoxClosesTheHistory()
{
    Host host;
    StorUsedHisData::getInstance()->addSearchKey(QStringLiteral("外部"));
    host.edit()->clearFocus();
    // Opens the history directly; a mouse click on the box would give it the focus.
    host.edit()->initHisWidget();
    UseHisWidget *popup = host.edit()->historyPopup();
    QVERIFY(popup);
    const QPoint inside = popup->mapToGlobal(QPoint(20, 20));
    // The point is in screen coordinates. Inside the pop-up it changes nothing, while the point 50
    // pixels up and left of its corner closes it.
    host.search->hidePopWidget(inside);
    QVERIFY(host.edit()->historyPopup());
    // An app the catalogue cannot open: the toast, and the pop-up stays.
    emit popup->warningHint();
    QTRY_VERIFY(QCusToolTip::getInstance()->isVisible());
    QVERIFY(host.edit()->historyPopup());
    host.search->hidePopWidget(popup->mapToGlobal(QPoint(-50, -50)));
    QVERIFY(!host.edit()->historyPopup());
}

void SearchBoxTest::historyClosesOnAPressOutsideAndOnEscape_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("press on the page") << "press";
    QTest::newRow("escape") << "escape";
}

// Both ways of closing start from the same open history. The press at (5, 5) of the page is at (5,
// 79) in the window, left of the pop-up, which starts at x = 120.
void SearchBoxTest::historyClosesOnAPressOutsideAndOnEscape()
{
    QFETCH(QString, how);
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    StorUsedHisData::getInstance()->addSearchKey(QStringLiteral("弹出"));
    QTest::mouseClick(host.edit(), Qt::LeftButton);
    // A QPointer turns null when the widget is deleted, which lets the end of the test tell a
    // deleted pop-up from a hidden one.
    QPointer<UseHisWidget> popup = host.edit()->historyPopup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    // Presses inside the pop-up and in the box keep it.
    QTest::mouseClick(popup.data(), Qt::LeftButton, {}, QPoint(popup->width() / 2, 3));
    QTest::mouseClick(host.edit(), Qt::LeftButton);
    // Gives a delayed close time to happen, so that a pop-up which vanishes a moment after the
    // press is noticed.
    QTest::qWait(20);
    QCOMPARE(host.edit()->historyPopup(), popup.data());

    // Nothing here takes the focus from the box: no focus-out closes it.
    if (how == QLatin1String("press"))
        QTest::mouseClick(host.stack, Qt::LeftButton, {}, QPoint(5, 5));
    else
        QTest::keyClick(host.edit(), Qt::Key_Escape);
    // First the box lets go of its pop-up, then the widget itself must be deleted. Both checks
    // wait, as the deletion may need another turn of the event loop.
    QTRY_VERIFY(!host.edit()->historyPopup());
    QTRY_VERIFY(!popup);
}

TORAVI_TEST_CLASS(SearchBoxTest)
#include "SearchBoxTest.moc"
