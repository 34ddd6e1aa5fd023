#include "AdjustSearchWidget.h"

#include <QDebug>
#include <QWidget>

AdjustSearchWidget::AdjustSearchWidget(QObject *parent)
    : QObject(parent)
{ }

void AdjustSearchWidget::setDependWidget(QWidget *widget, const QPoint &pos)
{
    m_depend = widget;
    m_dependPos = pos;
}

qlonglong AdjustSearchWidget::setWidget(QWidget *widget, const QPoint &offset)
{
    if (!widget)
        return -1;
    // The address is unique among live pop-ups and never -1.
    const qlonglong id = qlonglong(reinterpret_cast<quintptr>(widget));
    if (m_depend)
        widget->setParent(m_depend->parentWidget());
    m_widgets.insert(id, widget);
    adjustLogic(ShowAbove, id, offset);
    return id;
}

void AdjustSearchWidget::adjustLogic(AdjustType cur_req, qlonglong widget_id, QPoint adjust_size)
{
    qDebug() << "adjust logic: " << cur_req;
    QWidget *widget = m_widgets.value(widget_id);
    if (!widget)
        return;
    if (cur_req == ShowAbove) {
        if (m_depend) {
            m_depend->stackUnder(widget);
            m_depend->move(m_dependPos);
        }
        widget->move(m_dependPos + adjust_size);
        widget->show();
    } else if (cur_req == PutUnder && m_depend) {
        widget->stackUnder(m_depend);
    }
}

void AdjustSearchWidget::closeWidget(const qlonglong &widget_id)
{
    const auto found = m_widgets.find(widget_id);
    if (found == m_widgets.end())
        return;
    if (QWidget *widget = found.value())
        widget->setParent(nullptr);
    m_widgets.erase(found);
}

QWidget *AdjustSearchWidget::getWidget(const qlonglong &widget_id) const
{
    return m_widgets.value(widget_id);
}
