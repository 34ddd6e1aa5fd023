/*
 * Carries out an edit command, such as copy or undo, on the widget that has the focus.
 * EditCommand::apply() finds out what kind of widget it is and hands the command to the matching
 * helper; spin boxes and editable combo boxes share the one for line edits. The result tells
 * whether the command was passed on, not whether any text changed.
 */
#include "EditCommand.h"

#include "widgets/tables/SingleLinePaste.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

bool applyToLine(QLineEdit *edit, EditCommand::Kind kind)
{
    // The edit's own calls change even a read-only text.
    if (edit->isReadOnly() && kind != EditCommand::Copy && kind != EditCommand::SelectAll)
        return false;
    switch (kind) {
    case EditCommand::Undo:
        edit->undo();
        break;
    case EditCommand::Redo:
        edit->redo();
        break;
    case EditCommand::Cut:
        edit->cut();
        break;
    case EditCommand::Copy:
        edit->copy();
        break;
    case EditCommand::Paste:
        SingleLinePaste::paste(edit);
        break;
    case EditCommand::Delete:
        edit->del();
        break;
    case EditCommand::SelectAll:
        edit->selectAll();
        break;
    }
    return true;
}

template<typename Edit> bool applyToText(Edit *edit, EditCommand::Kind kind)
{
    // One template serves QTextEdit and QPlainTextEdit, which share these method names but no
    // text-editing base class.
    switch (kind) {
    case EditCommand::Undo:
        edit->undo();
        break;
    case EditCommand::Redo:
        edit->redo();
        break;
    case EditCommand::Cut:
        edit->cut();
        break;
    case EditCommand::Copy:
        edit->copy();
        break;
    case EditCommand::Paste:
        edit->paste();
        break;
    case EditCommand::Delete:
        // Changes made through a cursor do not heed the read-only flag, so it is tested here. On a
        // read-only text the command does nothing, yet the function still returns true.
        if (!edit->isReadOnly()) {
            // textCursor() returns a copy. deleteChar() removes the selection, or else the
            // character after the cursor, and the copy is then set back as the visible cursor.
            QTextCursor cursor = edit->textCursor();
            cursor.deleteChar();
            edit->setTextCursor(cursor);
        }
        break;
    case EditCommand::SelectAll:
        edit->selectAll();
        break;
    }
    return true;
}

bool applyToWeb(QWebEngineView *view, EditCommand::Kind kind)
{
    QWebEnginePage *page = view->page();
    if (!page)
        return false;
    switch (kind) {
    case EditCommand::Undo:
        page->triggerAction(QWebEnginePage::Undo);
        return true;
    case EditCommand::Redo:
        page->triggerAction(QWebEnginePage::Redo);
        return true;
    case EditCommand::Cut:
        page->triggerAction(QWebEnginePage::Cut);
        return true;
    case EditCommand::Copy:
        page->triggerAction(QWebEnginePage::Copy);
        return true;
    case EditCommand::Paste:
        page->triggerAction(QWebEnginePage::Paste);
        return true;
    case EditCommand::SelectAll:
        page->triggerAction(QWebEnginePage::SelectAll);
        return true;
    case EditCommand::Delete:
        // A page takes its Delete key itself; the engine has no action for it.
        return false;
    }
    return false;
}

// Tables copy their current cell and select every row, as their own keys would.
bool applyToView(QAbstractItemView *view, EditCommand::Kind kind)
{
    if (kind == EditCommand::SelectAll) {
        // Without a selection mode selectAll() would have no effect, so the command is reported as
        // not handled.
        if (view->selectionMode() == QAbstractItemView::NoSelection)
            return false;
        view->selectAll();
        return true;
    }
    if (kind != EditCommand::Copy)
        return false;
    // With no current cell the index is invalid and yields an empty text, so the clipboard keeps
    // what it had.
    const QString text = view->currentIndex().data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return false;
    QApplication::clipboard()->setText(text);
    return true;
}

// The web engine's focus sits on its drawing surface, a child of the view.
QWebEngineView *webViewOf(QWidget *focus)
{
    for (QWidget *widget = focus; widget; widget = widget->parentWidget()) {
        if (auto *view = qobject_cast<QWebEngineView *>(widget))
            return view;
        // Stops at the window's edge, so a dialog does not reach a web view in its parent window.
        // The view test comes first, so a view that is itself a window is found.
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

bool EditCommand::apply(QWidget *focus, Kind kind)
{
    if (!focus || !focus->isEnabled())
        return false;
    if (auto *edit = qobject_cast<QLineEdit *>(focus))
        return applyToLine(edit, kind);
    if (auto *box = qobject_cast<QAbstractSpinBox *>(focus)) {
        // The spin box's lineEdit() is protected, so its edit is looked up as a child.
        auto *edit = box->findChild<QLineEdit *>();
        return edit && applyToLine(edit, kind);
    }
    // A combo box that is not editable has no line edit, and the command counts as not handled.
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        return combo->lineEdit() && applyToLine(combo->lineEdit(), kind);
    if (auto *text = qobject_cast<QTextEdit *>(focus))
        return applyToText(text, kind);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        return applyToText(plain, kind);
    if (auto *view = qobject_cast<QAbstractItemView *>(focus))
        return applyToView(view, kind);
    // Comes last because it climbs through the parents: an input field placed inside a web view is
    // matched by the tests above first.
    if (QWebEngineView *view = webViewOf(focus))
        return applyToWeb(view, kind);
    return false;
}
