#include "StyleSheet.h"

#include <QImage>
#include <QPainter>

StyleSheet::StyleSheet() = default;

void StyleSheet::GetRundedRectImage(const QPixmap &source,
                                    QPixmap &out,
                                    const QPixmap &mask,
                                    bool fast)
{
    QImage image(mask.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        out = QPixmap();
        return;
    }
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawPixmap(0, 0, mask);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawPixmap(0,
                       0,
                       source.scaled(mask.size(),
                                     Qt::IgnoreAspectRatio,
                                     fast ? Qt::FastTransformation : Qt::SmoothTransformation));
    painter.end();
    out = QPixmap::fromImage(image);
}
