#include "CMRewriteFilePromptWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QVariant>

CMRewriteFilePromptWindow::CMRewriteFilePromptWindow(const QString &name, QWidget *parent)
    : CMPromptBasicWindow(name, parent)
{
    setupUi();
}

void CMRewriteFilePromptWindow::setupUi()
{
    auto *body = new QWidget(this);
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *icon = new QLabel(body);
    icon->setPixmap(QPixmap(QStringLiteral(":/Resource/Common/waring.png")));
    icon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_message = new QLabel(QStringLiteral("因导出文件已被别的程序打开，文件覆盖失败，请重新导出。"),
                           body);
    m_message->setObjectName(QStringLiteral("messageLabel"));
    m_message->setProperty("title", QVariant(true));
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(icon, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_message);
    column->addLayout(row);
    addBodyWidget(body);
    setBodylayoutMargin(56, 46, 56, 60);
    setSaveBtnText(QStringLiteral("确定"));
    setCancelBtnVisible(false);
}

void CMRewriteFilePromptWindow::setPromptText(QString text)
{
    m_message->setText(text);
}

QString CMRewriteFilePromptWindow::promptText() const
{
    return m_message->text();
}

void CMRewriteFilePromptWindow::onApplyWindow()
{
    done(QDialog::Accepted);
}

// The frame's reject() lands here: end the dialog directly, not through reject() again.
void CMRewriteFilePromptWindow::onCancelApplyWindow()
{
    done(QDialog::Rejected);
}
