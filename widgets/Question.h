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
class QPushButton;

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

    // What the question's 是 does. Every question names it, and the kit makes 否 the answer
    // Return takes when 是 throws work away: a Return meant for a field then loses nothing.
    enum class YesDoes { Proceeds, Discards, Deletes, Overwrites };
    // The answer Return takes for a question whose 是 does this.
    static Answer defaultAnswerOf(YesDoes yesDoes);

    // The common box "提示" with "是" and "否", or a notice with its one button. Not in the
    // updater, which has boxes of its own.
    struct Box
    {
        explicit Box(YesDoes does)
            : yesDoes(does)
        { }
        YesDoes yesDoes;
        QString text;
        QString objectName;
        // Empty: "是".
        QString yesText;
        // False: a notice, its one button answers Yes.
        bool withNo = true;
        QString iconPath;
        bool staysOnTop = false;
        QSize fixedSize;
        // Last touches of a caller before the box shows.
        std::function<void(MessageBoxTipsWindow *)> dress;
    };
    static Answer ask(const Box &box);
    static Answer ask(YesDoes yesDoes, const QString &text);

    // A question drawn by a dialog of its own. answerOf reads the answer from exec()'s result
    // while the box still exists; whenGone answers when the box is deleted during its own loop.
    // The box is deleted before this returns. The default answer is set from yesDoes among
    // the buttons the box named with setAnswers.
    static Answer ask(YesDoes yesDoes,
                      QDialog *box,
                      const std::function<Answer(int result)> &answerOf,
                      Answer whenGone);
    // A box names its buttons of 是 and 否 (no is null for a notice), so that the kit can
    // make the one that yesDoes asks for the default.
    static void setAnswers(QDialog *box, QPushButton *yes, QPushButton *no);
    // Makes the answer the default: drawn so, taken by Return, focused when the box shows.
    static void setDefaultAnswer(QDialog *box, QPushButton *answer);
    // The reading of a box that accepts for Yes and rejects for No.
    static Answer yesIfAccepted(int result);

    // What a question showed, recorded while answers are queued.
    struct Asked
    {
        QString objectName;
        QString title;
        QStringList texts;
        QStringList buttons;
        // The text of the answer that Return would have taken.
        QString byDefault;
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
Q_DECLARE_METATYPE(Question::YesDoes)

#endif // QUESTION_H
