#ifndef CMDOWNLOADPROMPTWINDOW_H
#define CMDOWNLOADPROMPTWINDOW_H

#include "CMPromptBasicWindow.h"

class QRadioButton;

// Asks whether a download may overwrite modified goods: exec() gives 1 overwrite, 2 skip the
// modified goods, 3 cancel; asked, they answer Yes, No and Cancel.
class CMDownloadPromptWindow : public CMPromptBasicWindow
{
    Q_OBJECT
public:
    explicit CMDownloadPromptWindow(const QString &name, QWidget *parent = nullptr);

protected:
    Question::Answer answerOf(int result) const override;

protected slots:
    void onCancelApplyWindow() override;
    void onApplyWindow() override;

private:
    void setupUi();

    QRadioButton *overwriteBtn = nullptr;
    QRadioButton *skipBtn = nullptr;
};

#endif // CMDOWNLOADPROMPTWINDOW_H
