#include "PrivateRemindWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PrivateRemindWidget::PrivateRemindWidget(QWidget *parent)
    : QWidget(parent)
{ }

void PrivateRemindWidget::addItem(const PrivateCommission &item)
{
    auto *widget = new PrivateRemindItem(this);
    widget->setContent(item);
    const int i = m_items.size();
    m_grid->addWidget(widget, i / 4, i % 4);
    m_items.append(widget);
}

void PrivateRemindWidget::setModuleContent(const CommissionModule &module)
{
    setObjectName(QStringLiteral("PrivateCommissionWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_name = new QLabel(module.commissionModuleName, this);
    m_name->setObjectName(QStringLiteral("CommissionItemName"));
    m_name->setTextFormat(Qt::PlainText);
    m_grid = new QGridLayout;
    m_grid->setVerticalSpacing(15);
    m_grid->setContentsMargins(0, 0, 0, 0);
    for (const PrivateCommission &item : module.commissions)
        addItem(item);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 15, 20);
    layout->setSpacing(15);
    layout->addWidget(m_name);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addLayout(m_grid);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    const int cardWidth = parentWidget() ? parentWidget()->width() : width();
    setBoxWidth((cardWidth - 56) / 3);
}

void PrivateRemindWidget::refreshContent(const CommissionModule &module)
{
    m_name->setText(module.commissionModuleName);
    const int n = m_items.size();
    const int m = module.commissions.size();
    for (int i = 0; i < qMin(n, m); ++i) {
        m_items.at(i)->setContent(module.commissions.at(i));
        m_items.at(i)->setVisible(true);
    }
    for (int i = n; i < m; ++i)
        addItem(module.commissions.at(i));
    for (int i = m; i < n; ++i)
        m_items.at(i)->setVisible(false);
}

void PrivateRemindWidget::setBoxWidth(int width)
{
    setFixedWidth(qMax(0, width));
    if (m_grid)
        m_grid->setHorizontalSpacing(qMax(0, (width - 379) / 3));
}

void PrivateRemindWidget::resizeWidget(int width)
{
    setBoxWidth(width);
}
