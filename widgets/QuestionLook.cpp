/*
 * Styles the buttons and message label of a question dialog and hands the buttons to Question,
 * which keeps the default answer. dress() is meant for a box whose buttons already exist;
 * Question::ask() may later move the default it sets. The icon path feeds both the label's style
 * and the indent, so picture and text stay in step.
 */
#include "QuestionLook.h"

#include "Question.h"

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

QString QuestionLook::iconPath()
{
    return QStringLiteral(":/Resource/CommodityManagerWindow/prompt.png");
}

int QuestionLook::messageIndent()
{
    // The text starts 10 pixels right of the picture: an icon 24 wide gives 34, and one that fails
    // to load has width 0 and gives 10.
    return QPixmap(iconPath()).width() + 10;
}

QString QuestionLook::answerSheet()
{
    // Set on each button: a widget's own sheet wins over its window's rules by object name.
    // The ring is the border, so a focused answer keeps its size.
    return QStringLiteral(
        "QPushButton{background:#FFFFFF;border:2px solid #DDDDDD;border-radius:4px;"
        "font-size:12px;color:#666666;}"
        "QPushButton:hover{color:#0066FF;border-color:#0066FF;}"
        "QPushButton:default{background:qlineargradient(x1:0, y1:0, x2:1, y2:0, "
        "stop:0 #009AFF, stop:1 #0066FF);border:2px solid #0066FF;color:#FFFFFF;}"
        "QPushButton:default:hover{background:#0066FF;}"
        "QPushButton:focus{border:2px solid #002B6B;}"
        "QPushButton:disabled{background:#F0F0F0;border-color:#F0F0F0;color:#BBBBBB;}");
}

void QuestionLook::dress(QDialog *box,
                         QPushButton *yes,
                         QPushButton *no,
                         const QList<QPushButton *> &others)
{
    QList<QPushButton *> answers = others;
    answers << yes;
    // Only no may be null; yes and the entries of others are dereferenced below.
    if (no)
        answers << no;
    for (QPushButton *answer : qAsConst(answers)) {
        answer->setFlat(false);
        // An auto-default button takes Return while it has the focus, ahead of the dialog's main
        // default.
        answer->setAutoDefault(true);
        answer->setFocusPolicy(Qt::StrongFocus);
        answer->setStyleSheet(answerSheet());
    }
    Question::setAnswers(box, yes, no);
    Question::setDefaultAnswer(box, yes);
}

void QuestionLook::setDefaultAnswer(QDialog *box, QPushButton *byDefault)
{
    Question::setDefaultAnswer(box, byDefault);
}

void QuestionLook::dressMessage(QLabel *message)
{
    const QPixmap icon(iconPath());
    // Raises the minimum, never lowers it, since a one-line label would cut off a taller icon.
    message->setMinimumHeight(qMax(message->minimumHeight(), icon.height()));
    message->setStyleSheet(
        QStringLiteral("QLabel{background-color:transparent;background-image:url(%1);"
                       "background-position:left top;background-repeat:no-repeat;"
                       "padding-left:%2px;font-size:14px;color:#333333;}")
            .arg(iconPath())
            .arg(messageIndent()));
}
