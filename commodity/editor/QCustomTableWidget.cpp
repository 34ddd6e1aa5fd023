#include "QCustomTableWidget.h"

#include <QEvent>
#include <QScrollBar>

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
    if (watched != this)
        return QTableWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusOut:
        clearSelection();
        return true;
    case QEvent::Enter:
        if (!autoHideScrollBar)
            break;
        verticalScrollBar()->show();
        horizontalScrollBar()->show();
        return true;
    case QEvent::Leave:
        if (!autoHideScrollBar)
            break;
        verticalScrollBar()->hide();
        horizontalScrollBar()->hide();
        return true;
    default:
        break;
    }
    return QTableWidget::eventFilter(watched, event);
}
