#ifndef CMFULLDOWNLOADPROMPTWINDOW_H
#define CMFULLDOWNLOADPROMPTWINDOW_H

#include "CMPromptBasicWindow.h"

// Asks whether a full download may replace the local goods: exec() gives 1 yes, 2 no.
class CMFullDownloadPromptWindow : public CMPromptBasicWindow
{
    Q_OBJECT
public:
    explicit CMFullDownloadPromptWindow(const QString &name, QWidget *parent = nullptr);

protected:
    Question::Answer answerOf(int result) const override;

protected slots:
    void onCancelApplyWindow() override;
    void onApplyWindow() override;

private:
    void setupUi();
};

#endif // CMFULLDOWNLOADPROMPTWINDOW_H
