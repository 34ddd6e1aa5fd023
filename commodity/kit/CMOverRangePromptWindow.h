#ifndef CMOVERRANGEPROMPTWINDOW_H
#define CMOVERRANGEPROMPTWINDOW_H

#include "CMPromptBasicWindow.h"

class QLabel;

// Asks whether values beyond a length limit are saved all the same: exec() gives 1 yes, 0 no.
class CMOverRangePromptWindow : public CMPromptBasicWindow
{
    Q_OBJECT
public:
    explicit CMOverRangePromptWindow(const QString &name, QWidget *parent = nullptr);

    void setPromptText(QString text);

protected slots:
    void onCancelApplyWindow() override;
    void onApplyWindow() override;

private:
    void setupUi();

    QLabel *questionLabel = nullptr;
};

#endif // CMOVERRANGEPROMPTWINDOW_H
