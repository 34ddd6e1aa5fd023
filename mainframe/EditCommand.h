#ifndef EDITCOMMAND_H
#define EDITCOMMAND_H

class QWidget;

// What the edit menu's entries do to the focused widget. Each is carried out by a call on the
// widget itself, never by a key sent back to it: a key press that the widget does not take
// reaches the menu's shortcut again, without end.
class EditCommand
{
public:
    enum Kind { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

    // False where the widget has nothing to do for it (the home page, a button): nothing
    // happens then.
    static bool apply(QWidget *focus, Kind kind);
};

#endif // EDITCOMMAND_H
