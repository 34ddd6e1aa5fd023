#include "CustomDisplayWidget.h"

#include "LegacyLoginResources.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

CustomDisplayWidget::CustomDisplayWidget(QWidget *parent)
    : QWidget(parent)
{
    LegacyLoginResources::ensureLoaded();
    setObjectName(QStringLiteral("CustomDisplayWidget"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(270, 40);
    setStyleSheet(QStringLiteral(
        "QWidget#CustomDisplayWidget{background-color: rgb(255, 255, 255);border:none;}"
        "QWidget#CustomDisplayWidget:hover{background-color:#EBF3FF;}"));

    delete_pb = new QPushButton(this);
    delete_pb->setObjectName(QStringLiteral("delete_pb"));
    delete_pb->setGeometry(239, 12, 16, 16);
    delete_pb->setFlat(true);
    setIconPath(QStringLiteral(":/Resource/NewLogon/down_close.png"));

    acc_pb = new QPushButton(this);
    acc_pb->setObjectName(QStringLiteral("acc_pb"));
    acc_pb->setGeometry(15, 10, 214, 20);
    acc_pb->setFlat(true);
    acc_pb->setIconSize(QSize(16, 20));
    acc_pb->setStyleSheet(
        QStringLiteral("QPushButton{text-align:left;font-size:14px;color:#666666;"
                       "background:transparent;border:none;font-family:Microsoft YaHei;}"));

    connect(acc_pb, &QPushButton::clicked, this, &CustomDisplayWidget::on_acc_pb_clicked);
    connect(delete_pb, &QPushButton::clicked, this, &CustomDisplayWidget::on_delete_pb_clicked);
}

void CustomDisplayWidget::setText(const QString &text)
{
    acc_pb->setText(text);
}

QString CustomDisplayWidget::text() const
{
    return acc_pb->text();
}

void CustomDisplayWidget::setIconPath(const QString &path)
{
    delete_pb->setStyleSheet(QStringLiteral("QPushButton{border-image: url(%1);}").arg(path));
}

void CustomDisplayWidget::setLineShow(bool show)
{
    m_lineShow = show;
    update();
}

void CustomDisplayWidget::on_acc_pb_clicked()
{
    emit selectedIterm(acc_pb->text());
}

void CustomDisplayWidget::on_delete_pb_clicked()
{
    emit deleteIterm(acc_pb->text());
}

void CustomDisplayWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
    if (m_lineShow) {
        painter.setPen(QColor(QStringLiteral("#EEEEEE")));
        painter.drawLine(15, 39, 255, 39);
    }
}
