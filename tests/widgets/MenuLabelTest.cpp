/*
 * Checks a pop-up menu that knows whether the pointer is on it and tells when it is left, and a
 * label whose context menu copies its URL. The menu cases set frameless tool flags, add an action
 * and call showAndRaise(), because a menu without actions stays hidden. The pointer and the
 * clipboard belong to the whole display, so checks on them set the state, act and read it back
 * inside a retry loop. Leaving the menu is a sent event instead, which no other program can
 * disturb.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/support/TestSupport.h"

#include "widgets/CommonTipMenu.h"
#include "widgets/CopyLinkLabel.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>

namespace {
// Matches the exact text, spaces included. findChildren() searches all levels, so it does not
// matter whether the label itself or a menu inside it owns the action. Gives null when nothing
// matches, which the caller must check before triggering.
QAction *copyAction(CopyLinkLabel *label)
{
    const QList<QAction *> actions = label->findChildren<QAction *>();
    for (QAction *action : actions) {
        if (action->text() == QStringLiteral(" 复 制 网 址 "))
            return action;
    }
    return nullptr;
}
// Places the shared pointer and asks the menu; true when no other program on the display moved
// the pointer meanwhile, so that the answer is about that point.
bool askAt(CommonTipMenu &menu, QPoint point, bool *answer)
{
    QCursor::setPos(point);
    // A pointer that is not where it was put makes this attempt void, not wrong: callers repeat
    // the call in QTRY_VERIFY and look at the answer after it has returned true.
    if (QCursor::pos() != point)
        return false;
    *answer = menu.mouseIsIn();
    return QCursor::pos() == point;
}
} // namespace

class MenuLabelTest : public QObject
{
    Q_OBJECT
private slots:
    void emptyMenuStaysHidden();
    void mouseIsInCountsTheEdgeAndNotAHiddenMenu();
    void leavingTheMenuEmitsMoveOutOnce();
    void menuPaintsItsRoundedPanel();
    void copyLinkPutsTheUrlOnTheClipboard_data();
    void copyLinkPutsTheUrlOnTheClipboard();
    void rightClickOpensTheCopyMenuAtThePointer();
};

void MenuLabelTest::emptyMenuStaysHidden()
{
    CommonTipMenu menu;
    menu.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    menu.showAndRaise();
    QVERIFY(!menu.isVisible());
    menu.addAction(QStringLiteral("订单管理"));
    menu.showAndRaise();
    QVERIFY(menu.isVisible());
}

void MenuLabelTest::mouseIsInCountsTheEdgeAndNotAHiddenMenu()
{
    CommonTipMenu menu;
    menu.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    menu.addAction(QStringLiteral("商品管理"));
    menu.addAction(QStringLiteral("交易管理"));
    menu.move(200, 150);
    menu.resize(160, 80);
    // Starts as true so that the false expected below has to come from the menu. The point (220,
    // 170) is within the geometry set above, x 200 to 359 and y 150 to 229, so being hidden is
    // what makes the answer false.
    bool inside = true;
    QTRY_VERIFY(askAt(menu, QPoint(220, 170), &inside));
    QVERIFY(!inside);

    menu.showAndRaise();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Taken after the window is exposed, since a window manager may place it elsewhere than asked.
    const QPoint topLeft = menu.mapToGlobal(QPoint(0, 0));
    // The last pixel is at width - 1: a menu 160 wide starting at x 200 ends at 359, so 359 still
    // counts as inside and 360 does not.
    const QPoint edge = topLeft + QPoint(menu.width() - 1, menu.height() - 1);
    QTRY_VERIFY(askAt(menu, edge, &inside));
    QVERIFY(inside);
    QTRY_VERIFY(askAt(menu, topLeft, &inside));
    QVERIFY(inside);
    QTRY_VERIFY(askAt(menu, edge + QPoint(1, 0), &inside));
    QVERIFY(!inside);
    QTRY_VERIFY(askAt(menu, edge + QPoint(0, 1), &inside));
    QVERIFY(!inside);
}

// Every Leave gives one signal: the count goes to 1 and, with a second event, to 2. The menu does
// not fall silent after the first.
void MenuLabelTest::leavingTheMenuEmitsMoveOutOnce()
{
    CommonTipMenu menu;
    menu.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    menu.addAction(QStringLiteral("首页"));
    menu.move(200, 150);
    QSignalSpy moveOut(&menu, &CommonTipMenu::moveOut);
    menu.showAndRaise();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Test programs share one display and its pointer, so leaving is sent, not moved.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&menu, &leave);
    QCOMPARE(moveOut.count(), 1);
    QApplication::sendEvent(&menu, &leave);
    QCOMPARE(moveOut.count(), 2);
}

void MenuLabelTest::menuPaintsItsRoundedPanel()
{
    CommonTipMenu menu;
    menu.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    menu.addAction(QStringLiteral("消息中心"));
    menu.showAndRaise();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QImage image = menu.grab().toImage();
    // Translucent outside the rounded corner, border on the edge, white panel inside.
    QVERIFY(qAlpha(image.pixel(0, 0)) < 128);
    // Measured half-way along the top row, away from the rounded corners, where the border runs
    // straight.
    QCOMPARE(QColor(image.pixel(menu.width() / 2, 0)), QColor(QStringLiteral("#eeeeee")));
    QCOMPARE(QColor(image.pixel(menu.width() - 4, menu.height() / 2)), QColor(Qt::white));
}

void MenuLabelTest::copyLinkPutsTheUrlOnTheClipboard_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("address") << QStringLiteral("https://mer.toravi.example/help?id=12");
    // A null URL means setUrl() is not called at all; copying must then still replace the
    // clipboard with empty text.
    QTest::newRow("no address set") << QString();
}

void MenuLabelTest::copyLinkPutsTheUrlOnTheClipboard()
{
    QFETCH(QString, url);
    // Gives the clipboard a known other text, so the row without an address cannot pass on a
    // clipboard that was empty from the start.
    QApplication::clipboard()->setText(QStringLiteral("something else"));
    CopyLinkLabel label;
    if (!url.isNull())
        label.setUrl(url);
    QAction *action = copyAction(&label);
    QVERIFY(action);
    // The clipboard is shared with every program on the display, which may take it for a moment.
    QTRY_VERIFY((action->trigger(), QApplication::clipboard()->text(QClipboard::Clipboard) == url));
}

void MenuLabelTest::rightClickOpensTheCopyMenuAtThePointer()
{
    CopyLinkLabel label;
    label.setText(QStringLiteral("帮助中心"));
    label.setGeometry(100, 100, 200, 40);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, QPoint(20, 10), label.mapToGlobal(QPoint(20, 10)));
    // This call has to return while the menu is open: nothing here would close a menu that blocked
    // until it was dismissed.
    QApplication::sendEvent(&label, &event);
    auto *menu = label.findChild<QMenu *>();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    // The event carries both a local and a global point; the menu's top left corner goes to the
    // global one.
    QCOMPARE(menu->pos(), label.mapToGlobal(QPoint(20, 10)));
    menu->hide();
}

TORAVI_TEST_CLASS(MenuLabelTest)
#include "MenuLabelTest.moc"
