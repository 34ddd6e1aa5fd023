#include "AuthorizationFailedWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AuthorizationFailedWidget::AuthorizationFailedWidget(const QString &windowName, QWidget *parent)
    : BasicWindow(windowName, parent)
{
    setObjectName(QStringLiteral("AuthorizationFailedWidget"));
    setFixedSize(516, 363);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(10);
    auto *title = new QLabel(QStringLiteral("授权失败！"), this);
    title->setObjectName(QStringLiteral("title_lbl"));
    layout->addWidget(title);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("error_lbl"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->hide();
    layout->addWidget(m_error);
    m_retry = new QPushButton(QStringLiteral("重新授权"), this);
    m_retry->setObjectName(QStringLiteral("retry_pb"));
    m_retry->hide();
    layout->addWidget(m_retry);
    auto *close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("close_pb"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close);
}

void AuthorizationFailedWidget::setRequestUrl(const QString &url)
{
    m_url = url;
    m_retry->setVisible(!url.isEmpty());
}

void AuthorizationFailedWidget::setErrorMsgText(const QString &text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}
