/*
 * Builds a yes/no question with a default text that setPromptText can replace, and ends exec()
 * with Accepted or Rejected, which the base class turns into an answer.
 */
#include "CMOverRangePromptWindow.h"

#include "PromptBody.h"

#include <QLabel>

CMOverRangePromptWindow::CMOverRangePromptWindow(const QString &name, QWidget *parent)
    : CMPromptBasicWindow(name, parent)
{
    setupUi();
}

void CMOverRangePromptWindow::setupUi()
{
    setSaveBtnText(QStringLiteral("是"));
    setCancelBtnText(QStringLiteral("否"));
    setBodylayoutMargin(56, 46, 56, 60);
    // The address of questionLabel is passed in so that setPromptText has a label to write to
    // later.
    addBodyWidget(PromptBody::iconQuestion(
        this,
        QStringLiteral("全量下载将会删除您本地所有商品数据，\n重新下载线上商品。是否全量下载？"),
        PromptBody::IconLeftTop,
        &questionLabel));
}

void CMOverRangePromptWindow::setPromptText(QString text)
{
    questionLabel->setText(text);
}

void CMOverRangePromptWindow::onApplyWindow()
{
    done(QDialog::Accepted);
}

void CMOverRangePromptWindow::onCancelApplyWindow()
{
    done(QDialog::Rejected);
}
