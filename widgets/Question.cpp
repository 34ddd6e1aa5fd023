#include "Question.h"

#include <QAbstractButton>
#include <QDebug>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
const char kAnswersName[] = "questionAnswers";

// The box's answers as it named them, and the one Return takes. It gives that one the focus
// whenever the box shows: Return takes a focused answer before the default one.
class Answers : public QObject
{
public:
    explicit Answers(QDialog *box)
        : QObject(box)
    {
        setObjectName(QLatin1String(kAnswersName));
        box->installEventFilter(this);
    }

    static Answers *of(QDialog *box)
    {
        const auto found
            = box->findChild<QObject *>(QLatin1String(kAnswersName), Qt::FindDirectChildrenOnly);
        if (auto *answers = dynamic_cast<Answers *>(found))
            return answers;
        return new Answers(box);
    }

    void takeDefault()
    {
        if (!byDefault)
            return;
        // setDefault makes it the dialog's main default: Return falls back to it whenever no
        // other answer has the focus.
        byDefault->setDefault(true);
        if (byDefault->isVisibleTo(byDefault->window()))
            byDefault->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QPushButton> yes;
    QPointer<QPushButton> no;
    QPointer<QPushButton> byDefault;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            takeDefault();
        return QObject::eventFilter(watched, event);
    }
};

void applyDefault(Question::YesDoes yesDoes, QDialog *box)
{
    const auto found
        = box->findChild<QObject *>(QLatin1String(kAnswersName), Qt::FindDirectChildrenOnly);
    auto *answers = dynamic_cast<Answers *>(found);
    if (!answers)
        return;
    if (Question::defaultAnswerOf(yesDoes) == Question::Answer::Yes) {
        if (answers->yes)
            Question::setDefaultAnswer(box, answers->yes);
        return;
    }
    if (!answers->no || !answers->no->isVisibleTo(box)) {
        // A question that throws work away offers a way out; a box without one is a fault.
        qWarning() << "Question: no refusing answer in" << box->objectName();
        return;
    }
    Question::setDefaultAnswer(box, answers->no);
}

QList<Question::Answer> g_queued;
std::function<void(QDialog *)> g_hook;
QList<Question::Asked> g_asked;

Question::Asked seen(QDialog *box)
{
    Question::Asked asked;
    asked.objectName = box->objectName();
    asked.title = box->windowTitle();
    for (QLabel *label : box->findChildren<QLabel *>()) {
        if (label->isVisibleTo(box) && !label->text().isEmpty())
            asked.texts << label->text();
    }
    for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(box) && !button->text().isEmpty())
            asked.buttons << button->text();
        auto *push = qobject_cast<QPushButton *>(button);
        if (push && push->isDefault() && push->isVisibleTo(box))
            asked.byDefault = push->text();
    }
    return asked;
}
} // namespace

Question::Answer Question::defaultAnswerOf(YesDoes yesDoes)
{
    switch (yesDoes) {
    case YesDoes::Proceeds:
        return Answer::Yes;
    case YesDoes::Discards:
    case YesDoes::Deletes:
    case YesDoes::Overwrites:
        break;
    }
    return Answer::No;
}

void Question::setAnswers(QDialog *box, QPushButton *yes, QPushButton *no)
{
    Answers *answers = Answers::of(box);
    answers->yes = yes;
    answers->no = no;
}

void Question::setDefaultAnswer(QDialog *box, QPushButton *answer)
{
    Answers *answers = Answers::of(box);
    answers->byDefault = answer;
    answers->takeDefault();
}

Question::Answer Question::ask(YesDoes yesDoes,
                               QDialog *box,
                               const std::function<Answer(int result)> &answerOf,
                               Answer whenGone)
{
    applyDefault(yesDoes, box);
    // The answer is read after exec(); the box is deleted here, not by its own close.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    // As exec() would make it, already for the hook.
    if (box->windowModality() == Qt::NonModal)
        box->setWindowModality(Qt::ApplicationModal);
    // A copy: the hook may replace itself.
    if (const auto hook = g_hook)
        hook(box);
    if (!g_queued.isEmpty()) {
        g_asked << seen(box);
        delete box;
        return g_queued.takeFirst();
    }
    QPointer<QDialog> guard(box);
    const int result = box->exec();
    if (!guard)
        return whenGone;
    const Answer answer = answerOf(result);
    delete guard.data();
    return answer;
}

Question::Answer Question::yesIfAccepted(int result)
{
    return result == QDialog::Accepted ? Answer::Yes : Answer::No;
}

void Question::answerNext(const QList<Answer> &answers)
{
    g_queued << answers;
}

int Question::pendingAnswers()
{
    return g_queued.size();
}

void Question::setHook(const std::function<void(QDialog *box)> &hook)
{
    g_hook = hook;
}

QList<Question::Asked> Question::asked()
{
    return g_asked;
}

void Question::resetSeam()
{
    g_queued.clear();
    g_hook = nullptr;
    g_asked.clear();
}
