/*
 * Shows a yes or no question with an icon. The shorter constructor delegates to the longer one
 * with the standard full download text, so both build the same body, and the two slots end the
 * prompt with the codes that answerOf reads.
 */
#include "CMFullDownloadPromptWindow.h"

#include "PromptBody.h"

CMFullDownloadPromptWindow::CMFullDownloadPromptWindow(const QString &name, QWidget *parent)
    : CMFullDownloadPromptWindow(
        name,
        QStringLiteral("全量下载将会删除您本地所有商品数据，\n重新下载线上商品。是否全量下载？"),
        parent)
{ }

CMFullDownloadPromptWindow::CMFullDownloadPromptWindow(const QString &name,
                                                       const QString &question,
                                                       QWidget *parent)
    : CMPromptBasicWindow(name, parent)
{
    setupUi(question);
}

void CMFullDownloadPromptWindow::setupUi(const QString &question)
{
    setSaveBtnText(QStringLiteral("是"));
    setCancelBtnText(QStringLiteral("否"));
    setBodylayoutMargin(56, 46, 56, 60);
    addBodyWidget(PromptBody::iconQuestion(this, question, PromptBody::IconScaledLeftTop, nullptr));
}

void CMFullDownloadPromptWindow::onApplyWindow()
{
    done(1);
}

void CMFullDownloadPromptWindow::onCancelApplyWindow()
{
    done(2);
}

Question::Answer CMFullDownloadPromptWindow::answerOf(int result) const
{
    // Only an explicit yes allows the download: 2, and also the 0 of a rejected dialog, count as
    // No.
    return result == 1 ? Question::Answer::Yes : Question::Answer::No;
}
