#include "TipPopWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TipPopWidget::TipPopWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(184, 84);
    setStyleSheet(QStringLiteral(
        "QLabel#tipQuestion{font-size:14px;color:#333333;}"
        "QPushButton{border:none;background:transparent;}"
        "QPushButton#ensureBtn{font-size:12px;color:#333333;}"
        "QPushButton#ensureBtn:hover{color:#0066FF;}"
        "QPushButton#cancelBtn{font-size:12px;color:#666666;}"));
    auto *icon = new QLabel(this);
    icon->setFixedSize(16, 16);
    icon->setPixmap(QPixmap(QStringLiteral(":/Resource/Common/tip.png"))
                        .scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto *question = new QLabel(QStringLiteral("确定恢复初始布局？"), this);
    question->setObjectName(QStringLiteral("tipQuestion"));
    auto *ensure = new QPushButton(QStringLiteral("确认"), this);
    ensure->setObjectName(QStringLiteral("ensureBtn"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cancelBtn"));
    connect(ensure, &QPushButton::clicked, this, &TipPopWidget::signalEnsureBtnClicked);
    connect(cancel, &QPushButton::clicked, this, &TipPopWidget::signalCancelBtnClicked);
    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(question);
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ensure);
    bottom->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
}
