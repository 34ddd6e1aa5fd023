/*
 * Paints a logistics trace as a vertical timeline, or a single centred message when there are no
 * steps to draw. setDeliverStatus stores the steps and asks for a repaint; paintEvent then calls
 * message() and draws the steps only if that returns an empty text. The widget's height follows
 * from the number of steps and is set at the end of painting.
 */
#include "LogisticWidget.h"

#include <QPainter>
#include <QTextOption>

LogisticWidget::LogisticWidget()
    : QWidget(nullptr)
{ }

void LogisticWidget::setDeliverStatus(const QList<QPair<QString, QString>> &steps)
{
    // Any list, even an empty one, ends the no-data state; an empty one then leads to the message
    // naming the company.
    m_noData = false;
    m_steps = steps;
    update();
}

QString LogisticWidget::message() const
{
    // Tested before the steps, so while this flag is set, stored steps are not drawn.
    if (m_noData)
        return QStringLiteral("暂无物流数据");
    if (m_steps.isEmpty())
        return QStringLiteral("该物流公司未返回跟踪信息，请到 %1 官网查询或联系其公示电话")
            .arg(m_company);
    return QString();
}

void LogisticWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString text = message();
    if (!text.isEmpty()) {
        drawText(painter, text);
        return;
    }
    QTextOption wrapLeft(Qt::AlignLeft | Qt::AlignTop);
    wrapLeft.setWrapMode(QTextOption::WrapAnywhere);
    // A time breaks between its date and its clock time, never inside either; only a part
    // wider than its rectangle breaks anywhere.
    QTextOption wrapRight(Qt::AlignRight | Qt::AlignVCenter);
    wrapRight.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QFont font = painter.font();
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    for (int i = 0; i < m_steps.size(); ++i) {
        // Rows are 60 pixels apart: step 0 starts at y 20, step 1 at 80.
        const int y = 20 + 60 * i;
        const bool first = i == 0;
        const QColor textColor(first ? "#666666" : "#999999");
        const QColor trackColor(first ? "#0066FF" : "#D8D8D8");
        painter.save();
        painter.setPen(textColor);
        painter.setFont(font);
        painter.drawText(QRectF(20, y, 72, 32), m_steps.at(i).first, wrapRight);
        painter.restore();

        painter.save();
        painter.setPen(trackColor);
        painter.setBrush(first ? QBrush(trackColor) : QBrush(Qt::NoBrush));
        painter.drawEllipse(QRect(112, y, 10, 10));
        // Runs from the bottom of this circle to the top of the next row's, through the circle's
        // centre: for step 0 from y 30 to 80, where the circle of step 1 begins.
        painter.drawLine(QPoint(117, y + 10), QPoint(117, y + 60));
        painter.restore();

        painter.save();
        painter.setPen(textColor);
        painter.setFont(font);
        painter.drawText(QRectF(142, y, 190, 50), m_steps.at(i).second, wrapLeft);
        painter.restore();
    }
    // The scroll area scrolls through a long trace; the last line reaches the bottom edge.
    const int height = 20 + 60 * m_steps.size();
    // Changing the height from inside a paint causes another paint, so it is done only when the
    // value differs. Three steps give 200; the next paint finds 200 already set and leaves it.
    if (minimumHeight() != height || maximumHeight() != height)
        setFixedHeight(height);
}

void LogisticWidget::drawText(QPainter &painter, const QString &message)
{
    painter.save();
    painter.setPen(QColor("#666666"));
    QFont font = painter.font();
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(14);
    painter.setFont(font);
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WrapAnywhere);
    painter.drawText(QRectF(40, 0, width() - 80, height()), message, option);
    painter.restore();
}
