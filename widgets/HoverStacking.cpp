/*
 * Finds the window that a hover window belongs to, first by activation, then by the pointer, and
 * ties the two together.
 */
#include "HoverStacking.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <QWindow>

void HoverStacking::keepAboveItsWindow(QWidget *window)
{
    QWidget *owner = QApplication::activeWindow();
    if (!owner || owner == window)
        owner = QApplication::topLevelAt(QCursor::pos());
    if (!owner || owner == window)
        return;
    QWindow *handle = window->windowHandle();
    // windowHandle() is null until a native window exists; without both handles the stacking stays
    // unchanged.
    if (handle && owner->windowHandle())
        handle->setTransientParent(owner->windowHandle());
}
