/*
 * Checks what a line edit holds, and which note is shown, after text with line breaks, tabs,
 * refused characters or too great a length is pasted. The slots go from the plain string function,
 * through the user's ways of pasting and direct calls of paste(), to editors opened by table
 * delegates and a whole dialog. Most pastes by key or mouse read the system clipboard, so
 * setClipboard() has to succeed before the event is sent. The note is shared by the whole
 * application, so tests that compare it clear it just before pasting, and cleanup() clears it
 * after each row.
 */
#include "tests/support/TestSupport.h"

#include "commodity/kit/CMSpecColumns.h"
#include "settings/ProxySetWidget.h"
#include "trade/lp/LpTradeCheckBoxDelegate.h"
#include "widgets/QCusToolTip.h"
#include "widgets/tables/LineEditDelegate.h"
#include "widgets/tables/SingleLinePaste.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

// Pasting into one-line edits: by every road, the first line of a field of one value, line breaks
// made spaces in free text, refused characters left out and a paste past the limit cut, each
// told beside the edit.
class SingleLinePasteTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TestSupport::clearToast(); }
    void breaksBecomeSpacesAndTheEndsGo_data();
    void breaksBecomeSpacesAndTheEndsGo();
    void everyRoadPastesFlat_data();
    void everyRoadPastesFlat();
    void refusedAndTooLongArePastedInPart_data();
    void refusedAndTooLongArePastedInPart();
    void lpCellEditorsPasteByTheirKind_data();
    void lpCellEditorsPasteByTheirKind();
    void oneValueFieldsTakeTheFirstLineOrCell_data();
    void oneValueFieldsTakeTheFirstLineOrCell();
    void aClickRightAfterAPasteReachesTheFieldUnderTheNote();

private:
    // Returns false when the text cannot be read back within the default wait of qWaitFor().
    // Callers wrap it in QVERIFY, so a clipboard that did not take the text stops the test before
    // a paste could insert something older.
    static bool setClipboard(QClipboard::Mode mode, const QString &text)
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText(text, mode);
        return QTest::qWaitFor([&] { return clipboard->text(mode) == text; });
    }
};

void SingleLinePasteTest::breaksBecomeSpacesAndTheEndsGo_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("flat");
    QTest::newRow("address") << QStringLiteral("人民路159号\n3栋2单元\n501室")
                             << QStringLiteral("人民路159号 3栋2单元 501室");
    // A carriage return with its line feed counts as one break, so this gives "a b c" with single
    // spaces.
    QTest::newRow("windows line ends") << "a\r\nb\rc"
                                       << "a b c";
    QTest::newRow("tabs") << "MG\t9000"
                          << "MG 9000";
    // Breaks, tabs and spaces at either end are dropped, not turned into spaces, while those
    // between words each leave a space.
    QTest::newRow("breaks at the ends") << "\n\t 店铺商品 \r\n" << QStringLiteral("店铺商品");
    QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b") << "a b";
}

void SingleLinePasteTest::breaksBecomeSpacesAndTheEndsGo()
{
    QFETCH(QString, pasted);
    QFETCH(QString, flat);
    QCOMPARE(SingleLinePaste::flattened(pasted), flat);
}

void SingleLinePasteTest::everyRoadPastesFlat_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("Ctrl+V") << "keys";
    QTest::newRow("Shift+Insert") << "insert";
    QTest::newRow("context menu") << "menu";
    QTest::newRow("middle button") << "middle";
}

void SingleLinePasteTest::everyRoadPastesFlat()
{
    QFETCH(QString, road);
    // The line break at the end must leave no trailing space, whichever road is taken.
    const QString pasted = QStringLiteral("人民路159号\n3栋2单元\n501室\n");
    QLineEdit edit;
    // Needed for the joined result: an edit without a kind keeps the first line only, as the "made
    // without a kind" row further down shows.
    SingleLinePaste::setKind(&edit, SingleLinePaste::Kind::FreeText);
    edit.resize(300, 30);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
    if (road == QLatin1String("keys")) {
        QVERIFY(setClipboard(QClipboard::Clipboard, pasted));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    } else if (road == QLatin1String("insert")) {
        QVERIFY(setClipboard(QClipboard::Clipboard, pasted));
        QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (road == QLatin1String("menu")) {
        QVERIFY(setClipboard(QClipboard::Clipboard, pasted));
        // Built and sent by hand, as a simulated right click does not by itself produce a context
        // menu event on each platform.
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(&edit, &event);
        QMenu *menu = nullptr;
        // The menu pops up without blocking, so the test waits for it and then goes on in the same
        // function.
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QAction *paste = nullptr;
        for (QAction *action : menu->actions()) {
            // Compared by its beginning, because the action's text may carry the shortcut after
            // the label, and through Qt's own translation, so the match holds in other languages.
            if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")))
                paste = action;
        }
        QVERIFY(paste);
        paste->trigger();
        // Triggering the action from code does not close the popup, which would otherwise keep
        // grabbing input.
        menu->close();
    } else if (road == QLatin1String("middle")) {
        // The middle button pastes the selection clipboard, which not every platform has; without
        // it the row is skipped, not failed.
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("no selection clipboard on this display");
        QVERIFY(setClipboard(QClipboard::Selection, pasted));
        QTest::mouseClick(&edit, Qt::MiddleButton, {}, QPoint(5, 15));
    }
    QCOMPARE(edit.text(), QStringLiteral("人民路159号 3栋2单元 501室"));
}

void SingleLinePasteTest::refusedAndTooLongArePastedInPart_data()
{
    QTest::addColumn<QString>("pattern"); // empty: no validator
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("before"); // "|" is the cursor; "[...]" the selection
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("tip"); // empty: none
    QTest::addColumn<bool>("freeText");
    const QString refused = QStringLiteral("已去掉不能输入的字符");
    const QString firstLine = QStringLiteral("只粘贴了第一行");
    QTest::newRow("two waybills on two lines") << "[a-zA-Z0-9]+$" << 20 << "|"
                                               << "ZT5566\nZT5567\n"
                                               << "ZT5566" << firstLine << false;
    QTest::newRow("start numbers on Windows lines after a blank one")
        << "^[0-9]*$" << 20 << "8|"
        << " \r\n1001\r\n1002\r\n"
        << "81001" << firstLine << false;
    // Two things happen to one paste: the second line is left out and the hyphen refused. Both
    // notes appear, joined by "；", with the one about the first line in front.
    QTest::newRow("first waybill line with a symbol")
        << "[a-zA-Z0-9]+$" << 20 << "|"
        << "MG-9000\n01"
        << "MG9000" << firstLine + QStringLiteral("；") + refused << false;
    // A tab parts cells as a break parts lines, so only 100 is kept, under the same note.
    QTest::newRow("cells of a spreadsheet row into a number") << "^[0-9]*$" << 20 << "|"
                                                              << "100\t200"
                                                              << "100" << firstLine << false;
    // A line end with nothing after it loses no content, so no note is due.
    QTest::newRow("one line and its line end") << "[a-zA-Z0-9]+$" << 20 << "|"
                                               << "ZT5566\r\n"
                                               << "ZT5566" << QString() << false;
    // This row and the next paste the same text under the same pattern; only the kind differs.
    // Free text joins the lines with a space and says nothing, one value keeps 3栋 and tells of it.
    QTest::newRow("lines where spaces go")
        << "^(.{0,20})?$" << 32767 << "|"
        << "3栋\n501室" << QStringLiteral("3栋 501室") << QString() << true;
    QTest::newRow("lines where spaces go, of one value")
        << "^(.{0,20})?$" << 32767 << "|"
        << "3栋\n501室" << QStringLiteral("3栋") << firstLine << false;
    // The pattern allows two decimals, so of 12.345元 the text 12.34 stays. The 5 is a permitted
    // character with no room left and counts as cut, while 元 is refused; hence both notes.
    QTest::newRow("letters past the decimals of a price")
        << "^(0\\.[0-9]{1,2}|[1-9][0-9]{0,15}|[1-9][0-9]{0,12}\\.[0-9]{1,2})?$" << 32767 << "|"
        << QStringLiteral("12.345元") << "12.34"
        << refused + QStringLiteral("；超出可输入的长度，超出部分已去掉") << false;
    // The hyphen is reported as refused although it stands beyond the fifth character: 12345 is
    // kept, 67 is cut and "-" is refused.
    QTest::newRow("a refused character past the length")
        << "^[0-9]*$" << 5 << "|"
        << "1234567-"
        << "12345" << refused + QStringLiteral("；最多可输入5个字符，超出部分已去掉") << false;
    // The fifth character pasted is a full-width zero, which [0-9] does not match; the digits
    // around it close up to 10001.
    QTest::newRow("start number with one refused character") << "^[0-9]*$" << 20 << "|"
                                                             << "1000０1"
                                                             << "10001" << refused << false;
    QTest::newRow("all refused keeps the text") << "^[0-9]*$" << 20 << "12|"
                                                << "--"
                                                << "12" << refused << false;
    QTest::newRow("past the length")
        << "" << 5 << "|"
        << "1234567"
        << "12345" << QStringLiteral("最多可输入5个字符，超出部分已去掉") << false;
    // abcd leaves room for one character out of 5. The paste becomes "X Y", of which only X fits
    // at the cursor, and the cd behind it is not pushed out.
    QTest::newRow("past the length in the middle")
        << "" << 5 << "ab|cd"
        << "X\nY"
        << "abXcd" << QStringLiteral("最多可输入5个字符，超出部分已去掉") << true;
    // Here the pattern sets the limit of four, not maxLength, so the note speaks of the length
    // without giving a number.
    QTest::newRow("past a limit of the validator")
        << "^(.{0,4})?$" << 32767 << "|" << QStringLiteral("店铺商品标题")
        << QStringLiteral("店铺商品") << QStringLiteral("超出可输入的长度，超出部分已去掉")
        << false;
    // The selected bcd is replaced, so its three characters count as free room. The tab in front
    // is dropped and the inner space stays: "aX Ye".
    QTest::newRow("over the selection") << "" << 10 << "a[bcd]e"
                                        << "\tX Y\n"
                                        << "aX Ye" << QString() << false;
    QTest::newRow("fits") << "^[0-9]*$" << 20 << "|"
                          << "\n8080\n"
                          << "8080" << QString() << false;
}

void SingleLinePasteTest::refusedAndTooLongArePastedInPart()
{
    QFETCH(QString, pattern);
    QFETCH(int, maxLength);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(QString, tip);
    QFETCH(bool, freeText);
    QLineEdit edit;
    if (freeText)
        SingleLinePaste::setKind(&edit, SingleLinePaste::Kind::FreeText);
    if (!pattern.isEmpty())
        edit.setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), &edit));
    edit.setMaxLength(maxLength);
    QString text = before;
    const int selectFrom = text.indexOf(QLatin1Char('['));
    // Less one for the opening bracket that is removed too: in "a[bcd]e" the brackets stand at 1
    // and 5, so the selection runs from 1 to 4, three characters long.
    const int selectTo = text.indexOf(QLatin1Char(']')) - 1;
    // Read before the marks are removed. Rows with a selection have no "|" and give -1 here, which
    // is not used.
    const int cursor = text.indexOf(QLatin1Char('|'));
    text.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('|'));
    // Restores text, cursor or selection and an empty note, as the same paste is made twice, first
    // with the standard notes and then with the field's own.
    const auto prepare = [&] {
        edit.setText(text);
        if (selectFrom >= 0)
            edit.setSelection(selectFrom, selectTo - selectFrom);
        else
            edit.setCursorPosition(cursor);
        // Cleared last, so that what is read afterwards comes from the paste and not from setting
        // up the text.
        TestSupport::clearToast();
    };
    edit.resize(300, 30);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    prepare();
    SingleLinePaste::paste(&edit, pasted);
    QCOMPARE(edit.text(), after);
    QCOMPARE(TestSupport::shownToastText(), tip);
    if (tip.isEmpty())
        return;
    // The field's own words win.
    const QString ownRefused = QStringLiteral("只能输入字母和数字");
    const QString ownCut = QStringLiteral("最多5位");
    SingleLinePaste::setTips(&edit, ownRefused, ownCut);
    prepare();
    SingleLinePaste::paste(&edit, pasted);
    QCOMPARE(edit.text(), after);
    QStringList own;
    // Builds the expected text from the standard one: refused and cut notes are swapped for the
    // field's own, while the first-line note has no replacement and stays. The notes contain "，"
    // but no "；", so the split falls only between notes.
    for (const QString &note : tip.split(QStringLiteral("；"))) {
        if (note == QStringLiteral("只粘贴了第一行"))
            own << note;
        else
            own << (note == QStringLiteral("已去掉不能输入的字符") ? ownRefused : ownCut);
    }
    QCOMPARE(TestSupport::shownToastText(), own.join(QStringLiteral("；")));
}

// The kind and the column together pick the editor: column 5 is the waybill under contactlogistics
// but the phone under logistic.
void SingleLinePasteTest::lpCellEditorsPasteByTheirKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("tip");
    QTest::newRow("waybills") << "contactlogistics" << 5 << "ZT5566\nZT5567\n"
                              << "ZT5566" << QStringLiteral("只粘贴了第一行");
    QTest::newRow("phones") << "logistic" << 5 << "13800000000\n13900000000"
                            << "13800000000" << QStringLiteral("只粘贴了第一行");
    QTest::newRow("deliverers") << "logistic" << 4 << QStringLiteral("张三\n李四")
                                << QStringLiteral("张三") << QStringLiteral("只粘贴了第一行");
}

// The LP table's own cell editors, pasted into by keys as the merchant does.
void SingleLinePasteTest::lpCellEditorsPasteByTheirKind()
{
    QFETCH(QString, kind);
    QFETCH(int, column);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(QString, tip);
    QStandardItemModel model(1, 7);
    QTableView view;
    // Set before the editor is opened, as the table's kind is given by this property and not by
    // the model.
    view.setProperty("type", kind);
    view.setModel(&model);
    // A view does not take ownership of its delegate, so the view is passed as the parent to have
    // it deleted.
    view.setItemDelegate(new LpTradeCheckBoxDelegate(&view));
    view.resize(900, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QApplication::setActiveWindow(&view);
    view.edit(model.index(0, column));
    // The open editor is a child of the viewport, and no other line edit exists there, so finding
    // by type is enough.
    auto *editor = view.viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setFocus();
    TestSupport::clearToast();
    QVERIFY(setClipboard(QClipboard::Clipboard, pasted));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor->text(), kept);
    QCOMPARE(TestSupport::shownToastText(), tip);
}

void SingleLinePasteTest::oneValueFieldsTakeTheFirstLineOrCell_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("tip");
    const QString firstLine = QStringLiteral("只粘贴了第一行");
    QTest::newRow("number, cells") << "number"
                                   << "100\t200"
                                   << "100" << firstLine;
    QTest::newRow("number, lines") << "number"
                                   << "100\r\n200\r\n"
                                   << "100" << firstLine;
    QTest::newRow("name, lines") << "name" << QStringLiteral("张三\n李四\n")
                                 << QStringLiteral("张三") << firstLine;
    // A blank inside the line belongs to the value; only tabs and line breaks end it.
    QTest::newRow("name, one with a blank")
        << "name" << QStringLiteral("张 三\n") << QStringLiteral("张 三") << QString();
    QTest::newRow("free text, lines")
        << "text" << QStringLiteral("张三\n李四") << QStringLiteral("张三 李四") << QString();
    // No branch below matches "plain", so the edit keeps its defaults. With nothing set it behaves
    // as a field of one value, which makes free text the kind that has to be asked for.
    QTest::newRow("made without a kind, cells")
        << "plain" << QStringLiteral("张三\t李四") << QStringLiteral("张三") << firstLine;
    QTest::newRow("detail 库存, cells") << "stock cell"
                                        << "100\t200"
                                        << "100" << firstLine;
}

// A field marked as of one value, one made without a kind, a number of QIntValidator and the
// detail editor's 库存 cell, against a field of free text.
void SingleLinePasteTest::oneValueFieldsTakeTheFirstLineOrCell()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(QString, tip);
    // Both the table and the edit are made for each row, but only the one that shown points to is
    // put on screen.
    QTableWidget table(1, 1);
    QLineEdit edit;
    QLineEdit *target = &edit;
    QWidget *shown = &edit;
    if (field == QLatin1String("number")) {
        // No kind is set here either: the field is a number by its validator alone.
        edit.setValidator(new QIntValidator(0, 999999999, &edit));
    } else if (field == QLatin1String("name")) {
        SingleLinePaste::setKind(&edit, SingleLinePaste::Kind::OneValue);
        edit.setMaxLength(10);
    } else if (field == QLatin1String("text")) {
        SingleLinePaste::setKind(&edit, SingleLinePaste::Kind::FreeText);
    } else if (field == QLatin1String("stock cell")) {
        // The delegate comes from the column description, so this tests the editor it creates for
        // whole numbers up to 9999999 and not an edit set up by the test.
        SpecColumns::Column stock;
        stock.kind = SpecColumns::Column::Integer;
        stock.top = 9999999;
        table.setItemDelegate(SpecColumns::delegateFor(stock, &table));
        // editItem() needs an existing item; a new QTableWidget cell has none and item(0, 0) would
        // give null.
        table.setItem(0, 0, new QTableWidgetItem);
        shown = &table;
    }
    shown->resize(300, 100);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QApplication::setActiveWindow(shown);
    // The cell's editor exists only while editing, so the target is switched after the table is
    // up.
    if (shown == &table) {
        table.editItem(table.item(0, 0));
        target = table.viewport()->findChild<QLineEdit *>();
        QVERIFY(target);
    }
    target->setFocus();
    TestSupport::clearToast();
    QVERIFY(setClipboard(QClipboard::Clipboard, pasted));
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(target->text(), kept);
    QCOMPARE(TestSupport::shownToastText(), tip);
}

// Checks that the note shown after a paste does not swallow a click meant for the field it covers.
void SingleLinePasteTest::aClickRightAfterAPasteReachesTheFieldUnderTheNote()
{
    ProxySetWidget dialog;
    // The dialog lives on the stack, so it must not delete itself when closed.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    auto *type = dialog.findChild<QComboBox *>(QStringLiteral("proxystyleBox"));
    // The port has to be usable for the click to mean anything, so the type is changed first and
    // isEnabled() checked after it.
    type->setCurrentIndex(1);
    auto *address = dialog.findChild<QLineEdit *>(QStringLiteral("addressEdit"));
    auto *port = dialog.findChild<QLineEdit *>(QStringLiteral("portEdit"));
    QVERIFY(address && port && port->isEnabled());
    address->setFocus(Qt::OtherFocusReason);
    SingleLinePaste::paste(address, QStringLiteral("127.0.0.1\n8080"));
    QCOMPARE(address->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(TestSupport::shownToastText(), QStringLiteral("只粘贴了第一行"));
    QCusToolTip *note = QCusToolTip::getInstance();
    // The note must really be on screen, or the position check and the lookup below would say
    // nothing about it.
    QVERIFY(QTest::qWaitForWindowExposed(note));

    // The note stands over the port; the X server hands the click to whatever window takes
    // input at that point, as it does for the merchant's mouse.
    const QPoint at = port->mapToGlobal(port->rect().center());
    // Makes sure the note covers the centre of the port; if it were elsewhere, the click would
    // succeed without proving anything.
    QVERIFY(QRect(note->mapToGlobal(QPoint(0, 0)), note->size()).contains(at));
    // widgetAt() passes over windows that are transparent for input. Should the note take input,
    // it would be found here and get the click, and the port would remain without focus.
    QWidget *under = QApplication::widgetAt(at);
    QVERIFY(under);
    // Sent to the widget found, not straight to the port, which would bypass what is being tested.
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFromGlobal(at));
    QTRY_VERIFY(port->hasFocus());
    // Typed into whatever has the focus, so a click that went astray would show in the texts
    // compared below: the digits would be missing from the port or added to the address.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("43301"));
    QCOMPARE(port->text(), QStringLiteral("43301"));
    QCOMPARE(address->text(), QStringLiteral("127.0.0.1"));
}

TORAVI_TEST_CLASS(SingleLinePasteTest)
#include "SingleLinePasteTest.moc"
