#include "CustomInputWidget.h"

#include "LegacyLoginResources.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

CustomInputWidget::CustomInputWidget(QWidget *parent)
    : QWidget(parent)
{
    LegacyLoginResources::ensureLoaded();
    setObjectName(QStringLiteral("CustomInputWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(270, 39);

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(0, 10, 19, 19);
    label->setScaledContents(true);
    label->setPixmap(QPixmap(QStringLiteral(":/Resource/NewLogon/account_ico.png")));

    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setGeometry(31, 10, 200, 20);
    lineEdit->setToolTip(QStringLiteral("输入用户账号"));

    pushButton = new QPushButton(this);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setGeometry(240, 10, 19, 19);
    pushButton->setFlat(true);
    pushButton->setIcon(QIcon(QStringLiteral(":/Resource/NewLogon/pull_down_gray.png")));

    connect(pushButton, &QPushButton::clicked, this, &CustomInputWidget::on_pushButton_clicked);
}

void CustomInputWidget::setShowDropdownArrow(bool show)
{
    Q_UNUSED(show)
}

void CustomInputWidget::on_pushButton_clicked() { }
