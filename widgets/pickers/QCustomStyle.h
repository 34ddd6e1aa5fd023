/*
 * Overrides drawPrimitive alone, so sizes, palettes and the remaining drawing still come from the
 * style that QProxyStyle wraps.
 */
#ifndef QCUSTOMSTYLE_H
#define QCUSTOMSTYLE_H

#include <QProxyStyle>

// The application's style without focus rectangles.
class QCustomStyle : public QProxyStyle
{
    Q_OBJECT
public:
    QCustomStyle();
    ~QCustomStyle() override;

    void drawPrimitive(PrimitiveElement element,
                       const QStyleOption *option,
                       QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};

#endif // QCUSTOMSTYLE_H
