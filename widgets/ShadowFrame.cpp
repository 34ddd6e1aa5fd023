#include "ShadowFrame.h"

#include "Rt9GridImage.h"
#include "WidgetResources.h"

#include <QPainter>

namespace {
const Rt9GridImage &frameImage()
{
    static const Rt9GridImage image = [] {
        WidgetResources::ensureLoaded();
        Rt9GridImage grid;
        // The corners hold the shadow and the rounded corner of the body, so they keep their
        // size; the white inside stretches.
        grid.setImage(QStringLiteral(":/res_main/shadow/about_shadow.png"), QPoint(12, 12));
        return grid;
    }();
    return image;
}
} // namespace

void ShadowFrame::paint(QPainter *painter, const QRect &rect)
{
    const Rt9GridImage &image = frameImage();
    if (image.valid()) {
        image.draw(painter, rect);
        return;
    }
    // Without the picture the body is still white and readable.
    painter->fillRect(rect.adjusted(Margin, Margin, -Margin, -Margin), Qt::white);
}
