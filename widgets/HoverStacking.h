#ifndef HOVERSTACKING_H
#define HOVERSTACKING_H

class QWidget;

// Windows of their own that open on hover (drop-downs, floating cards) get no focus, and a window
// manager stacks such a window under the focused one: under the very window it belongs to.
namespace HoverStacking {
// Makes the window, about to show, a transient of the program's active window (or of the window
// under the pointer), which a window manager keeps it above.
void keepAboveItsWindow(QWidget *window);
} // namespace HoverStacking

#endif // HOVERSTACKING_H
