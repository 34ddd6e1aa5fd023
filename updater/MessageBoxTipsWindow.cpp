#include "MessageBoxTipsWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Updater {

MessageBoxTipsWindow::MessageBoxTipsWindow()
    : BasicTipsWidget(nullptr)
{
    initContorl();
}

void MessageBoxTipsWindow::initContorl()
{
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("MessageBoxTipsWindow"));
    content->resize(400, 159);
    content->setMaximumWidth(400);
    content->setStyleSheet(QStringLiteral(
        "QLabel{\n\tfont-family: Microsoft YaHei;\n\tfont-size: 14px;\n\tcolor: #666666;\n}"));
    auto *verticalLayout = new QVBoxLayout(content);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    verticalLayout->addItem(new QSpacerItem(20, 62, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    m_messageLabel = new QLabel(QStringLiteral("TextLabel"), content);
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    m_messageLabel->setMinimumHeight(24);
    m_messageLabel->setMaximumWidth(300);
    m_messageLabel->setWordWrap(true);
    row->addWidget(m_messageLabel);
    verticalLayout->addLayout(row);
    verticalLayout->addItem(new QSpacerItem(20, 61, QSizePolicy::Minimum, QSizePolicy::Expanding));
    addBodyWidget(content);
    setTitleName(QStringLiteral("提示"));
    getSaveBtnPointer()->setText(QStringLiteral("是"));
    getCancelBtnPointer()->setText(QStringLiteral("否"));
}

void MessageBoxTipsWindow::setMessageBoxContent(const QString &text)
{
    m_messageLabel->setText(text);
}

void MessageBoxTipsWindow::setIconPixmap(const QString &path)
{
    const QPixmap picture(path);
    m_messageLabel->setMinimumHeight(picture.height());
    m_messageLabel->setStyleSheet(
        QStringLiteral("QLabel{background-color:transparent;background-image:url(%1);background-"
                       "position:left top;background-repeat:no-repeat;padding-left:%2px;}")
            .arg(path)
            .arg(picture.width() + 6));
}

void MessageBoxTipsWindow::setSaveBtnText(const QString &text)
{
    getSaveBtnPointer()->setText(text);
}

void MessageBoxTipsWindow::setCancelBtnText(const QString &text)
{
    getCancelBtnPointer()->setText(text);
}

void MessageBoxTipsWindow::setMove(bool move)
{
    setSupportMoveWindow(move);
}

void MessageBoxTipsWindow::onSaveWindow()
{
    done(0);
}

void MessageBoxTipsWindow::onCancelWindow()
{
    done(-1);
}

void MessageBoxTipsWindow::mousePressEvent(QMouseEvent *event)
{
    setFixedSize(width(), height());
    BasicTipsWidget::mousePressEvent(event);
}

} // namespace Updater
