/*
 * Puts the question and two radio buttons into the prompt's body, and turns the choice into a
 * result code that answerOf translates for callers who want a Question::Answer. The codes in the
 * two slots and in answerOf have to stay in step.
 */
#include "CMDownloadPromptWindow.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QVariant>

CMDownloadPromptWindow::CMDownloadPromptWindow(const QString &name, QWidget *parent)
    : CMPromptBasicWindow(name, parent)
{
    setupUi();
}

void CMDownloadPromptWindow::setupUi()
{
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *question
        = new QLabel(QStringLiteral("检测到“已修改”等待上传的商品，下载过程中是否覆盖？"), body);
    question->setProperty("title", true);
    question->setAlignment(Qt::AlignCenter);
    overwriteBtn
        = new QRadioButton(QStringLiteral("是，用线上商品信息覆盖本地已修改的商品。"), body);
    // Both radio buttons share one parent, so Qt keeps them exclusive; with this one preset, a
    // choice always exists when the prompt is applied.
    overwriteBtn->setChecked(true);
    skipBtn = new QRadioButton(QStringLiteral("否，跳过“已修改”的商品。"), body);
    column->addWidget(question);
    column->addWidget(overwriteBtn);
    column->addWidget(skipBtn);
    addBodyWidget(body);
}

void CMDownloadPromptWindow::onApplyWindow()
{
    done(overwriteBtn->isChecked() ? 1 : 2);
}

void CMDownloadPromptWindow::onCancelApplyWindow()
{
    done(3);
}

Question::Answer CMDownloadPromptWindow::answerOf(int result) const
{
    // Any code other than 1 and 2 counts as Cancel, including the 0 of a rejected dialog.
    return result == 1 ? Question::Answer::Yes
                       : (result == 2 ? Question::Answer::No : Question::Answer::Cancel);
}
