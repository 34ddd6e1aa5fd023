/*
 * Lays an empty state over QDateTimeEdit, which has none of its own. Two flags decide whether the
 * field counts as null, and the getters then return invalid values; where emptiness is allowed,
 * setting an invalid value makes the field empty. The base class writes its own text, so painting
 * and showing put the empty or custom text back.
 */
#include "QNoKeyPressDateTimeEdit.h"

#include "widgets/tables/SingleLinePaste.h"

#include <QKeyEvent>
#include <QLineEdit>

QNoKeyPressDateTimeEdit::QNoKeyPressDateTimeEdit(const QDate &date, QWidget *parent)
    : QDateTimeEdit(date, parent)
{
    SingleLinePaste::setKind(lineEdit(), SingleLinePaste::Kind::NoPaste);
}

void QNoKeyPressDateTimeEdit::setNullable(bool enable)
{
    emptyAllowed = enable;
    update();
}

void QNoKeyPressDateTimeEdit::setNull(bool empty)
{
    nullValue = empty;
    // Qt gives the inner editor of a spin box this object name.
    QLineEdit *edit = findChild<QLineEdit *>(QStringLiteral("qt_spinbox_lineedit"));
    if (!edit)
        return;
    if (empty) {
        // This also runs on each paint, so text that is already right is left alone; rewriting it
        // would ask for another repaint.
        if (!edit->text().isEmpty())
            edit->clear();
    } else if (!customText.isEmpty()) {
        if (edit->text() != customText)
            edit->setText(customText);
    }
}

QDateTime QNoKeyPressDateTimeEdit::dateTime() const
{
    return isNull() ? QDateTime() : QDateTimeEdit::dateTime();
}

QDate QNoKeyPressDateTimeEdit::date() const
{
    return isNull() ? QDate() : QDateTimeEdit::date();
}

QTime QNoKeyPressDateTimeEdit::time() const
{
    return isNull() ? QTime() : QDateTimeEdit::time();
}

void QNoKeyPressDateTimeEdit::setText(const QString &text)
{
    customText = text;
}

QValidator::State QNoKeyPressDateTimeEdit::validate(QString &text, int &position) const
{
    // Empty text is no date to the base class, so it is not asked while the field is null.
    if (isNull())
        return QValidator::Acceptable;
    return QDateTimeEdit::validate(text, position);
}

void QNoKeyPressDateTimeEdit::setDateTime(const QDateTime &value)
{
    // The base class keeps its former value; only the text and this class's getters turn empty.
    if (emptyAllowed && !value.isValid()) {
        setNull(true);
        return;
    }
    // Cleared before setNull(false), which would otherwise write the old custom text back.
    customText.clear();
    setNull(false);
    QDateTimeEdit::setDateTime(value);
}

void QNoKeyPressDateTimeEdit::setDate(const QDate &value)
{
    if (emptyAllowed && !value.isValid()) {
        setNull(true);
        return;
    }
    customText.clear();
    setNull(false);
    QDateTimeEdit::setDate(value);
}

void QNoKeyPressDateTimeEdit::setTime(const QTime &value)
{
    if (emptyAllowed && !value.isValid()) {
        setNull(true);
        return;
    }
    customText.clear();
    setNull(false);
    QDateTimeEdit::setTime(value);
}

void QNoKeyPressDateTimeEdit::keyPressEvent(QKeyEvent *event)
{
    // Accepted and dropped, so the parent does not see it either.
    event->accept();
}

void QNoKeyPressDateTimeEdit::paintEvent(QPaintEvent *event)
{
    setNull(nullValue);
    QDateTimeEdit::paintEvent(event);
}

void QNoKeyPressDateTimeEdit::showEvent(QShowEvent *event)
{
    QDateTimeEdit::showEvent(event);
    setNull(nullValue);
}
