/*
 * Takes over pasting for the application's line edits. install puts a single filter on the
 * application object, where events pass before they reach their receivers. eventFilter picks out
 * the paste key, the middle button, drops and context menus, and hands their text to paste. That
 * method chooses the source by the edit's kind, flattens it, tries it character by character
 * against length and validator, inserts what is left and shows one tip for all that was dropped.
 * Kind and tips are dynamic properties of each edit, so there is no list of edits to maintain.
 */
#include "SingleLinePaste.h"

#include "widgets/QCusToolTip.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QValidator>

namespace {
// QLineEdit's own "no limit".
const int NoLimit = 32767;

bool isLineEnd(QChar c)
{
    // Besides the ASCII breaks these are Unicode's next line, line separator and paragraph
    // separator.
    switch (c.unicode()) {
    case '\n':
    case '\r':
    case '\v':
    case '\f':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

bool isBreak(QChar c)
{
    return c == QLatin1Char('\t') || isLineEnd(c);
}

// The cells of the text that hold more than blanks: its lines, cut at their tabs as well (a row
// copied from a spreadsheet is one line of cells).
QStringList filledCells(const QString &text)
{
    QStringList lines;
    QString line;
    // Runs one step past the end so that the last cell is closed like the others. "a", tab, line
    // feed, " b" gives "a" and " b": the empty cell between is dropped, and blanks around a cell
    // stay until flattened trims them.
    for (int i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isBreak(text.at(i))) {
            line.append(text.at(i));
            continue;
        }
        if (!line.trimmed().isEmpty())
            lines.append(line);
        line.clear();
    }
    return lines;
}

// Text and position are taken by value because validate may change both; such changes are dropped
// here and only the verdict counts.
QValidator::State check(const QValidator *validator, QString text, int pos)
{
    return validator ? validator->validate(text, pos) : QValidator::Acceptable;
}

} // namespace

void SingleLinePaste::install()
{
    // The filter is the application's child and is deleted with it; the guarded pointer then
    // becomes null, so a later install can make a new one.
    static QPointer<SingleLinePaste> installed;
    if (installed || !qApp)
        return;
    installed = new SingleLinePaste(qApp);
    qApp->installEventFilter(installed);
}

QString SingleLinePaste::flattened(const QString &text)
{
    QString flat;
    flat.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A Windows line end is one break.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;
        // "a", carriage return, line feed, "b", tab, "c" becomes "a b c".
        flat.append(isBreak(c) ? QLatin1Char(' ') : c);
    }
    return flat.trimmed();
}

void SingleLinePaste::setKind(QLineEdit *edit, Kind kind)
{
    edit->setProperty("pasteKind", int(kind));
}

SingleLinePaste::Kind SingleLinePaste::kind(const QLineEdit *edit)
{
    const QVariant kind = edit->property("pasteKind");
    return kind.isValid() ? Kind(kind.toInt()) : Kind::OneValue;
}

void SingleLinePaste::setTips(QLineEdit *edit, const QString &refused, const QString &cut)
{
    edit->setProperty("pasteRefusedTip", refused);
    edit->setProperty("pasteCutTip", cut);
}

QString SingleLinePaste::refusedTip(const QLineEdit *edit)
{
    const QString own = edit->property("pasteRefusedTip").toString();
    return own.isEmpty() ? QStringLiteral("已去掉不能输入的字符") : own;
}

QString SingleLinePaste::cutTip(const QLineEdit *edit)
{
    const QString own = edit->property("pasteCutTip").toString();
    if (!own.isEmpty())
        return own;
    // A number is quoted only when the edit has a limit of its own; otherwise the cut may come
    // from the validator, whose limit is not known here.
    if (edit->maxLength() < NoLimit)
        return QStringLiteral("最多可输入%1个字符，超出部分已去掉").arg(edit->maxLength());
    return QStringLiteral("超出可输入的长度，超出部分已去掉");
}

void SingleLinePaste::paste(QLineEdit *edit)
{
    if (edit)
        paste(edit, QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

void SingleLinePaste::paste(QLineEdit *edit, const QString &raw)
{
    if (!edit || edit->isReadOnly() || kind(edit) == Kind::NoPaste)
        return;
    if (raw.isEmpty()) {
        // As Qt does: an empty paste still replaces the selection.
        if (edit->hasSelectedText())
            edit->insert(QString());
        return;
    }
    const QString current = edit->text();
    // A selection will be replaced by the insert, so it belongs to neither the text before nor the
    // text after.
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int replaced = edit->hasSelectedText() ? edit->selectedText().size() : 0;
    const QString before = current.left(start);
    const QString after = current.mid(start + replaced);
    // With a limit of 10 and "cd" selected in "abcdef", the room is 10 - 2 - 2 = 6.
    const int room = edit->maxLength() - before.size() - after.size();
    const QValidator *validator = edit->validator();
    // Lines or cells made one would join two codes, numbers or names into one that nobody typed:
    // a field of one value gets the first line only, up to its first tab.
    QString source = raw;
    bool firstLineOnly = false;
    if (kind(edit) == Kind::OneValue) {
        const QStringList cells = filledCells(raw);
        if (cells.size() > 1) {
            source = cells.first();
            firstLineOnly = true;
        }
    }
    const QString text = flattened(source);
    QString kept;
    bool refused = false;
    bool cut = false;
    for (int i = 0; i < text.size(); ++i) {
        QString piece(text.at(i));
        // A surrogate pair is tried as one piece, so that a cut cannot leave half a character; it
        // takes two places of the room.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            piece.append(text.at(++i));
        // Tries the piece without what was kept so far, which tells a character that is wrong in
        // itself from one that only comes too late.
        const auto fitsAlone = [&] {
            return check(validator, before + piece + after, before.size() + piece.size())
                != QValidator::Invalid;
        };
        // Past the cut nothing goes in, but a character no length would let in is still told.
        if (cut || kept.size() + piece.size() > room) {
            cut = true;
            if (!fitsAlone()) {
                refused = true;
                // Both notes are now certain, so the rest of the text has nothing more to tell.
                break;
            }
            continue;
        }
        const int pos = before.size() + kept.size() + piece.size();
        // Only Invalid refuses a piece; Intermediate passes, as it does in typing. With a pattern
        // of up to three digits, "12a34" pasted into an empty edit keeps "123": "a" fails alone
        // too and is refused, while "4" would do alone and so counts as cut.
        if (check(validator, before + kept + piece + after, pos) == QValidator::Invalid) {
            // Taken alone the character would do: it is the length that refuses it.
            if (!kept.isEmpty() && fitsAlone()) {
                cut = true;
                continue;
            }
            refused = true;
            continue;
        }
        kept += piece;
    }
    // When no character is kept, insert is not called and a selection stays as it was.
    if (!kept.isEmpty())
        edit->insert(kept);
    QStringList notes;
    if (firstLineOnly)
        notes << QStringLiteral("只粘贴了第一行");
    if (refused)
        notes << refusedTip(edit);
    if (cut)
        notes << cutTip(edit);
    if (notes.isEmpty())
        return;
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setShowText(edit->mapToGlobal(QPoint(0, edit->height() + 4)),
                     notes.join(QStringLiteral("；")),
                     3000,
                     QCusToolTip::WARING_TYPE);
}

bool SingleLinePaste::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees every event of the application, so the cheap test of the type comes before
    // the casts.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Drop:
    case QEvent::ContextMenu:
        break;
    default:
        return false;
    }
    auto *edit = qobject_cast<QLineEdit *>(watched);
    // An editable combo box shows its edit's menu itself, handing the event to the edit past
    // every filter: its menu is taken here, at the box.
    auto *combo = qobject_cast<QComboBox *>(watched);
    const bool comboMenu
        = !edit && combo && event->type() == QEvent::ContextMenu && combo->lineEdit();
    if (comboMenu)
        edit = combo->lineEdit();
    // False leaves the event to its receiver's usual handling.
    if (!edit || edit->isReadOnly() || !edit->isEnabled())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return false;
        // The key is consumed even when paste inserts nothing, or the edit would go on to paste
        // the raw text itself.
        paste(edit);
        return true;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        QClipboard *clipboard = QGuiApplication::clipboard();
        // Only platforms with a separate selection clipboard, such as X11, paste by the middle
        // button.
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        // paste would otherwise replace the selection instead of inserting at the cursor.
        edit->deselect();
        paste(edit, clipboard->text(QClipboard::Selection));
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // A move inside the edit is Qt's own.
        if (drop->source() == edit || !drop->mimeData() || !drop->mimeData()->hasText())
            return false;
        edit->deselect();
        // paste inserts at the cursor, so the cursor has to stand at the drop point first.
        edit->setCursorPosition(edit->cursorPositionAt(drop->pos()));
        paste(edit, drop->mimeData()->text());
        drop->acceptProposedAction();
        // Ends the edit's drop look.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(edit, &leave);
        return true;
    }
    case QEvent::ContextMenu: {
        // Any other policy means that this menu is not wanted here; QLimitEdit, for one, sets
        // NoContextMenu.
        if (!comboMenu && edit->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        if (comboMenu && combo->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        QMenu *menu = edit->createStandardContextMenu();
        if (!menu)
            return false;
        // Second way to find the action, by its translated text. Only the start is compared
        // because Qt may add the shortcut after it.
        const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction *action : menu->actions()) {
            if (action->objectName() != QLatin1String("edit-paste")
                && !action->text().startsWith(pasteText))
                continue;
            // Qt's own state still counts: an action it disabled, as for an empty clipboard, is
            // not enabled again.
            action->setEnabled(kind(edit) != Kind::NoPaste && action->isEnabled());
            // Without this Qt's own paste would run as well and insert the raw text.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            QPointer<QLineEdit> guarded(edit);
            connect(action, &QAction::triggered, edit, [guarded] { paste(guarded.data()); });
        }
        // popup returns at once, so the menu outlives this call and has to delete itself; for the
        // same reason the paste action holds the edit by a guarded pointer.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    default:
        return false;
    }
}
