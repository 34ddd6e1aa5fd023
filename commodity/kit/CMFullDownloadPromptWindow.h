#ifndef CMFULLDOWNLOADPROMPTWINDOW_H
#define CMFULLDOWNLOADPROMPTWINDOW_H

#include "CMPromptBasicWindow.h"

// Asks whether a full download may replace the local goods: exec() gives 1 yes, 2 no. The
// other question of a full download (finishing one cut off) is asked in the same prompt.
class CMFullDownloadPromptWindow : public CMPromptBasicWindow
{
    Q_OBJECT
public:
    explicit CMFullDownloadPromptWindow(const QString &name, QWidget *parent = nullptr);
    CMFullDownloadPromptWindow(const QString &name, const QString &question, QWidget *parent);

protected:
    Question::Answer answerOf(int result) const override;

protected slots:
    void onCancelApplyWindow() override;
    void onApplyWindow() override;

private:
    void setupUi(const QString &question);
};

#endif // CMFULLDOWNLOADPROMPTWINDOW_H
