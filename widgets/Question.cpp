#include "Question.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPointer>

namespace {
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
    }
    return asked;
}
} // namespace

Question::Answer
Question::ask(QDialog *box, const std::function<Answer(int result)> &answerOf, Answer whenGone)
{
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
