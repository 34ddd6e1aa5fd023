#include "LogonWidget.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QVBoxLayout>

LogonWidget::LogonWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LogonWidget"));
    setWindowTitle(QStringLiteral("Toravi助手-登录"));
    setFixedSize(336, 426);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Toravi助手"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

LogonWidget::~LogonWidget() = default;

int LogonWidget::mExec()
{
    show();
    QEventLoop loop;
    m_loop = &loop;
    const int code = loop.exec();
    m_loop = nullptr;
    return code;
}

void LogonWidget::closeEvent(QCloseEvent *event)
{
    if (m_loop)
        m_loop->exit(0);
    QWidget::closeEvent(event);
}
