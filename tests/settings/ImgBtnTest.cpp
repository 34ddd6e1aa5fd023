#include "tests/support/TestSupport.h"

#include "settings/ImgBtn.h"

#include <QBuffer>
#include <QHoverEvent>
#include <QImage>
#include <QTest>

namespace {
QByteArray png(const QColor &colour)
{
    QImage image(215, 110, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void hover(QWidget *widget, QEvent::Type type)
{
    QHoverEvent event(type, QPointF(50, 50), QPointF(-1, -1));
    QApplication::sendEvent(widget, &event);
}

// What the button paints in its middle and on its left edge, where the selection frame lies.
struct Painted
{
    QColor middle;
    QColor edge;
};

Painted painted(ImgBtn &button)
{
    const QImage image = button.grab().toImage();
    return {image.pixelColor(100, 60), image.pixelColor(1, 55)};
}
} // namespace

// The chooser's picture button: a downloaded picture with the hover and selection masks.
class ImgBtnTest : public QObject
{
    Q_OBJECT
private slots:
    void masksFollowHoverAndCheck();
    void emptyBytesKeepThePicture();
};

void ImgBtnTest::masksFollowHoverAndCheck()
{
    ImgBtn button;
    button.setCheckable(true);
    button.setFixedSize(215, 110);
    button.setFlat(true);
    button.show();
    button.setImgData(png(Qt::red));
    const Painted plain = painted(button);
    QCOMPARE(plain.middle, QColor(Qt::red));

    hover(&button, QEvent::HoverEnter);
    QCOMPARE(button.state(), ImgBtn::Hovered);
    // The hover mask lightens the picture.
    QVERIFY(painted(button).middle.green() > 40);

    button.setChecked(true);
    QCOMPARE(button.state(), ImgBtn::Selected);
    // Passing over a checked button leaves the selection mask.
    hover(&button, QEvent::HoverLeave);
    hover(&button, QEvent::HoverEnter);
    QCOMPARE(button.state(), ImgBtn::Selected);
    const Painted selected = painted(button);
    QCOMPARE(selected.middle, QColor(Qt::red));
    QVERIFY2(selected.edge.blue() > 200 && selected.edge.red() < 60,
             qPrintable(selected.edge.name()));

    // Unchecked while the mouse is still over it: plain until the mouse comes again.
    button.setChecked(false);
    QCOMPARE(button.state(), ImgBtn::Normal);
    QCOMPARE(painted(button).edge, QColor(Qt::red));
    hover(&button, QEvent::HoverEnter);
    QCOMPARE(button.state(), ImgBtn::Hovered);
}

void ImgBtnTest::emptyBytesKeepThePicture()
{
    ImgBtn button;
    button.setFixedSize(215, 110);
    button.setFlat(true);
    button.show();
    QVERIFY(!button.hasPicture());
    button.setImgUrl(QString());
    button.setImgData(png(Qt::green));
    button.setImgData(QByteArray());
    QVERIFY(button.hasPicture());
    QCOMPARE(painted(button).middle, QColor(Qt::green));
}

TORAVI_TEST_CLASS(ImgBtnTest)
#include "ImgBtnTest.moc"
