#include "AgentSettins.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

AgentSettins::AgentSettins(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AgentSettins"));
    setWindowTitle(QStringLiteral("Form"));
    resize(290, 30);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#AgentSettins{background-color: rgb(255, 255, 255);}"));

    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setVerticalSpacing(9);
    gridLayout->setContentsMargins(0, 7, 0, 7);

    label = new QLabel(QStringLiteral("代型："), this);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedSize(60, 16);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("font-size:12px;color:#666666;"));
    gridLayout->addWidget(label, 0, 0);

    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setFixedHeight(16);
    lineEdit->setStyleSheet(QStringLiteral("background:transparent;"));
    gridLayout->addWidget(lineEdit, 0, 1);

    pushButton = new QPushButton(QStringLiteral("PushButton"), this);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setFixedSize(16, 16);
    pushButton->setIconSize(QSize(16, 16));
    pushButton->setFlat(true);
    gridLayout->addWidget(pushButton, 0, 2);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

void AgentSettins::init()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

void AgentSettins::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(QStringLiteral("#eeeeee")));
    painter.drawLine(65, 29, 290, 29);
}
