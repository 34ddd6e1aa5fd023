/*
 * Drives the express company edit and the panel it opens, the way a merchant would, against a list
 * served by the fake market. Before each case the list is fetched through the order API into its
 * store, from which the panel takes its companies. A case then makes one edit in a window of its
 * own, switches the picker on, clicks, and reads the panel's pages, buttons, position or pixels.
 * The stored list outlives a case, so it is set anew each time and put back to the fake's own at
 * the end.
 */
#include "DetailFixture.h"

#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/detail/TradeInfoWidget.h"
#include "trade/kit/ExpressEditWidget.h"
#include "trade/kit/ExpressItem.h"
#include "trade/kit/expressWidget.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTest>
#include <QVBoxLayout>

namespace {
// A null code leaves the member out of the object altogether, while an empty one would be sent as
// an empty text. The company "无代码" relies on the first form.
QJsonObject company(const QString &name, const QString &code, const QString &pinyin)
{
    QJsonObject object {{"expressCompanyName", name}, {"expresspinyin", pinyin}};
    if (!code.isNull())
        object.insert("expressCompanyCode", code);
    return object;
}

// A list with a company under every capital letter, two defaults, one "其他" and keys that
// stand on no tab.
QJsonObject wideList()
{
    QJsonArray list;
    list.append(company("默认甲", "DA", "默认物流公司"));
    // Gives each letter one company whose name and code follow from it, such as "A快递" with code
    // "A1" under key "A".
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const QString key = QString(QLatin1Char(letter));
        list.append(company(key + QStringLiteral("快递"), key + "1", key));
    }
    // Stands behind all 26 letters on purpose: a group has to collect its companies from anywhere
    // in the reply, not only from neighbours.
    list.append(company("默认乙", "DB", "默认物流公司"));
    list.append(company("B第二", "B2", "B"));
    list.append(company("其他物流", "OT", "其他"));
    // The next three keys are a small letter, a digit and two letters, none of which has a row.
    // The nameless company after them has a valid key but must still not get a button.
    list.append(company("小写", "lc", "a"));
    list.append(company("数字", "n1", "1"));
    list.append(company("两字母", "ab", "AB"));
    list.append(company("", "EMPTY", "C"));
    list.append(company("无代码", QString(), "W"));
    return QJsonObject {{"expresslist", list}};
}

// Puts the given list into the API's store by way of a real query and returns whether it arrived
// within 15 seconds. Callers must check the result, because on a timeout the store still holds
// some other list.
bool storeList(const QJsonObject &list)
{
    DetailFixture &f = DetailFixture::get();
    const QString path = OrderRoutes::received(OrderRoutes::expressPath);
    // Every query answers with this list while it is stored: an edit of an earlier case may ask
    // for the list too, and with one scripted reply its answer or ours could be the fake's own.
    f.market.setAlwaysReply(path, FakeReply::json(list));
    TransactioApi::getInstance()->queryInfo(express_company, {});
    const bool stored = TestSupport::waitUntil(
        [&list] {
            QJsonObject stored;
            TransactioApi::getInstance()->getStoredData(express_company, stored);
            // Compares the entire object, so an older list left in the store is not mistaken for
            // this one.
            return stored == list;
        },
        15000);
    // Let any query still under way land on the same list before the fake answers as usual.
    QTest::qWait(200);
    // Only after the wait: clearing the script earlier would let a late query bring back the
    // fake's own list over the one just stored.
    f.market.clearScriptedReplies(path);
    return stored;
}

// One row of a panel page: its caption, such as "B", and the company names beside it from left to
// right.
struct Row
{
    QString title;
    QStringList buttons;
};

// The rows of one tab's page as a merchant reads them, and its separators.
QList<Row> rowsOf(expressWidget *panel, int tab, int *separators = nullptr)
{
    auto *scroll = qobject_cast<QScrollArea *>(panel->pageStack()->widget(tab));
    QList<Row> rows;
    int lines = 0;
    QLayout *layout = scroll->widget()->layout();
    for (int i = 0; i < layout->count(); ++i) {
        // Spacers in the layout have no widget and give null here. They are neither rows nor
        // separators, so both branches below skip them.
        QWidget *widget = layout->itemAt(i)->widget();
        if (auto *item = qobject_cast<ExpressItem *>(widget)) {
            Row row {item->titleLabel()->text(), {}};
            for (QPushButton *button : item->findChildren<QPushButton *>())
                row.buttons << button->text();
            rows << row;
        } else if (widget) {
            // Every widget that is not an ExpressItem counts as a separator line.
            ++lines;
        }
    }
    if (separators)
        *separators = lines;
    return rows;
}

// Searches the rows of all pages, not just the current one, and returns the first button with that
// exact text, or null when no row has it. It must not be called with a null panel.
QPushButton *companyButton(expressWidget *panel, const QString &name)
{
    for (ExpressItem *item : panel->findChildren<ExpressItem *>()) {
        for (QPushButton *button : item->findChildren<QPushButton *>()) {
            if (button->text() == name)
                return button;
        }
    }
    return nullptr;
}
} // namespace

// The express company picker: the panel's tabs and rows, choosing, opening and placing.
class ExpressPickerTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void tabsHoldTheirGroupsInReplyOrder();
    void choosingHandsTheCodeBeforeTheText();
    void onlyALeftClickOnASwitchedOnEditOpens_data();
    void onlyALeftClickOnASwitchedOnEditOpens();
    void panelMadeBeforeTheListIsRebuilt();
    void tabsSwitchAtOnceAndTheIndicatorSlides();
    void editNearTheScreenBottomOpensAbove();
    void panelBodyIsWhiteIntoItsCorners();

private:
    // Meant to be called once per case: m_window remembers one window only, and a second call
    // would leave the first without anyone to delete it.
    ExpressEditWidget *newEdit();
    // Becomes null when the window is deleted, so deleting through it again, or before any window
    // was made, does nothing.
    QPointer<QWidget> m_window;
};

void ExpressPickerTest::init()
{
    // The reset has to come before storeList, since it empties the scripted replies that storeList
    // depends on.
    DetailFixture::get().reset();
    delete m_window.data();
    QVERIFY(storeList(wideList()));
}

void ExpressPickerTest::cleanupTestCase()
{
    delete m_window.data();
    // Leave the fake's own list for the tests that follow.
    DetailFixture::get().market.clearScriptedReplies();
    TransactioApi::getInstance()->queryInfo(express_company, {});
    QVERIFY(TestSupport::waitUntil([] {
        QJsonObject stored;
        TransactioApi::getInstance()->getStoredData(express_company, stored);
        // The count tells the lists apart: the wide list has 35 entries, so 5 means that the
        // fake's own answer has replaced it.
        return stored.value("expresslist").toArray().size() == 5;
    }));
}

ExpressEditWidget *ExpressPickerTest::newEdit()
{
    auto *window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    auto *edit = new ExpressEditWidget(window);
    edit->setFixedSize(180, 28);
    layout->addWidget(edit);
    window->resize(300, 80);
    // High enough on the screen to leave room for the panel below the edit, which the placing case
    // counts on for its first opening.
    window->move(100, 100);
    window->show();
    m_window = window;
    return edit;
}

void ExpressPickerTest::tabsHoldTheirGroupsInReplyOrder()
{
    ExpressEditWidget *edit = newEdit();
    edit->setNeedShowExpressWidget(true);
    QTest::mouseClick(edit->popButton(), Qt::LeftButton);
    expressWidget *panel = edit->panel();
    QVERIFY(panel && panel->isVisible());
    int separators = 0;
    const QList<Row> normal = rowsOf(panel, 0, &separators);
    QCOMPARE(normal.size(), 1);
    QCOMPARE(normal.first().title, QStringLiteral("常用"));
    // The defaults were first and 28th in the reply and still share one row, in the order of the
    // reply.
    QCOMPARE(normal.first().buttons, QStringList({"默认甲", "默认乙"}));
    QCOMPARE(separators, 0);
    // The captions allowed on each tab, indexed by tab number. Entry 0 is a filler, because tab 0
    // holds the defaults and is checked above.
    const QStringList captions {"", "ABCD", "EFGH", "IJKLM", "NOPQRS", "TUVWX", "YZ"};
    QStringList letters;
    for (int tab = 1; tab <= 6; ++tab) {
        const QList<Row> rows = rowsOf(panel, tab, &separators);
        // Separators stand only between rows: the four rows A to D on tab 1 need three.
        QCOMPARE(separators, rows.size() - 1);
        for (const Row &row : rows) {
            QVERIFY2(captions.at(tab).contains(row.title), qPrintable(row.title));
            letters << row.title;
        }
    }
    // The joined captions must give the alphabet exactly, which rules out a missing, doubled or
    // misplaced letter over all six tabs.
    QCOMPARE(letters.join(QString()), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    const QList<Row> abcd = rowsOf(panel, 1);
    // "B第二" came long after "B快递" in the reply, yet joins the existing B row behind it instead of
    // opening a second one.
    QCOMPARE(abcd.at(1).buttons, QStringList({"B快递", "B第二"}));
    QCOMPARE(abcd.at(2).buttons, QStringList({"C快递"})); // the nameless company is left out
    const QList<Row> other = rowsOf(panel, 7);
    QCOMPARE(other.size(), 1);
    QCOMPARE(other.first().title, QStringLiteral("其他"));
    QCOMPARE(other.first().buttons, QStringList({"其他物流"}));
    // Keys outside the tab table stand nowhere.
    for (const QString &name : QStringList {"小写", "数字", "两字母"})
        QVERIFY2(!companyButton(panel, name), qPrintable(name));
}

void ExpressPickerTest::choosingHandsTheCodeBeforeTheText()
{
    ExpressEditWidget *edit = newEdit();
    edit->setNeedShowExpressWidget(true);
    QCOMPARE(edit->getExpressCompanyCode(), QString());
    QStringList seen;
    // Records the code as it is at the moment the text changes. If the edit set its text first,
    // the entry would read "T快递=" with nothing behind the sign.
    connect(edit, &QLineEdit::textChanged, edit, [edit, &seen](const QString &text) {
        seen << text + QLatin1Char('=') + edit->getExpressCompanyCode();
    });
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(edit->panel()->isVisible());
    QTest::mouseClick(edit->panel()->findChild<QPushButton *>(QStringLiteral("tuvBtn")),
                      Qt::LeftButton);
    QTest::mouseClick(companyButton(edit->panel(), "T快递"), Qt::LeftButton);
    QVERIFY(!edit->panel()->isVisible());
    // Exactly one entry: choosing a company changes the text once, with no clearing step in
    // between.
    QCOMPARE(seen, QStringList {"T快递=T1"});
    // A company without a code gives an empty one.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::mouseClick(companyButton(edit->panel(), "无代码"), Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("无代码"));
    // The T1 of the earlier choice must be gone, or the new company would be sent with the code of
    // the old one.
    QCOMPARE(edit->getExpressCompanyCode(), QString());
    // Text put in by a caller leaves the code alone.
    QTest::mouseClick(edit, Qt::LeftButton);
    // This button is on tab 1 while the panel still shows tab 5. The click reaches it directly and
    // does not switch the tab, which the last check relies on.
    QTest::mouseClick(companyButton(edit->panel(), "A快递"), Qt::LeftButton);
    edit->setText(QStringLiteral("手写"));
    QCOMPARE(edit->getExpressCompanyCode(), QStringLiteral("A1"));
    // The same panel comes back, on the tab it was left on.
    expressWidget *panel = edit->panel();
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->panel(), panel);
    // Tab 5 is the one that tuvBtn opened at the start; closing and reopening the panel has not
    // sent it back to the first.
    QCOMPARE(panel->pageStack()->currentIndex(), 5);
}

void ExpressPickerTest::onlyALeftClickOnASwitchedOnEditOpens_data()
{
    QTest::addColumn<bool>("switchedOn");
    QTest::addColumn<int>("how"); // 0 left click, 1 right click, 2 delayed pop-up, 3 typing
    QTest::addColumn<bool>("opens");
    QTest::newRow("on, left click") << true << 0 << true;
    QTest::newRow("on, right click") << true << 1 << false;
    QTest::newRow("on, delayed") << true << 2 << true;
    QTest::newRow("on, typing") << true << 3 << false;
    QTest::newRow("off, left click") << false << 0 << false;
}

void ExpressPickerTest::onlyALeftClickOnASwitchedOnEditOpens()
{
    QFETCH(bool, switchedOn);
    QFETCH(int, how);
    QFETCH(bool, opens);
    ExpressEditWidget *edit = newEdit();
    edit->setNeedShowExpressWidget(switchedOn);
    // The small button inside the edit follows the same switch as the picker, so it is visible
    // only when clicks can open the panel.
    QCOMPARE(edit->popButton()->isVisible(), switchedOn);
    switch (how) {
    case 0:
        QTest::mouseClick(edit, Qt::LeftButton);
        break;
    case 1:
        QTest::mouseClick(edit, Qt::RightButton);
        break;
    case 2:
        edit->delayPopupExpressWidget();
        // The delayed way returns before the panel exists, so this case has to wait for it; the
        // clicks open it before they return.
        QTRY_VERIFY(edit->panel());
        break;
    case 3:
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("abc"));
        // Typed letters never reach the text: a company can be chosen by the user but not written.
        QCOMPARE(edit->text(), QString());
        break;
    }
    // The pointer is tested first, because an edit that never opened has no panel at all.
    QCOMPARE(edit->panel() && edit->panel()->isVisible(), opens);
}

void ExpressPickerTest::panelMadeBeforeTheListIsRebuilt()
{
    // Replaces the wide list that init stored, so that the first opening finds no companies.
    QVERIFY(storeList(QJsonObject {{"expresslist", QJsonArray()}}));
    ExpressEditWidget *edit = newEdit();
    edit->setNeedShowExpressWidget(true);
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(edit->panel()->isEmpty());
    // The panel is closed so that the next click counts as a new opening, which is when the
    // changed list has to be noticed.
    edit->hideExpressWidget();
    // The list arrives after the first opening.
    QVERIFY(storeList(wideList()));
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(!edit->panel()->isEmpty());
    QVERIFY(companyButton(edit->panel(), "默认甲"));
}

void ExpressPickerTest::tabsSwitchAtOnceAndTheIndicatorSlides()
{
    ExpressEditWidget *edit = newEdit();
    edit->setNeedShowExpressWidget(true);
    QTest::mouseClick(edit, Qt::LeftButton);
    expressWidget *panel = edit->panel();
    // Lets any movement from the opening finish first, so that what is measured below belongs to
    // the click on the tab.
    QTRY_COMPARE(panel->slideAnimation()->state(), QAbstractAnimation::Stopped);
    auto *ijk = panel->findChild<QPushButton *>(QStringLiteral("ijkBtn"));
    QTest::mouseClick(ijk, Qt::LeftButton);
    // Checked without waiting: the page changes within the click, and only the indicator takes its
    // 200 ms to follow.
    QCOMPARE(panel->pageStack()->currentIndex(), 3);
    QVERIFY(ijk->isChecked());
    QCOMPARE(panel->slideAnimation()->duration(), 200);
    // Each tab is 85 pixels wide, so tab 3 puts the indicator at 255.
    QTRY_COMPARE(panel->indicatorOffset(), 3 * 85);
    // The indicator is painted under the current tab's button.
    const QImage picture = panel->grab().toImage();
    // The point is x 304, y 55: 8 pixels of border, 255 for three tabs and 41 to get near the
    // middle of the fourth.
    const QPoint under(8 + 3 * 85 + 41, 8 + 48 - 1);
    QCOMPARE(picture.pixelColor(under), QColor("#0066FF"));
    // Clicking the tab that is already current must leave the indicator where it is.
    QTest::mouseClick(ijk, Qt::LeftButton);
    QTRY_COMPARE(panel->slideAnimation()->state(), QAbstractAnimation::Stopped);
    QCOMPARE(panel->indicatorOffset(), 3 * 85);
}

void ExpressPickerTest::editNearTheScreenBottomOpensAbove()
{
    ExpressEditWidget *edit = newEdit();
    edit->setNeedShowExpressWidget(true);
    const QRect area = QGuiApplication::screens().first()->availableGeometry();
    QTest::mouseClick(edit, Qt::LeftButton);
    // Below the edit the panel starts right at its bottom edge and 8 pixels further left.
    const QPoint below = edit->mapToGlobal(QPoint(-8, edit->height()));
    QCOMPARE(edit->panel()->pos(), below);
    edit->hideExpressWidget();
    m_window->move(100, area.bottom() - 120);
    // The window system may carry out the move later, so the click waits until the edit has really
    // arrived near the bottom. The limit is looser than the move itself.
    QTRY_VERIFY(edit->mapToGlobal(QPoint(0, 0)).y() > area.bottom() - 200);
    QTest::mouseClick(edit, Qt::LeftButton);
    const QPoint top = edit->mapToGlobal(QPoint(-8, 0));
    // Above the edit the panel's height is subtracted, so its lower edge meets the edit's top. The
    // 8 pixels to the left stay the same.
    QCOMPARE(edit->panel()->pos(), QPoint(top.x(), top.y() - edit->panel()->height()));
}

void ExpressPickerTest::panelBodyIsWhiteIntoItsCorners()
{
    ExpressEditWidget *edit = newEdit();
    edit->setNeedShowExpressWidget(true);
    QTest::mouseClick(edit, Qt::LeftButton);
    expressWidget *panel = edit->panel();
    QVERIFY(panel && panel->isVisible());
    const QImage picture = panel->grab().toImage();
    const int w = picture.width();
    const int h = picture.height();
    // Just inside the shadow ring, at the four corners of the body and beside the tabs.
    for (const QPoint corner :
         {QPoint(12, 12), QPoint(w - 24, 12), QPoint(12, h - 24), QPoint(w - 24, h - 24)}) {
        for (int y = corner.y(); y < corner.y() + 12; ++y) {
            for (int x = corner.x(); x < corner.x() + 12; ++x) {
                const QColor c = picture.pixelColor(x, y);
                // The alpha must be full, since an unpainted corner would be transparent whatever
                // its colour. The limit of 230 lets slightly tinted whites pass.
                QVERIFY2(c.alpha() == 255 && c.red() > 230 && c.green() > 230 && c.blue() > 230,
                         qPrintable(QStringLiteral("%1,%2 is %3 alpha %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(c.name())
                                        .arg(c.alpha())));
            }
        }
    }
}

TORAVI_TEST_CLASS(ExpressPickerTest)
#include "ExpressPickerTest.moc"
