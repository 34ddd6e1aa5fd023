/*
 * Types into a window's fields one after another and records what Return and Enter set off outside
 * the field. Signal spies on the buttons, the count of questions asked and the window's own state
 * are compared before and after the keys. Since a key may close or delete the window, the window
 * and its fields are held by QPointer and checked again between steps, and the probe ends early
 * once the window is gone.
 */
#include "ReturnKeyProbe.h"

#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace ReturnKeyProbe {

namespace {
// The first that is not empty: the object name, a button's text or a line edit's placeholder, then
// the class name.
QString nameOf(const QWidget *widget)
{
    QString name = widget->objectName();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget); button && name.isEmpty())
        name = button->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(widget); edit && name.isEmpty())
        name = edit->placeholderText();
    return name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name;
}
} // namespace

QStringList pressInEveryField(QWidget *window)
{
    QStringList found;
    QPointer<QWidget> guard(window);
    TestSupport::Answers answers;
    answers.every(Question::Answer::No);
    std::unique_ptr<QSignalSpy> finished;
    if (auto *dialog = qobject_cast<QDialog *>(window))
        finished = std::make_unique<QSignalSpy>(dialog, &QDialog::finished);
    QList<QPointer<QLineEdit>> fields;
    // Collected before any key is pressed. A window that is not shown has no visible field, so it
    // gives "no field to type in" rather than an empty result.
    for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
            fields.append(edit);
    }
    if (fields.isEmpty())
        found << QStringLiteral("no field to type in");
    for (const QPointer<QLineEdit> &field : qAsConst(fields)) {
        if (!guard || !window->isVisible() || !field)
            break;
        const QString where = nameOf(field);
        // Names are stored with the spies now, since a button may be deleted by the time the
        // clicks are read. New spies for each field keep its clicks apart from those of the field
        // before.
        std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> clicks;
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            clicks.emplace_back(nameOf(button),
                                std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
        const int askedBefore = answers.asked();
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(field, QStringLiteral("1"));
        // Typing alone may already have deleted the field, and Return may do so before Enter.
        if (field)
            QTest::keyClick(field, Qt::Key_Return);
        if (field)
            QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        // Lets queued events run, so that what the keys only posted is counted for this field.
        QCoreApplication::processEvents();
        for (const auto &click : clicks) {
            if (click.second->isValid() && !click.second->isEmpty())
                found << where + QStringLiteral(": clicked ") + click.first;
        }
        if (answers.asked() > askedBefore)
            found << where + QStringLiteral(": asked ") + answers.texts(askedBefore).join(' ');
        if (!guard || !window->isVisible())
            found << where + QStringLiteral(": closed the window");
        else if (finished && !finished->isEmpty())
            found << where + QStringLiteral(": finished the dialog");
    }
    return found;
}

} // namespace ReturnKeyProbe
