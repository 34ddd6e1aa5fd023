#include "CMUploadPromptWindow.h"

#include "PromptBody.h"

CMUploadPromptWindow::CMUploadPromptWindow(const QString &name, QWidget *parent)
    : CMPromptBasicWindow(name, parent)
{
    setupUi();
}

void CMUploadPromptWindow::setupUi()
{
    setSaveBtnText(QStringLiteral("是"));
    setCancelBtnText(QStringLiteral("否"));
    setBodylayoutMargin(56, 46, 56, 60);
    addBodyWidget(PromptBody::iconQuestion(
        this,
        QStringLiteral("正在上传中，关闭弹窗将终止上传操作，是否确认关闭？"),
        PromptBody::IconUnaligned,
        nullptr));
}

void CMUploadPromptWindow::onApplyWindow()
{
    done(QDialog::Accepted);
}

void CMUploadPromptWindow::onCancelApplyWindow()
{
    done(QDialog::Rejected);
}
