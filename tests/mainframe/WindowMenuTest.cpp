/*
 * Drives a MenuBar against live windows and checks two things: which entries it renames, disables
 * or hides as another window comes to the front, and what its edit entries do to the widget that
 * has the focus. Entries are looked up by their visible text, so an action whose text will change
 * has to be fetched before the change. The tests share the clipboard, the active window and the
 * singletons MenuFunction and CommonData, which is why they reset what they rely on first and
 * leave no window active at their end.
 */
#include "tests/support/TestSupport.h"

#include "app/CommonData.h"
#include "mainframe/MenuBar.h"
#include "services/MenuFunction.h"
#include "widgets/CommonTipMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Stands for the message-center window: the menu tells windows apart by class name.
class MessageCenterWindow : public QWidget
{
    Q_OBJECT
};
} // namespace

// Qt Test runs the private slots as tests in the order they are declared, all in one process, so
// state held by singletons passes from one to the next.
class WindowMenuTest : public QObject
{
    Q_OBJECT
private slots:
    void modeFollowsTheWindowInFront();
    void editCommandsActOnTheFocusedLineEdit();
    void editCommandsActOnAnyFocusedWidget();
    void editKeysWhereNoTextIsFocusedLeaveItAlone();
};

// Follows two actions by pointer while their texts trade places: the first names the window in
// front, the second the window one could switch to. The steps build on each other, since each
// front window is judged against the texts the previous one left.
void WindowMenuTest::modeFollowsTheWindowInFront()
{
    // A message-center window an earlier test left open would show its entry from the start.
    MenuFunction *functions = MenuFunction::getInstance();
    if (QWidget *left = functions->activeWindowObject(MenuFunction::TypeMessageCenter))
        left->close();
    // Retries with the event loop running, because a closed window may leave the registry only
    // after pending events are handled.
    QTRY_VERIFY(!functions->activeWindowObject(MenuFunction::TypeMessageCenter));
    // Set before the bar is built, since the entry texts carry these values: shopName ends up in
    // 工作台:示例店铺 and userName in 消息中心:demo.
    userinfo_t info;
    info.userName = QStringLiteral("demo");
    info.shopName = QStringLiteral("示例店铺");
    info.roleType = QStringLiteral("01");
    CommonData::getInstance()->setUserInfo(info);
    MenuBar bar;
    bar.setLoginOn();
    QAction *current = bar.action(QStringLiteral("工作台:示例店铺"));
    QVERIFY(current);
    QVERIFY(current->isChecked());
    QAction *zoom = bar.action(QStringLiteral("缩放"));
    QAction *fullScreen = bar.action(QStringLiteral("进入全屏幕"));
    QAction *other = bar.action(QStringLiteral("消息中心:demo"));
    QVERIFY(other);
    // Activates the window and then calls the bar's onFocusChanged directly, so the menu is up to
    // date when the lambda returns and the checks need no waiting. The slot is found by its name
    // as a string: renaming it still compiles, but the call no longer reaches it.
    const auto focusMoves = [&bar](QWidget *front) {
        QApplication::setActiveWindow(front);
        QMetaObject::invokeMethod(&bar, "onFocusChanged", Qt::DirectConnection);
    };

    // moc leaves an anonymous namespace out of the class name. In a named one it would read like
    // tests::MessageCenterWindow and the menu would not recognise it, so the name is checked
    // before anything depends on it.
    MessageCenterWindow messages;
    QCOMPARE(QLatin1String(messages.metaObject()->className()),
             QLatin1String("MessageCenterWindow"));
    messages.show();
    focusMoves(&messages);
    QCOMPARE(current->text(), QStringLiteral("消息中心:demo"));
    QCOMPARE(other->text(), QStringLiteral("工作台:示例店铺"));
    QVERIFY(!zoom->isEnabled());
    QVERIFY(!fullScreen->isEnabled());
    // Disabled but still shown: this is what sets the message center apart from other windows, for
    // which the entry disappears.
    QVERIFY(zoom->isVisible());

    // Any other window empties the menu and keeps the texts.
    QDialog settings;
    settings.show();
    focusMoves(&settings);
    QVERIFY(!zoom->isVisible());
    QVERIFY(!current->isVisible());
    QVERIFY(!other->isVisible());
    QCOMPARE(current->text(), QStringLiteral("消息中心:demo"));

    // The main window's hover menus count as the main window.
    CommonTipMenu hover;
    hover.addAction(QStringLiteral("x"));
    hover.show();
    focusMoves(&hover);
    // Coming back from the dialog restores texts, visibility and enabled state together, though
    // the texts last belonged to the message center.
    QCOMPARE(current->text(), QStringLiteral("工作台:示例店铺"));
    QCOMPARE(other->text(), QStringLiteral("消息中心:demo"));
    QVERIFY(zoom->isEnabled() && zoom->isVisible());
    QVERIFY(fullScreen->isEnabled());
    QVERIFY(current->isVisible());

    // The entry for the other window shows only while a message-center window is registered.
    QMenu *menu = nullptr;
    // Finds the menu through an action it holds. A failed cast sets the pointer back to null, so
    // after the loop it is either the menu with the zoom entry or null.
    for (QWidget *widget : zoom->associatedWidgets()) {
        if ((menu = qobject_cast<QMenu *>(widget)))
            break;
    }
    QVERIFY(menu);
    // Sent by hand so that whatever the menu refreshes before opening runs without a pop-up on the
    // screen.
    emit menu->aboutToShow();
    QVERIFY(!other->isVisible());
    MenuFunction::getInstance()->setActiveWindowObject(MenuFunction::TypeMessageCenter, &messages);
    emit menu->aboutToShow();
    QVERIFY(other->isVisible());
    QApplication::setActiveWindow(nullptr);
}

// Walks one text through the edit entries, each step needing the last: select all marks 店铺名称, copy
// leaves that selection in place, delete removes it and a single undo brings the four characters
// back. The bar is not part of the window here, so the edit can be reached only through the focus.
void WindowMenuTest::editCommandsActOnTheFocusedLineEdit()
{
    MenuBar bar;
    bar.setLoginOn();
    QWidget window;
    auto *edit = new QLineEdit(QStringLiteral("店铺名称"), &window);
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    // Emptied so that the comparison after the copy cannot pass on text that was there before.
    QApplication::clipboard()->clear();
    bar.action(QStringLiteral("全选"))->trigger();
    QCOMPARE(edit->selectedText(), QStringLiteral("店铺名称"));
    bar.action(QStringLiteral("复制"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("店铺名称"));
    bar.action(QStringLiteral("删除"))->trigger();
    QVERIFY(edit->text().isEmpty());
    bar.action(QStringLiteral("撤销"))->trigger();
    QCOMPARE(edit->text(), QStringLiteral("店铺名称"));
    QApplication::setActiveWindow(nullptr);
}

void WindowMenuTest::editCommandsActOnAnyFocusedWidget()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    MenuBar bar;
    bar.setLoginOn();
    // In the window, as in the workbench's title row: its shortcuts are the window's.
    layout->setMenuBar(bar.menuBar());
    auto *edit = new QLineEdit(QStringLiteral("店铺名称"), &window);
    auto *notes = new QPlainTextEdit(QStringLiteral("第一行\n第二行"), &window);
    auto *list = new QListWidget(&window);
    // A list widget allows a single selected row by default, where selecting all could not give
    // the three rows expected below.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->addItems({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    layout->addWidget(edit);
    layout->addWidget(notes);
    layout->addWidget(list);
    window.show();
    window.activateWindow();
    // The menu's shortcuts belong to this window and fire only while it is active, so the key
    // presses have to wait for that.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit->selectedText(), QStringLiteral("店铺名称"));

    list->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(list->selectedItems().size(), 3);

    notes->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), notes);
    bar.action(QStringLiteral("全选"))->trigger();
    // QTextCursor::selectedText() gives a line break as U+2029, while the clipboard's plain text
    // has an ordinary newline. The same two lines are therefore compared in two spellings.
    QCOMPARE(notes->textCursor().selectedText(), QStringLiteral("第一行\u2029第二行"));
    QApplication::clipboard()->clear();
    bar.action(QStringLiteral("复制"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("第一行\n第二行"));
    QApplication::setActiveWindow(nullptr);
}

// The merchant's Ctrl+C or Ctrl+V on a button or a table row: the keys came back to the menu
// without end and ended the program. They copy a table's current cell and paste into a spin box,
// and elsewhere do nothing.
void WindowMenuTest::editKeysWhereNoTextIsFocusedLeaveItAlone()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    MenuBar bar;
    bar.setLoginOn();
    layout->setMenuBar(bar.menuBar());
    auto *button = new QPushButton(QStringLiteral("刷新"), &window);
    button->setFocusPolicy(Qt::StrongFocus);
    auto *table = new QTableWidget(2, 2, &window);
    // Only row 1 has items, and the table owns them. Two different texts in that row show whether
    // copy took the current cell or the whole row.
    table->setItem(1, 0, new QTableWidgetItem(QStringLiteral("商品甲")));
    table->setItem(1, 1, new QTableWidgetItem(QStringLiteral("12.50")));
    auto *count = new QSpinBox(&window);
    count->setRange(0, 999);
    layout->addWidget(button);
    layout->addWidget(table);
    layout->addWidget(count);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // These must match the menu's texts character for character, as the loop below looks the
    // actions up by them.
    const QStringList entries = {QStringLiteral("撤销"),
                                 QStringLiteral("重做"),
                                 QStringLiteral("剪切"),
                                 QStringLiteral("复制"),
                                 QStringLiteral("黏贴"),
                                 QStringLiteral("删除"),
                                 QStringLiteral("全选")};
    QClipboard *clipboard = QApplication::clipboard();

    button->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), button);
    for (const QString &entry : entries) {
        // Written anew for each entry, so a change to the clipboard is caught at the entry that
        // made it.
        clipboard->setText(QStringLiteral("原有内容"));
        bar.action(entry)->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("原有内容"));
    }
    QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(button, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("原有内容"));
    QCOMPARE(button->text(), QStringLiteral("刷新"));

    // A row clicked in a table: copy takes its current cell, paste changes no cell.
    table->setFocus();
    table->setCurrentCell(1, 0);
    QTRY_COMPARE(QApplication::focusWidget(), table);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("商品甲"));
    // Differs from every cell, so a paste into the table would show in the cells, and a cut that
    // copied would show in the clipboard.
    clipboard->setText(QStringLiteral("别的"));
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_X, Qt::ControlModifier);
    bar.action(QStringLiteral("删除"))->trigger();
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("商品甲"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("12.50"));
    QCOMPARE(clipboard->text(), QStringLiteral("别的"));

    // A spin box takes the paste in its edit.
    count->setFocus();
    // The spin box's inner edit passes its focus to the spin box, so the menu meets a focused
    // widget that is not itself a line edit.
    QTRY_VERIFY(count->hasFocus());
    clipboard->setText(QStringLiteral("42"));
    // The box starts at 0. Without selecting that digit first, the pasted 42 would be added to it
    // instead of replacing it.
    bar.action(QStringLiteral("全选"))->trigger();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(count->text(), QStringLiteral("42"));
    bar.action(QStringLiteral("全选"))->trigger();
    bar.action(QStringLiteral("复制"))->trigger();
    QCOMPARE(clipboard->text(), QStringLiteral("42"));
    QApplication::setActiveWindow(nullptr);
}

TORAVI_TEST_CLASS(WindowMenuTest)
#include "WindowMenuTest.moc"
