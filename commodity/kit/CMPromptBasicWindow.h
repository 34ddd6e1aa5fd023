#ifndef CMPROMPTBASICWINDOW_H
#define CMPROMPTBASICWINDOW_H

#include "CMDialogFrame.h"
#include "widgets/Question.h"

class QPushButton;

// The frame of the small yes/no prompts of the goods functions. Each prompt maps its buttons
// to a result of exec(), and that result to the answer of the question call.
class CMPromptBasicWindow : public CMDialogFrame
{
    Q_OBJECT
public:
    explicit CMPromptBasicWindow(const QString &name, QWidget *parent = nullptr);

    void setBodylayoutMargin(int left, int top, int right, int bottom);
    void setSaveBtnText(const QString &text);
    void setCancelBtnText(const QString &text);
    void setCancelBtnVisible(bool visible);
    void setTittle(QString text);
    void setSetBtnProperty(bool visible, QString text);

    // Escape and the window system's close take the cancel path.
    void reject() override;

    // Asks with the prompt (deleted before this returns) through the one question call;
    // whenGone answers for a prompt deleted during its own loop.
    static Question::Answer ask(Question::YesDoes yesDoes,
                                CMPromptBasicWindow *prompt,
                                Question::Answer whenGone = Question::Answer::No);

protected slots:
    virtual void onCancelApplyWindow();
    virtual void onApplyWindow();
    virtual void onSetTemp();

protected:
    // The answer of a result of exec(); QDialog::Accepted is Yes.
    virtual Question::Answer answerOf(int result) const;
    void showEvent(QShowEvent *event) override;

private slots:
    void onSaveBtnClicked();
    void onCancelBtnClicked();
    void onSetBtnPressed();

private:
    void growToFitBody();

    QPushButton *setBtn = nullptr;
};

#endif // CMPROMPTBASICWINDOW_H
