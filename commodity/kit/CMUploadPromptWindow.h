#ifndef CMUPLOADPROMPTWINDOW_H
#define CMUPLOADPROMPTWINDOW_H

#include "CMPromptBasicWindow.h"

// Asks whether a running upload may be stopped: exec() gives 1 yes, 0 no.
class CMUploadPromptWindow : public CMPromptBasicWindow
{
    Q_OBJECT
public:
    explicit CMUploadPromptWindow(const QString &name, QWidget *parent = nullptr);

protected slots:
    void onCancelApplyWindow() override;
    void onApplyWindow() override;

private:
    void setupUi();
};

#endif // CMUPLOADPROMPTWINDOW_H
