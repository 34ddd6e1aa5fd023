/*
 * Makes each table its own event filter, so that TableOwnEvents sees its events before the table's
 * handlers do; an event it claims goes no further.
 */
#include "QCustomTableWidget.h"

#include "TableOwnEvents.h"

#include <QEvent>

QCustomTableWidget::QCustomTableWidget(QWidget *parent)
    : QTableWidget(parent)
{
    installEventFilter(this);
}

QCustomTableWidget::QCustomTableWidget(int rows, int columns, QWidget *parent)
    : QTableWidget(rows, columns, parent)
{
    installEventFilter(this);
}

bool QCustomTableWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && TableOwnEvents::filter(this, event, autoHideScrollBar))
        return true;
    return QTableWidget::eventFilter(watched, event);
}
