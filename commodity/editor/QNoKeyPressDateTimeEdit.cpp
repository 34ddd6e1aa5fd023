#include "QNoKeyPressDateTimeEdit.h"

#include <QKeyEvent>

QNoKeyPressDateTimeEdit::QNoKeyPressDateTimeEdit(const QDate &date, QWidget *parent)
    : QDateTimeEdit(date, parent)
{ }

void QNoKeyPressDateTimeEdit::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}
