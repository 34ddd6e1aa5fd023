#include "QuestionLook.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

QuestionLook::QuestionLook(QDialog *box)
    : QObject(box)
{
    setObjectName(QStringLiteral("questionLook"));
    box->installEventFilter(this);
}

QuestionLook *QuestionLook::of(QDialog *box)
{
    if (auto *look = box->findChild<QuestionLook *>(QString(), Qt::FindDirectChildrenOnly))
        return look;
    return new QuestionLook(box);
}

QString QuestionLook::iconPath()
{
    return QStringLiteral(":/Resource/CommodityManagerWindow/prompt.png");
}

int QuestionLook::messageIndent()
{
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

void QuestionLook::dress(QDialog *box, const QList<QPushButton *> &answers, QPushButton *byDefault)
{
    for (QPushButton *answer : answers) {
        answer->setFlat(false);
        answer->setAutoDefault(true);
        answer->setFocusPolicy(Qt::StrongFocus);
        answer->setStyleSheet(answerSheet());
    }
    setDefaultAnswer(box, byDefault);
}

void QuestionLook::setDefaultAnswer(QDialog *box, QPushButton *byDefault)
{
    QuestionLook *look = of(box);
    look->m_default = byDefault;
    look->takeDefault();
}

void QuestionLook::dressMessage(QLabel *message)
{
    const QPixmap icon(iconPath());
    message->setMinimumHeight(qMax(message->minimumHeight(), icon.height()));
    message->setStyleSheet(
        QStringLiteral("QLabel{background-color:transparent;background-image:url(%1);"
                       "background-position:left top;background-repeat:no-repeat;"
                       "padding-left:%2px;font-size:14px;color:#333333;}")
            .arg(iconPath())
            .arg(messageIndent()));
}

void QuestionLook::takeDefault()
{
    if (!m_default)
        return;
    // setDefault makes it the dialog's main default: Return falls back to it whenever no
    // other answer has the focus.
    m_default->setDefault(true);
    if (m_default->isVisibleTo(m_default->window()))
        m_default->setFocus(Qt::OtherFocusReason);
}

bool QuestionLook::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show)
        takeDefault();
    return QObject::eventFilter(watched, event);
}
