/*
 * Shows one module's name with an add button on a white rounded card whose shadow appears while
 * the pointer is over it. A click hides the row and emits signalAddBtnClicked();
 * ModuleManagerWindow answers by showing the tile with the same module id.
 */
#include "ModuleAddItem.h"

#include "ui_ModuleAddItem.h"
#include "widgets/Shadow.h"

#include <QPainter>

ModuleAddItem::ModuleAddItem(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ModuleAddItem)
    , m_shadow(new Shadow(this))
{
    ui->setupUi(this);
    setFixedHeight(66);
    m_shadow->setEnabled(false);
    setGraphicsEffect(m_shadow);
    connect(ui->addBtn, &QPushButton::clicked, this, &ModuleAddItem::onAddBtnClicked);
}

ModuleAddItem::~ModuleAddItem()
{
    // Frees only the struct of pointers; the widgets it points to are children of this row and go
    // with it.
    delete ui;
}

void ModuleAddItem::setItemInfo(const ModuleManagerInfo_t &info)
{
    m_info = info;
    ui->titleLabel->setText(info.module_name);
}

void ModuleAddItem::onAddBtnClicked()
{
    hide();
    emit signalAddBtnClicked();
}

void ModuleAddItem::enterEvent(QEvent *event)
{
    m_shadow->setEnabled(true);
    QWidget::enterEvent(event);
}

void ModuleAddItem::leaveEvent(QEvent *event)
{
    m_shadow->setEnabled(false);
    QWidget::leaveEvent(event);
}

void ModuleAddItem::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), 4, 4);
}
