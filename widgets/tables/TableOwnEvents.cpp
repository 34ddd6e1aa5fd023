/*
 * Handles events on behalf of an item view: losing focus clears the selection, and with
 * autoHideScrollBar the pointer's entering and leaving show and hide both bars. True means the
 * event is used up, false leaves it to the view.
 */
#include "TableOwnEvents.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QScrollBar>

bool TableOwnEvents::filter(QAbstractItemView *view, QEvent *event, bool autoHideScrollBar)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        view->clearSelection();
        return true;
    case QEvent::Enter:
        if (!autoHideScrollBar)
            return false;
        view->verticalScrollBar()->show();
        view->horizontalScrollBar()->show();
        return true;
    case QEvent::Leave:
        if (!autoHideScrollBar)
            return false;
        view->verticalScrollBar()->hide();
        view->horizontalScrollBar()->hide();
        return true;
    default:
        return false;
    }
}
