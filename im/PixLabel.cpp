#include "PixLabel.h"

#include <QFont>
#include <QPainter>

PixLabel::PixLabel(QWidget *parent)
    : QWidget(parent)
{ }

void PixLabel::setPixmap(const QString &path, const QString &caption)
{
    m_pixmap = QPixmap(path);
    m_caption = caption;
    update();
}

int PixLabel::lineCount() const
{
    return m_caption.split(QLatin1Char('\n'), Qt::KeepEmptyParts).size();
}

QRect PixLabel::pictureRect() const
{
    return QRect(10, 10, width() - 20, height() - 24 * lineCount() - 10);
}

QRect PixLabel::captionRect() const
{
    const int n = lineCount();
    return QRect(10, height() - 24 * n, width() - 20, 24 * n);
}

void PixLabel::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    if (!m_pixmap.isNull())
        painter.drawPixmap(pictureRect(), m_pixmap);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#999999")));
    painter.setBrush(Qt::NoBrush);
    painter.drawText(captionRect(), Qt::AlignCenter | Qt::TextWrapAnywhere, m_caption);
}
