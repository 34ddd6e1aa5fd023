/*
 * Lays out a small question window and carries the ways of answering it to virtual handlers. The
 * buttons call private slots, Escape calls reject(), and these lead to onApplyWindow,
 * onCancelApplyWindow or onSetTemp, which a subclass overrides to end exec() with a result. ask()
 * runs the prompt and turns that result into an answer through answerOf. The window grows to fit
 * its body when it is shown.
 */
#include "CMPromptBasicWindow.h"

#include "widgets/QuestionLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

CMPromptBasicWindow::CMPromptBasicWindow(const QString &name, QWidget *parent)
    : CMDialogFrame(name, QStringLiteral("确定"), 228, parent)
{
    setObjectName(QStringLiteral("CMPromptBasicWindow"));
    resize(400, 236);
    titleLabel->setText(QStringLiteral("提示"));
    // The task bar and the window list name it as its drawn title does.
    setWindowTitle(titleLabel->text());
    bodylayout->setContentsMargins(43, 38, 43, 38);
    setBtn = new QPushButton(bottomWidget);
    setBtn->setObjectName(QStringLiteral("setBtn"));
    setBtn->setCursor(Qt::PointingHandCursor);
    setBtn->hide();
    // Index 0 puts it ahead of the buttons already in the row; it stays hidden until
    // setSetBtnProperty shows it.
    bottomRow->insertWidget(0, setBtn);

    loadStyleSheet(QStringLiteral("CommodityPromptWindow"));

    QuestionLook::dress(this, saveBtn, cancelBtn);

    connect(sysClose, &QPushButton::clicked, this, &CMPromptBasicWindow::onCancelBtnClicked);
    connect(cancelBtn, &QPushButton::clicked, this, &CMPromptBasicWindow::onCancelBtnClicked);
    connect(saveBtn, &QPushButton::clicked, this, &CMPromptBasicWindow::onSaveBtnClicked);
    // Reacts to the press, not to the completed click the other buttons wait for.
    connect(setBtn, &QPushButton::pressed, this, &CMPromptBasicWindow::onSetBtnPressed);
    updateWindowPosition();
}

void CMPromptBasicWindow::setBodylayoutMargin(int left, int top, int right, int bottom)
{
    bodylayout->setContentsMargins(left, top, right, bottom);
}

void CMPromptBasicWindow::setSaveBtnText(const QString &text)
{
    saveBtn->setText(text);
}

void CMPromptBasicWindow::setCancelBtnText(const QString &text)
{
    cancelBtn->setText(text);
}

void CMPromptBasicWindow::setCancelBtnVisible(bool visible)
{
    cancelBtn->setVisible(visible);
}

void CMPromptBasicWindow::setTittle(QString text)
{
    titleLabel->setText(text);
    setWindowTitle(text);
}

void CMPromptBasicWindow::setSetBtnProperty(bool visible, QString text)
{
    setBtn->setVisible(visible);
    setBtn->setText(text);
}

void CMPromptBasicWindow::showEvent(QShowEvent *event)
{
    growToFitBody();
    BasicWindow::showEvent(event);
}

// A question keeps its own line breaks where the prompt can widen a little, wraps beyond that,
// and makes the prompt taller as it needs, so that no line of it is cut off.
void CMPromptBasicWindow::growToFitBody()
{
    const int widest = 560;
    QLayout *outer = layout();
    outer->activate();
    const int wanted = qMin(outer->totalSizeHint().width(), widest);
    // A wanted width of 480 widens a 400 wide prompt to 480, one of 700 stops at 560. The layout
    // is activated again so that the height below is worked out for the new width.
    if (wanted > width()) {
        resize(wanted, height());
        outer->activate();
    }
    const int needed = outer->hasHeightForWidth() ? outer->totalHeightForWidth(width())
                                                  : outer->totalSizeHint().height();
    if (needed > height())
        resize(width(), needed);
}

Question::Answer CMPromptBasicWindow::ask(Question::YesDoes yesDoes,
                                          CMPromptBasicWindow *prompt,
                                          Question::Answer whenGone)
{
    return Question::ask(
        yesDoes, prompt, [prompt](int result) { return prompt->answerOf(result); }, whenGone);
}

Question::Answer CMPromptBasicWindow::answerOf(int result) const
{
    return Question::yesIfAccepted(result);
}

// Does not close the window by itself. The handler has to end with done(); one that called
// reject() would come back here without end.
void CMPromptBasicWindow::reject()
{
    onCancelApplyWindow();
}

// These three empty handlers leave the prompt open when their button is used.
void CMPromptBasicWindow::onCancelApplyWindow() { }

void CMPromptBasicWindow::onApplyWindow() { }

void CMPromptBasicWindow::onSetTemp() { }

void CMPromptBasicWindow::onSaveBtnClicked()
{
    onApplyWindow();
}

void CMPromptBasicWindow::onCancelBtnClicked()
{
    onCancelApplyWindow();
}

void CMPromptBasicWindow::onSetBtnPressed()
{
    onSetTemp();
}
