#ifndef QUESTIONLOOK_H
#define QUESTIONLOOK_H

#include <QList>
#include <QObject>
#include <QPointer>

class QDialog;
class QLabel;
class QPushButton;

// The one look of a question, whatever window asks it: the question icon beside the message,
// the answer that Return takes drawn blue as the default and the others white, and a dark ring
// around the answer that has the focus. The default answer takes the focus when the box shows.
class QuestionLook : public QObject
{
    Q_OBJECT
public:
    static void dress(QDialog *box, const QList<QPushButton *> &answers, QPushButton *byDefault);
    // The icon to the left of the message and the message's font; the label keeps its text.
    static void dressMessage(QLabel *message);
    // Another answer becomes the default (drawn blue, takes Return and the focus).
    static void setDefaultAnswer(QDialog *box, QPushButton *byDefault);

    static QString iconPath();
    // The room the icon takes at the message's left.
    static int messageIndent();
    static QString answerSheet();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit QuestionLook(QDialog *box);
    static QuestionLook *of(QDialog *box);
    void takeDefault();

    QPointer<QPushButton> m_default;
};

#endif // QUESTIONLOOK_H
