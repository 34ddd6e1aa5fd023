// Draws the updater's own pictures. Run once at development time, from this folder:
//   g++ -fPIC -std=c++17 draw_images.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw_images
//   QT_QPA_PLATFORM=offscreen /tmp/draw_images
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QImage canvas(int w, int h)
{
    // A new QImage holds uninitialised pixels, so it has to be cleared before anything translucent
    // is painted on it.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void frame()
{
    // The window's frame: a white card with a soft 12 px shadow, cut as a nine-grid.
    QImage image = canvas(96, 96);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Twelve translucent rectangles are stacked from the outside in, and their overlap darkens the
    // shadow towards the card. At i = 12 the rectangle starts at 0, is 96 wide and has alpha 3; at
    // i = 1 it starts at 11, is 74 wide and has alpha 14.
    for (int i = 12; i > 0; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 3 + (12 - i)));
        p.drawRoundedRect(QRectF(12 - i, 12 - i, 72 + 2 * i, 72 + 2 * i), 4 + i, 4 + i);
    }
    p.setBrush(Qt::white);
    // The card spans 8 to 88 and covers the rings from i = 4 down, which leaves 8 px of shadow
    // visible on each side.
    p.drawRoundedRect(QRectF(8, 8, 80, 80), 4, 4);
    image.save("back.png");
}

void titleButton(const char *name, bool close, bool hover)
{
    QImage image = canvas(20, 20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The translucent disc goes on before the strokes so that they stay pure white above it. The
    // picture has no other ground, so it needs a coloured title bar behind it.
    if (hover) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(QRectF(1, 1, 18, 18));
    }
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    if (close) {
        p.drawLine(QPointF(6, 6), QPointF(14, 14));
        p.drawLine(QPointF(14, 6), QPointF(6, 14));
    } else {
        p.drawLine(QPointF(5, 10), QPointF(15, 10));
    }
    image.save(name);
}

void checkBox(const char *name, bool checked, bool disabled, bool hover)
{
    QImage image = canvas(14, 14);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = disabled ? QColor("#CCCCCC") : QColor("#0077FF");
    // checked wins over hover, and disabled only swaps the accent for grey. Disabled and unchecked
    // gives a #BBBBBB border with a #F2F2F2 fill.
    p.setPen(QPen(checked ? accent : (hover ? accent : QColor("#BBBBBB")), 1));
    p.setBrush(checked ? accent : (disabled ? QColor("#F2F2F2") : Qt::white));
    // The half-pixel inset centres the 1 px border on pixel centres, so it fills the canvas from 0
    // to 14 with sharp edges.
    p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 2, 2);
    if (checked) {
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3.5, 7), QPointF(6, 9.5), QPointF(10.5, 4.5)}));
    }
    image.save(name);
}

void logo()
{
    QImage image = canvas(84, 84);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 84, 84);
    g.setColorAt(0, QColor("#009AFF"));
    g.setColorAt(1, QColor("#0066FF"));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, 80, 80), 18, 18);
    p.setBrush(Qt::white);
    // The bar (22 to 62) and the stem below (37.5 to 46.5) are both centred on x = 42, the middle
    // of the 84 px canvas.
    p.drawRect(QRectF(22, 22, 40, 9));
    p.drawRect(QRectF(37.5, 22, 9, 42));
    image.save("logo.png");
}

void prompt()
{
    QImage image = canvas(36, 36);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#FF9900"));
    p.drawEllipse(QRectF(1, 1, 34, 34));
    p.setBrush(Qt::white);
    // The bar and the dot under it share the centre x = 18 and form an exclamation mark.
    p.drawRoundedRect(QRectF(16, 8, 4, 14), 2, 2);
    p.drawEllipse(QRectF(15.5, 24.5, 5, 5));
    image.save("prompt.png");
}

void banner(const char *name, const char *from, const char *to, int motif)
{
    // Needs no transparent fill, as the gradient covers every pixel.
    QImage image(580, 260, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 580, 260);
    g.setColorAt(0, QColor(from));
    g.setColorAt(1, QColor(to));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    for (int i = 0; i < 5; ++i) {
        // motif shifts the pattern so that each banner differs: the radii run 40, 65, 90, 115, 40
        // for motif 0 and 65, 90, 115, 40, 65 for motif 1. Circles that reach past the edge are
        // clipped.
        const int r = 40 + 25 * ((i + motif) % 4);
        p.drawEllipse(QPointF(80 + 110 * i, 60 + 35 * ((i * 3 + motif) % 5)), r, r);
    }
    p.setBrush(QColor(255, 255, 255, 200));
    // The upper bar grows and the lower one shrinks with motif: 120 and 220 px for motif 0, 240
    // and 160 px for motif 3.
    p.drawRoundedRect(QRectF(60, 110, 120 + 40 * motif, 14), 7, 7);
    p.drawRoundedRect(QRectF(60, 136, 220 - 20 * motif, 10), 5, 5);
    image.save(name);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The file names are relative, so the pictures land in the current directory and replace those
    // of the same name.
    frame();
    titleButton("b_close.png", true, false);
    titleButton("b_close_hover.png", true, true);
    titleButton("b_min.png", false, false);
    titleButton("b_min_hover.png", false, true);
    checkBox("box-normal-unchecked.png", false, false, false);
    checkBox("box-normal-checked.png", true, false, false);
    checkBox("box-disabled-unchecked.png", false, true, false);
    checkBox("box-disabled-checked.png", true, true, false);
    checkBox("box-hover.png", false, false, true);
    logo();
    prompt();
    banner("banner01.png", "#009AFF", "#0050E0", 0);
    banner("banner02.png", "#FF9A2E", "#FF5A1F", 1);
    banner("banner03.png", "#21C08B", "#0A8F6A", 2);
    banner("banner04.png", "#8F5BFF", "#4B36E0", 3);
    return 0;
}
