#ifndef QUESTIONLOOK_H
#define QUESTIONLOOK_H

#include <QList>
#include <QString>

class QDialog;
class QLabel;
class QPushButton;

// The one look of a question, whatever window asks it: the question icon beside the message,
// the answer that Return takes drawn blue as the default and the others white, and a dark ring
// around the answer that has the focus. The default answer takes the focus when the box shows.
class QuestionLook
{
public:
    // Dresses the answers and names yes and no to the question kit, which sets the default
    // from what the question's 是 does; until then yes is the default.
    static void
    dress(QDialog *box, QPushButton *yes, QPushButton *no, const QList<QPushButton *> &others = {});
    // The icon to the left of the message and the message's font; the label keeps its text.
    static void dressMessage(QLabel *message);
    // Another answer becomes the default (drawn blue, takes Return and the focus).
    static void setDefaultAnswer(QDialog *box, QPushButton *byDefault);

    static QString iconPath();
    // The room the icon takes at the message's left.
    static int messageIndent();
    static QString answerSheet();
};

#endif // QUESTIONLOOK_H
