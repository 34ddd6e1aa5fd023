#ifndef CMREWRITEFILEPROMPTWINDOW_H
#define CMREWRITEFILEPROMPTWINDOW_H

#include "commodity/kit/CMPromptBasicWindow.h"

class QLabel;

// Tells that the exported file could not be replaced (it is open elsewhere).
class CMRewriteFilePromptWindow : public CMPromptBasicWindow
{
    Q_OBJECT
public:
    explicit CMRewriteFilePromptWindow(const QString &name, QWidget *parent = nullptr);
    void setPromptText(QString text);
    QString promptText() const;

protected slots:
    void onApplyWindow() override;
    void onCancelApplyWindow() override;

private:
    void setupUi();
    QLabel *m_message = nullptr;
};

#endif // CMREWRITEFILEPROMPTWINDOW_H
