#ifndef QUESTION_H
#define QUESTION_H

#include <QList>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class MessageBoxTipsWindow;
class QDialog;

// The one way to ask the merchant a modal question: shows the box and returns which of its
// buttons ended it. The call for a dialog of its own and the test seam are shared with the
// updater (toravi_widgetshared); the common box is the main program's (QuestionBox.cpp).
class Question
{
public:
    // Yes: the box's accepting button, whatever it reads (是, 确定, 确认). No: its refusing
    // button, and Escape or the close button where the box has no Cancel. Cancel: a third way
    // out beside two answers.
    enum class Answer { Yes, No, Cancel };

    // The common box "提示" with "是" and "否", or a notice with its one button. Not in the
    // updater, which has boxes of its own.
    struct Box
    {
        QString text;
        QString objectName;
        // Empty: "是".
        QString yesText;
        // False: a notice, its one button answers Yes.
        bool withNo = true;
        // The answer that Return takes, drawn as the default and focused when the box shows.
        // No for a question whose 是 undoes or wipes work.
        Answer defaultAnswer = Answer::Yes;
        QString iconPath;
        bool staysOnTop = false;
        QSize fixedSize;
        // Last touches of a caller before the box shows.
        std::function<void(MessageBoxTipsWindow *)> dress;
    };
    static Answer ask(const Box &box);
    static Answer ask(const QString &text);

    // A question drawn by a dialog of its own. answerOf reads the answer from exec()'s result
    // while the box still exists; whenGone answers when the box is deleted during its own loop.
    // The box is deleted before this returns.
    static Answer
    ask(QDialog *box, const std::function<Answer(int result)> &answerOf, Answer whenGone);
    // The reading of a box that accepts for Yes and rejects for No.
    static Answer yesIfAccepted(int result);

    // What a question showed, recorded while answers are queued.
    struct Asked
    {
        QString objectName;
        QString title;
        QStringList texts;
        QStringList buttons;
    };

    // For tests: queued answers are taken by the next questions in turn; such a question still
    // builds its box and hands it to the hook, but deletes it unshown instead of running it.
    static void answerNext(const QList<Answer> &answers);
    static int pendingAnswers();
    static void setHook(const std::function<void(QDialog *box)> &hook);
    static QList<Asked> asked();
    static void resetSeam();
};

Q_DECLARE_METATYPE(Question::Answer)

#endif // QUESTION_H
