#include "trade/kit/MeasuredText.h"
#include "tests/support/TestSupport.h"
#include "trade/kit/PrintViewUtils.h"

#include <QImage>
#include <QPainter>
#include <QTextOption>
#include <QtTest>

// The delivery list's measured texts: the sizes Qt's measuring gives, and the pixels drawText
// gives, whether the one-line layout is drawn again or Qt lays the text out itself.
class MeasuredTextTest : public QObject
{
    Q_OBJECT
private slots:
    void measuresAndDrawsAsQtDoes_data();
    void measuresAndDrawsAsQtDoes();
};

namespace {

QFont listFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(pixels);
    if (bold)
        font.setWeight(75);
    return font;
}

QTextOption boxOption()
{
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAnywhere);
    return option;
}

// The picture of one text drawn into box, by Qt or through the measured text.
QImage picture(const QString &text, const QFont &font, int width, const QRectF &box, bool measured)
{
    QImage image(520, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(Qt::black);
    if (measured)
        MeasuredText(&painter, text, width, 24).draw(&painter, box, boxOption());
    else
        painter.drawText(box, text, boxOption());
    return image;
}

} // namespace

void MeasuredTextTest::measuresAndDrawsAsQtDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("plain"); // may be drawn from its own layout

    QTest::newRow("chinese") << QStringLiteral("江苏省南京市玄武区中山路1号，收件人") << 14 << false
                             << 752 << true;
    QTest::newRow("amount, bold") << QStringLiteral("1234.50") << 16 << true << 108 << true;
    QTest::newRow("latin with spaces and &")
        << QStringLiteral("Shop & Co. trailing  ") << 15 << false << 300 << true;
    QTest::newRow("wraps at a word") << QStringLiteral("商品名称 with a much longer product title")
                                     << 14 << false << 120 << true;
    QTest::newRow("long word wider than the box")
        << QStringLiteral("VERYLONGCOMMODITYCODEWITHOUTSPACES") << 14 << false << 80 << true;
    QTest::newRow("line break") << QStringLiteral("第一行\n第二行") << 14 << false << 300 << false;
    QTest::newRow("tab") << QStringLiteral("a\tb") << 14 << false << 300 << false;
    QTest::newRow("right to left") << QStringLiteral("شحن 12") << 14 << false << 300 << false;
    QTest::newRow("empty") << QString() << 14 << false << 300 << false;
}

void MeasuredTextTest::measuresAndDrawsAsQtDoes()
{
    QFETCH(QString, text);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(int, width);
    QFETCH(bool, plain);

    const QFont font = listFont(pixels, bold);
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(font);
    const MeasuredText measured(&painter, text, width, 24);
    const QSize expected = PrintViewUtils::getTextToRectSize(&painter, text, width, 24);
    painter.end();
    QCOMPARE(measured.size(), expected);
    QCOMPARE(MeasuredText::isPlainLine(text), plain);

    // In a box of its own size, as the list draws most texts, and in fixed boxes: one too
    // narrow and too low for it (wrapped and clipped by Qt) and one roomy.
    const QList<QRectF> boxes {QRectF(17, 9, expected.width(), expected.height()),
                               QRectF(11, 30, 40, 16),
                               QRectF(5, 60, 500, 40)};
    for (const QRectF &box : boxes) {
        const QImage byQt = picture(text, font, width, box, false);
        QCOMPARE(picture(text, font, width, box, true), byQt);
    }
}

TORAVI_TEST_CLASS(MeasuredTextTest)
#include "MeasuredTextTest.moc"
