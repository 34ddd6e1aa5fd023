#ifndef SINGLELINEPASTE_H
#define SINGLELINEPASTE_H

#include <QObject>
#include <QString>

class QLineEdit;

// Text pasted into a one-line edit, by keys, the edit menus, the middle button or a drop: line
// breaks and tabs become spaces and the ends are trimmed, characters the edit's validator refuses
// are left out, and what goes past the edit's limit is cut; an edit of one value (its validator
// takes no spaces, or it is marked so: a code, a number, a phone, a name) gets only the first of
// several lines, up to its first tab. Each is told beside the edit. So the edit holds what it
// shows, and nothing pasted vanishes without a word.
class SingleLinePaste : public QObject
{
    Q_OBJECT
public:
    // Once, on the application: every QLineEdit of the program pastes this way.
    static void install();

    static QString flattened(const QString &text);
    // Pastes text at the edit's cursor (over its selection).
    static void paste(QLineEdit *edit, const QString &text);
    // Pastes the clipboard.
    static void paste(QLineEdit *edit);

    // Marks an edit that holds one value although it takes blanks (a name, a code of any
    // characters): a paste of several lines or cells gives it the first.
    static void setOneValue(QLineEdit *edit);
    static bool isOneValue(const QLineEdit *edit);

    // The edit's own words for left-out characters and for a cut paste; empty keeps the common
    // words.
    static void setTips(QLineEdit *edit, const QString &refused, const QString &cut);
    static QString refusedTip(const QLineEdit *edit);
    static QString cutTip(const QLineEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

#endif // SINGLELINEPASTE_H
