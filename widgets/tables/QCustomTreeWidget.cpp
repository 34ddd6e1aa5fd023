/*
 * Makes the tree its own event filter, so that the pointer's entering and leaving can show and
 * hide both scroll bars.
 */
#include "QCustomTreeWidget.h"

#include <QEvent>
#include <QScrollBar>

QCustomTreeWidget::QCustomTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    installEventFilter(this);
}

bool QCustomTreeWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The flag is read at each event; setting it neither shows nor hides a bar by itself.
    if (watched == this && autoHideScrollBar) {
        if (event->type() == QEvent::Enter) {
            verticalScrollBar()->show();
            horizontalScrollBar()->show();
            return true;
        }
        if (event->type() == QEvent::Leave) {
            verticalScrollBar()->hide();
            horizontalScrollBar()->hide();
            return true;
        }
    }
    return QTreeWidget::eventFilter(watched, event);
}
