/*
 * Places caller-supplied widgets over header sections by moving them during painting, which makes
 * them follow resizes and scrolling. The map holds plain pointers, so a widget must live as long
 * as the header paints.
 */
#include "HTableHeaderView.h"

#include <QPainter>

HTableHeaderView::HTableHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setMinimumSectionSize(40);
    setDefaultSectionSize(120);
    setSectionResizeMode(QHeaderView::Stretch);
    setHighlightSections(false);
    setStretchLastSection(true);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setStyleSheet(QStringLiteral("QHeaderView::section {padding-left: 4px;}"));
}

HTableHeaderView::~HTableHeaderView() = default;

void HTableHeaderView::setColumnWidget(int column, QWidget *widget)
{
    m_widgets.insert(column, widget);
    updateSection(column);
}

void HTableHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    // Sections without an entry yield null and are skipped. The 6-pixel inset turns a 120 by 40
    // section into a 108 by 28 widget.
    if (QWidget *widget = m_widgets.value(logicalIndex))
        widget->setGeometry(rect.adjusted(6, 6, -6, -6));
}
