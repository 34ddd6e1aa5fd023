#include "WaybilltempTipsWindow.h"

#include "widgets/QuestionLook.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

WaybilltempTipsWindow::WaybilltempTipsWindow(const QString &windowName, QWidget *parent)
    : BasicTipsWidget(windowName, parent)
{
    setObjectName(QStringLiteral("WaybilltempTipsWindow"));
    setTitleName(QStringLiteral("提示"));
    auto *body = new QWidget(this);
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_tips = new QLabel(QStringLiteral("提示语"), body);
    m_tips->setObjectName(QStringLiteral("tipsLabel"));
    m_tips->setAlignment(Qt::AlignCenter);
    m_tips->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_tips->setProperty("title", QVariant(true));
    m_tips->setStyleSheet(QStringLiteral("font-size: 16px;"));
    // Server and merchant texts never reach here, but a message stays plain text all the same.
    m_tips->setTextFormat(Qt::PlainText);
    layout->addWidget(m_tips);
    addBodyWidget(body);
    setMinBtnVisible(false);
    setAttribute(Qt::WA_DeleteOnClose);
    QuestionLook::dress(this, getSaveBtnPointer(), getCancelBtnPointer());
    m_tips->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QuestionLook::dressMessage(m_tips);
}

void WaybilltempTipsWindow::setTipsText(const QString &text)
{
    m_tips->setText(text);
}

void WaybilltempTipsWindow::setSaveButtonName(const QString &name)
{
    getSaveBtnPointer()->setText(name);
}

void WaybilltempTipsWindow::setCancelButtonName(const QString &name)
{
    getCancelBtnPointer()->setText(name);
}

void WaybilltempTipsWindow::onCancelWindow()
{
    reject();
}

void WaybilltempTipsWindow::onSaveWindow()
{
    accept();
}
