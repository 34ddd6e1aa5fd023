/*
 * Paints one download's record as three lines of text without child widgets. setItemInfo stores
 * the record and asks for a repaint, and paintEvent draws everything from that stored copy.
 */
#include "DownloadInfoItem.h"

#include <QFileInfo>
#include <QPainter>

DownloadInfoItem::DownloadInfoItem(QWidget *parent)
    : QWidget(parent)
{ }

void DownloadInfoItem::setItemInfo(const DownloadItemInfo_t &info)
{
    m_info = info;
    update();
}

void DownloadInfoItem::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setBrush(Qt::NoBrush);
    QFont font = painter.font();
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#666666")));
    // Leaves 12 pixels on the left and 18 on the right: a width of 300 gives 270 for text.
    const int w = width() - 30;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    // Cutting the middle keeps the end of the name, and with it the file type, in view.
    const QString name = painter.fontMetrics().elidedText(
        QFileInfo(m_info.filePath).fileName(), Qt::ElideMiddle, w);
    painter.drawText(QRect(12, 12, w, 20), flags, name);
    painter.drawText(
        QRect(12, 36, w, 20), flags, QStringLiteral("文件大小：") + m_info.fileSizeText);
    // Only "0" means failure; other values, an empty one included, are drawn as completed.
    if (m_info.completedFlag == QLatin1String("0")) {
        painter.setPen(QColor(QStringLiteral("#FF0000")));
        const QString failure
            = m_info.failureText.isEmpty() ? QStringLiteral("下载失败") : m_info.failureText;
        painter.drawText(QRect(12, 60, w, 20),
                         flags,
                         painter.fontMetrics().elidedText(failure, Qt::ElideRight, w));
    } else {
        painter.drawText(QRect(12, 60, w, 20), flags, QStringLiteral("下载已完成"));
    }
}
