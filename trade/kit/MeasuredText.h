#ifndef MEASUREDTEXT_H
#define MEASUREDTEXT_H

#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;
class QTextOption;

// A text that the delivery list measures before it draws it. Measuring lays the text out in
// the painter's font as QFontMetrics::boundingRect does with word wrap; when that gives one
// line, the same layout is drawn wherever the box holds the line, as drawText would draw it
// after laying the text out and shaping it a second time. Other texts (several lines, breaks,
// tabs, right-to-left runs) are measured and drawn by Qt itself.
class MeasuredText
{
public:
    MeasuredText(const QPainter *painter, const QString &text, int width, int minHeight);
    ~MeasuredText();
    MeasuredText(MeasuredText &&) noexcept;
    MeasuredText(const MeasuredText &) = delete;
    MeasuredText &operator=(const MeasuredText &) = delete;

    // PrintViewUtils::getTextToRectSize of the text.
    QSize size() const { return m_size; }
    // painter->drawText(box, text, option) for a left and top aligned option.
    void draw(QPainter *painter, const QRectF &box, const QTextOption &option) const;

    // Text that Qt lays out as it stands: no line breaks, tabs or direction changes.
    static bool isPlainLine(const QString &text);

private:
    QString m_text;
    QSize m_size;
    std::unique_ptr<QTextLayout> m_layout;
    qreal m_natural = 0;
    qreal m_height = 0;
};

#endif // MEASUREDTEXT_H
