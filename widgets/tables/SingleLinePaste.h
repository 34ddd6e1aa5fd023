#ifndef SINGLELINEPASTE_H
#define SINGLELINEPASTE_H

#include <QObject>
#include <QString>

class QLineEdit;

// Text pasted into a one-line edit, by keys, the edit menus, the middle button or a drop, by the
// edit's kind: an edit of one value (a code, a number, a phone, a name, a search, a file name:
// every edit not marked otherwise) gets only the first of several lines, up to its first tab;
// an edit of free text (a title, a remark, an address) makes line breaks and tabs spaces; an edit
// that takes no typing (a date chosen from a calendar) takes no paste. The ends are trimmed,
// characters the edit's validator refuses are left out, and what goes past the edit's limit is
// cut. Each is told beside the edit. So the edit holds what it shows, and nothing pasted
// vanishes without a word.
class SingleLinePaste : public QObject
{
    Q_OBJECT
public:
    enum class Kind { OneValue, FreeText, NoPaste };

    // Once, on the application: every QLineEdit of the program pastes this way.
    static void install();

    static QString flattened(const QString &text);
    // Pastes text at the edit's cursor (over its selection).
    static void paste(QLineEdit *edit, const QString &text);
    // Pastes the clipboard.
    static void paste(QLineEdit *edit);

    // An edit made without a kind is of one value.
    static void setKind(QLineEdit *edit, Kind kind);
    static Kind kind(const QLineEdit *edit);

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
