/*
 * Holds the values and pixel points of two series in fixed arrays, next to the pens and the cached
 * sizes that calculation and drawing share.
 */
#ifndef DATAEASYCHART_H
#define DATAEASYCHART_H

#include <QPen>
#include <QPoint>
#include <QVariant>
#include <QWidget>

// A small one-day line chart: an hour axis from 0 to 24 under one or two smoothed curves.
class DataEasyChart : public QWidget
{
    Q_OBJECT
public:
    explicit DataEasyChart(QWidget *parent = nullptr);
    ~DataEasyChart() override;

    void setData(const QVariant *values, int count, bool firstSeries);
    void calPos();
    // Only reads values; points needs room for count entries, which is capped at 30.
    void calOneDayPos(QPoint *points, QVariant *values, int count);
    // The index is not checked and must lie between 0 and 29.
    QPoint point(int index) const { return m_points[index]; }
    int chartWidth() const { return m_chartWidth; }
    int chartHeight() const { return m_chartHeight; }
    int hourStep() const { return m_hourStep; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static const int maxValues = 30;
    QPen m_curvePen;
    QPen m_secondPen;
    QPen m_axisPen;
    QPoint m_points[maxValues];
    QVariant m_values[maxValues];
    QPoint m_secondPoints[maxValues];
    QVariant m_secondValues[maxValues];
    // Number of first-series values in use, at most maxValues; the second series has no count of
    // its own.
    int m_count = 0;
    int m_chartWidth = 0;
    int m_chartHeight = 0;
    int m_hourStep = 0;
};

#endif // DATAEASYCHART_H
