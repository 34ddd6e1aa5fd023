// The main program's common box; the updater, which has boxes of its own, does without it.
#include "Question.h"

#include "MessageBoxTipsWindow.h"

#include <QAbstractButton>
#include <QPushButton>

Question::Answer Question::ask(const Box &box)
{
    auto *window = new MessageBoxTipsWindow;
    if (!box.objectName.isEmpty())
        window->setObjectName(box.objectName);
    if (box.staysOnTop)
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (!box.iconPath.isEmpty())
        window->setIconPixmap(box.iconPath);
    window->setMessageBoxContent(box.text);
    // The box names its buttons crosswise: getCancelBtn() is "是".
    if (!box.withNo) {
        if (auto *no = qobject_cast<QWidget *>(window->getSaveBtn()))
            no->hide();
    }
    if (!box.yesText.isEmpty()) {
        if (auto *yes = qobject_cast<QAbstractButton *>(window->getCancelBtn()))
            yes->setText(box.yesText);
    }
    if (box.fixedSize.isValid())
        window->setFixedSize(box.fixedSize);
    if (box.dress)
        box.dress(window);
    return ask(
        box.yesDoes,
        window,
        [](int result) { return result == 0 ? Answer::Yes : Answer::No; },
        Answer::No);
}

Question::Answer Question::ask(YesDoes yesDoes, const QString &text)
{
    Box box(yesDoes);
    box.text = text;
    return ask(box);
}
