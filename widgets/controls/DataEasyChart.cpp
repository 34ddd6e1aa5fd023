/*
 * Turns stored values into pixel points and draws them as smoothed curves over an hour axis.
 * setData only stores, calPos and calOneDayPos compute points from the cached sizes, and
 * paintEvent draws from the points alone. After setData the first series therefore needs calPos
 * and a repaint before it shows; a resize refreshes the sizes and that series by itself.
 */
#include "DataEasyChart.h"

#include <QPainter>
#include <QPainterPath>

DataEasyChart::DataEasyChart(QWidget *parent)
    : QWidget(parent)
    , m_curvePen(QColor(255, 204, 102), 3, Qt::SolidLine)
    , m_secondPen(QColor(0, 161, 255), 3, Qt::SolidLine)
    , m_axisPen(QColor(102, 102, 102), 1, Qt::SolidLine)
{
    setObjectName(QStringLiteral("DataEasyChart"));
    setWindowTitle(QStringLiteral("Form"));
    resize(511, 121);
    m_chartWidth = width() - 20;
    m_chartHeight = height();
    // Whole pixels per hour: a width of 511 gives 491 / 24 = 20.
    m_hourStep = m_chartWidth / 24;
}

DataEasyChart::~DataEasyChart() = default;

void DataEasyChart::setData(const QVariant *values, int count, bool firstSeries)
{
    if (firstSeries) {
        m_count = qBound(0, count, maxValues);
        for (int i = 0; i < m_count; ++i)
            m_values[i] = values[i];
    } else {
        // Takes a fixed 25 entries, hours 0 to 24, whatever count says, so the caller's array must
        // hold at least that many.
        for (int i = 0; i < 25; ++i)
            m_secondValues[i] = values[i];
    }
}

void DataEasyChart::calOneDayPos(QPoint *points, QVariant *values, int count)
{
    if (m_count == 0)
        return;
    count = qBound(0, count, maxValues);
    int min = 1000000;
    int max = 0;
    for (int i = 0; i < count; ++i) {
        const int v = values[i].toInt();
        min = qMin(min, v);
        max = qMax(max, v);
    }
    const int span = m_chartHeight - 32;
    // Equal values would divide by zero; factor 0 puts them all at the bottom of the span. At
    // height 121 the span is 89, so values 0, 50 and 100 get y 89, 44 and 0.
    const double factor = min < max ? double(span) / (max - min) : 0.0;
    for (int i = 0; i < count; ++i)
        points[i] = QPoint(m_hourStep * i + 10, int(span - (values[i].toInt() - min) * factor));
}

void DataEasyChart::calPos()
{
    calOneDayPos(m_points, m_values, m_count);
}

void DataEasyChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_chartWidth = width() - 20;
    m_chartHeight = height();
    m_hourStep = m_chartWidth / 24;
    calPos();
}

namespace {
// Consecutive points joined by cubic segments with both control points at the pair's middle.
void smoothTo(QPainterPath &path, const QPoint &from, const QPoint &to)
{
    // Control points level with the two ends make each segment leave and arrive horizontally, so
    // neighbours join without a kink. The segment starts at the path's current end; from only
    // shapes it.
    const double middle = (from.x() + to.x()) / 2.0;
    path.cubicTo(QPointF(middle, from.y()), QPointF(middle, to.y()), to);
}
} // namespace

void DataEasyChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Logical x 10 falls on the left edge, which cancels the 10 added to points and labels.
    painter.setWindow(10, 0, m_chartWidth, m_chartHeight);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_axisPen);
    painter.drawLine(0, m_chartHeight - 30, m_chartWidth, m_chartHeight - 30);
    for (int n = 0; n <= 24; ++n)
        painter.drawText(m_hourStep * n + 10, m_chartHeight - 15, tr("%1").arg(n));
    if (m_count >= 3) {
        QPainterPath path(QPointF(0, 150));
        smoothTo(path, m_points[1], m_points[2]);
        for (int i = 3; i < m_count; ++i)
            smoothTo(path, m_points[i - 1], m_points[i]);
        painter.setPen(m_curvePen);
        painter.drawPath(path);
    }
    QPainterPath second;
    for (int i = 1; i < 25; ++i)
        smoothTo(second, m_secondPoints[i - 1], m_secondPoints[i]);
    painter.setPen(m_secondPen);
    painter.drawPath(second);
}
