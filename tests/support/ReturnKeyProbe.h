#ifndef RETURNKEYPROBE_H
#define RETURNKEYPROBE_H

#include <QStringList>

class QWidget;

// Return in a dialog's fields, as a merchant presses it after typing a search or a value.
namespace ReturnKeyProbe {

// Types into every visible, enabled, editable one-line field of the window in turn and presses
// Return and then the keypad's Enter there. Gives what the keys did beyond their field, one
// line each: a button they clicked, a question they asked (answered 否), the window closed or
// finished. Empty when they did nothing of the kind.
QStringList pressInEveryField(QWidget *window);

} // namespace ReturnKeyProbe

#endif // RETURNKEYPROBE_H
