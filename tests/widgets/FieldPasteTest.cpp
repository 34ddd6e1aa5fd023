/*
 * Builds real pages and bare widgets of the program, pastes a column or a row of cells into their
 * line edits and checks the text kept and the toast shown. A row of the first test names a field,
 * which build() turns into an owned page plus callbacks that find its edits; these run only after
 * the page is shown, because visibility and cell editors depend on that. The clipboard is filled
 * first, then each edit is cleared, focused and pasted into by the row's road: key, edit menu or
 * context menu. The second test drives a calendar's start and end edits and checks that a paste
 * changes neither their text nor the time the calendar reports.
 */
#include "tests/support/TestSupport.h"

#include "commodity/batch/CMBusinessCodeTipsWindow.h"
#include "commodity/batch/CMBusinessTittleTipsWindow.h"
#include "commodity/editor/CmBasicInfoWidget.h"
#include "commodity/importexport/CommodityManagerExportWidget.h"
#include "commodity/kit/CMSpecColumns.h"
#include "commodity/manager/CommodityManagerSearchLineEdit.h"
#include "mainframe/EditCommand.h"
#include "trade/detail/TradeReceiveGoodsWidget.h"
#include "trade/manager/TradeManagerFunctionWidget.h"
#include "trade/manager/TrademanagerFunctionCalendar.h"
#include "trade/manager/c_TradeManagerFunctionWidget.h"
#include "widgets/pickers/QCalendarTimeEdit.h"
#include "widgets/pickers/QCustomCalendarTimeWidget.h"
#include "widgets/tables/LineEditDelegate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {
bool setClipboard(QClipboard::Mode mode, const QString &text)
{
    // A clipboard can be served by the window system and change with a delay, so the text is read
    // back until it matches. The result is false if that does not happen within qWaitFor's time
    // limit, and callers must check it before pasting, or an older text could be pasted.
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, mode);
    return QTest::qWaitFor([&] { return clipboard->text(mode) == text; });
}

// The fields of a page as the program builds it; owner holds the page. Each way of showing the
// page (a mode of a batch window) gives the fields it shows.
struct Field
{
    // The callbacks in ways hold plain pointers into this page, so they may run only while owner
    // is alive. Moving a Field keeps them valid, since the widget itself stays where it is.
    std::unique_ptr<QWidget> owner;
    // Callbacks rather than ready lists, because some edits do not exist or are not visible until
    // a mode is chosen or a cell is opened.
    QList<std::function<QList<QLineEdit *>()>> ways;
};

QList<QLineEdit *> shownEdits(QWidget *page)
{
    QList<QLineEdit *> edits;
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        // isVisible() is false for children of a page that is not yet shown, so calling this
        // before show() gives an empty list. Edits hidden by the current mode, disabled or
        // read-only are left out, as a user could not paste there.
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
            edits << edit;
    }
    return edits;
}

template<typename Button> void click(QWidget *page, const QString &text)
{
    // The whole caption must match, colon included. Without a match nothing is clicked and nothing
    // is reported; a wrong caption shows up only through the edits that are found afterwards.
    for (Button *button : page->findChildren<Button *>()) {
        if (button->text() == text)
            button->click();
    }
}

QLineEdit *named(QWidget *page, const char *name)
{
    // Gives null when no line edit has this object name; the paste test stops on that with
    // QVERIFY(edit).
    return page->findChild<QLineEdit *>(QLatin1String(name));
}

// The modes of a batch text window: 增加 with prefix and suffix ticked, 替换 and 覆盖.
void batchModes(Field &built, QWidget *window)
{
    built.ways << [window] {
        // The radio button goes first, then the boxes of its mode. click() toggles a check box, so
        // running this callback a second time on the same window would turn both boxes back.
        click<QRadioButton>(window, QStringLiteral("增加"));
        click<QCheckBox>(window, QStringLiteral("前缀:"));
        click<QCheckBox>(window, QStringLiteral("后缀:"));
        return shownEdits(window);
    };
    for (const QString &mode : {QStringLiteral("替换"), QStringLiteral("覆盖")}) {
        // mode is captured by value, because the loop's strings are gone by the time the callback
        // runs.
        built.ways << [window, mode] {
            click<QRadioButton>(window, mode);
            return shownEdits(window);
        };
    }
}

Field build(const QString &field)
{
    Field built;
    // For pages whose edits exist from the start. The stored callback keeps its own copy of the
    // list; the reference to built is used only while build() runs, so it does not outlive the
    // local.
    const auto these = [&built](const QList<QLineEdit *> &edits) {
        built.ways << [edits] {
            return edits;
        };
    };
    if (field == QStringLiteral("goods search")) {
        auto *box = new CommodityManagerSearchLineEdit;
        built.owner.reset(box);
        these({box->lineEdit()});
    } else if (field == QStringLiteral("batch 商家编码")) {
        auto *window = new CMBusinessCodeTipsWindow(QStringLiteral("CommodityBusinessCodeTips"));
        window->setTableWidgetText({});
        built.owner.reset(window);
        batchModes(built, window);
    } else if (field == QStringLiteral("SKU 商家商品编码 cell")) {
        // The SKU table's code column, as the table describes it.
        auto *table = new QTableWidget(1, 1);
        SpecColumns::Column code;
        code.kind = SpecColumns::Column::Text;
        code.top = 30;
        table->setItemDelegate(SpecColumns::delegateFor(code, table));
        table->setItem(0, 0, new QTableWidgetItem);
        built.owner.reset(table);
        // A cell has no line edit until it is being edited, so the callback opens the editor and
        // then looks for it under the viewport, where item views place editors. If none opened,
        // the list holds a null pointer and the test fails on it.
        built.ways << [table] {
            table->editItem(table->item(0, 0));
            return QList<QLineEdit *> {table->viewport()->findChild<QLineEdit *>()};
        };
    } else if (field == QStringLiteral("导出历史记录 文件名")) {
        auto *page = new CommodityManagerExportWidget;
        built.owner.reset(page);
        these({named(page, "fileNameEdit")});
    } else if (field == QStringLiteral("order list search")) {
        auto *bar = new c_TradeManagerFunctionWidget;
        built.owner.reset(bar);
        these({named(bar, "lineEdit_name"), named(bar, "lineEdit_order")});
    } else if (field == QStringLiteral("LP goods search")) {
        auto *bar = new TradeManagerFunctionWidget;
        built.owner.reset(bar);
        these({named(bar, "lineEdit_name"), named(bar, "lineEdit_order")});
    } else if (field == QStringLiteral("made without a kind")) {
        // A plain QLineEdit with nothing set on it here, so the row shows what an edit gets
        // without any setup of its own.
        auto *edit = new QLineEdit;
        built.owner.reset(edit);
        these({edit});
    } else if (field == QStringLiteral("an editable combo box")) {
        auto *combo = new QComboBox;
        combo->setEditable(true);
        built.owner.reset(combo);
        these({combo->lineEdit()});
    } else if (field == QStringLiteral("batch 商品标题")) {
        auto *window = new CMBusinessTittleTipsWindow(QStringLiteral("CommodityTittleTips"));
        window->setTableWidgetText({});
        built.owner.reset(window);
        batchModes(built, window);
    } else if (field == QStringLiteral("商品标题 and 卖点")) {
        auto *info = new CmBasicInfoWidget;
        info->setupUI(QJsonObject {{QStringLiteral("cmTitle"), QStringLiteral("旧标题")},
                                   {QStringLiteral("sellPoint"), QStringLiteral("旧卖点")}});
        built.owner.reset(info);
        these({named(info, "cmTitle"), named(info, "sellPoint")});
    } else if (field == QStringLiteral("收货地址")) {
        auto *receiver = new TradeReceiveGoodsWidget;
        built.owner.reset(receiver);
        these({named(receiver, "detailLineEdit")});
    }
    // An unknown name falls through all the branches and leaves owner empty, which the test checks
    // before it uses the page. A new name in the data function needs a branch here.
    return built;
}

// Right-clicks the edit and takes 粘贴 from the menu that shows; false when no menu with a
// paste shows (the edit, its owner and its window left as they were).
bool pasteByMenu(QLineEdit *edit)
{
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    // sendEvent() delivers at once and takes no ownership, so the event can live on the stack.
    // This relies on a menu that opens without blocking, as QLineEdit's own does; one run with
    // exec() would hold the call here until it closed.
    QCoreApplication::sendEvent(edit, &event);
    QCoreApplication::processEvents();
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
        // Matched by its beginning, since Qt may append the shortcut to the caption after a tab.
        // Going through translate() finds the entry whether or not a translation is installed.
        if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")))
            paste = action;
    }
    if (paste)
        paste->trigger();
    // Closed on both paths, so that no open popup is left to take the input meant for the next
    // edit. After this, paste is only tested for null and not used as an action.
    menu->close();
    return paste;
}

// Pastes the clipboard into the focused edit by one road.
void pasteBy(const QString &road, QLineEdit *edit)
{
    if (road == QLatin1String("Ctrl+V")) {
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    if (road == QLatin1String("edit menu")) {
        // A failing QVERIFY returns from this function only, not from the test that called it. A
        // caller must therefore look at QTest::currentTestFailed() before it goes on.
        QVERIFY(EditCommand::apply(edit, EditCommand::Paste));
        return;
    }
    QVERIFY(pasteByMenu(edit));
}
} // namespace

// Pasting a column or a row of cells into the program's own fields: a field of one value (a
// code, a name, a search, a file name, and any field made without a kind) takes the first
// line or cell and says so; a field of free text joins them with spaces; a date chosen from a
// calendar takes no paste.
class FieldPasteTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each data row, so a tip left showing by one row cannot be read by
    // the next.
    void cleanup() { TestSupport::clearToast(); }
    // Qt Test pairs a test with its rows by name: the slot ending in _data runs first and fills
    // the table that QFETCH reads.
    void aFieldPastesByItsKind_data();
    void aFieldPastesByItsKind();
    void aSaleTimeFieldTakesNoPaste_data();
    void aSaleTimeFieldTakesNoPaste();
};

void FieldPasteTest::aFieldPastesByItsKind_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("tip");
    const QString firstLine = QStringLiteral("只粘贴了第一行");
    const QStringList oneValue {QStringLiteral("goods search"),
                                QStringLiteral("batch 商家编码"),
                                QStringLiteral("SKU 商家商品编码 cell"),
                                QStringLiteral("导出历史记录 文件名"),
                                QStringLiteral("order list search"),
                                QStringLiteral("LP goods search"),
                                QStringLiteral("made without a kind"),
                                QStringLiteral("an editable combo box")};
    const QStringList freeText {QStringLiteral("batch 商品标题"),
                                QStringLiteral("商品标题 and 卖点"),
                                QStringLiteral("收货地址")};
    // Eight one-value fields and three free-text fields, each with a column and a row of cells,
    // make 22 rows for a road and 66 for the three roads.
    for (const QString &road :
         {QStringLiteral("Ctrl+V"), QStringLiteral("context menu"), QStringLiteral("edit menu")}) {
        for (const QString &field : oneValue) {
            QTest::addRow("%s, column, %s", qPrintable(field), qPrintable(road))
                << field << road << "600000004\n600000005\n"
                << "600000004" << firstLine;
            QTest::addRow("%s, row, %s", qPrintable(field), qPrintable(road))
                << field << road << "SJ00015\tSJ00016"
                << "SJ00015" << firstLine;
        }
        for (const QString &field : freeText) {
            // Two lines with Windows line ends: each \r\n must count as one break and the last one
            // must leave no space behind, so the result has exactly one space. No tip is expected,
            // because nothing was dropped.
            QTest::addRow("%s, column, %s", qPrintable(field), qPrintable(road))
                << field << road << QStringLiteral("人民路159号\r\n3栋2单元\r\n")
                << QStringLiteral("人民路159号 3栋2单元") << QString();
            QTest::addRow("%s, row, %s", qPrintable(field), qPrintable(road))
                << field << road << QStringLiteral("春季新款\t连衣裙")
                << QStringLiteral("春季新款 连衣裙") << QString();
        }
    }
}

void FieldPasteTest::aFieldPastesByItsKind()
{
    QFETCH(QString, field);
    QFETCH(QString, road);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(QString, tip);
    Field built = build(field);
    QVERIFY(built.owner);
    QWidget *page = built.owner.get();
    page->resize(qMax(page->width(), 900), qMax(page->height(), 200));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    // Keyboard focus needs an active window; without this setFocus() below might not take effect
    // and the key press could miss the edit.
    QApplication::setActiveWindow(page);
    QVERIFY(setClipboard(QClipboard::Clipboard, pasted));
    // A callback may return an empty list, and then the loops would check nothing and still pass.
    // The counters let the end of the test insist that at least one edit was reached.
    int pastedInto = 0;
    int withoutMenu = 0;
    for (const auto &way : built.ways) {
        for (QLineEdit *edit : way()) {
            QVERIFY(edit);
            // Starting empty makes the comparison exact, as some pages come with an old text. The
            // toast is cleared for each edit too, so the tip read later belongs to this paste and
            // not to the edit before.
            edit->clear();
            edit->setFocus();
            TestSupport::clearToast();
            if (road != QLatin1String("context menu")) {
                pasteBy(road, edit);
            } else if (!pasteByMenu(edit)) {
                // The bars' search boxes and the cells have no menu of their own (the edit
                // menu is theirs): a right-click pastes nothing there.
                QVERIFY2(edit->contextMenuPolicy() != Qt::DefaultContextMenu,
                         qPrintable(edit->objectName()));
                // The edit was cleared above, so any text here would come from the right-click.
                // The continue below then skips the checks for the kept text and the tip, which
                // hold only after a paste.
                QCOMPARE(edit->text(), QString());
                ++withoutMenu;
                continue;
            }
            // Ends the test when a check inside pasteBy() failed, since that failure only left the
            // helper.
            if (QTest::currentTestFailed())
                return;
            const QString name = edit->objectName();
            QVERIFY2(edit->text() == kept, qPrintable(name + QStringLiteral(": ") + edit->text()));
            QCOMPARE(TestSupport::shownToastText(), tip);
            ++pastedInto;
        }
    }
    // A row pastes into its fields, or finds that none offers a paste by its menu.
    QVERIFY(pastedInto > 0 || withoutMenu > 0);
    if (road != QLatin1String("context menu"))
        QCOMPARE(withoutMenu, 0);
}

void FieldPasteTest::aSaleTimeFieldTakesNoPaste_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("pasted");
    for (const QString &road : {QStringLiteral("Ctrl+V"), QStringLiteral("edit menu")}) {
        // The pasted text is a well-formed date and time, so a refusal here cannot be put down to
        // its format.
        QTest::addRow("a date into an empty field, %s", qPrintable(road))
            << road << false << "2026-12-30 00:00:00";
        QTest::addRow("letters into a picked date, %s", qPrintable(road)) << road << true << "abc";
    }
    QTest::newRow("middle button") << "middle" << true << "2026-12-30 00:00:00";
}

// The trade manager's 下单时间: what the field shows is what the calendar chose, the time the
// query reads.
void FieldPasteTest::aSaleTimeFieldTakesNoPaste()
{
    QFETCH(QString, road);
    QFETCH(bool, picked);
    QFETCH(QString, pasted);
    TrademanagerFunctionCalendar calendar;
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    QApplication::setActiveWindow(&calendar);
    // Start and end are separate edits with separate getters, so both take the same steps and
    // start picks the getter to compare with.
    for (QCalendarTimeEdit *edit :
         {calendar.getLineEditStarttimePointer(), calendar.getLineEditEndtimePointer()}) {
        const bool start = edit == calendar.getLineEditStarttimePointer();
        QString chosen;
        if (picked) {
            // Runs before calendar() is used. Emitting the calendar's signal then stands in for a
            // user's choice: 1 December 2026 at 8:30 must be reported as "2026-12-01 08:30:00".
            edit->initControlcalendar();
            const QDateTime when(QDate(2026, 12, 1), QTime(8, 30));
            emit edit->calendar()->signalSetCalendarTime(when);
            chosen = when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            QCOMPARE(start ? calendar.getStratTime() : calendar.getEndTime(), chosen);
        }
        const QString shown = edit->text();
        edit->setFocus();
        // With the cursor at the end, a paste that got through would add to the date and so change
        // the text.
        edit->setCursorPosition(shown.size());
        if (road == QLatin1String("middle")) {
            // A middle click pastes the selection clipboard, which not all platforms have; there
            // the row is skipped instead of failing.
            if (!QGuiApplication::clipboard()->supportsSelection())
                QSKIP("no selection clipboard on this display");
            QVERIFY(setClipboard(QClipboard::Selection, pasted));
            QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(5, 10));
        } else {
            QVERIFY(setClipboard(QClipboard::Clipboard, pasted));
            pasteBy(road, edit);
        }
        // Text and reported time are compared separately, because either could change without the
        // other. With nothing picked, chosen is still empty, so the calendar must report no time.
        QCOMPARE(edit->text(), shown);
        QCOMPARE(start ? calendar.getStratTime() : calendar.getEndTime(), chosen);
    }
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a source file
// and not in a header.
TORAVI_TEST_CLASS(FieldPasteTest)
#include "FieldPasteTest.moc"
